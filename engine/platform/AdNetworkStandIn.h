#pragma once
#include <map>
#include <string>

#include "engine/platform/AdStandIn.h"

namespace engine {

/// The ad network's native side on the desktop and in tests ("ads.AdNetwork"), drawn on the overlay.
///
/// Functions:
///   "setUnitIds"(banner, interstitial)             the unit pair the next calls use
///   "cacheInterstitial"()                          starts a load (ignored while one loads or is ready)
///   "isInterstitialReady"() -> bool
///   "showInterstitial"() -> bool                   covers the screen until its close button is pressed
///   "showBanner"(size, position, offset, name) -> bool
///       size "SMART_BANNER" (full width, 50 dp high; 32 dp on screens up to 400 dp high) or
///       "MEDIUM_RECTANGLE" (300 × 250 dp); position "TOP_LEFT" … "BOTTOM_RIGHT" (rows TOP, MIDDLE,
///       BOTTOM, columns LEFT, CENTER, RIGHT); offset pixels away from the top or bottom edge; name ""
///       for the unnamed banner, one banner per name
///   "hideBanner"(name) -> bool
/// Status codes (level: the unit or the banner's name): "interstitialReceived", "interstitialFailed",
/// "interstitialDismissed", "bannerReceived", "bannerDismissed" (the page a banner tap opened was closed).
///
/// Traced `ad` kinds: "interstitial" (load, loaded, failed, show, dismiss) and, for banners, "banner" for the
/// unnamed one or the banner's name (show, hide, click, dismiss). Shows and hides are traced when the
/// screen changes, not for a repeated call.
class AdNetworkStandIn final : public AdStandIn {
public:
    static constexpr const char* kId = "ads.AdNetwork";

    enum class Interstitial { Idle, Loading, Ready, Showing };

    AdNetworkStandIn(Trace& trace, Options options);

    Interstitial interstitial() const { return interstitial_; }
    /// The banner shown under `name` ("" the unnamed one); null when it is not on screen.
    DisplayObject* banner(const std::string& name = "") const;

protected:
    NativeValue handle(const std::string& function, const Args& args) override;

private:
    struct Banner {
        DisplayObject* view = nullptr;
        std::weak_ptr<void> life;
        std::string size, position;
        int offset = 0;
    };

    bool cacheInterstitial();
    bool showInterstitial();
    bool showBanner(const std::string& size, const std::string& position, int offset, const std::string& name);
    bool hideBanner(const std::string& name);
    void openBannerPage(const std::string& name);
    static std::string kindOf(const std::string& name) { return name.empty() ? "banner" : name; }

    Interstitial interstitial_ = Interstitial::Idle;
    std::string bannerUnit_, interstitialUnit_;
    std::map<std::string, Banner> banners_;
};

}  // namespace engine
