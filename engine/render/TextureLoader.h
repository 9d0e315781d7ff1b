#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <semaphore>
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

    /// A source of the picture file at `path` that can `reload` itself from the file: the renderer keeps no
    /// CPU copy of it once uploaded. Null and `error` when the file cannot be read. Safe on any thread.
    static std::shared_ptr<TextureSource> reloadableSourceFromFile(const std::string& path, bool mipmaps,
                                                                   std::string name, std::string* error = nullptr);
    /// A source of the PNG file at `path` sized from its header at once, its pixels decoded on another
    /// thread. The renderer takes them at upload, waiting for them if they are not there yet, and keeps no CPU
    /// copy; later it reads the file again, as for a reloadable source. In the browser the page's own decoder
    /// does it, and a picture it has not decoded by the upload is decoded there and then. `onError` hears, on the thread that
    /// uploads, why the pixels could not be had. Null when the header cannot be read (decode it at once then).
    struct Background {
        std::shared_ptr<TextureSource> source;
        /// True once the decoding has ended: an upload then takes no wait.
        std::function<bool()> decoded;
    };
    /// With `slots`, a decoding waits for one of them: each holds two picture-sized buffers while it runs.
    static std::optional<Background> decodeInBackground(const std::string& path, bool mipmaps, std::string name,
                                                        std::function<void(const std::string&)> onError = {},
                                                        std::shared_ptr<std::counting_semaphore<>> slots = nullptr);
    /// Premultiplied RGBA of the picture file, its size in `width` and `height`; false and `error` when it
    /// cannot be read. The decoded pixels are converted where they lie, with no second copy.
    static bool decodePremultiplied(const std::string& path, int& width, int& height, std::vector<std::uint8_t>& pixels,
                                    std::string* error = nullptr);
};

}  // namespace engine
