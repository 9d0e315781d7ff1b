#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <GLES2/gl2.h>

#include "engine/display/Texture.h"

namespace engine {

/// The GPU textures of pictures (TextureSources that are not render targets): uploaded at first use and
/// again when their version changes, read back in through `reload` after a lost context (such sources keep
/// no CPU copy once up), deleted at the next frame after their source dies.
class GpuTextures {
public:
    using Log = std::function<void(const std::string&)>;
    explicit GpuTextures(Log log) : log_(std::move(log)) {}

    /// Makes the white texture (drawn for quads without one) in the current context; `npotMipmaps` says
    /// whether textures of any size may have mipmaps.
    void create(bool npotMipmaps);
    /// Deletes every texture made; the context must be current.
    void destroy();

    GLuint white() const { return white_; }
    /// The texture of `source`, made or uploaded again first when needed (and then left bound).
    GLuint resolve(const TextureSource& source, std::uint64_t context);
    /// Deletes the textures of sources that died since the last call.
    void deleteReleased(std::uint64_t context);

private:
    void upload(TextureSource& source, bool fresh);

    Log log_;
    bool npotMipmaps_ = false;
    GLuint white_ = 0;
    std::vector<GLuint> textures_;
    std::shared_ptr<GpuReleaseQueue> released_ = std::make_shared<GpuReleaseQueue>();
};

}  // namespace engine
