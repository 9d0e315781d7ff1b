#include "engine/render/GLRenderer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/display/DisplayObject.h"
#include "engine/display/Stage.h"
#include "engine/display/TextField.h"
#include "engine/image/Bitmap.h"
#include "engine/text/FontRegistry.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/TextLayout.h"

namespace engine {

namespace {

constexpr int kMaxQuadsPerDraw = 16384;  // 65536 vertices: the reach of 16-bit indices

const char* kVertexShader = R"(
attribute vec2 aPos;
attribute vec2 aUV;
attribute vec4 aColor;
uniform vec4 uProj;
varying vec2 vUV;
varying vec4 vColor;
void main() {
    gl_Position = vec4(aPos * uProj.xy + uProj.zw, 0.0, 1.0);
    vUV = aUV;
    vColor = aColor;
}
)";

const char* kFragmentHeader = R"(
precision mediump float;
varying vec2 vUV;
varying vec4 vColor;
uniform sampler2D uTex;
)";

const char* kNormalFragment = R"(
void main() {
    gl_FragColor = texture2D(uTex, vUV) * vColor;
}
)";

// Colours are premultiplied; the matrix works on straight colour, so divide, transform, multiply back.
const char* kMatrixFragment = R"(
uniform mat4 uMatrix;
uniform vec4 uOffset;
void main() {
    vec4 c = texture2D(uTex, vUV) * vColor;
    if (c.a > 0.0) c.rgb /= c.a;
    c = clamp(uMatrix * c + uOffset, 0.0, 1.0);
    c.rgb *= c.a;
    gl_FragColor = c;
}
)";

// Writes the stencil only where the mask is opaque enough, so stamped render textures work as masks.
const char* kMaskFragment = R"(
void main() {
    vec4 c = texture2D(uTex, vUV) * vColor;
    if (c.a < 0.5) discard;
    gl_FragColor = c;
}
)";

GLuint compileShader(GLenum type, const char* source, std::string& error) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char text[1024] = {};
        glGetShaderInfoLog(shader, sizeof text, nullptr, text);
        error = text;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

void setBlend(BlendMode mode) {
    switch (mode) {
        case BlendMode::Add: glBlendFunc(GL_ONE, GL_ONE); break;
        case BlendMode::Multiply: glBlendFunc(GL_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA); break;
        case BlendMode::Screen: glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_COLOR); break;
        case BlendMode::Erase: glBlendFunc(GL_ZERO, GL_ONE_MINUS_SRC_ALPHA); break;
        case BlendMode::None: glBlendFunc(GL_ONE, GL_ZERO); break;
        default: glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA); break;
    }
}

bool isIdentity(const ColorMatrix& m) {
    static const ColorMatrix identity = {1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0};
    return m == identity;
}

// outer(inner(c)) as one 4 × 5 matrix.
ColorMatrix compose(const ColorMatrix& outer, const ColorMatrix& inner) {
    ColorMatrix out{};
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 5; ++c) {
            float v = 0;
            for (int k = 0; k < 4; ++k) v += outer[r * 5 + k] * inner[k * 5 + c];
            if (c == 4) v += outer[r * 5 + 4];
            out[r * 5 + c] = v;
        }
    }
    return out;
}

std::uint8_t toByte(float v) { return std::uint8_t(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }

bool isPowerOfTwo(int v) { return v > 0 && (v & (v - 1)) == 0; }

}  // namespace

std::unique_ptr<Renderer> createGLRenderer(const RendererOptions& options) {
    return std::make_unique<GLRenderer>(options);
}

GLRenderer::GLRenderer(const RendererOptions& options) : options_(options), log_(options.log) {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        if (options.headless) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            throw std::runtime_error(std::string("SDL video init failed: ") + SDL_GetError());
        ownsVideo_ = true;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable && !options.headless) flags |= SDL_WINDOW_RESIZABLE;
    if (options.headless) flags |= SDL_WINDOW_HIDDEN;
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               std::max(1, options.width), std::max(1, options.height), flags);
    if (!window_) throw std::runtime_error(std::string("cannot create window: ") + SDL_GetError());
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        std::string why = SDL_GetError();
        SDL_DestroyWindow(window_);
        throw std::runtime_error("cannot create an OpenGL ES 2 context: " + why);
    }
    SDL_GL_MakeCurrent(window_, context_);
    SDL_GL_SetSwapInterval(options.headless ? 0 : 1);

    auto glText = [](GLenum name) {
        const GLubyte* s = glGetString(name);
        return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("unknown");
    };
    driver_ = glText(GL_RENDERER) + " (" + glText(GL_VENDOR) + ")";
    // Callers look for "software" to tell a CPU rasteriser from a GPU.
    std::string lowered = driver_;
    std::transform(lowered.begin(), lowered.end(), lowered.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    for (const char* cpu : {"llvmpipe", "softpipe", "swrast", "software"})
        if (lowered.find(cpu) != std::string::npos) {
            driver_ += " software rasteriser";
            break;
        }
    std::string extensions = glText(GL_EXTENSIONS);
    npotMipmaps_ = extensions.find("GL_OES_texture_npot") != std::string::npos ||
                   extensions.find("GL_ARB_texture_non_power_of_two") != std::string::npos ||
                   glText(GL_VERSION).find("OpenGL ES 3") != std::string::npos;

    fonts_ = std::make_unique<FontRegistry>(log_);
    glyphs_ = std::make_unique<GlyphAtlas>();
    glyphs_->setBeforeReset([this] { flush(); });
    createGpuObjects();
}

GLRenderer::~GLRenderer() {
    if (context_) {
        SDL_GL_MakeCurrent(window_, context_);
        destroyGpuObjects();
        SDL_GL_DeleteContext(context_);
    }
    if (window_) SDL_DestroyWindow(window_);
    if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void GLRenderer::log(const std::string& message) const {
    if (log_)
        log_->warn("renderer: " + message);
    else
        std::cerr << "renderer: " << message << "\n";
}

int GLRenderer::drawableWidth() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
}

int GLRenderer::drawableHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
}

void GLRenderer::createGpuObjects() {
    const char* fragments[3] = {kNormalFragment, kMatrixFragment, kMaskFragment};
    for (int i = 0; i < 3; ++i) {
        std::string error;
        GLuint vs = compileShader(GL_VERTEX_SHADER, kVertexShader, error);
        const std::string fragment = std::string(kFragmentHeader) + fragments[i];
        GLuint fs = vs ? compileShader(GL_FRAGMENT_SHADER, fragment.c_str(), error) : 0;
        if (!vs || !fs) throw std::runtime_error("shader compile failed: " + error);
        GLuint id = glCreateProgram();
        glAttachShader(id, vs);
        glAttachShader(id, fs);
        glBindAttribLocation(id, 0, "aPos");
        glBindAttribLocation(id, 1, "aUV");
        glBindAttribLocation(id, 2, "aColor");
        glLinkProgram(id);
        glDeleteShader(vs);
        glDeleteShader(fs);
        GLint ok = 0;
        glGetProgramiv(id, GL_LINK_STATUS, &ok);
        if (!ok) throw std::runtime_error("shader link failed");
        Program& p = programs_[i];
        p.id = id;
        p.proj = glGetUniformLocation(id, "uProj");
        p.tex = glGetUniformLocation(id, "uTex");
        p.matrix = glGetUniformLocation(id, "uMatrix");
        p.offset = glGetUniformLocation(id, "uOffset");
        glUseProgram(id);
        glUniform1i(p.tex, 0);
    }

    std::vector<std::uint16_t> indices(std::size_t(kMaxQuadsPerDraw) * 6);
    for (int q = 0; q < kMaxQuadsPerDraw; ++q) {
        std::uint16_t b = std::uint16_t(q * 4);
        std::uint16_t* i = &indices[std::size_t(q) * 6];
        // Corners come as top-left, top-right, bottom-left, bottom-right.
        i[0] = b; i[1] = std::uint16_t(b + 1); i[2] = std::uint16_t(b + 2);
        i[3] = std::uint16_t(b + 1); i[4] = std::uint16_t(b + 3); i[5] = std::uint16_t(b + 2);
    }
    glGenBuffers(1, &indexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * 2), indices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &vertexBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(kMaxQuadsPerDraw) * 4 * sizeof(GpuVertex), nullptr, GL_STREAM_DRAW);

    glGenTextures(1, &whiteTexture_);
    glBindTexture(GL_TEXTURE_2D, whiteTexture_);
    const std::uint8_t white[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    gpuReady_ = true;
}

void GLRenderer::destroyGpuObjects() {
    for (auto& p : programs_) {
        if (p.id) glDeleteProgram(p.id);
        p = {};
    }
    if (vertexBuffer_) glDeleteBuffers(1, &vertexBuffer_);
    if (indexBuffer_) glDeleteBuffers(1, &indexBuffer_);
    if (whiteTexture_) glDeleteTextures(1, &whiteTexture_);
    vertexBuffer_ = indexBuffer_ = whiteTexture_ = 0;
    if (!textures_.empty()) glDeleteTextures(GLsizei(textures_.size()), textures_.data());
    textures_.clear();
    for (auto& t : liveTargets_) {
        if (t.framebuffer) glDeleteFramebuffers(1, &t.framebuffer);
        if (t.stencil) glDeleteRenderbuffers(1, &t.stencil);
        if (t.texture) glDeleteTextures(1, &t.texture);
    }
    liveTargets_.clear();
    deleteFrameBuffer(frame_);
    deleteFrameBuffer(capture_);
    frameValid_ = false;
    gpuReady_ = false;
}

void GLRenderer::ensureGpu() {
    SDL_GL_MakeCurrent(window_, context_);
    if (!gpuReady_) createGpuObjects();
}

void GLRenderer::registerFont(const std::string& name, bool bold, const std::string& path) {
    fonts_->registerFont(name, bold, path);
}

void GLRenderer::simulateContextLoss() {
    ensureGpu();
    flush();
    // Render textures own their content: keep a CPU copy so the next use uploads the same picture.
    for (auto& t : liveTargets_) {
        auto source = t.bound ? t.source.lock() : nullptr;
        if (!source || !t.framebuffer) continue;
        glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
        readPixels(source->width, source->height, source->pixels);
        source->gpuHandle = 0;
        source->gpuFramebuffer = 0;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    destroyGpuObjects();
    ++contextGeneration_;
}

bool GLRenderer::ensureFrameBuffer(FrameBuffer& fb, int width, int height) {
    width = std::max(1, width);
    height = std::max(1, height);
    if (fb.framebuffer && fb.width == width && fb.height == height) return true;
    deleteFrameBuffer(fb);
    fb.width = width;
    fb.height = height;
    glGenTextures(1, &fb.texture);
    glBindTexture(GL_TEXTURE_2D, fb.texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenRenderbuffers(1, &fb.stencil);
    glBindRenderbuffer(GL_RENDERBUFFER, fb.stencil);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, width, height);
    glGenFramebuffers(1, &fb.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, fb.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, fb.texture, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, fb.stencil);
    bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (!ok) log("framebuffer " + std::to_string(width) + "x" + std::to_string(height) + " incomplete");
    return ok;
}

void GLRenderer::deleteFrameBuffer(FrameBuffer& fb) {
    if (fb.framebuffer) glDeleteFramebuffers(1, &fb.framebuffer);
    if (fb.stencil) glDeleteRenderbuffers(1, &fb.stencil);
    if (fb.texture) glDeleteTextures(1, &fb.texture);
    fb = {};
}

void GLRenderer::uploadTexture(const TextureSource& constSource, bool fresh) {
    // Sources are shared as const for drawing; their CPU pixels are the renderer's to drop and fetch back.
    TextureSource& source = const_cast<TextureSource&>(constSource);
    const std::size_t expected = std::size_t(source.width) * source.height * 4;
    if (source.reload && source.pixels.size() != expected && !source.reload(source.pixels)) {
        log("texture '" + source.debugName + "' cannot be read again; drawn blank");
        source.pixels.clear();
    }
    const void* data = source.pixels.size() >= expected && expected > 0 ? source.pixels.data() : nullptr;
    if (!data && !source.pixels.empty())
        log("texture '" + source.debugName + "' has " + std::to_string(source.pixels.size()) +
            " bytes for " + std::to_string(source.width) + "x" + std::to_string(source.height) + "; drawn blank");
    if (fresh || !data) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, source.width, source.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, data);
    } else {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, source.width, source.height, GL_RGBA, GL_UNSIGNED_BYTE, data);
    }
    bool mip = source.mipmaps && data && (npotMipmaps_ || (isPowerOfTwo(source.width) && isPowerOfTwo(source.height)));
    if (mip) glGenerateMipmap(GL_TEXTURE_2D);
    GLint mag = source.smoothing ? GL_LINEAR : GL_NEAREST;
    GLint min = mip ? (source.smoothing ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST) : mag;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    source.gpuVersion = source.version;
    if (source.reload) std::vector<std::uint8_t>().swap(source.pixels);  // the GPU holds them now
}

void GLRenderer::prepareTexture(const TextureSource& source) {
    ensureGpu();
    resolveTexture(&source);
}

GLuint GLRenderer::resolveTexture(const TextureSource* source) {
    if (!source || source->width <= 0 || source->height <= 0) return whiteTexture_;
    if (source->renderTarget) {
        if (source->gpuContext == contextGeneration_ && source->gpuHandle) return source->gpuHandle;
        return resolveTarget(const_cast<TextureSource&>(*source));
    }
    const bool fresh = source->gpuContext != contextGeneration_ || source->gpuHandle == 0;
    if (!fresh && source->gpuVersion == source->version) return source->gpuHandle;
    if (fresh) {
        GLuint id = 0;
        glGenTextures(1, &id);
        textures_.push_back(id);
        source->gpuHandle = id;
        source->gpuContext = contextGeneration_;
        source->gpuRelease = released_;
    }
    glBindTexture(GL_TEXTURE_2D, source->gpuHandle);
    uploadTexture(*source, fresh);
    return source->gpuHandle;
}

GLuint GLRenderer::resolveTarget(TextureSource& target) {
    if (target.gpuContext == contextGeneration_ && target.gpuHandle && target.gpuFramebuffer)
        return target.gpuHandle;
    LiveTarget live;
    glGenTextures(1, &live.texture);
    glBindTexture(GL_TEXTURE_2D, live.texture);
    const bool restore = target.pixels.size() == std::size_t(target.width) * target.height * 4;
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, target.width, target.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 restore ? target.pixels.data() : nullptr);
    GLint filter = target.smoothing ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenRenderbuffers(1, &live.stencil);
    glBindRenderbuffer(GL_RENDERBUFFER, live.stencil);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, target.width, target.height);
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGenFramebuffers(1, &live.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, live.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, live.texture, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, live.stencil);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        log("render texture '" + target.debugName + "' framebuffer incomplete");
    if (!restore) {
        // A fresh target starts transparent.
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0, 0, 0, 0);
        glClearStencil(0);
        glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        applyScissor();
    }
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
    // The CPU copy has been uploaded; the GPU holds the content from now on.
    target.pixels.clear();
    target.pixels.shrink_to_fit();
    target.gpuHandle = live.texture;
    target.gpuFramebuffer = live.framebuffer;
    target.gpuContext = contextGeneration_;
    forgetDeadTargets();
    live.key = &target;
    if (auto it = knownTargets_.find(&target); it != knownTargets_.end() && !it->second.expired()) {
        live.source = it->second;
        live.bound = true;
    }
    liveTargets_.push_back(live);
    return live.texture;
}

void GLRenderer::bindTarget(const std::shared_ptr<TextureSource>& target) {
    for (auto& t : liveTargets_)
        if (t.key == target.get()) {
            t.source = target;
            t.bound = true;
        }
}

void GLRenderer::forgetDeadTargets() {
    for (auto& t : liveTargets_) {
        if (!t.bound || !t.source.expired()) continue;
        if (t.framebuffer) glDeleteFramebuffers(1, &t.framebuffer);
        if (t.stencil) glDeleteRenderbuffers(1, &t.stencil);
        if (t.texture) glDeleteTextures(1, &t.texture);
        t.framebuffer = t.stencil = t.texture = 0;
    }
    liveTargets_.erase(std::remove_if(liveTargets_.begin(), liveTargets_.end(),
                                      [](const LiveTarget& t) { return t.texture == 0; }),
                       liveTargets_.end());
    std::erase_if(knownTargets_, [](const auto& entry) { return entry.second.expired(); });
}

GLRenderer::Shader GLRenderer::currentShader() const {
    if (maskWriting_) return Shader::MaskWrite;
    if (!targets_.empty() && !targets_.back().matrices.empty() && !isIdentity(targets_.back().matrices.back()))
        return Shader::ColorMatrix;
    return Shader::Normal;
}

void GLRenderer::drawQuads(const PaintVertex* vertices, int quadCount, const TextureSource* texture,
                           BlendMode blend) {
    if (quadCount <= 0 || !vertices || targets_.empty()) return;
    if (blend == BlendMode::Auto) blend = BlendMode::Normal;
    if (texture && texture->renderTarget && texture->gpuContext == contextGeneration_ &&
        texture->gpuFramebuffer && texture->gpuFramebuffer == target().framebuffer) {
        // Sampling the texture being drawn into is undefined in GL.
        if (!warnedSelfDraw_) log("a render texture cannot be drawn into itself; skipped");
        warnedSelfDraw_ = true;
        return;
    }
    GLuint tex = resolveTexture(texture);
    Shader shader = currentShader();
    if (!vertices_.empty() && (tex != batchTexture_ || blend != batchBlend_ || shader != batchShader_)) flush();
    batchTexture_ = tex;
    batchBlend_ = blend;
    batchShader_ = shader;
    for (int q = 0; q < quadCount; ++q) {
        if (vertices_.size() >= std::size_t(kMaxQuadsPerDraw) * 4) {
            flush();
            batchTexture_ = tex;
            batchBlend_ = blend;
            batchShader_ = shader;
        }
        for (int k = 0; k < 4; ++k) {
            const PaintVertex& p = vertices[q * 4 + k];
            float a = std::clamp(p.a, 0.f, 1.f);
            vertices_.push_back({p.x, p.y, p.u, p.v, toByte(p.r * a), toByte(p.g * a), toByte(p.b * a), toByte(a)});
        }
    }
}

void GLRenderer::flush() {
    if (vertices_.empty() || targets_.empty()) {
        vertices_.clear();
        return;
    }
    TargetState& t = target();
    Program& p = program(batchShader_);
    glUseProgram(p.id);
    const bool flip = t.framebuffer == 0;
    // Target space → framebuffer pixels → clip space; offscreen targets keep row 0 at the top of
    // the picture, the window's own framebuffer has it at the bottom.
    float sx = 2.f * t.scaleX / float(t.width), sy = 2.f * t.scaleY / float(t.height);
    float ox = 2.f * t.offsetX / float(t.width) - 1.f, oy = 2.f * t.offsetY / float(t.height) - 1.f;
    if (flip) {
        sy = -sy;
        oy = -oy;
    }
    glUniform4f(p.proj, sx, sy, ox, oy);
    if (batchShader_ == Shader::ColorMatrix) {
        ColorMatrix m = t.matrices.back();
        float columns[16];
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c) columns[c * 4 + r] = m[r * 5 + c];
        glUniformMatrix4fv(p.matrix, 1, GL_FALSE, columns);
        glUniform4f(p.offset, m[4], m[9], m[14], m[19]);
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, batchTexture_ ? batchTexture_ : whiteTexture_);
    setBlend(batchBlend_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    // New storage of the batch's own size each time: the driver never waits on the previous draw, and a
    // small batch does not hold a buffer sized for the largest until the frame is rasterised.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(GpuVertex)), vertices_.data(), GL_STREAM_DRAW);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(GpuVertex), reinterpret_cast<void*>(0));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(GpuVertex), reinterpret_cast<void*>(8));
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(GpuVertex), reinterpret_cast<void*>(16));
    glDrawElements(GL_TRIANGLES, GLsizei(vertices_.size() / 4 * 6), GL_UNSIGNED_SHORT, nullptr);
    ++drawCalls_;
    vertices_.clear();
}

void GLRenderer::applyScissor() {
    if (targets_.empty() || target().clips.empty()) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    const TargetState& t = target();
    const Rect& c = t.clips.back();
    float l = c.x * t.scaleX + t.offsetX, r = c.right() * t.scaleX + t.offsetX;
    float top = c.y * t.scaleY + t.offsetY, bottom = c.bottom() * t.scaleY + t.offsetY;
    int x0 = int(std::lround(l)), x1 = int(std::lround(r));
    int y0 = int(std::lround(top)), y1 = int(std::lround(bottom));
    if (t.framebuffer == 0) {
        int h = t.height;
        std::swap(y0, y1);
        y0 = h - y0;
        y1 = h - y1;
    }
    glEnable(GL_SCISSOR_TEST);
    glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
}

void GLRenderer::applyTargetState() {
    const TargetState& t = target();
    glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
    glViewport(0, 0, t.width, t.height);
    applyScissor();
    if (t.masks.empty()) {
        glDisable(GL_STENCIL_TEST);
    } else {
        glEnable(GL_STENCIL_TEST);
        glStencilFunc(GL_EQUAL, GLint(t.masks.size()), 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    }
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

void GLRenderer::beginTarget(GLuint framebuffer, int width, int height, float scaleX, float scaleY,
                             float offsetX, float offsetY) {
    flush();
    TargetState t;
    t.framebuffer = framebuffer;
    t.width = width;
    t.height = height;
    t.scaleX = scaleX;
    t.scaleY = scaleY;
    t.offsetX = offsetX;
    t.offsetY = offsetY;
    targets_.push_back(std::move(t));
    applyTargetState();
}

void GLRenderer::endTarget() {
    flush();
    targets_.pop_back();
    if (!targets_.empty())
        applyTargetState();
    else {
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_STENCIL_TEST);
    }
}

void GLRenderer::pushClipRect(const Rect& targetRect) {
    if (targets_.empty()) return;
    flush();
    auto& clips = target().clips;
    clips.push_back(clips.empty() ? targetRect : clips.back().intersected(targetRect));
    applyScissor();
}

void GLRenderer::popClipRect() {
    if (targets_.empty() || target().clips.empty()) return;
    flush();
    target().clips.pop_back();
    applyScissor();
}

void GLRenderer::pushMask(const DisplayObject& mask, const Matrix& maskToTarget) {
    if (targets_.empty()) return;
    flush();
    TargetState& t = target();
    const GLint level = GLint(t.masks.size());
    // Raise the stencil by one where the mask is opaque, inside the region of the outer masks.
    glEnable(GL_STENCIL_TEST);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glStencilFunc(GL_EQUAL, level, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
    maskWriting_ = true;
    drawMask(mask, maskToTarget);
    flush();
    maskWriting_ = false;
    t.masks.push_back({&mask, maskToTarget});
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilFunc(GL_EQUAL, level + 1, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
}

void GLRenderer::popMask() {
    if (targets_.empty() || target().masks.empty()) return;
    flush();
    TargetState& t = target();
    MaskEntry entry = t.masks.back();
    const GLint level = GLint(t.masks.size());
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glStencilFunc(GL_EQUAL, level, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_DECR);
    maskWriting_ = true;
    drawMask(*entry.mask, entry.matrix);
    flush();
    maskWriting_ = false;
    t.masks.pop_back();
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    if (t.masks.empty()) {
        glDisable(GL_STENCIL_TEST);
    } else {
        glStencilFunc(GL_EQUAL, level - 1, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    }
}

void GLRenderer::pushColorMatrix(const ColorMatrix& matrix) {
    if (targets_.empty()) return;
    flush();
    auto& m = target().matrices;
    if (m.empty())
        m.push_back(matrix);
    else
        m.push_back(compose(m.back(), matrix));
}

void GLRenderer::popColorMatrix() {
    if (targets_.empty() || target().matrices.empty()) return;
    flush();
    target().matrices.pop_back();
}

void GLRenderer::readPixels(int width, int height, std::vector<std::uint8_t>& out) const {
    out.resize(std::size_t(width) * height * 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
}

void GLRenderer::deleteReleasedTextures() {
    for (const auto& e : released_->textures) {
        if (e.context != contextGeneration_) continue;  // gone with a lost context already
        GLuint id = e.handle;
        glDeleteTextures(1, &id);
        textures_.erase(std::remove(textures_.begin(), textures_.end(), id), textures_.end());
    }
    released_->textures.clear();
}

void GLRenderer::renderFrame(Stage& game, Stage& overlay) {
    ensureGpu();
    // An offscreen frame is never presented, so nothing else keeps the driver from queueing frames, each
    // holding its binned commands: the previous one ends first, as a swap would see to.
    if (options_.headless) glFinish();
    deleteReleasedTextures();
    int w = std::max(1, drawableWidth()), h = std::max(1, drawableHeight());
    if (!ensureFrameBuffer(frame_, w, h)) return;
    drawCalls_ = 0;
    const std::uint32_t bg = game.backgroundColor();
    beginTarget(frame_.framebuffer, w, h, 1, 1, 0, 0);
    glClearColor(((bg >> 16) & 255) / 255.f, ((bg >> 8) & 255) / 255.f, (bg & 255) / 255.f, 1.f);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);

    // The game stage is stretched over the drawable; its left edge sits at the safe offset.
    float stageW = std::max(1.f, game.stageWidth()), stageH = std::max(1.f, game.stageHeight());
    target().scaleX = float(w) / stageW;
    target().scaleY = float(h) / stageH;
    target().offsetX = float(safeOffset_);
    drawObject(game, Matrix{}, 1.f, BlendMode::Normal);
    flush();
    target().scaleX = target().scaleY = 1;
    target().offsetX = 0;
    drawObject(overlay, Matrix{}, 1.f, BlendMode::Normal);
    endTarget();
    lastDrawCalls_ = drawCalls_;
    frameValid_ = true;

    if (!options_.headless) {
        // Show the frame: one opaque copy into the window's framebuffer.
        beginTarget(0, w, h, 1, 1, 0, 0);
        PaintVertex quad[4] = {{0, 0, 0, 0, 1, 1, 1, 1}, {float(w), 0, 1, 0, 1, 1, 1, 1},
                               {0, float(h), 0, 1, 1, 1, 1, 1}, {float(w), float(h), 1, 1, 1, 1, 1, 1}};
        batchTexture_ = frame_.texture;
        batchBlend_ = BlendMode::None;
        batchShader_ = Shader::Normal;
        for (auto& v : quad) vertices_.push_back({v.x, v.y, v.u, v.v, 255, 255, 255, 255});
        endTarget();
        SDL_GL_SwapWindow(window_);
    }
    forgetDeadTargets();
    if (GLenum error = glGetError(); error != GL_NO_ERROR && error != lastGlError_) {
        lastGlError_ = error;  // once per kind, not every frame
        log("GL error 0x" + [&] { char b[16]; std::snprintf(b, sizeof b, "%04X", error); return std::string(b); }() +
            " during the frame");
    }
}

std::unique_ptr<Bitmap> GLRenderer::readOpaque(int width, int height) const {
    auto bitmap = std::make_unique<Bitmap>(width, height, false);
    std::vector<std::uint8_t> px;
    readPixels(width, height, px);
    auto& out = bitmap->pixels();
    for (std::size_t i = 0; i < px.size(); i += 4) {
        out[i] = px[i];
        out[i + 1] = px[i + 1];
        out[i + 2] = px[i + 2];
        out[i + 3] = 255;  // what the screen shows has no transparency
    }
    return bitmap;
}

std::unique_ptr<Bitmap> GLRenderer::readFrame() {
    if (!frameValid_ || !frame_.framebuffer) {
        log("readFrame before any frame was drawn");
        return Bitmap::opaqueWhite(std::max(1, drawableWidth()), std::max(1, drawableHeight()));
    }
    ensureGpu();
    flush();
    glBindFramebuffer(GL_FRAMEBUFFER, frame_.framebuffer);
    auto bitmap = readOpaque(frame_.width, frame_.height);
    if (!targets_.empty()) applyTargetState(); else glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return bitmap;
}

std::unique_ptr<Bitmap> GLRenderer::captureStage(Stage& stage, const Rect& rect) {
    ensureGpu();
    int w = std::max(1, drawableWidth()), h = std::max(1, drawableHeight());
    auto out = Bitmap::opaqueWhite(std::max(0, int(rect.width)), std::max(0, int(rect.height)));
    if (!ensureFrameBuffer(capture_, w, h)) return out;
    const int savedCalls = drawCalls_;
    const std::uint32_t bg = stage.backgroundColor();
    beginTarget(capture_.framebuffer, w, h, 1, 1, 0, 0);
    glClearColor(((bg >> 16) & 255) / 255.f, ((bg >> 8) & 255) / 255.f, (bg & 255) / 255.f, 1.f);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    drawObject(stage, Matrix{}, 1.f, BlendMode::Normal);
    flush();
    auto whole = readOpaque(w, h);
    endTarget();
    drawCalls_ = savedCalls;
    out->copyPixels(*whole, rect, {0, 0});
    return out;
}

void GLRenderer::drawToTarget(const std::shared_ptr<TextureSource>& target, const DisplayObject& object,
                              const Matrix& matrix, float alpha, BlendMode blend) {
    if (!target || !target->renderTarget || target->width <= 0 || target->height <= 0) {
        log("drawToTarget needs a render target");
        return;
    }
    ensureGpu();
    knownTargets_[target.get()] = target;
    resolveTarget(*target);
    bindTarget(target);
    const int savedCalls = drawCalls_;
    beginTarget(target->gpuFramebuffer, target->width, target->height, 1, 1, 0, 0);
    glClearStencil(0);
    glClear(GL_STENCIL_BUFFER_BIT);
    drawObject(object, matrix, alpha, blend);
    endTarget();
    drawCalls_ = savedCalls;
}

void GLRenderer::clearTarget(const std::shared_ptr<TextureSource>& target, std::uint32_t rgb, float alpha) {
    if (!target || !target->renderTarget) return;
    ensureGpu();
    knownTargets_[target.get()] = target;
    resolveTarget(*target);
    bindTarget(target);
    flush();
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, target->gpuFramebuffer);
    glDisable(GL_SCISSOR_TEST);
    float a = std::clamp(alpha, 0.f, 1.f);
    glClearColor(((rgb >> 16) & 255) / 255.f * a, ((rgb >> 8) & 255) / 255.f * a, (rgb & 255) / 255.f * a, a);
    glClear(GL_COLOR_BUFFER_BIT);
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
    applyScissor();
}

std::unique_ptr<Bitmap> GLRenderer::readTarget(const std::shared_ptr<TextureSource>& target) {
    if (!target) return nullptr;
    auto bitmap = std::make_unique<Bitmap>(target->width, target->height, true, 0);
    if (!target->renderTarget) return bitmap;
    ensureGpu();
    flush();
    std::vector<std::uint8_t> px;
    if (target->gpuContext == contextGeneration_ && target->gpuFramebuffer) {
        GLint previous = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
        glBindFramebuffer(GL_FRAMEBUFFER, target->gpuFramebuffer);
        readPixels(target->width, target->height, px);
        glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
    } else {
        px = target->pixels;
    }
    if (px.size() != bitmap->pixels().size()) return bitmap;
    auto& out = bitmap->pixels();
    for (std::size_t i = 0; i < px.size(); i += 4) {
        unsigned a = px[i + 3];
        for (int k = 0; k < 3; ++k) out[i + k] = a ? std::uint8_t(std::min(255u, (px[i + k] * 255u + a / 2) / a)) : 0;
        out[i + 3] = std::uint8_t(a);
    }
    return bitmap;
}

}  // namespace engine

namespace engine {

void GLRenderer::drawObject(const DisplayObject& object, const Matrix& matrix, float alpha, BlendMode blend) {
    RenderState parent;
    parent.toTarget = matrix;
    parent.alpha = alpha;
    parent.blend = blend == BlendMode::Auto ? BlendMode::Normal : blend;
    object.render(*this, parent);
}

void GLRenderer::drawMask(const DisplayObject& mask, const Matrix& maskToTarget) {
    // `maskToTarget` already holds the mask's own transform; the walk would apply it again.
    drawObject(mask, mask.transformationMatrix().inverted().then(maskToTarget), 1.f, BlendMode::Normal);
}

void GLRenderer::drawText(const TextField& field, const RenderState& state) {
    const Matrix& toTarget = state.toTarget;
    const float alpha = state.alpha;
    if (field.text().empty() || targets_.empty() || alpha <= 0.f) return;
    const TargetState& t = target();
    // Glyphs are rasterised at the size they cover in framebuffer pixels, so text stays sharp.
    float det = std::fabs(toTarget.a * toTarget.d - toTarget.b * toTarget.c) * t.scaleX * t.scaleY;
    float scale = std::sqrt(det);
    if (!(scale > 1e-4f)) return;
    FontFace* face = fonts_->face(field.fontName(), field.bold());
    if (!face) return;
    FontFace* fallback = fonts_->fallback(field.bold());
    TextLayout::Options options;
    options.boxWidth = field.boxWidth() * scale;
    options.boxHeight = field.boxHeight() * scale;
    options.hAlign = field.hAlign();
    options.vAlign = field.vAlign();
    int px = std::clamp(int(std::lround(field.fontSize() * scale)), 1, 512);
    TextLayout::Result laid = TextLayout::layout(field.text(), *face, fallback, px, options);
    while (field.autoScale() && px > 4 &&
           (laid.height > options.boxHeight || laid.width > options.boxWidth)) {
        px = std::max(4, int(px * 0.9f));
        laid = TextLayout::layout(field.text(), *face, fallback, px, options);
    }
    const float r = state.color.r, g = state.color.g, b = state.color.b;
    std::vector<PaintVertex> quads;
    for (int attempt = 0; attempt < 2; ++attempt) {
        const int resets = glyphs_->resets();
        quads.clear();
        const float inv = 1.f / scale, texSize = float(glyphs_->texture()->width);
        for (const auto& glyph : laid.glyphs) {
            const GlyphAtlas::Entry& e = glyphs_->glyph(*glyph.face, glyph.codepoint, px);
            if (e.region.empty()) continue;
            float x0 = (glyph.x + e.left) * inv, y0 = (glyph.y + e.top) * inv;
            float x1 = x0 + e.region.width * inv, y1 = y0 + e.region.height * inv;
            float u0 = e.region.x / texSize, v0 = e.region.y / texSize;
            float u1 = e.region.right() / texSize, v1 = e.region.bottom() / texSize;
            Point p[4] = {toTarget.apply(x0, y0), toTarget.apply(x1, y0), toTarget.apply(x0, y1), toTarget.apply(x1, y1)};
            float uv[4][2] = {{u0, v0}, {u1, v0}, {u0, v1}, {u1, v1}};
            for (int k = 0; k < 4; ++k) quads.push_back({p[k].x, p[k].y, uv[k][0], uv[k][1], r, g, b, alpha});
        }
        if (glyphs_->resets() == resets) break;  // regions fetched before an overflow are stale: redo
    }
    drawQuads(quads.data(), int(quads.size() / 4), glyphs_->texture().get(), state.blend);
}

}  // namespace engine
