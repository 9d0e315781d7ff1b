/*
 * Plays the part of an ad network with placeholder views. handle() maps a function name to a
 * method; banners are kept per name in a map, while the single interstitial moves through Idle,
 * Loading, Ready, Showing and back to Idle, with a failed load returning to Idle directly. Loads,
 * shows, clicks, hides and dismissals are traced, and received, failed and dismissed ads are also
 * sent as a status. Interstitials and the pages behind banner taps go through showFullScreen(),
 * which is given a callback for their dismissal.
 */
#include "engine/platform/AdNetworkStandIn.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/display/Sprite.h"

namespace engine {

namespace {

// "ca-app-pub-…/6300978111" → "6300978111": the part that tells units apart.
std::string unitNumber(const std::string& unit) {
    auto slash = unit.rfind('/');
    return slash == std::string::npos ? unit : unit.substr(slash + 1);
}

}  // namespace

AdNetworkStandIn::AdNetworkStandIn(Trace& trace, Options options) : AdStandIn(kId, trace, options) {}

DisplayObject* AdNetworkStandIn::banner(const std::string& name) const {
    // The map holds a raw view pointer, which may outlast the view, so the lifetime token is
    // checked before the pointer is handed out.
    auto it = banners_.find(name);
    return it == banners_.end() || it->second.life.expired() ? nullptr : it->second.view;
}

NativeValue AdNetworkStandIn::handle(const std::string& function, const Args& args) {
    auto text = [&](std::size_t i) { return i < args.size() ? args[i].asText() : std::string(); };
    if (function == "setUnitIds") {
        bannerUnit_ = text(0);
        interstitialUnit_ = text(1);
        return true;
    }
    if (function == "cacheInterstitial") return cacheInterstitial();
    if (function == "isInterstitialReady") return interstitial_ == Interstitial::Ready;
    if (function == "showInterstitial") return showInterstitial();
    if (function == "showBanner") return showBanner(text(0), text(1), args.size() > 2 ? args[2].asInt() : 0, text(3));
    if (function == "hideBanner") return hideBanner(text(0));
    if (log()) log()->warn(std::string("[") + kId + "] no function '" + function + "'");
    return {};
}

bool AdNetworkStandIn::cacheInterstitial() {
    if (interstitial_ != Interstitial::Idle) return false;
    interstitial_ = Interstitial::Loading;
    // Copied so that the later trace and status name the unit this load was asked for, even if
    // setUnitIds runs in between.
    const std::string unit = interstitialUnit_;
    trace("interstitial", "load", {{"unit", unit}});
    load([this, unit](bool filled) {
        if (interstitial_ != Interstitial::Loading) return;
        interstitial_ = filled ? Interstitial::Ready : Interstitial::Idle;
        trace("interstitial", filled ? "loaded" : "failed", {{"unit", unit}});
        emitStatus(filled ? "interstitialReceived" : "interstitialFailed", unit);
    });
    return true;
}

bool AdNetworkStandIn::showInterstitial() {
    if (interstitial_ != Interstitial::Ready || !attached()) return false;
    interstitial_ = Interstitial::Showing;
    const std::string unit = interstitialUnit_;
    AdPlaceholder::Look look;
    look.headline = "TEST INTERSTITIAL";
    look.detail = "Ad network stand-in · unit " + unitNumber(unit);
    look.action = "INSTALL";
    showFullScreen(look, "interstitial", [this, unit] {
        // Idle comes first, so a listener reacting to the status can cache the next interstitial.
        interstitial_ = Interstitial::Idle;
        trace("interstitial", "dismiss", {{"unit", unit}});
        emitStatus("interstitialDismissed", unit);
    });
    trace("interstitial", "show", {{"unit", unit}});
    return true;
}

bool AdNetworkStandIn::showBanner(const std::string& size, const std::string& position, int offset,
                                  const std::string& name) {
    if (!attached()) {
        if (log()) log()->warn(std::string("[") + kId + "] no overlay to show a banner on");
        return false;
    }
    const float W = screenWidth(), H = screenHeight();
    float w = 0, h = 0;
    std::string detail;
    if (size == "SMART_BANNER") {
        w = W;
        // Screen height is compared in dp: if dp(1) is 2 pixels, a height of 720 is 360 dp and
        // gets the 32 dp banner, while 1600 is 800 dp and gets the 50 dp one.
        h = std::round(dp(H / dp(1) <= 400 ? 32 : 50));
        detail = "Smart banner " + std::to_string(int(w)) + " × " + std::to_string(int(h));
    } else if (size == "MEDIUM_RECTANGLE") {
        w = std::round(dp(300));
        h = std::round(dp(250));
        detail = "Medium rectangle 300 × 250";
    } else {
        if (log()) log()->warn(std::string("[") + kId + "] unknown banner size '" + size + "'");
        return false;
    }
    std::string where = position;
    // TOP_LEFT splits into TOP and LEFT. Text without an underscore leaves both parts empty and
    // takes the fallback below; an unknown size, by contrast, is refused.
    const auto bar = where.find('_');
    std::string row = bar == std::string::npos ? "" : where.substr(0, bar);
    std::string column = bar == std::string::npos ? "" : where.substr(bar + 1);
    if ((row != "TOP" && row != "MIDDLE" && row != "BOTTOM") ||
        (column != "LEFT" && column != "CENTER" && column != "RIGHT")) {
        if (log()) log()->warn(std::string("[") + kId + "] unknown position '" + position + "'; bottom centre it is");
        where = "BOTTOM_CENTER";
        row = "BOTTOM";
        column = "CENTER";
    }
    const float x = column == "LEFT" ? 0 : column == "RIGHT" ? W - w : std::round((W - w) * 0.5f);
    // The offset moves down from TOP and MIDDLE but up from BOTTOM: height 720, banner 100 and
    // offset 10 put a bottom banner at 610.
    const float y = row == "TOP"      ? float(offset)
                    : row == "MIDDLE" ? std::round((H - h) * 0.5f) + float(offset)
                                      : H - h - float(offset);

    Sprite* into = layer();
    Banner& b = banners_[name];
    if (!b.life.expired()) {
        // where holds the corrected position, so repeating a call with the same bad position also
        // matches. The unchanged banner stays, with no new trace or status.
        if (b.size == size && b.position == where && b.offset == offset) return true;
        into->removeChild(b.view);
    }
    AdPlaceholder::Look look;
    look.headline = "TEST AD";
    look.detail = detail + " · unit " + unitNumber(bannerUnit_);
    look.action = size == "SMART_BANNER" ? "OPEN" : "LEARN MORE";
    auto view = AdPlaceholder::banner(w, h, look);
    view->setLabel(kindOf(name));
    view->setPosition(x, y);
    AdPlaceholder::onTap(*view, [this, name] { openBannerPage(name); });
    // The lifetime is taken while view still owns the object; the next line moves it away and
    // fills in the pointer left null here.
    b = Banner{nullptr, view->lifetime(), size, where, offset};
    b.view = into->addChild(std::move(view));
    // A page or interstitial that is up stays above the banners.
    if (auto* cover = fullScreenView()) into->setChildIndex(cover, into->numChildren() - 1);
    trace(kindOf(name), "show", {{"size", size}, {"position", where}, {"unit", bannerUnit_}});
    emitStatus("bannerReceived", name);
    return true;
}

bool AdNetworkStandIn::hideBanner(const std::string& name) {
    auto it = banners_.find(name);
    if (it == banners_.end()) return false;
    // Read before the child is removed, since removal can end the view's life. An entry whose view
    // is already gone is erased too, but yields false and no trace.
    const bool shown = !it->second.life.expired();
    if (shown) layer()->removeChild(it->second.view);
    banners_.erase(it);
    if (shown) trace(kindOf(name), "hide");
    return shown;
}

void AdNetworkStandIn::openBannerPage(const std::string& name) {
    trace(kindOf(name), "click");
    AdPlaceholder::Look look;
    look.backTop = 0x5B6770;
    look.backBottom = 0x2E3A44;
    look.hill = 0x9AA5B1;
    look.headline = "ADVERTISER PAGE";
    look.detail = "Opened by a tap on a test banner";
    look.action = "VISIT";
    // The name is captured by value because the callback can run after this call has returned.
    showFullScreen(look, "bannerPage", [this, name] {
        trace(kindOf(name), "dismiss");
        emitStatus("bannerDismissed", name);
    });
}

}  // namespace engine
