/*
 * Simulates a rewarded ad as a small state machine that request codes drive from Idle through
 * Loading and Ready to Showing. A load without a fill, a cancel or a closed ad leads back to Idle,
 * so each showing needs a fresh load. Text replies answer the request itself, while the outcome of
 * loading and closing is reported later as status codes.
 */
#include "engine/platform/OfferwallStandIn.h"

#include "engine/core/Log.h"

namespace engine {

OfferwallStandIn::OfferwallStandIn(Trace& trace, Options options) : AdStandIn(kId, trace, options) {}

NativeValue OfferwallStandIn::handle(const std::string& function, const Args& args) {
    if (function == "tnk_incentiveAd") return incentiveAd(args.empty() ? std::string() : args[0].asText());
    if (log()) log()->warn(std::string("[") + kId + "] no function '" + function + "'");
    return {};
}

std::string OfferwallStandIn::incentiveAd(const std::string& code) {
    if (code == "PREPARE") return prepare() ? "true" : "false";
    if (code == "HAS_AD") return state_ == State::Ready ? "true" : "false";
    if (code == "SHOW") {
        if (show()) return "true";
        emitStatus("tnkFailNoAd", "error");
        return "false";
    }
    if (code == "PREPARE_SHOW") {
        if (state_ == State::Ready) return show() ? "true" : "false";
        if (state_ == State::Showing) return "false";
        // The flag is set before prepare() so that it also applies to a load already running;
        // prepare() then returns false, but that load shows its ad when it arrives.
        showWhenLoaded_ = true;
        prepare();
        return "true";
    }
    if (log()) log()->warn(std::string("[") + kId + "] unknown request code '" + code + "'");
    return "";
}

bool OfferwallStandIn::prepare() {
    if (state_ != State::Idle) return false;
    // The state changes before load() is called because the callback ignores a result that finds
    // any state but Loading.
    state_ = State::Loading;
    trace("offerwall", "load");
    load([this](bool filled) {
        if (state_ != State::Loading) return;
        state_ = filled ? State::Ready : State::Idle;
        trace("offerwall", filled ? "loaded" : "failed");
        emitStatus(filled ? "tnkFullOnLoad" : "tnkFailNoAd", filled ? "status" : "error");
        // The wish to show is used up by this result, filled or not, so a later plain PREPARE does
        // not open an ad by itself.
        const bool wanted = showWhenLoaded_;
        showWhenLoaded_ = false;
        if (filled && wanted) show();
    });
    return true;
}

bool OfferwallStandIn::cancelLoad() {
    if (state_ != State::Loading) return false;
    cancelLoads();
    state_ = State::Idle;
    showWhenLoaded_ = false;
    trace("offerwall", "canceled");
    emitStatus("tnkFailCanceled", "error");
    return true;
}

bool OfferwallStandIn::show() {
    // A loaded ad stays Ready when there is no overlay to draw on, so a later attempt can still
    // show it.
    if (state_ != State::Ready || !attached()) return false;
    state_ = State::Showing;
    AdPlaceholder::Look look;
    look.backTop = 0x8E44AD;
    look.backBottom = 0xFF7A59;
    look.accent = 0xFFD23F;
    look.hill = 0xFF9F1C;
    look.headline = "TEST REWARD AD";
    look.detail = "Offerwall stand-in · incentive ad";
    look.action = "GET REWARD";
    showFullScreen(look, "incentiveAd", [this] {
        state_ = State::Idle;
        trace("offerwall", "dismiss");
        emitStatus("tnkOnClose", "status");
    });
    trace("offerwall", "show");
    return true;
}

}  // namespace engine
