#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Singleton.h"
#include "engine/display/Geometry.h"
#include "engine/events/ListenerScope.h"
#include "manager/AdSettings.h"

namespace engine {
struct Context;
class Button;
class NativeExtension;
class ParticleSystem;
class Sprite;
}  // namespace engine
class Main;

namespace manager {

class AdOruImage;

/// Places and paces the ads: the standing smart banner, the exit pop-up's 300 × 250 banner and the
/// interstitials, mixed from the ad network and the offerwall network (TnkANE) in the shares the server
/// sets. Everything does nothing (showFullBanner answers false) while `Main::adFlag` is false.
///
/// It also owns the ad-free offer: a glowing button on the game screen opens the picture of one of the
/// publisher's apps; installing it, or opening it from the picture, switches interstitials off for the run.
class AdMgr : public Singleton<AdMgr> {
public:
    static constexpr const char* TOP = "TOP";
    static constexpr const char* BOTTOM = "BOTTOM";
    /// Where a banner sits, as the ad network places it.
    enum Position : int {
        TOP_LEFT,
        TOP_CENTER,
        TOP_RIGHT,
        MIDDLE_LEFT,
        MIDDLE_CENTER,
        MIDDLE_RIGHT,
        BOTTOM_LEFT,
        BOTTOM_CENTER,
        BOTTOM_RIGHT
    };
    static constexpr const char* EXIT_BANNER = "exitBanner";
    /// The ad network's extension.
    static constexpr const char* AD_NETWORK_ID = "ads.AdNetwork";
    /// Seconds before a failed interstitial or a cancelled incentive ad is asked for again.
    static constexpr double RETRY_DELAY = 3;

    /// Reaches the engine (and binds TnkANE to it) and starts from the defaults again.
    void bind(engine::Context& context);

    /// Sets the ad network up at start-up: unit pair, events, the first interstitial, the exit banner.
    void preLoad();
    /// Reads the server's ad settings from the version-check result.
    void init(const nlohmann::json& result, Main* main);
    /// Shows or hides the standing banner.
    void visibleAd(bool show);
    /// May show an interstitial (`prob` -1: the server's probability); answers whether one was shown.
    /// `afterClear` is not used.
    bool showFullBanner(double prob = -1, bool afterClear = false);
    /// Shows or hides the exit pop-up's banner; `offset` pixels from the top or bottom edge.
    void showMediumAd(bool show, int position = MIDDLE_CENTER, int offset = 0);
    /// Loads the exit banner once ahead of use.
    void initExitBanner();
    /// True when an interstitial is loaded and ready.
    bool havePreload() const;
    /// Opens the exit pop-up, or closes it when it is open.
    void showExit();
    /// Grants a pending ad-free reward: the offered app is installed now, or a run reward was earned.
    void activeAdOru();
    /// Looks for an ad-free offer each time the game screen opens and shows the button for one.
    void isLoadedVideo();
    /// Builds the ad-free button, its emitters and the two picture panels inside `container` (the game
    /// screen's, at logical (425, 55)).
    void setAdfreeBtn(engine::Sprite& container);
    /// Hides the button and its emitter.
    void removeAdFreeBtn();
    /// With `grant`: interstitials off, a burst at `point` (the container's origin when none), the
    /// celebration sounds and a toast. Without it nothing happens.
    void remAdfreeBtn(bool grant, std::optional<engine::Point> point = std::nullopt);
    bool readyAdFreeFlag() const { return _ad._readyAdFreeFlag; }
    void setReadyAdFreeFlag(bool on) { _ad._readyAdFreeFlag = on; }
    void setAdOruChkInstallFlag(bool on) { _ad._adOruChkInstallFlag = on; }
    bool adOruChkInstallFlag() const { return _ad._adOruChkInstallFlag; }
    /// The offer of the last check: -1 none, 1 install, 2 run; and the offered row, -1 none.
    int installRewardType() const { return _ad._install_reward_type; }
    int installSelectApp() const { return _ad._install_select_app; }
    /// The embedded sounds of the grant, played together.
    static constexpr const char* BUY_SOUNDS[3] = {"SOUND_BUY0", "SOUND_BUY1", "SOUND_BUY2"};

    // The ad network's events.
    void onInterstitialReceived() {}
    void onInterstitialFailed();
    void onInterstitialDismissed();
    void onBannerReceived() {}
    void onBannerDismissed();

    double fullBannerProb() const { return _ad._full_banner_prob; }
    const std::string& bannerPos() const { return _ad._banner_pos; }
    const nlohmann::json& admobExitHouse() const { return _ad._admob_exit_house; }
    bool adfreeFlag() const { return _ad._adfreeFlag; }
    /// The two networks' normalised shares of interstitials tried first.
    double admobFullScore() const { return _ad._admob_full_score; }
    double tnkFullScore() const { return _ad._tnk_full_score; }
    const nlohmann::json& installApplist() const { return _ad._install_applist; }
    const nlohmann::json& installRewardlist() const { return _ad._install_rewardlist; }
    bool adOruChkClickInstallFlag() const { return _ad._adOruChkClickInstallFlag; }
    /// True once the server's settings have been read.
    bool initialised() const { return _ad._initialised; }

private:
    static bool android();
    void setUnits(const char* banner, const char* interstitial);
    void cacheInterstitial();
    bool tryInterstitial();
    bool tryIncentiveAd();
    void listenToOfferwall();
    void onStatus(const std::string& code);
    bool adfreeBuilt() const { return _adfreeContainer && !_adfreeLife.expired(); }
    /// Row `index` of the offer list when it is an object.
    const nlohmann::json* installRow(int index) const;
    /// The row becomes an install offer already clicked: checked for its install at once.
    void grantClickedInstall(int index);
    void onAdfreeBtn();

    engine::Context* _context = nullptr;
    engine::NativeExtension* _native = nullptr;
    Main* _main = nullptr;

    AdSettings _ad;

    // The ad-free pieces live in the game screen's container; AdMgr outlives them.
    engine::Sprite* _adfreeContainer = nullptr;
    std::weak_ptr<void> _adfreeLife;
    engine::Button* adfreeBtn = nullptr;
    engine::ParticleSystem* btnPs = nullptr;
    engine::ParticleSystem* burstPs = nullptr;
    AdOruImage* installImage = nullptr;
    AdOruImage* runImage = nullptr;
    engine::ListenerScope _adfreeInput;
};

}  // namespace manager
