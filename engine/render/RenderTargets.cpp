/*
 * Builds, refills, reads back and deletes offscreen framebuffers made of a colour texture and an
 * 8-bit stencil. A render texture gets its GL objects in resolve and is listed in live_ from then
 * on; bind supplies the weak owner pointer that saving and clean-up depend on. saveAll must run
 * before destroy: it copies pixels into the sources and zeroes their handles, so the next resolve
 * builds and uploads again. resolve, clear and read put the previously bound framebuffer back;
 * ensure and saveAll do not.
 */
#include "engine/render/RenderTargets.h"

#include <algorithm>

#include "engine/render/PixelReadback.h"
#include "engine/render/TargetStack.h"

namespace engine {

// Leaves the new framebuffer bound when it builds one, but changes no binding when the size
// already matches. Sizes are raised to 1 before the comparison, so asking for 0 × 0 keeps an
// existing 1 × 1 buffer.
bool RenderTargets::ensure(FrameBuffer& fb, int width, int height) {
    width = std::max(1, width);
    height = std::max(1, height);
    if (fb.framebuffer && fb.width == width && fb.height == height) return true;
    release(fb);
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
    if (!ok) log_("framebuffer " + std::to_string(width) + "x" + std::to_string(height) + " incomplete");
    return ok;
}

void RenderTargets::release(FrameBuffer& fb) {
    if (fb.framebuffer) glDeleteFramebuffers(1, &fb.framebuffer);
    if (fb.stencil) glDeleteRenderbuffers(1, &fb.stencil);
    if (fb.texture) glDeleteTextures(1, &fb.texture);
    // Zeroed names make a second release harmless and force ensure to build again.
    fb = {};
}

GLuint RenderTargets::resolve(TextureSource& target, std::uint64_t context) {
    // All three must hold: saveAll zeroes the handles but leaves gpuContext, and names from
    // another context mean nothing in this one.
    if (target.gpuContext == context && target.gpuHandle && target.gpuFramebuffer) return target.gpuHandle;
    LiveTarget live;
    glGenTextures(1, &live.texture);
    glBindTexture(GL_TEXTURE_2D, live.texture);
    // Saved pixels count only when they fill the target exactly: 64 × 32 needs 8192 bytes. Any
    // other size, empty included, gives a cleared target.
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
    // The caller's framebuffer is remembered and bound again below, so resolving a texture does
    // not redirect its drawing.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGenFramebuffers(1, &live.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, live.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, live.texture, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, live.stencil);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        log_("render texture '" + target.debugName + "' framebuffer incomplete");
    // glClear obeys the scissor box, which would leave undefined texels outside it; applyScissor
    // then brings back the clip of the current target.
    if (!restore) {
        // A fresh target starts transparent.
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0, 0, 0, 0);
        glClearStencil(0);
        glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        targets_.applyScissor();
    }
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
    // The CPU copy has been uploaded; the GPU holds the content from now on.
    target.pixels.clear();
    target.pixels.shrink_to_fit();
    target.gpuHandle = live.texture;
    target.gpuFramebuffer = live.framebuffer;
    target.gpuContext = context;
    forgetDead();
    live.key = &target;
    // If bind came first, the owner is taken from known_. Otherwise the entry stays unbound until
    // bind is called: saveAll skips it and forgetDead keeps it.
    if (auto it = known_.find(&target); it != known_.end() && !it->second.expired()) {
        live.source = it->second;
        live.bound = true;
    }
    live_.push_back(live);
    return live.texture;
}

// Works before or after resolve: known_ holds the owner for a target still to be made, and the
// loop updates entries already live.
void RenderTargets::bind(const std::shared_ptr<TextureSource>& target) {
    known_[target.get()] = target;
    for (auto& t : live_)
        if (t.key == target.get()) {
            t.source = target;
            t.bound = true;
        }
}

// resolve must have made the framebuffer first, as name 0 would select the window's. Stencil
// values stay as they are.
void RenderTargets::clear(TextureSource& target, float r, float g, float b, float a) {
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, target.gpuFramebuffer);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(r, g, b, a);
    glClear(GL_COLOR_BUFFER_BIT);
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
    targets_.applyScissor();
}

std::vector<std::uint8_t> RenderTargets::read(const TextureSource& target, std::uint64_t context) const {
    if (target.gpuContext != context || !target.gpuFramebuffer) return target.pixels;
    std::vector<std::uint8_t> px;
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, target.gpuFramebuffer);
    PixelReadback::read(target.width, target.height, px);
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
    return px;
}

void RenderTargets::saveAll() {
    for (auto& t : live_) {
        auto source = t.bound ? t.source.lock() : nullptr;
        if (!source || !t.framebuffer) continue;
        glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
        PixelReadback::read(source->width, source->height, source->pixels);
        // With the handles at 0, the next resolve skips its early return and uploads the pixels
        // just read.
        source->gpuHandle = 0;
        source->gpuFramebuffer = 0;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void RenderTargets::forgetDead() {
    for (auto& t : live_) {
        // An empty weak_ptr also reports expired, so without the bound check a target whose owner
        // is unknown would be deleted.
        if (!t.bound || !t.source.expired()) continue;
        if (t.framebuffer) glDeleteFramebuffers(1, &t.framebuffer);
        if (t.stencil) glDeleteRenderbuffers(1, &t.stencil);
        if (t.texture) glDeleteTextures(1, &t.texture);
        t.framebuffer = t.stencil = t.texture = 0;
    }
    live_.erase(std::remove_if(live_.begin(), live_.end(), [](const LiveTarget& t) { return t.texture == 0; }),
                live_.end());
    std::erase_if(known_, [](const auto& entry) { return entry.second.expired(); });
}

void RenderTargets::destroy() {
    for (auto& t : live_) {
        if (t.framebuffer) glDeleteFramebuffers(1, &t.framebuffer);
        if (t.stencil) glDeleteRenderbuffers(1, &t.stencil);
        if (t.texture) glDeleteTextures(1, &t.texture);
    }
    // known_ is kept, so targets made in the next context find their living owners without another
    // bind.
    live_.clear();
}

}  // namespace engine
