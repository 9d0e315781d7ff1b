#pragma once
#include <string>

#include "engine/platform/AdStandIn.h"

namespace engine {

/// The offerwall network's native side on the desktop and in tests ("com.oru.TnkANE"): one incentive ad
/// at a time, loaded after the delay with the fill rate and shown full screen on the overlay.
///
/// Function "tnk_incentiveAd"(code) -> text:
///   "PREPARE"       starts a load unless one is loading or loaded; "true" when it started
///   "HAS_AD"        "true" when an ad is loaded, else "false"
///   "SHOW"          shows the loaded ad: "true"; without one "false" and "tnkFailNoAd"
///   "PREPARE_SHOW"  shows the loaded ad, or loads one and shows it when it arrives
///   other codes answer "" (logged).
/// Status codes: "tnkFullOnLoad" (loaded), "tnkFailNoAd" (no fill), "tnkFailCanceled" (cancelLoad()),
/// "tnkOnClose" (closed); level "status", or "error" for failures.
/// Traced `ad` kind "offerwall": load, loaded, failed, canceled, show, dismiss.
class OfferwallStandIn final : public AdStandIn {
public:
    static constexpr const char* kId = "com.oru.TnkANE";

    enum class State { Idle, Loading, Ready, Showing };

    OfferwallStandIn(Trace& trace, Options options);

    State state() const { return state_; }
    /// Abandons the load under way, as the SDK does when it is interrupted: "tnkFailCanceled". False when
    /// nothing is loading.
    bool cancelLoad();

protected:
    NativeValue handle(const std::string& function, const Args& args) override;

private:
    std::string incentiveAd(const std::string& code);
    bool prepare();
    bool show();

    State state_ = State::Idle;
    bool showWhenLoaded_ = false;
};

}  // namespace engine
