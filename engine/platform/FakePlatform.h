#pragma once
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/AppList.h"
#include "engine/platform/Platform.h"

namespace engine {

class AdNetworkStandIn;
class DeviceServices;
class OfferwallStandIn;

/// The platform for tests: answers what the test sets, records every action in calls(), and
/// launches nothing. Answers still arrive through deliverPending(), as on a device.
///
/// Recorded names: "openUrl" {url}, "shareFile" {path, title}, "showAlert" {title, message,
/// buttons}, "toast" {text}, "pickPhoto", "requestAdvertisingId", "setKeepAwake" {on},
/// "requestExit", and each extension function by its name {extension, args}.
class FakePlatform final : public Platform {
public:
    struct Call {
        std::string name;
        nlohmann::json args;
    };

    /// `dataDir` should be a fresh folder; the external root is `dataDir`/sdcard.
    FakePlatform(std::filesystem::path dataDir, Log& log, Trace& trace);
    ~FakePlatform() override;

    // Answers. Defaults: "en-US", 480 × 800, device id "fake-device-id", a hardware GPU, the clock at
    // 1700000000000 ms, advertising id "fake-advertising-id" answered in the next frame, a picker that
    // cancels.
    void setLocale(std::string name) { locale_ = std::move(name); }
    void setScreenSize(ScreenSize size) { screen_ = size; }
    /// nullopt: no identifier at all; "" and "0" are answered as they are.
    void setDeviceId(std::optional<std::string> id) { deviceId_ = std::move(id); }
    void setGpuDriverDescription(std::string text) { gpu_ = std::move(text); }
    /// The wall clock stands still unless a test moves it.
    void setTimeMillis(std::int64_t ms) { timeMillis_ = ms; }

    /// Requests made from now on are answered with `id` in the deliverPending call that comes
    /// `afterFrames` frames after the next one (0: the next one). nullopt: held until
    /// answerAdvertisingId().
    void setAdvertisingId(std::string id, std::optional<int> afterFrames = 0);
    /// Makes every held request due at the next deliverPending. False when none is waiting.
    bool answerAdvertisingId();
    std::size_t pendingAdvertisingIdRequests() const { return adRequests_.size(); }

    /// Whether the device can browse photos, and what the player picks (nullopt: cancels).
    void setPhotoPicker(bool available, std::optional<std::string> answer = std::nullopt);

    /// Alerts shown and not answered yet, oldest first.
    std::vector<AlertSpec> pendingAlerts() const;
    /// Presses a button (0 first, 1 second, -1 dismiss) of the oldest pending alert; the answer
    /// arrives at the next deliverPending. False when no alert is pending.
    bool answerAlert(int button);

    /// The apps "installed" on this device (in memory).
    AppList& apps();

    /// The ad networks' stand-ins, drawn on the runtime's overlay. Here they load in 1 s and fill nothing
    /// until a test sets a fill rate.
    AdNetworkStandIn& adNetwork() { return *adNetwork_; }
    OfferwallStandIn& offerwall() { return *offerwall_; }

    const std::vector<Call>& calls() const { return calls_; }
    std::vector<Call> calls(std::string_view name) const;
    void clearCalls() { calls_.clear(); }
    /// deliverPending calls so far.
    std::uint64_t frames() const { return frames_; }

    std::string localeName() const override { return locale_; }
    ScreenSize screenSize() const override { return screen_; }
    std::optional<std::string> deviceId() const override { return deviceId_; }
    std::string gpuDriverDescription() const override { return gpu_; }
    std::int64_t currentTimeMillis() const override { return timeMillis_; }
    bool canBrowsePhotos() const override { return pickerAvailable_; }
    void pickPhoto(PhotoAnswer answer) override;
    void requestAdvertisingId(AdvertisingIdAnswer answer) override;
    void setKeepAwake(bool on) override;
    bool keepAwake() const override { return keepAwake_; }
    void requestExit() override;
    bool exitRequested() const override { return exitRequested_; }

protected:
    bool launchUrl(const std::string& url) override;
    bool launchFile(const std::filesystem::path& file, const std::string& title) override;
    void presentAlert(const AlertSpec& alert, AlertAnswer answer) override;
    void presentToast(const std::string& text) override;
    void poll() override;
    void extensionRegistered(NativeExtension& extension) override;

private:
    struct AdRequest {
        AdvertisingIdAnswer answer;
        std::optional<std::uint64_t> dueFrame;
    };

    void record(std::string name, nlohmann::json args = nlohmann::json::object());

    std::string locale_ = "en-US";
    ScreenSize screen_{480, 800};
    std::optional<std::string> deviceId_ = "fake-device-id";
    std::string gpu_ = "Fake GPU (hardware)";
    std::int64_t timeMillis_ = 1700000000000;  // 14 November 2023, 22:13:20 UTC
    std::string adId_ = "fake-advertising-id";
    std::optional<int> adDelay_ = 0;
    std::vector<AdRequest> adRequests_;
    bool pickerAvailable_ = true;
    std::optional<std::string> pickerAnswer_;
    std::deque<std::pair<AlertSpec, AlertAnswer>> alerts_;
    bool keepAwake_ = false;
    bool exitRequested_ = false;
    std::uint64_t frames_ = 0;
    std::vector<Call> calls_;
    DeviceServices* services_ = nullptr;
    AdNetworkStandIn* adNetwork_ = nullptr;
    OfferwallStandIn* offerwall_ = nullptr;
};

}  // namespace engine
