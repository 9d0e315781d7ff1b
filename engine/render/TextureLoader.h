#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/Texture.h"

namespace engine {

class Bitmap;
class Log;

/// Pictures to textures: straight-alpha bitmaps become premultiplied TextureSources.
class TextureLoader {
public:
    static std::shared_ptr<TextureSource> sourceFromBitmap(const Bitmap& bitmap, bool mipmaps = true,
                                                           std::string name = {});
    static std::shared_ptr<Texture> fromBitmap(const Bitmap& bitmap, bool mipmaps = true, std::string name = {});
    /// PNG or JPEG bytes / file. A broken or missing picture gives null and a line in `log` (or `error`).
    static std::shared_ptr<Texture> fromBytes(const std::vector<std::uint8_t>& bytes, bool mipmaps = true,
                                              std::string name = {}, Log* log = nullptr, std::string* error = nullptr);
    static std::shared_ptr<Texture> fromFile(const std::string& path, bool mipmaps = true, Log* log = nullptr,
                                             std::string* error = nullptr);
};

}  // namespace engine
