/*
 * Resolves asset names through the embed table to files under one configured folder and keeps the
 * loaded results in a single static registry. Textures, bitmaps and atlases are cached there,
 * while XML documents and the results of create are made anew. An atlas takes its image from the
 * texture cache, so a preloaded texture is picked up without a second load. The folder has to be
 * configured before the first load, and the scale factor set before textures are made.
 */
#include "Assets.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <semaphore>
#include <sstream>
#include <thread>

#include "engine/core/Log.h"
#include "engine/display/Texture.h"
#include "engine/display/TextureAtlas.h"
#include "engine/image/Bitmap.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureLoader.h"

namespace {

// The two names are borrowed pointers; the getters below pass string literals, which outlive the
// slot.
struct AtlasSlot {
    const char* image;
    const char* description;
    std::unique_ptr<engine::TextureAtlas> atlas;
};

// The caches live for the whole run, as the asset registry promises.
struct Registry {
    /// Atlas textures whose pixels are decoding in the background and not yet on the GPU, in upload order.
    std::vector<std::pair<std::shared_ptr<engine::Texture>, std::function<bool()>>> uploads;
    std::string dir;
    // Not owned. May be null, and messages are then dropped.
    engine::Log* log = nullptr;
    // Not owned. While it is null, uploadNextAtlas empties the queue instead of uploading.
    engine::Renderer* renderer = nullptr;
    int scale = 1;
    std::map<std::string, std::shared_ptr<engine::Texture>> textures;
    std::map<std::string, std::shared_ptr<engine::Bitmap>> bitmaps;
    // Keyed by the atlas image's name. Each atlas sits behind its own pointer, so references
    // handed out stay valid until reset.
    std::map<std::string, AtlasSlot> atlases;
};

constexpr std::ptrdiff_t kDecodesAtOnce = 3;

Registry& registry() {
    static Registry r;
    return r;
}

// Turns an unknown name into an AssetError, so callers can use the reference without a null check.
const AssetEmbed& embed(const std::string& name) {
    const AssetEmbed* e = AssetEmbeds_1x::find(name);
    if (!e) throw AssetError("unknown asset \"" + name + "\"");
    return *e;
}

std::string pathOf(const AssetEmbed& e) { return (std::filesystem::path(registry().dir) / e.file).string(); }

// Binary mode keeps the bytes as they are in the file. An empty file gives an empty string, not an
// error.
std::string readText(const std::string& name, const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw AssetError("asset \"" + name + "\": cannot read " + path);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::shared_ptr<engine::Bitmap> loadBitmap(const std::string& name, const std::string& path) {
    std::string error;
    std::shared_ptr<engine::Bitmap> b = engine::Bitmap::load(path, &error);
    if (!b) throw AssetError("asset \"" + name + "\": " + (error.empty() ? "cannot decode " + path : error));
    return b;
}

// Read again from its file after a lost context, so no CPU copy stays once the texture is uploaded.
std::shared_ptr<engine::Texture> textureFrom(const std::string& name, const std::string& path) {
    std::string error;
    auto source = engine::TextureLoader::reloadableSourceFromFile(path, true, name, &error);
    if (!source) throw AssetError("asset \"" + name + "\": " + (error.empty() ? "cannot decode " + path : error));
    return engine::Texture::fromSource(std::move(source), name);
}

// Builds an atlas on its first request and returns the same object afterwards. The slot is made
// before anything loads; if the image or description then throws, the slot stays without an atlas
// and the next call tries again.
engine::TextureAtlas& atlas(const char* image, const char* description) {
    auto& slot = registry().atlases[image];
    if (!slot.atlas) {
        auto texture = Assets::getTexture(image);
        if (!texture) throw AssetError(std::string("atlas image \"") + image + "\" is not a bitmap");
        EmbeddedAsset xml = Assets::create(description);
        slot.image = image;
        slot.description = description;
        // Frames drawn with another atlas's frames may lie on that atlas's image, named by its file.
        auto page = [](const std::string& imagePath) -> std::shared_ptr<engine::Texture> {
            // Goes back from a file name to an asset name, so that "AtlasTextureBg.png" yields the
            // cached "AtlasTextureBg" texture and not a second copy. A path outside the table
            // gives null.
            for (const auto& e : AssetEmbeds_1x::all())
                if (e.kind == AssetKind::Bitmap && e.file == imagePath) return Assets::getTexture(e.name);
            return nullptr;
        };
        slot.atlas = std::make_unique<engine::TextureAtlas>(texture, xml.text, page);
        if (slot.atlas->numFrames() == 0) throw AssetError(std::string("atlas \"") + description + "\" has no frames");
        // Problems with single entries are logged and not thrown, so the atlas stays in use with
        // the frames it has.
        if (registry().log)
            for (const auto& e : slot.atlas->errors()) registry().log->error(std::string(description) + ": " + e);
    }
    return *slot.atlas;
}

}  // namespace

// Only stores the settings. Assets already cached keep the content they were loaded with, even if
// the folder changes.
void Assets::configure(std::string assetDir, engine::Log* log, engine::Renderer* renderer) {
    registry().dir = folder(assetDir);
    registry().log = log;
    registry().renderer = renderer;
}

const std::string& Assets::assetDir() { return registry().dir; }

std::string Assets::folder(const std::string& given) { return given.empty() ? std::string(POMI_ASSET_DIR) : given; }

// Textures and bitmaps still held elsewhere live on, but atlases are owned by the registry, so
// every atlas reference handed out earlier ends here. The folder and log stay set; the renderer
// has to be configured again.
void Assets::reset() {
    auto& r = registry();
    r.uploads.clear();
    r.textures.clear();
    r.bitmaps.clear();
    r.atlases.clear();
    r.renderer = nullptr;
    r.scale = 1;
}

EmbeddedAsset Assets::create(const std::string& name) {
    const AssetEmbed& e = embed(name);
    EmbeddedAsset a{e.kind, nullptr, {}, pathOf(e)};
    switch (e.kind) {
    case AssetKind::Bitmap:
        a.bitmap = loadBitmap(name, a.path);
        break;
    case AssetKind::Xml:
        a.text = readText(name, a.path);
        break;
    case AssetKind::Font:
        // Fonts are not opened here, only checked for existence, since their users read them by
        // path.
        if (!std::filesystem::exists(a.path)) throw AssetError("font \"" + name + "\": missing " + a.path);
        break;
    }
    return a;
}

// The cache is asked first, which is how textures placed there by the preloading are found. A
// failed load throws before anything is stored, so a later call reads the file again.
std::shared_ptr<engine::Texture> Assets::getTexture(const std::string& name) {
    auto& r = registry();
    if (auto it = r.textures.find(name); it != r.textures.end()) return it->second;
    const AssetEmbed& e = embed(name);
    if (e.kind != AssetKind::Bitmap) return nullptr;
    auto texture = textureFrom(name, pathOf(e));
    r.textures[name] = texture;
    return texture;
}

void Assets::preloadAtlases() {
    startPreloadingAtlases();
    // The queue is only waited on, not emptied, so uploadNextAtlas still has every upload to do
    // afterwards.
    for (const auto& [texture, decoded] : registry().uploads)
        while (!decoded()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// Fills the texture cache and the upload queue together. The semaphore is shared by pointer
// because decoding goes on after this function has returned.
void Assets::startPreloadingAtlases() {
    auto& r = registry();
    // A few at a time: all at once would hold every atlas twice over for a moment, for little gain in time.
    auto slots = std::make_shared<std::counting_semaphore<>>(kDecodesAtOnce);
    for (const auto& e : AssetEmbeds_1x::all()) {
        // Atlas images are told apart by the word "Texture" in their names: "AdfreeTexture"
        // passes, while "logo" and "ParticleImg0" do not. An atlas image named without it would
        // load only when first requested.
        if (e.kind != AssetKind::Bitmap || e.name.find("Texture") == std::string::npos) continue;
        // Skipping cached names keeps a second call from decoding or queueing the same atlas
        // twice.
        if (r.textures.count(e.name)) continue;
        // The name is copied because the callback can run after the loop has moved on.
        auto onError = [name = e.name](const std::string& why) {
            if (registry().log) registry().log->error("asset \"" + name + "\": " + why + "; drawn blank");
        };
        auto background = engine::TextureLoader::decodeInBackground(pathOf(e), true, e.name, onError, slots);
        // A file whose header does not read is left to getTexture, which reports it.
        if (!background) continue;
        auto texture = engine::Texture::fromSource(background->source, e.name);
        r.textures[e.name] = texture;
        r.uploads.emplace_back(texture, std::move(background->decoded));
    }
}

bool Assets::uploadNextAtlas() {
    auto& r = registry();
    // With no renderer there is nothing to upload to; the emptied queue makes the call return
    // false, which ends the caller's polling.
    if (!r.renderer) r.uploads.clear();
    // Takes the first entry that has finished decoding, not the first in the queue, so one slow
    // image does not hold up the others.
    auto next = std::find_if(r.uploads.begin(), r.uploads.end(), [](const auto& u) { return u.second(); });
    if (next != r.uploads.end()) {
        r.renderer->prepareTexture(*next->first->source());
        r.uploads.erase(next);
    }
    // True also when nothing was ready: with ten queued and none decoded, this call uploads
    // nothing and asks to be called again.
    return !r.uploads.empty();
}

// Unlike getTexture, an asset of another kind throws here instead of giving null.
std::shared_ptr<engine::Bitmap> Assets::getBitmap(const std::string& name) {
    auto& r = registry();
    if (auto it = r.bitmaps.find(name); it != r.bitmaps.end()) return it->second;
    EmbeddedAsset a = create(name);
    if (!a.bitmap) throw AssetError("asset \"" + name + "\" is not a bitmap");
    r.bitmaps[name] = a.bitmap;
    return a.bitmap;
}

std::unique_ptr<pugi::xml_document> Assets::getXml(const std::string& name) {
    EmbeddedAsset a = create(name);
    auto doc = std::make_unique<pugi::xml_document>();
    // The parser works on its own copy of the text, so the document may outlive the local asset.
    pugi::xml_parse_result ok = doc->load_string(a.text.c_str());
    if (!ok) throw AssetError("asset \"" + name + "\": bad XML: " + ok.description());
    return doc;
}

// Slots are keyed by the image alone, so an image must always be paired with the same description
// in these getters.
engine::TextureAtlas& Assets::getCommons() { return atlas("AtlasTextureCommons", "AtlasXmlCommons"); }
engine::TextureAtlas& Assets::getAtlas() { return atlas("AtlasTextureGame1", "AtlasTextureGameXml1"); }
engine::TextureAtlas& Assets::getAtlas2() { return atlas("AtlasTextureGame2", "AtlasTextureGameXml2"); }
engine::TextureAtlas& Assets::getAtlas3() { return atlas("AtlasTextureGame3", "AtlasTextureGameXml3"); }
engine::TextureAtlas& Assets::getAtlas4() { return atlas("AtlasTextureGame4", "AtlasTextureGameXml4"); }
engine::TextureAtlas& Assets::getDeco() { return atlas("AtlasTextureDeco", "AtlasXmlDeco"); }
engine::TextureAtlas& Assets::getPomi() { return atlas("AtlasTexturePomi", "AtlasXmlPomi"); }
engine::TextureAtlas& Assets::getBg() { return atlas("AtlasTextureBg", "AtlasXmlBg"); }
engine::TextureAtlas& Assets::getAdfree() { return atlas("AdfreeTexture", "AdfreeXml"); }
engine::TextureAtlas& Assets::getClassic() { return atlas("AtlasTextureClassic", "AtlasXmlClassic"); }

int Assets::contentScaleFactor() { return registry().scale; }

// Dropping the queue with the textures means this belongs before startPreloadingAtlases, the order
// Main keeps. Atlases already built are not rebuilt.
void Assets::setContentScaleFactor(double value) {
    auto& r = registry();
    r.uploads.clear();
    r.textures.clear();
    // 1.4 is stored as 1, while 1.5 and 3 are both stored as 2.
    r.scale = value < 1.5 ? 1 : 2;
}

std::shared_ptr<engine::Texture> Assets::frame(const engine::TextureAtlas& atlas, const std::string& name) {
    auto t = atlas.getTexture(name);
    if (!t) throw AssetError("missing frame \"" + name + "\" in atlas " + atlas.texture()->name());
    return t;
}

std::vector<std::shared_ptr<engine::Texture>> Assets::frames(const engine::TextureAtlas& atlas,
                                                             const std::string& prefix, int minFrames) {
    auto list = atlas.getTextures(prefix);
    // With the default minimum of 1, only an empty sequence is refused.
    if (int(list.size()) < minFrames)
        throw AssetError("sequence \"" + prefix + "\" in atlas " + atlas.texture()->name() + " has " +
                         std::to_string(list.size()) + " frames, needs " + std::to_string(minFrames));
    return list;
}

std::size_t Assets::textureBytes() {
    std::size_t total = 0;
    for (const auto& [name, t] : registry().textures) {
        // Four bytes a pixel, and a third more for the mipmap chain: 1024 by 1024 is 4194304
        // bytes, or 5592405 with mipmaps. Cached textures count even before their upload.
        std::size_t base = std::size_t(t->source()->width) * std::size_t(t->source()->height) * 4;
        total += t->source()->mipmaps ? base * 4 / 3 : base;
    }
    return total;
}
