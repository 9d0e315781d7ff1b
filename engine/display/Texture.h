#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/Geometry.h"

namespace engine {

/// GPU textures whose sources have died, for the renderer that made them to delete at its next frame.
struct GpuReleaseQueue {
    struct Entry {
        std::uint32_t handle;
        std::uint64_t context;
    };
    std::vector<Entry> textures;
};

/// Pixels of one GPU texture, kept on the CPU so the renderer can upload them again after a lost context
/// (or, for a source that can `reload` them, read again then).
/// `pixels` is RGBA8 with premultiplied alpha, row-major, top row first.
struct TextureSource {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
    bool mipmaps = false;
    bool smoothing = true;
    /// True for render targets: the renderer owns the content and keeps its own copy for recovery.
    bool renderTarget = false;
    /// Bumped whenever `pixels` change, so the renderer knows to upload again.
    std::uint64_t version = 1;
    std::string debugName;
    /// For pictures that can be read again (a file): the renderer empties `pixels` once they are on the GPU
    /// and calls this to fill them when a lost context needs them back. False when the picture cannot be
    /// read any more. A source with it is never edited on the CPU.
    std::function<bool(std::vector<std::uint8_t>& pixels)> reload;
    /// For a picture decoded where its pixels never reach us (the browser's image decoder): fills the bound
    /// texture itself, at most once. False when it cannot (not decoded yet, failed, used): `reload` then.
    std::function<bool()> uploadDecoded;
    /// Opaque white pixels (empty: none): the renderer may draw an untextured quad from them, so that it
    /// joins a batch of this texture's quads instead of breaking it.
    Rect white;

    TextureSource() = default;
    TextureSource(const TextureSource&) = delete;
    TextureSource& operator=(const TextureSource&) = delete;
    ~TextureSource() {
        if (auto queue = gpuRelease.lock(); queue && gpuHandle && !renderTarget)
            queue->textures.push_back({gpuHandle, gpuContext});
    }

    // Renderer bookkeeping (opaque to everyone else).
    mutable std::uint32_t gpuHandle = 0;
    mutable std::uint64_t gpuVersion = 0;
    mutable std::uint64_t gpuContext = 0;
    mutable std::uint32_t gpuFramebuffer = 0;
    mutable std::weak_ptr<GpuReleaseQueue> gpuRelease;
};

/// A region of a TextureSource, as an atlas frame or a whole picture.
/// `region` is in source pixels; `frame` (optional trim) places the region inside a larger logical frame:
/// the frame's x/y are negative offsets as in the atlas format's frameX/frameY.
class Texture {
public:
    Texture(std::shared_ptr<TextureSource> source, Rect region, Rect frame = {}, std::string name = {})
        : source_(std::move(source)), region_(region), frame_(frame), name_(std::move(name)) {}

    static std::shared_ptr<Texture> fromSource(std::shared_ptr<TextureSource> source, std::string name = {}) {
        Rect r{0, 0, float(source->width), float(source->height)};
        return std::make_shared<Texture>(std::move(source), r, Rect{}, std::move(name));
    }

    /// Logical size: the frame's size when trimmed, else the region's.
    float width() const { return frame_.empty() ? region_.width : frame_.width; }
    float height() const { return frame_.empty() ? region_.height : frame_.height; }
    const Rect& region() const { return region_; }
    const Rect& frame() const { return frame_; }
    const std::string& name() const { return name_; }
    const std::shared_ptr<TextureSource>& source() const { return source_; }

private:
    std::shared_ptr<TextureSource> source_;
    Rect region_;
    Rect frame_;
    std::string name_;
};

}  // namespace engine
