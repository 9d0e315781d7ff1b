/*
 * Draws trees of display objects through OpenGL ES 2 into offscreen framebuffers and copies the
 * finished frame to the window when there is one to show. Drawing entry points call ensureGpu()
 * first, then bracket the work with beginTarget() and endTarget(); in between, the objects call
 * back into the Painter methods, which gather quads in one batch. Queued quads are drawn with the
 * target, clip, mask and matrix in force when flush() runs, so a method that changes such state
 * flushes before it does. The context generation number ties GPU handles to the context that made
 * them, so handles from a lost one are not used again.
 */
#include "engine/render/GLRenderer.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <iostream>
#include <stdexcept>

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/display/DisplayObject.h"
#include "engine/display/Stage.h"
#include "engine/image/Bitmap.h"
#include "engine/render/PixelReadback.h"
#include "engine/render/StencilMasks.h"
#include "engine/text/FontRegistry.h"

namespace engine {

std::unique_ptr<Renderer> createGLRenderer(const RendererOptions& options) {
    return std::make_unique<GLRenderer>(options);
}

GLRenderer::GLRenderer(const RendererOptions& options)
    : options_(options),
      log_(options.log),
      textures_([this](const std::string& m) { log(m); }),
      renderTargets_([this](const std::string& m) { log(m); }, targets_),
      text_(options.log) {
    // The host may have started SDL video already; ownsVideo_ records whether the destructor has
    // to shut it down. The driver hint counts only if it is set before the subsystem starts.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        if (options.headless) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            throw std::runtime_error(std::string("SDL video init failed: ") + SDL_GetError());
        ownsVideo_ = true;
    }
    // SDL reads these attributes while it creates the window and the context, so they must be set
    // before both. The stencil bits serve the masks.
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
        // The text is copied before the window is destroyed, since that SDL call may replace the
        // stored error.
        std::string why = SDL_GetError();
        SDL_DestroyWindow(window_);
        throw std::runtime_error("cannot create an OpenGL ES 2 context: " + why);
    }
    SDL_GL_MakeCurrent(window_, context_);
    // The interval applies to the current context, so this follows SDL_GL_MakeCurrent(). With 1,
    // swaps wait for the display's refresh; a headless renderer never swaps.
    SDL_GL_SetSwapInterval(options.headless ? 0 : 1);

    // glGetString() returns null on failure, and building a std::string from null is undefined,
    // hence the fallback text.
    auto glText = [](GLenum name) {
        const GLubyte* s = glGetString(name);
        return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("unknown");
    };
    driver_ = glText(GL_RENDERER) + " (" + glText(GL_VENDOR) + ")";
    // Callers look for "software" to tell a CPU rasteriser from a GPU.
    std::string lowered = driver_;
    // Lower case lets one spelling match however the driver capitalises its name. The unsigned
    // char parameter matters: std::tolower() is undefined for negative values.
    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    for (const char* cpu : {"llvmpipe", "softpipe", "swrast", "software"})
        if (lowered.find(cpu) != std::string::npos) {
            driver_ += " software rasteriser";
            pacing_.setCpuRaster(true);
            break;
        }
    // Asked for after the driver check, so the limit can take setCpuRaster() into account.
    batch_.setLimit(pacing_.drawLimit());
    std::string extensions = glText(GL_EXTENSIONS);
    // Plain ES 2 allows mipmaps only on power-of-two textures. Either extension, or an ES 3
    // context, lifts that restriction.
    npotMipmaps_ = extensions.find("GL_OES_texture_npot") != std::string::npos ||
                   extensions.find("GL_ARB_texture_non_power_of_two") != std::string::npos ||
                   glText(GL_VERSION).find("OpenGL ES 3") != std::string::npos;

    // Quads already queued are drawn before the text painter resets, while what they refer to is
    // still as it was when they were queued.
    text_.setBeforeReset([this] { flush(); });
    createGpuObjects();
}

// Teardown runs in reverse: GPU objects go while their context is current, then the context, the
// window, and last the video subsystem if this renderer started it.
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

// The size is in pixels, not window units: on a high-DPI display at scale 2, a window 800 units
// wide gives 1600.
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
    programs_.create();
    batch_.create();
    textures_.create(npotMipmaps_);
    // Paint order alone decides what covers what, so depth testing is off. Culling is off because
    // a mirrored quad has reversed winding and must still show.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Rows are tightly packed in uploads and readbacks alike, with no padding between them.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    gpuReady_ = true;
}

// The context must be current here. Clearing frameValid_ makes readFrame() return a white bitmap
// until another frame is drawn, because the old picture goes with frame_.
void GLRenderer::destroyGpuObjects() {
    programs_.destroy();
    batch_.destroy();
    textures_.destroy();
    renderTargets_.destroy();
    RenderTargets::release(frame_);
    RenderTargets::release(capture_);
    frameValid_ = false;
    gpuReady_ = false;
}

// Another context may have been made current since the last call, so this one is selected each
// time. After a simulated loss the GPU objects are remade here, at first use.
void GLRenderer::ensureGpu() {
    SDL_GL_MakeCurrent(window_, context_);
    if (!gpuReady_) createGpuObjects();
}

void GLRenderer::registerFont(const std::string& name, bool bold, const std::string& path) {
    text_.fonts().registerFont(name, bold, path);
}

void GLRenderer::prepareTexture(const TextureSource& source) {
    ensureGpu();
    // Called for its side effect: the upload happens now instead of during the first draw, and the
    // handle is dropped.
    resolveTexture(&source);
}

void GLRenderer::simulateContextLoss() {
    // Saving render textures needs their GPU copies, so the order is fixed: live objects, pending
    // quads drawn, pictures saved, and only then everything destroyed.
    ensureGpu();
    flush();
    // Render textures own their content: keep a CPU copy so the next use uploads the same picture.
    renderTargets_.saveAll();
    destroyGpuObjects();
    // Handles stamped with the old number no longer match. A source stamped 1 meets generation 2
    // at its next use and is made again.
    ++contextGeneration_;
}

GLuint GLRenderer::resolveTexture(const TextureSource* source) {
    POMI_ASSERT(gpuReady_, "a texture is drawn only in a live context: ensureGpu() remade the GPU objects first");
    // A missing or empty source resolves to the white texture, so a quad without a picture shows
    // its plain vertex colours.
    if (!source || source->width <= 0 || source->height <= 0) return textures_.white();
    if (source->renderTarget) {
        // Both tests are needed: a nonzero handle from an earlier context may be the number of an
        // unrelated texture in this one.
        if (source->gpuContext == contextGeneration_ && source->gpuHandle) return source->gpuHandle;
        return renderTargets_.resolve(const_cast<TextureSource&>(*source), contextGeneration_);
    }
    return textures_.resolve(*source, contextGeneration_);
}

ShaderPrograms::Kind GLRenderer::currentShader() const {
    // Mask writing wins over a colour matrix, so a matrix in force does not change how a mask is
    // written.
    if (maskWriting_) return ShaderPrograms::Kind::MaskWrite;
    if (targets_.colorMatrix()) return ShaderPrograms::Kind::ColorMatrix;
    return ShaderPrograms::Kind::Normal;
}

// Quads end up in the batch by one of two routes: untextured ones may join the queued texture
// through its white pixels, and the rest are keyed by their own texture, flushing first if the key
// differs. Null vertices, no quads or no target draw nothing.
void GLRenderer::drawQuads(const PaintVertex* vertices, int quadCount, const TextureSource* texture, BlendMode blend) {
    if (quadCount <= 0 || !vertices || targets_.empty()) return;
    // Auto is settled before keys are compared; otherwise Auto and Normal quads would break a
    // batch although they draw alike.
    if (blend == BlendMode::Auto) blend = BlendMode::Normal;
    if (texture && texture->renderTarget && texture->gpuContext == contextGeneration_ && texture->gpuFramebuffer &&
        texture->gpuFramebuffer == targets_.top().framebuffer) {
        // Sampling the texture being drawn into is undefined in GL.
        if (!warnedSelfDraw_) log("a render texture cannot be drawn into itself; skipped");
        warnedSelfDraw_ = true;
        return;
    }
    if (!texture && !batch_.empty() && batchWhite_.texture != 0) {
        // An untextured quad drawn from the white pixels of the texture being batched keeps the batch whole.
        const BatchWhite w = batchWhite_;
        const QuadBatch::Key joined{w.texture, blend, currentShader()};
        // The texture always matches what was recorded; this comparison guards against a different
        // blend mode or shader, which would need a batch of its own.
        if (batch_.key() == joined) {
            // The caller's vertices are const, so their texture coordinates are replaced in a
            // stack copy of up to 16 quads at a time: 40 quads go in as 16, 16 and 8.
            PaintVertex white[16 * 4];
            while (quadCount > 0) {
                const int n = std::min(quadCount, 16);
                for (int i = 0; i < n * 4; ++i) {
                    white[i] = vertices[i];
                    white[i].u = w.u;
                    white[i].v = w.v;
                }
                queue(white, n, joined);
                vertices += std::size_t(n) * 4;
                quadCount -= n;
            }
            batchWhite_ = w;  // a full batch drawn on the way leaves the same texture queued
            return;
        }
    }
    const QuadBatch::Key key{resolveTexture(texture), blend, currentShader()};
    // The texture is resolved before this test because the key holds its GL handle, which may only
    // just have been made.
    if (!batch_.empty() && !(batch_.key() == key)) flush();
    queue(vertices, quadCount, key);
    // Runs after queue(), whose flush would wipe the record. The centre of the white area is used
    // so that linear filtering stays away from neighbouring pixels: an area at x 10, 4 wide, in a
    // texture 64 wide gives u = 12 / 64 = 0.1875.
    if (texture && !texture->white.empty() && texture->width > 0 && texture->height > 0)
        batchWhite_ = {key.texture, (texture->white.x + texture->white.width / 2) / float(texture->width),
                       (texture->white.y + texture->white.height / 2) / float(texture->height)};
}

// Splits a run that exceeds the batch's room. With room for 10, a run of 25 adds 10, flushes, and
// goes on with the remaining 15 under the same key. The caller must already have flushed any batch
// with a different key.
void GLRenderer::queue(const PaintVertex* vertices, int quadCount, const QuadBatch::Key& key) {
    batch_.setKey(key);
    while (quadCount > 0) {
        // Fullness is tested before adding, so a batch filled exactly stays queued and may still
        // be drawn later with its state unchanged.
        if (batch_.room() == 0) {
            flush();
            batch_.setKey(key);
        }
        const int n = std::min(quadCount, batch_.room());
        batch_.add(vertices, n);
        vertices += std::size_t(n) * 4;
        quadCount -= n;
    }
}

void GLRenderer::flush() {
    // Reset on both paths, since after this call nothing is queued whose texture could be shared.
    batchWhite_ = {};
    // Without a target there is nowhere to draw, so leftover quads are dropped instead of leaking
    // into the next target.
    if (batch_.empty() || targets_.empty()) {
        batch_.clear();
        return;
    }
    const ShaderPrograms::Kind shader = batch_.key().shader;
    programs_.use(shader, targets_.projection());
    // Uniforms go to the program in use, so this follows use(). The innermost matrix is the one
    // the quads were queued under, because pushing and popping a matrix both flush.
    if (shader == ShaderPrograms::Kind::ColorMatrix) programs_.setColorMatrix(targets_.top().matrices.back());
    // Read before draw(), which empties the batch.
    const int quads = batch_.quads();
    batch_.draw(textures_.white());
    ++drawCalls_;
    pacing_.drew(quads);
}

void GLRenderer::beginTarget(GLuint framebuffer, int width, int height) {
    // Quads still queued belong to the outer target and must reach it before another is pushed.
    flush();
    TargetState t;
    t.framebuffer = framebuffer;
    t.width = width;
    t.height = height;
    targets_.push(std::move(t));
}

void GLRenderer::endTarget() {
    flush();
    targets_.pop();
}

void GLRenderer::pushClipRect(const Rect& targetRect) {
    if (targets_.empty()) return;
    flush();
    targets_.pushClip(targetRect);
}

void GLRenderer::popClipRect() {
    // A pop without a matching push is ignored, and it does not break the batch.
    if (targets_.empty() || targets_.top().clips.empty()) return;
    flush();
    targets_.popClip();
}

void GLRenderer::pushMask(const DisplayObject& mask, const Matrix& maskToTarget) {
    if (targets_.empty()) return;
    // Content queued so far must not be cut by the new mask, so it is drawn before the stencil
    // changes.
    flush();
    StencilMasks::push(targets_.top().masks, mask, maskToTarget,
                       [this](const DisplayObject& m, const Matrix& matrix) { drawMask(m, matrix); });
}

void GLRenderer::popMask() {
    if (targets_.empty() || targets_.top().masks.empty()) return;
    flush();
    StencilMasks::pop(targets_.top().masks,
                      [this](const DisplayObject& m, const Matrix& matrix) { drawMask(m, matrix); });
}

// The batch is empty on entry because pushMask() and popMask() flush first. The flush at the end
// keeps the mask's quads from mixing with content queued later, and draws them before StencilMasks
// carries on.
void GLRenderer::drawMask(const DisplayObject& mask, const Matrix& maskToTarget) {
    maskWriting_ = true;
    // `maskToTarget` already holds the mask's own transform; the walk would apply it again.
    drawObject(mask, mask.transformationMatrix().inverted().then(maskToTarget), 1.f, BlendMode::Normal);
    flush();
    maskWriting_ = false;
}

void GLRenderer::pushColorMatrix(const ColorMatrix& matrix) {
    if (targets_.empty()) return;
    // The matrix is one uniform for a whole draw call, so quads queued without it cannot share a
    // batch with quads that need it.
    flush();
    targets_.pushColorMatrix(matrix);
}

void GLRenderer::popColorMatrix() {
    if (targets_.empty() || targets_.top().matrices.empty()) return;
    flush();
    targets_.popColorMatrix();
}

// Starts a walk with a made-up parent state. Auto is replaced here, so the tree always begins with
// a definite blend mode.
void GLRenderer::drawObject(const DisplayObject& object, const Matrix& matrix, float alpha, BlendMode blend) {
    RenderState parent;
    parent.toTarget = matrix;
    parent.alpha = alpha;
    parent.blend = blend == BlendMode::Auto ? BlendMode::Normal : blend;
    object.render(*this, parent);
}

void GLRenderer::drawText(const TextField& field, const RenderState& state) {
    if (targets_.empty()) return;
    // The target's scale is passed separately because the state's matrix does not include it:
    // renderFrame() puts the stretch to the drawable in the target, not in toTarget.
    text_.draw(field, state, targets_.top().scaleX, targets_.top().scaleY, *this);
}

void GLRenderer::renderFrame(Stage& game, Stage& overlay) {
    ensureGpu();
    // An offscreen frame is never presented, so nothing else keeps the driver from queueing frames, each
    // holding its binned commands: the previous one ends first, as a swap would see to.
    if (options_.headless) glFinish();
    // Done with the context current and before this frame resolves textures, so freed memory is
    // available to new uploads.
    textures_.deleteReleased(contextGeneration_);
    int w = std::max(1, drawableWidth()), h = std::max(1, drawableHeight());
    // On failure the frame is skipped, leaving frameValid_ and the last draw count as they were.
    if (!renderTargets_.ensure(frame_, w, h)) return;
    drawCalls_ = 0;
    pacing_.startFrame();
    const std::uint32_t bg = game.backgroundColor();
    beginTarget(frame_.framebuffer, w, h);
    // The colour is packed as 0xRRGGBB: 0xFF8000 gives 1.0, about 0.502 and 0. Alpha is 1, so the
    // frame starts opaque.
    glClearColor(((bg >> 16) & 255) / 255.f, ((bg >> 8) & 255) / 255.f, (bg & 255) / 255.f, 1.f);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);

    // The game stage is stretched over the drawable; its left edge sits at the safe offset.
    float stageW = std::max(1.f, game.stageWidth()), stageH = std::max(1.f, game.stageHeight());
    TargetState& frame = targets_.top();
    // A stage 800 wide on a drawable 1600 wide gives a scale of 2. The two axes are scaled
    // separately, so proportions change if the shapes differ.
    frame.scaleX = float(w) / stageW;
    frame.scaleY = float(h) / stageH;
    frame.offsetX = float(safeOffset_);
    drawObject(game, Matrix{}, 1.f, BlendMode::Normal);
    // The projection is taken when the batch is drawn, so the game's quads must go out before the
    // scale and offset are reset for the overlay, which works in drawable pixels.
    flush();
    frame.scaleX = frame.scaleY = 1;
    frame.offsetX = 0;
    drawObject(overlay, Matrix{}, 1.f, BlendMode::Normal);
    endTarget();
    // Taken before the copy to the window, so drawCalls() leaves that copy out.
    lastDrawCalls_ = drawCalls_;
    frameValid_ = true;

    if (!options_.headless) {
        // Show the frame: one opaque copy into the window's framebuffer.
        beginTarget(0, w, h);
        const float fw = float(w), fh = float(h);
        // Each row is x, y, u, v, in the corner order the index buffer expects: top-left,
        // top-right, bottom-left, bottom-right.
        const float corners[4][4] = {{0, 0, 0, 0}, {fw, 0, 1, 0}, {0, fh, 0, 1}, {fw, fh, 1, 1}};
        // Blend mode None overwrites the window's old contents, so that framebuffer needs no
        // clear.
        batch_.setKey({frame_.texture, BlendMode::None, ShaderPrograms::Kind::Normal});
        batch_.addPlain(corners);
        endTarget();
        SDL_GL_SwapWindow(window_);
    }
    renderTargets_.forgetDead();
    if (options_.checkErrorsEachFrame) reportGlError("during the frame");
}

void GLRenderer::reportGlError(const char* when) {
    if (GLenum error = glGetError(); error != GL_NO_ERROR && error != lastGlError_) {
        lastGlError_ = error;  // once per kind, not every frame
        char code[16];
        // Printed in the hexadecimal form GL headers use: 1281 becomes 0501.
        std::snprintf(code, sizeof code, "%04X", error);
        log(std::string("GL error 0x") + code + " " + when);
    }
}

// Callers get a bitmap in either case: with no valid frame it is white and drawable-sized,
// otherwise it has the size the frame was drawn at.
std::unique_ptr<Bitmap> GLRenderer::readFrame() {
    if (!frameValid_ || !frame_.framebuffer) {
        log("readFrame before any frame was drawn");
        return Bitmap::opaqueWhite(std::max(1, drawableWidth()), std::max(1, drawableHeight()));
    }
    ensureGpu();
    flush();
    glBindFramebuffer(GL_FRAMEBUFFER, frame_.framebuffer);
    auto bitmap = PixelReadback::opaque(frame_.width, frame_.height);
    // A read may come in the middle of drawing, so the current target is bound again and later
    // quads do not land in the frame.
    if (!targets_.empty())
        targets_.apply();
    else
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!options_.checkErrorsEachFrame) reportGlError("before a frame was read");
    return bitmap;
}

// Draws into capture_, leaving the picture in frame_ intact for readFrame(). The stage is not
// stretched as in renderFrame(): one stage unit is one pixel here.
std::unique_ptr<Bitmap> GLRenderer::captureStage(Stage& stage, const Rect& rect) {
    ensureGpu();
    int w = std::max(1, drawableWidth()), h = std::max(1, drawableHeight());
    // Fractions are cut off and negative sizes become 0, so 10.7 gives 10. This white bitmap is
    // also the result if the framebuffer cannot be made.
    auto out = Bitmap::opaqueWhite(std::max(0, int(rect.width)), std::max(0, int(rect.height)));
    if (!renderTargets_.ensure(capture_, w, h)) return out;
    const int savedCalls = drawCalls_;
    const std::uint32_t bg = stage.backgroundColor();
    beginTarget(capture_.framebuffer, w, h);
    glClearColor(((bg >> 16) & 255) / 255.f, ((bg >> 8) & 255) / 255.f, (bg & 255) / 255.f, 1.f);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    drawObject(stage, Matrix{}, 1.f, BlendMode::Normal);
    // The pixels are read straight from the bound framebuffer, so the quads must be drawn first,
    // and the target may end only after the read.
    flush();
    auto whole = PixelReadback::opaque(w, h);
    endTarget();
    drawCalls_ = savedCalls;
    if (!options_.checkErrorsEachFrame) reportGlError("before a stage was captured");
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
    renderTargets_.bind(target);
    // The framebuffer handle is read only after this, because resolve() may make it anew following
    // a context loss.
    renderTargets_.resolve(*target, contextGeneration_);
    const int savedCalls = drawCalls_;
    beginTarget(target->gpuFramebuffer, target->width, target->height);
    glClearStencil(0);
    // Only the stencil is cleared. The colours stay, so repeated calls paint over one another;
    // clearTarget() starts afresh.
    glClear(GL_STENCIL_BUFFER_BIT);
    drawObject(object, matrix, alpha, blend);
    endTarget();
    drawCalls_ = savedCalls;
}

void GLRenderer::clearTarget(const std::shared_ptr<TextureSource>& target, std::uint32_t rgb, float alpha) {
    if (!target || !target->renderTarget) return;
    ensureGpu();
    renderTargets_.bind(target);
    renderTargets_.resolve(*target, contextGeneration_);
    // Queued quads may still need the target's present contents, so they are drawn before the
    // clear.
    flush();
    // Targets hold premultiplied colour, so the channels are scaled by alpha: 0xFF0000 at 0.5
    // clears to (0.5, 0, 0, 0.5).
    float a = std::clamp(alpha, 0.f, 1.f);
    renderTargets_.clear(*target, ((rgb >> 16) & 255) / 255.f * a, ((rgb >> 8) & 255) / 255.f * a,
                         (rgb & 255) / 255.f * a, a);
}

std::unique_ptr<Bitmap> GLRenderer::readTarget(const std::shared_ptr<TextureSource>& target) {
    // Null gives null, and a source that is not a render target gives a transparent bitmap of its
    // size. A real target is read and converted back from premultiplied colour.
    if (!target) return nullptr;
    if (!target->renderTarget) return std::make_unique<Bitmap>(target->width, target->height, true, 0);
    ensureGpu();
    flush();
    return PixelReadback::straight(renderTargets_.read(*target, contextGeneration_), target->width, target->height);
}

}  // namespace engine
