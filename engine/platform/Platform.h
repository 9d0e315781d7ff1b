#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/AdvertisingIdSource.h"
#include "engine/platform/AppLifecycle.h"
#include "engine/platform/AppStorage.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/NativeAlert.h"
#include "engine/platform/PhotoPicker.h"
#include "engine/platform/Toaster.h"
#include "engine/platform/UrlOpener.h"

namespace engine {

class CallbackQueue;
class Log;
class NativeExtension;
class Stage;
class Trace;

/// The phone's services, one interface each, behind one object (DesktopPlatform on a desktop,
/// FakePlatform in tests). Asynchronous answers are queued and delivered by deliverPending(),
/// which the runtime calls once per frame on the main thread.
///
/// Traced here, the same for every implementation: `url` {url}, `alert` {title}, `toast` {text};
/// the device-services extension adds `file` {op, path} and `app` {op, package, started}; the ad stand-ins
/// add `ad` {kind, action, …}.
class Platform : public DeviceInfo,
                 public AppStorage,
                 public UrlOpener,
                 public NativeAlert,
                 public PhotoPicker,
                 public Toaster,
                 public AdvertisingIdSource,
                 public AppLifecycle {
public:
    ~Platform() override;
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    std::filesystem::path dataDir() const final { return dataDir_; }
    std::filesystem::path externalRoot() const final { return externalRoot_; }
    std::optional<std::filesystem::path> externalPath(std::string_view devicePath) const final;
    /// The mapping itself: "/sdcard" or "/sdcard/…" without ".." components, under `root`.
    static std::optional<std::filesystem::path> mapExternal(const std::filesystem::path& root,
                                                            std::string_view devicePath);

    bool openUrl(const std::string& url) final;
    void showAlert(const AlertSpec& alert, AlertAnswer answer) final;
    void toast(const std::string& text) final;
    /// Receives each toast (the runtime draws it on the overlay).
    void setToastHandler(std::function<void(const std::string&)> handler) { toastHandler_ = std::move(handler); }

    /// A saved picture was handed to the media library (MediaScan): the phone's gallery finds it there;
    /// a browser offers it as a download. Nothing on the desktop, whose folder is the library.
    virtual void mediaAdded(const std::filesystem::path&) {}

    /// Hands a saved file ("/sdcard/…" or a real path) to the system's sharing. Not traced here.
    bool shareFile(const std::string& path, const std::string& title);

    /// The native side of an extension by ID; null when there is none ("com.oru.ContactMgr" is
    /// always there).
    NativeExtension* extension(std::string_view id) const;
    /// Adds (or replaces) an extension, e.g. the ad network's stand-in.
    NativeExtension& registerExtension(std::unique_ptr<NativeExtension> extension);
    /// The overlay on which the extensions that draw their own views (the ad stand-ins) draw, and on
    /// whose juggler they time their loads; `game` is the stage below, which takes no touches while a
    /// full-screen view is up. The runtime gives them once, before the game starts.
    void attachOverlay(Stage& overlay, Stage* game = nullptr);

    /// Queue for answers from other threads; post() is safe from any thread.
    CallbackQueue& callbacks() { return *queue_; }
    /// Runs the answers that are due. Main thread, once per frame.
    void deliverPending();

    Log& log() const { return log_; }
    Trace& trace() const { return trace_; }

protected:
    /// Creates both folders (a failure is logged; the platform still works, files will fail).
    Platform(std::filesystem::path dataDir, std::filesystem::path externalRoot, Log& log, Trace& trace);

    std::shared_ptr<CallbackQueue> sharedQueue() const { return queue_; }

    virtual bool launchUrl(const std::string& url) = 0;
    virtual bool launchFile(const std::filesystem::path& file, const std::string& title) = 0;
    virtual void presentAlert(const AlertSpec& alert, AlertAnswer answer) = 0;
    virtual void presentToast(const std::string&) {}
    /// Called first by deliverPending: look at child processes, timers, …
    virtual void poll() {}
    virtual void extensionRegistered(NativeExtension&) {}

private:
    std::filesystem::path dataDir_;
    std::filesystem::path externalRoot_;
    Log& log_;
    Trace& trace_;
    std::shared_ptr<CallbackQueue> queue_;
    std::map<std::string, std::unique_ptr<NativeExtension>, std::less<>> extensions_;
    std::function<void(const std::string&)> toastHandler_;
    Stage* overlay_ = nullptr;
    Stage* game_ = nullptr;
};

}  // namespace engine
