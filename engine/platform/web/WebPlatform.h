#pragma once
#include <optional>
#include <string>

#include "engine/platform/Platform.h"
#include "engine/platform/PlatformOptions.h"

namespace engine {

class Random;
class Renderer;

/// The platform in a phone's browser (SDL2 on emscripten): the canvas stands for the screen, the data
/// folder lives on IndexedDB (the page mounts it before the program starts and persists it after each
/// write), links open in a new tab, a file input stands for the photo library, a shared or saved picture is
/// offered to the Web Share API or as a download, and no other apps are installed.
class WebPlatform final : public Platform {
public:
    /// Same arguments as the desktop platform's; `random` is not drawn from (identifiers come from the
    /// browser's crypto source, so a seeded run replays the same game).
    WebPlatform(const PlatformOptions& options, Log& log, Trace& trace, Random& random);
    ~WebPlatform() override;

    void setRenderer(const Renderer* renderer) { renderer_ = renderer; }

    std::string localeName() const override { return locale_; }
    ScreenSize screenSize() const override;
    std::optional<std::string> deviceId() const override { return deviceId_; }
    /// WebGL's unmasked renderer string, marked "software" for SwiftShader and Mesa's rasterisers.
    std::string gpuDriverDescription() const override;
    std::int64_t currentTimeMillis() const override;
    bool canBrowsePhotos() const override { return true; }
    void pickPhoto(PhotoAnswer answer) override;
    void requestAdvertisingId(AdvertisingIdAnswer answer) override;
    void setKeepAwake(bool on) override;
    bool keepAwake() const override { return keepAwake_; }
    void requestExit() override { exitRequested_ = true; }
    bool exitRequested() const override { return exitRequested_; }

    /// Offers the saved picture as a download.
    void mediaAdded(const std::filesystem::path& file) override;

    /// The page's answer to pickPhoto: the chosen picture's path in the file system, empty for none.
    void deliverPicked(const std::string& path);

    /// The description the particle rule reads, from a WebGL renderer string.
    static std::string describeRenderer(const std::string& renderer);
    /// Where an Android market link leads in a browser ("market://details?id=P" -> the store's page
    /// for P); other links unchanged. Empty for schemes a browser must not be handed.
    static std::string browserUrl(const std::string& url);

protected:
    bool launchUrl(const std::string& url) override;
    bool launchFile(const std::filesystem::path& file, const std::string& title) override;
    void presentAlert(const AlertSpec& alert, AlertAnswer answer) override;

private:
    PlatformOptions options_;
    const Renderer* renderer_ = nullptr;
    std::string locale_;
    /// The page's renderer string, asked for once: the question waits for the GPU process.
    mutable std::optional<std::string> webglRenderer_;
    std::optional<std::string> deviceId_;
    std::optional<std::string> advertisingId_;
    std::optional<PhotoAnswer> pickAnswer_;
    bool keepAwake_ = false;
    bool exitRequested_ = false;
};

}  // namespace engine
