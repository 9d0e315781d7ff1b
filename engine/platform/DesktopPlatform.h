#pragma once
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/ChildProcess.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PlatformOptions.h"

namespace engine {

class Random;
class Renderer;

/// The platform on a Linux desktop (SDL2): the window stands for the phone's screen, the data
/// folder for its private storage, <data>/sdcard for its external storage, xdg-open for its
/// browser and share sheet, zenity or kdialog for its photo library, apps.json for other apps.
class DesktopPlatform final : public Platform {
public:
    /// `random` makes the advertising identifier on first use; it must outlive the platform.
    DesktopPlatform(const PlatformOptions& options, Log& log, Trace& trace, Random& random);
    ~DesktopPlatform() override;

    /// The renderer gives the drawable size and the GPU driver's description (may be null).
    void setRenderer(const Renderer* renderer) { renderer_ = renderer; }

    std::string localeName() const override { return locale_; }
    ScreenSize screenSize() const override;
    std::optional<std::string> deviceId() const override { return deviceId_; }
    std::string gpuDriverDescription() const override;
    std::int64_t currentTimeMillis() const override;
    /// True with a picker program or an answer given on the command line (--pick-photo).
    bool canBrowsePhotos() const override { return !pickerProgram_.empty() || !options_.pickedPhoto.empty(); }
    void pickPhoto(PhotoAnswer answer) override;
    void requestAdvertisingId(AdvertisingIdAnswer answer) override;
    void setKeepAwake(bool on) override;
    bool keepAwake() const override { return keepAwake_; }
    void requestExit() override { exitRequested_ = true; }
    bool exitRequested() const override { return exitRequested_; }

    /// --locale, else the environment, else `system` (SDL's preferred locales), else "en-US".
    static std::string resolveLocale(const std::string& override, const std::function<const char*(const char*)>& getenv,
                                     const std::function<std::optional<std::string>()>& system);
    /// $XDG_DATA_HOME/pomi-kitchen, else $HOME/.local/share/pomi-kitchen, else ./pomi-kitchen-data.
    static std::filesystem::path defaultDataDir(const std::function<const char*(const char*)>& getenv);
    /// A stable 16-hex-digit identifier derived from the machine id (which itself is never sent).
    static std::string hashMachineId(std::string_view machineId);
    /// A version-4 UUID from 16 draws of `random`.
    static std::string makeUuid(Random& random);
    static bool isUuid(std::string_view text);

protected:
    bool launchUrl(const std::string& url) override;
    bool launchFile(const std::filesystem::path& file, const std::string& title) override;
    void presentAlert(const AlertSpec& alert, AlertAnswer answer) override;
    void poll() override;

private:
    struct Picker {
        ChildProcess process;
        PhotoAnswer answer;
    };

    bool launch(const std::string& target);
    void showNextAlert();
    std::string findPicker(const std::string& choice) const;

    PlatformOptions options_;
    Random& random_;
    const Renderer* renderer_ = nullptr;
    std::string locale_;
    std::optional<std::string> deviceId_;
    std::string pickerProgram_;
    std::vector<ChildProcess> launched_;
    std::optional<Picker> picker_;
    std::deque<std::pair<AlertSpec, AlertAnswer>> alerts_;
    std::optional<std::string> advertisingId_;
    bool keepAwake_ = false;
    bool exitRequested_ = false;
};

}  // namespace engine
