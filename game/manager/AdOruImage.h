#pragma once
#include <memory>
#include <string>

#include "engine/display/Sprite.h"
#include "engine/events/ListenerScope.h"
#include "engine/net/PictureLoader.h"

namespace engine {
struct Context;
class Button;
class Image;
class Quad;
class Texture;
}  // namespace engine

namespace manager {

/// The full-screen picture of a promoted app behind the ad-free button: install it (type 1) or open it
/// (type 2), and interstitials go. Centred on its own origin over a dimming square; a close button at the
/// picture's top-right corner.
class AdOruImage : public engine::Sprite {
public:
    static constexpr int INSTALL = 1;
    static constexpr int RUN = 2;
    /// Cached pictures: this prefix and the file name, in the application's private storage.
    static constexpr const char* CACHE_PREFIX = "com.oru.adoru.";
    /// Where the pictures lie on the publisher server.
    static constexpr const char* PICTURE_PATH = "/upload/ad_oru/";
    /// A larger picture is shrunk to fit the stage.
    static constexpr int MAX_WIDTH = 480;
    static constexpr int MAX_HEIGHT = 800;

    AdOruImage(engine::Context& context, std::shared_ptr<engine::Texture> closeTexture);
    ~AdOruImage() override;

    /// Loads the picture `fileName` (from the cache, else the server) for the app `packageName`; nothing
    /// happens when that picture is the one already loaded. A `rewardCode` of -1 means the type.
    void initData(const std::string& fileName, const std::string& packageName, int type, const std::string& link = "",
                  int rewardCode = -1);
    /// Opens the panel, growing it from half size, and logs the view. Without its picture (not arrived, or
    /// failed) it stays shut and answers false.
    bool init();
    /// Closes it.
    void hide();

    const std::string& fileName() const { return _fileName; }
    const std::string& packageName() const { return _packageName; }
    int type() const { return _type; }
    int rewardCode() const { return _rewardCode; }
    /// Null until a picture has loaded.
    engine::Image* pictureImage() const { return picture; }
    const char* className() const override { return "AdOruImage"; }

private:
    void load();
    void onLoaded(engine::PictureLoader::Result& result, const std::string& cacheFile, const std::string& url);
    void listen();
    void onPictureTouched();

    engine::Context& _context;
    std::string _fileName;
    std::string _packageName;
    int _type = INSTALL;
    std::string _link;
    int _rewardCode = INSTALL;
    std::unique_ptr<engine::PictureLoader> _loader;
    std::shared_ptr<engine::Texture> _pictureTexture;
    engine::ListenerScope _input;

    engine::Quad* dim = nullptr;
    engine::Image* picture = nullptr;
    engine::Button* closeBtn = nullptr;
};

}  // namespace manager
