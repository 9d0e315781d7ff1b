#pragma once
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "AssetEmbeds_1x.h"

namespace engine {
class Bitmap;
class Log;
class Renderer;
class Texture;
class TextureAtlas;
}  // namespace engine

/// A missing or broken embedded asset, or a frame the game asks for that its atlas lacks.
class AssetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A fresh instance of an embedded asset (see Assets::create).
struct EmbeddedAsset {
    AssetKind kind;
    std::shared_ptr<engine::Bitmap> bitmap;  ///< for bitmaps
    std::string text;                        ///< for XML
    std::string path;                        ///< the file it came from (fonts are used by path)
};

/// Turns the embedded assets into display resources on first request and keeps them for the whole run.
/// Configure the asset folder once at start-up; every later call reads from it.
class Assets {
public:
    /// With a `renderer`, uploadNextAtlas puts the atlases on the GPU.
    static void configure(std::string assetDir, engine::Log* log, engine::Renderer* renderer = nullptr);
    static const std::string& assetDir();
    /// The asset folder to read: `given`, or the build's own when none was given (the one fallback, for the
    /// registry and the sound manager alike).
    static std::string folder(const std::string& given);
    /// Drops every cache (tests start from nothing).
    static void reset();

    /// A new instance of the asset on every call. Throws AssetError for an unknown name or a file that
    /// cannot be read.
    static EmbeddedAsset create(const std::string& name);
    /// Cached by name; a mipmapped texture from a bitmap asset. Null (not cached) for any other kind.
    static std::shared_ptr<engine::Texture> getTexture(const std::string& name);
    /// Cached by name; always the same object.
    static std::shared_ptr<engine::Bitmap> getBitmap(const std::string& name);
    /// A new document on every call.
    static std::unique_ptr<pugi::xml_document> getXml(const std::string& name);

    static engine::TextureAtlas& getCommons();
    static engine::TextureAtlas& getAtlas();
    static engine::TextureAtlas& getAtlas2();
    static engine::TextureAtlas& getAtlas3();
    static engine::TextureAtlas& getAtlas4();
    static engine::TextureAtlas& getDeco();
    static engine::TextureAtlas& getPomi();
    static engine::TextureAtlas& getBg();
    static engine::TextureAtlas& getAdfree();
    /// Art of the overlay's pop-ups (loading animation, exit pop-up).
    static engine::TextureAtlas& getClassic();

    static int contentScaleFactor();
    /// Releases every cached texture; stores 1 below 1.5, else 2.
    static void setContentScaleFactor(double value);

    /// The frame `name` of `atlas`; throws AssetError naming it when the atlas lacks it.
    static std::shared_ptr<engine::Texture> frame(const engine::TextureAtlas& atlas, const std::string& name);
    /// The sequence with `prefix`; throws AssetError when it has fewer than `minFrames` frames.
    static std::vector<std::shared_ptr<engine::Texture>> frames(const engine::TextureAtlas& atlas,
                                                                const std::string& prefix, int minFrames = 1);

    /// Starts decoding every atlas image in the background, a few at a time, and puts its texture in the
    /// cache at once, sized from the file's header, so the game can be built while the pixels come. A texture
    /// drawn before its pixels are there waits for them; a file that fails to decode is logged and drawn blank.
    static void startPreloadingAtlases();
    /// The same, returning when every decoding has ended.
    static void preloadAtlases();
    /// Puts one atlas whose decoding has ended on the GPU, dropping its decoded pixels; true while some are
    /// still to go. Called once a frame, it spreads the uploads so that no frame stalls for long.
    static bool uploadNextAtlas();

    /// Bytes of texture memory held by the cached textures.
    static std::size_t textureBytes();
};
