#pragma once
#include <nlohmann/json.hpp>

#include "Singleton.h"

namespace engine {
struct Context;
class Sprite;
}
class Main;

namespace manager {

/// Decides when and where ads appear. This build places no ads yet: no interstitial is ever ready, and the
/// banner calls only record what was asked.
class AdMgr : public Singleton<AdMgr> {
public:
    static constexpr const char* TOP = "TOP";
    static constexpr const char* BOTTOM = "BOTTOM";


    /// Reaches the engine and starts from the defaults again.
    void bind(engine::Context& context);

    void preLoad();
    void init(const nlohmann::json& result, Main* main);
    void visibleAd(bool show);
    bool showFullBanner(double prob = -1, bool afterClear = false);
    void showMediumAd(bool show, int position = 0, int offset = 0);
    void initExitBanner();
    /// True when an interstitial is loaded and ready.
    bool havePreload() const { return _interstitialReady; }
    /// The ad network's events about the interstitial.
    void onInterstitialReceived() { _interstitialReady = true; }
    void onInterstitialFailed() { _interstitialReady = false; }
    /// Opens the exit pop-up, or closes it when it is open.
    void showExit();
    /// Grants a pending ad-free reward.
    void activeAdOru();
    /// Looks for an ad-free offer when a game starts. No offer is looked for yet.
    void isLoadedVideo() {}
    /// Builds the ad-free button inside `container`. Nothing is built yet.
    void setAdfreeBtn(engine::Sprite& container) { (void)container; }

    bool bannerVisible() const { return _bannerVisible; }
    bool initialised() const { return _initialised; }

private:
    engine::Context* _context = nullptr;
    Main* _main = nullptr;
    bool _bannerVisible = false;
    bool _initialised = false;
    bool _interstitialReady = false;
};

}  // namespace manager
