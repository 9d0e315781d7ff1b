/*
 * Device answers come from fields a test can set, and actions are appended to one list in the
 * order they happen. Photo, alert and advertising-id answers are posted to the callback queue
 * instead of running inside the request, so callers meet the same delayed delivery as on a device.
 * The frame counter advanced by poll() decides when an advertising-id request is due. Extension
 * calls join the same list through an observer set on each extension at registration.
 */
#include "engine/platform/FakePlatform.h"

#include "engine/platform/AdNetworkStandIn.h"
#include "engine/platform/CallbackQueue.h"
#include "engine/platform/DeviceServices.h"
#include "engine/platform/OfferwallStandIn.h"

namespace engine {

namespace {

// The list keeps one entry per argument, with null for anything that is not a boolean, int or
// text, so positions match the call.
nlohmann::json argsJson(const NativeExtension::Args& args) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& a : args) {
        if (a.isBool())
            list.push_back(a.asBool());
        else if (a.isInt())
            list.push_back(a.asInt());
        else if (a.isText())
            list.push_back(a.asText());
        else
            list.push_back(nullptr);
    }
    return list;
}

}  // namespace

FakePlatform::FakePlatform(std::filesystem::path dataDir, Log& log, Trace& trace)
    : Platform(dataDir, dataDir / "sdcard", log, trace) {
    auto services = std::make_unique<DeviceServices>(*this, AppList());
    // The raw pointer is taken before the move, which empties the unique_ptr. It does not own the
    // services.
    services_ = services.get();
    registerExtension(std::move(services));
    const AdStandIn::Options noFill{1.0, 0.0, 160};
    // The downcast relies on registerExtension returning the very object it was given.
    adNetwork_ = &static_cast<AdNetworkStandIn&>(registerExtension(std::make_unique<AdNetworkStandIn>(trace, noFill)));
    offerwall_ = &static_cast<OfferwallStandIn&>(registerExtension(std::make_unique<OfferwallStandIn>(trace, noFill)));
}

FakePlatform::~FakePlatform() = default;

void FakePlatform::record(std::string name, nlohmann::json args) {
    calls_.push_back({std::move(name), std::move(args)});
}

std::vector<FakePlatform::Call> FakePlatform::calls(std::string_view name) const {
    std::vector<Call> out;
    for (const auto& c : calls_)
        if (c.name == name) out.push_back(c);
    return out;
}

AppList& FakePlatform::apps() { return services_->apps(); }

void FakePlatform::setAdvertisingId(std::string id, std::optional<int> afterFrames) {
    adId_ = std::move(id);
    adDelay_ = afterFrames;
}

bool FakePlatform::answerAdvertisingId() {
    bool any = false;
    for (auto& r : adRequests_) {
        // Requests that already have a due frame keep it and do not count towards the result. The
        // next poll() raises frames_ to exactly the value set here.
        if (!r.dueFrame) {
            r.dueFrame = frames_ + 1;
            any = true;
        }
    }
    return any;
}

void FakePlatform::requestAdvertisingId(AdvertisingIdAnswer answer) {
    record("requestAdvertisingId");
    std::optional<std::uint64_t> due;
    // With frames_ at 10, a delay of 0 gives 11, the next poll, and a delay of 2 gives 13. A
    // negative delay counts as 0, and no delay leaves the request held.
    if (adDelay_) due = frames_ + 1 + std::uint64_t(std::max(0, *adDelay_));
    adRequests_.push_back({std::move(answer), due});
}

void FakePlatform::setPhotoPicker(bool available, std::optional<std::string> answer) {
    pickerAvailable_ = available;
    pickerAnswer_ = std::move(answer);
}

void FakePlatform::pickPhoto(PhotoAnswer answer) {
    record("pickPhoto");
    // The choice is fixed at the time of the request, so a later setPhotoPicker does not change
    // it. An unavailable picker cancels even if an answer was set.
    std::optional<std::string> picked = pickerAvailable_ ? pickerAnswer_ : std::nullopt;
    callbacks().post([answer = std::move(answer), picked] {
        if (answer) answer(picked);
    });
}

std::vector<AlertSpec> FakePlatform::pendingAlerts() const {
    std::vector<AlertSpec> out;
    for (const auto& a : alerts_) out.push_back(a.first);
    return out;
}

bool FakePlatform::answerAlert(int button) {
    if (alerts_.empty()) return false;
    auto answer = std::move(alerts_.front().second);
    // Removed before the answer is delivered, so a second call in the same frame presses the next
    // alert.
    alerts_.pop_front();
    callbacks().post([answer = std::move(answer), button] {
        if (answer) answer(button);
    });
    return true;
}

void FakePlatform::setKeepAwake(bool on) {
    record("setKeepAwake", {{"on", on}});
    keepAwake_ = on;
}

void FakePlatform::requestExit() {
    record("requestExit");
    exitRequested_ = true;
}

bool FakePlatform::launchUrl(const std::string& url) {
    record("openUrl", {{"url", url}});
    return true;
}

bool FakePlatform::launchFile(const std::filesystem::path& file, const std::string& title) {
    record("shareFile", {{"path", file.string()}, {"title", title}});
    return true;
}

void FakePlatform::presentAlert(const AlertSpec& alert, AlertAnswer answer) {
    // The braces build a one-element JSON array, to which the second button can be appended.
    nlohmann::json buttons = {alert.firstButton};
    if (!alert.secondButton.empty()) buttons.push_back(alert.secondButton);
    record("showAlert", {{"title", alert.title}, {"message", alert.message}, {"buttons", buttons}});
    alerts_.emplace_back(alert, std::move(answer));
}

void FakePlatform::presentToast(const std::string& text) { record("toast", {{"text", text}}); }

void FakePlatform::poll() {
    // Counted before the due check, since due frames are computed from the count before this call.
    ++frames_;
    // Answers are collected first: an answer may make a new request.
    std::vector<AdvertisingIdAnswer> due;
    for (auto it = adRequests_.begin(); it != adRequests_.end();) {
        if (it->dueFrame && frames_ >= *it->dueFrame) {
            due.push_back(std::move(it->answer));
            // erase returns the following element, so the iterator advances only in the other
            // branch. Requests coming due together keep their order.
            it = adRequests_.erase(it);
        } else {
            ++it;
        }
    }
    // The id is read at this point, while the delay was fixed when the request was made.
    for (auto& answer : due)
        callbacks().post([answer = std::move(answer), id = adId_] {
            if (answer) answer(id);
        });
}

void FakePlatform::extensionRegistered(NativeExtension& extension) {
    // The observer holds a pointer to this platform, so the extension must not be called once the
    // platform is gone.
    extension.setCallObserver(
        [this, id = extension.id()](const std::string& function, const NativeExtension::Args& args) {
            record(function, {{"extension", id}, {"args", argsJson(args)}});
        });
}

}  // namespace engine
