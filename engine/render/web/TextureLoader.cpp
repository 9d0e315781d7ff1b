// The browser's decodeInBackground: the page has no threads, so the wasm decoder would hold the main thread
// for each atlas page (most of the logo's time went to it). The browser's own image decoder works on its
// threads instead, and its picture goes to the GPU without coming to our memory; the PNG decoder of the
// other builds stays for a picture not decoded in time and for a lost context.
#include "engine/render/TextureLoader.h"

#include <utility>

#include <emscripten.h>

#include "engine/image/Bitmap.h"

// clang-format off
// Pictures being decoded, by id: { bitmap, state } with state 0 while decoding, 1 decoded, 2 failed.
EM_JS(int, pomi_picture_decode, (const char* path), {
    if (typeof createImageBitmap !== "function" || typeof Blob !== "function") return 0;
    var bytes;
    try {
        bytes = FS.readFile(UTF8ToString(path));
    } catch (e) {
        return 0;
    }
    var pictures = Module.pomiPictures || (Module.pomiPictures = { next: 1, all: new Map() });
    var id = pictures.next++;
    var entry = { bitmap: null, state: 0 };
    pictures.all.set(id, entry);
    // Premultiplied as our textures are, colours as stored (the PNG decoder of the other builds reads no
    // colour profile either).
    createImageBitmap(new Blob([bytes], { type: "image/png" }),
                      { premultiplyAlpha: "premultiply", colorSpaceConversion: "none" }).then(function(bitmap) {
        if (pictures.all.get(id) !== entry) {
            bitmap.close();
            return;
        }
        entry.bitmap = bitmap;
        entry.state = 1;
    }, function() {
        entry.state = 2;
    });
    return id;
});

EM_JS(int, pomi_picture_state, (int id), {
    var entry = Module.pomiPictures && Module.pomiPictures.all.get(id);
    return entry ? entry.state : 2;
});

// Fills the bound texture with the decoded picture when it is there and of the expected size; the entry is
// gone either way.
EM_JS(int, pomi_picture_upload, (int id, int width, int height), {
    var pictures = Module.pomiPictures;
    var entry = pictures && pictures.all.get(id);
    if (!entry) return 0;
    pictures.all.delete(id);
    var bitmap = entry.bitmap;
    if (!bitmap) return 0;
    var ok = bitmap.width === width && bitmap.height === height;
    if (ok) {
        var gl = GL.currentContext.GLctx;
        gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, gl.RGBA, gl.UNSIGNED_BYTE, bitmap);
    }
    bitmap.close();
    return ok ? 1 : 0;
});

EM_JS(void, pomi_picture_drop, (int id), {
    var pictures = Module.pomiPictures;
    var entry = pictures && pictures.all.get(id);
    if (!entry) return;
    pictures.all.delete(id);
    if (entry.bitmap) entry.bitmap.close();
});
// clang-format on

namespace engine {

namespace {

/// The page's picture for one texture, let go with the texture's source.
struct BrowserPicture {
    int id = 0;
    explicit BrowserPicture(const std::string& path) : id(pomi_picture_decode(path.c_str())) {}
    BrowserPicture(const BrowserPicture&) = delete;
    BrowserPicture& operator=(const BrowserPicture&) = delete;
    ~BrowserPicture() {
        if (id) pomi_picture_drop(id);
    }
    bool decoded() const { return id == 0 || pomi_picture_state(id) != 0; }
    bool upload(int width, int height) { return id != 0 && pomi_picture_upload(std::exchange(id, 0), width, height); }
};

}  // namespace

std::optional<TextureLoader::Background> TextureLoader::decodeInBackground(
    const std::string& path, bool mipmaps, std::string name, std::function<void(const std::string&)> onError,
    std::shared_ptr<std::counting_semaphore<>>) {
    int width = 0, height = 0;
    if (!Bitmap::pngSize(path, width, height)) return std::nullopt;
    auto picture = std::make_shared<BrowserPicture>(path);
    auto source = std::make_shared<TextureSource>();
    source->width = width;
    source->height = height;
    source->mipmaps = mipmaps;
    source->debugName = std::move(name);
    source->uploadDecoded = [picture, width, height] { return picture->upload(width, height); };
    source->reload = [path, width, height, onError, first = true](std::vector<std::uint8_t>& pixels) mutable {
        int w = 0, h = 0;
        std::string why;
        const bool ok = decodePremultiplied(path, w, h, pixels, &why) && w == width && h == height;
        // Reported once: a lost context reads the same file again.
        if (!ok && std::exchange(first, false) && onError) onError(why.empty() ? path + ": its size changed" : why);
        return ok;
    };
    return Background{std::move(source), [picture] { return picture->decoded(); }};
}

}  // namespace engine
