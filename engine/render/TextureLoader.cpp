#include "engine/render/TextureLoader.h"

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/image/Bitmap.h"

namespace engine {

std::shared_ptr<TextureSource> TextureLoader::sourceFromBitmap(const Bitmap& bitmap, bool mipmaps, std::string name) {
    auto source = std::make_shared<TextureSource>();
    source->width = bitmap.width();
    source->height = bitmap.height();
    source->pixels = bitmap.premultiplied();
    source->mipmaps = mipmaps;
    source->debugName = std::move(name);
    return source;
}

std::shared_ptr<Texture> TextureLoader::fromBitmap(const Bitmap& bitmap, bool mipmaps, std::string name) {
    return Texture::fromSource(sourceFromBitmap(bitmap, mipmaps, name), name);
}

std::shared_ptr<Texture> TextureLoader::fromBytes(const std::vector<std::uint8_t>& bytes, bool mipmaps, std::string name,
                                                  Log* log, std::string* error) {
    std::string why;
    auto bitmap = Bitmap::decode(bytes, &why);
    if (!bitmap) {
        std::string message = "picture '" + name + "': " + why;
        if (log) log->warn(message);
        if (error) *error = message;
        return nullptr;
    }
    return fromBitmap(*bitmap, mipmaps, std::move(name));
}

std::shared_ptr<Texture> TextureLoader::fromFile(const std::string& path, bool mipmaps, Log* log, std::string* error) {
    std::string why;
    auto bitmap = Bitmap::load(path, &why);
    if (!bitmap) {
        if (log) log->warn("picture: " + why);
        if (error) *error = why;
        return nullptr;
    }
    return fromBitmap(*bitmap, mipmaps, std::filesystem::path(path).stem().string());
}

}  // namespace engine
