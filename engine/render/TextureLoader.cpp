/*
 * Turns picture files, encoded bytes and bitmaps into premultiplied texture sources. The plain
 * paths decode at once and leave the pixels in the source; the reloadable ones also give it a
 * `reload` function that reads the file again. Background decoding returns a source that has its
 * size but no pixels yet: its first `reload` collects the worker's result, and later ones go back
 * to the file. Each `reload` insists on the size the source was made with.
 */
#include "engine/render/TextureLoader.h"

#include <chrono>
#include <exception>
#include <filesystem>
#include <future>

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
    // Both arguments copy `name`: their order of evaluation is unspecified, so moving it into one
    // could leave the other empty.
    return Texture::fromSource(sourceFromBitmap(bitmap, mipmaps, name), name);
}

std::shared_ptr<Texture> TextureLoader::fromBytes(const std::vector<std::uint8_t>& bytes, bool mipmaps,
                                                  std::string name, Log* log, std::string* error) {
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

bool TextureLoader::decodePremultiplied(const std::string& path, int& width, int& height,
                                        std::vector<std::uint8_t>& pixels, std::string* error) {
    auto bitmap = Bitmap::load(path, error);
    if (!bitmap) return false;
    std::vector<std::uint8_t>& px = bitmap->pixels();
    // Four bytes a pixel, alpha last. A channel of 200 at alpha 128 becomes (25600 + 127) / 255 =
    // 100.
    for (std::size_t i = 0; i < px.size(); i += 4) {
        const unsigned a = px[i + 3];
        // At full alpha the formula returns the channel unchanged, so opaque pixels are skipped.
        if (a == 255) continue;
        // The rounding of Bitmap::premultiplied.
        px[i] = std::uint8_t((px[i] * a + 127) / 255);
        px[i + 1] = std::uint8_t((px[i + 1] * a + 127) / 255);
        px[i + 2] = std::uint8_t((px[i + 2] * a + 127) / 255);
    }
    // The outputs are written only once decoding has succeeded; a failed load leaves the caller's
    // values alone.
    width = bitmap->width();
    height = bitmap->height();
    pixels = std::move(px);
    return true;
}

std::shared_ptr<TextureSource> TextureLoader::reloadableSourceFromFile(const std::string& path, bool mipmaps,
                                                                       std::string name, std::string* error) {
    auto source = std::make_shared<TextureSource>();
    if (!decodePremultiplied(path, source->width, source->height, source->pixels, error)) return nullptr;
    source->mipmaps = mipmaps;
    source->debugName = std::move(name);
    // Captures the path and size by value, not `source`: a source holding a shared_ptr to itself
    // would never be freed.
    source->reload = [path, width = source->width, height = source->height](std::vector<std::uint8_t>& pixels) {
        int w = 0, h = 0;
        // A file replaced by one of another size would not fit the texture the display list measured.
        return decodePremultiplied(path, w, h, pixels) && w == width && h == height;
    };
    return source;
}

#ifndef __EMSCRIPTEN__
// The browser's is in web/: it has no threads, and an image decoder of its own.
std::optional<TextureLoader::Background> TextureLoader::decodeInBackground(
    const std::string& path, bool mipmaps, std::string name, std::function<void(const std::string&)> onError,
    std::shared_ptr<std::counting_semaphore<>> slots) {
    int width = 0, height = 0;
    // Reads the size on the calling thread, since the source needs it before any pixels exist.
    if (!Bitmap::pngSize(path, width, height)) return std::nullopt;
    struct Decoded {
        bool ok = false;
        int width = 0, height = 0;
        std::vector<std::uint8_t> pixels;
        std::string error;
    };
    // The future is shared because `reload` and `decoded` both need it, and std::function requires
    // copyable captures, which a bare future is not. Dropping the last reference before the task
    // has ended blocks until it has.
    auto decoding = std::make_shared<std::future<Decoded>>(std::async(std::launch::async, [path, slots] {
        // Acquired on the worker, so a full set of slots holds up the decoding and not the caller.
        if (slots) slots->acquire();
        Decoded d;
        // An exception let through here would skip the release below and surface at `get()`, on
        // the uploading thread.
        try {
            d.ok = decodePremultiplied(path, d.width, d.height, d.pixels, &d.error);
        } catch (const std::exception& e) {  // out of memory: the picture is drawn blank, the others go on
            d.error = path + ": " + e.what();
        }
        if (slots) slots->release();
        return d;
    }));
    auto source = std::make_shared<TextureSource>();
    source->width = width;
    source->height = height;
    source->mipmaps = mipmaps;
    source->debugName = std::move(name);
    source->reload = [path, width, height, decoding, onError](std::vector<std::uint8_t>& pixels) {
        // `get()` leaves the future invalid, which marks the result as taken.
        if (!decoding->valid()) {  // taken already: a lost context reads the file again
            int w = 0, h = 0;
            return decodePremultiplied(path, w, h, pixels) && w == width && h == height;
        }
        // Blocks until the worker is done, including its wait for a slot.
        Decoded d = decoding->get();
        if (d.ok && d.width == width && d.height == height) {
            pixels = std::move(d.pixels);
            return true;
        }
        if (onError) onError(d.ok ? path + ": its size changed while decoding" : d.error);
        return false;
    };
    auto decoded = [decoding] {
        // A taken result counts as decoded; this test must come first, as waiting on an invalid
        // future is undefined.
        if (!decoding->valid()) return true;
        // A zero timeout only polls, so this can be asked every frame.
        const auto status = decoding->wait_for(std::chrono::seconds(0));
        return status == std::future_status::ready;
    };
    return Background{std::move(source), std::move(decoded)};
}
#endif

std::shared_ptr<Texture> TextureLoader::fromFile(const std::string& path, bool mipmaps, Log* log, std::string* error) {
    std::string why;
    auto bitmap = Bitmap::load(path, &why);
    if (!bitmap) {
        if (log) log->warn("picture: " + why);
        if (error) *error = why;
        return nullptr;
    }
    // The file name without folder or extension becomes the texture's name: "img/cake.png" gives
    // "cake".
    return fromBitmap(*bitmap, mipmaps, std::filesystem::path(path).stem().string());
}

}  // namespace engine
