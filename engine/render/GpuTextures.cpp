/*
 * Keeps a GL texture for each picture that gets drawn, together with the white one used for quads
 * without a picture. A source carries its own handle, context number and uploaded version;
 * resolve() compares them and calls upload() only when something is out of date. Handles of dead
 * sources wait in a shared queue until deleteReleased() runs with the context current. The caller
 * must run create() before the first resolve().
 */
#include "engine/render/GpuTextures.h"

#include <algorithm>

namespace engine {

namespace {

// v & (v - 1) clears the lowest set bit: 64 & 63 is 0, but 96 & 95 leaves 64. Zero would pass,
// hence v > 0.
bool isPowerOfTwo(int v) { return v > 0 && (v & (v - 1)) == 0; }

}  // namespace

void GpuTextures::create(bool npotMipmaps) {
    npotMipmaps_ = npotMipmaps;
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    const std::uint8_t white[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // GL's default minifying filter expects mipmaps; without this the single-level texture would
    // be incomplete and sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

void GpuTextures::destroy() {
    if (white_) glDeleteTextures(1, &white_);
    white_ = 0;
    if (!textures_.empty()) glDeleteTextures(GLsizei(textures_.size()), textures_.data());
    textures_.clear();
}

GLuint GpuTextures::resolve(const TextureSource& constSource, std::uint64_t context) {
    // Sources are shared as const for drawing; their GPU bookkeeping and CPU pixels are ours to change.
    TextureSource& source = const_cast<TextureSource&>(constSource);
    const bool fresh = source.gpuContext != context || source.gpuHandle == 0;
    // A version match means the GPU copy is current, so this path makes no GL call and binds
    // nothing.
    if (!fresh && source.gpuVersion == source.version) return source.gpuHandle;
    if (fresh) {
        GLuint id = 0;
        glGenTextures(1, &id);
        textures_.push_back(id);
        source.gpuHandle = id;
        source.gpuContext = context;
        // The source shares the queue, so its handle can be handed over when it dies, without a GL
        // call at that moment.
        source.gpuRelease = released_;
    }
    glBindTexture(GL_TEXTURE_2D, source.gpuHandle);
    upload(source, fresh);
    return source.gpuHandle;
}

void GpuTextures::upload(TextureSource& source, bool fresh) {
    // uploadDecoded is tried only for a new texture; if it succeeds, the CPU pixels are not
    // touched.
    bool filled = fresh && source.uploadDecoded && source.uploadDecoded();
    if (!filled) {
        const std::size_t expected = std::size_t(source.width) * source.height * 4;
        // The pixels are read again only if those held have the wrong size, as after an earlier
        // upload emptied them.
        if (source.reload && source.pixels.size() != expected && !source.reload(source.pixels)) {
            log_("texture '" + source.debugName + "' cannot be read again; drawn blank");
            source.pixels.clear();
        }
        const void* data = source.pixels.size() >= expected && expected > 0 ? source.pixels.data() : nullptr;
        if (!data && !source.pixels.empty())
            log_("texture '" + source.debugName + "' has " + std::to_string(source.pixels.size()) + " bytes for " +
                 std::to_string(source.width) + "x" + std::to_string(source.height) + "; drawn blank");
        // Null data still allocates storage of the right size, which glTexSubImage2D() cannot do.
        // An existing texture with good pixels keeps its storage.
        if (fresh || !data) {
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, source.width, source.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, data);
        } else {
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, source.width, source.height, GL_RGBA, GL_UNSIGNED_BYTE, data);
        }
        filled = data != nullptr;
        // The GPU holds them now; gone before the mipmaps are made, so the two never add up.
        if (source.reload) std::vector<std::uint8_t>().swap(source.pixels);
    }
    bool mip =
        source.mipmaps && filled && (npotMipmaps_ || (isPowerOfTwo(source.width) && isPowerOfTwo(source.height)));
    if (mip) glGenerateMipmap(GL_TEXTURE_2D);
    GLint mag = source.smoothing ? GL_LINEAR : GL_NEAREST;
    // A mipmap filter without mipmaps would make the texture incomplete, so the magnifying filter
    // is used instead.
    GLint min = mip ? (source.smoothing ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST) : mag;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
    // Plain ES 2 also requires clamping for sizes that are not powers of two.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Set even when the upload came out blank, so a broken picture is not retried and logged at
    // every draw.
    source.gpuVersion = source.version;
}

void GpuTextures::deleteReleased(std::uint64_t context) {
    for (const auto& e : released_->textures) {
        if (e.context != context) continue;  // gone with a lost context already
        GLuint id = e.handle;
        glDeleteTextures(1, &id);
        // GL may give this number out again, so a stale entry could make destroy() delete it on
        // behalf of the wrong owner.
        textures_.erase(std::remove(textures_.begin(), textures_.end(), id), textures_.end());
    }
    released_->textures.clear();
}

}  // namespace engine
