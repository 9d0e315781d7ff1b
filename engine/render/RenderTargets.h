#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <GLES2/gl2.h>

#include "engine/display/Texture.h"

namespace engine {

class TargetStack;

/// An offscreen colour texture with a stencil buffer to draw into.
struct FrameBuffer {
    GLuint framebuffer = 0, texture = 0, stencil = 0;
    int width = 0, height = 0;
};

/// The framebuffers the renderer draws into besides the window: its own (frame, capture) and those of render
/// textures. A render texture's content lives on the GPU; it is read back before a lost context and
/// uploaded again at its next use. Targets go at the next frame after their source dies.
class RenderTargets {
public:
    using Log = std::function<void(const std::string&)>;
    RenderTargets(Log log, const TargetStack& targets) : log_(std::move(log)), targets_(targets) {}

    /// `fb` sized `width` × `height` (at least 1), made again when the size changed; false when incomplete.
    bool ensure(FrameBuffer& fb, int width, int height);
    static void release(FrameBuffer& fb);

    /// The texture of render target `target`, with its framebuffer made (and its saved content uploaded)
    /// when it has none in this context.
    GLuint resolve(TextureSource& target, std::uint64_t context);
    /// Records who owns `target`, so its content can be saved across a lost context.
    void bind(const std::shared_ptr<TextureSource>& target);
    /// Fills the whole target with premultiplied `r`, `g`, `b`, `a` (the bound framebuffer stays bound).
    void clear(TextureSource& target, float r, float g, float b, float a);
    /// The target's premultiplied pixels (its saved copy when it has no framebuffer in `context`).
    std::vector<std::uint8_t> read(const TextureSource& target, std::uint64_t context) const;

    /// Reads every live target's content into its source, before the context goes.
    void saveAll();
    /// Deletes the GPU objects of targets whose source died.
    void forgetDead();
    /// Deletes every target's GPU objects; the context must be current.
    void destroy();

private:
    struct LiveTarget {
        const TextureSource* key = nullptr;
        std::weak_ptr<TextureSource> source;
        bool bound = false;  // `source` is known (a target first met through a raw pointer is not)
        GLuint texture = 0, framebuffer = 0, stencil = 0;
    };

    Log log_;
    const TargetStack& targets_;
    std::vector<LiveTarget> live_;
    std::unordered_map<const TextureSource*, std::weak_ptr<TextureSource>> known_;
};

}  // namespace engine
