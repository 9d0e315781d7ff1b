#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "Singleton.h"

namespace engine {
struct Context;
class NativeExtension;
class Sprite;
}  // namespace engine
class Main;

namespace manager {

/// Places and paces the ads: the standing smart banner, the exit pop-up's 300 × 250 banner and the
/// interstitials, mixed from the ad network and the offerwall network (TnkANE) in the shares the server
/// sets. Everything does nothing (showFullBanner answers false) while `Main::adFlag` is false.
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
    /// Grants a pending ad-free reward.
    void activeAdOru();
    /// Looks for an ad-free offer when a game starts. No offer is looked for yet.
    void isLoadedVideo() {}
    /// Builds the ad-free button inside `container`. Nothing is built yet.
    void setAdfreeBtn(engine::Sprite& container) { (void)container; }

    // The ad network's events.
    void onInterstitialReceived() {}
    void onInterstitialFailed();
    void onInterstitialDismissed();
    void onBannerReceived() {}
    void onBannerDismissed();

    /// A value of the server's answer converted to a number as the game's runtime converts one: absent
    /// (null pointer) is not a number, JSON null 0, true 1, false 0; a text is read after trimming white
    /// space, "" is 0, "0x…" hexadecimal, "Infinity" infinite, anything else that is not wholly a decimal
    /// number is not a number; lists and objects are not numbers.
    static double toNumber(const nlohmann::json* value);

    double fullBannerProb() const { return _full_banner_prob; }
    const std::string& bannerPos() const { return _banner_pos; }
    const nlohmann::json& admobExitHouse() const { return _admob_exit_house; }
    bool adfreeFlag() const { return _adfreeFlag; }
    /// The two networks' normalised shares of interstitials tried first.
    double admobFullScore() const { return _admob_full_score; }
    double tnkFullScore() const { return _tnk_full_score; }
    const nlohmann::json& installApplist() const { return _install_applist; }
    const nlohmann::json& installRewardlist() const { return _install_rewardlist; }
    bool adOruChkClickInstallFlag() const { return _adOruChkClickInstallFlag; }
    /// True once the server's settings have been read.
    bool initialised() const { return _initialised; }

private:
    static bool android();
    void setUnits(const char* banner, const char* interstitial);
    void cacheInterstitial();
    bool tryInterstitial();
    bool tryIncentiveAd();
    void listenToOfferwall();
    void onStatus(const std::string& code);

    engine::Context* _context = nullptr;
    engine::NativeExtension* _native = nullptr;
    Main* _main = nullptr;

    double _full_banner_prob = 0.5;
    std::string _banner_pos = BOTTOM;
    nlohmann::json _admob_exit_house;
    bool _adfreeFlag = false;
    double _admob_full_score = 1;
    double _tnk_full_score = 0;

    nlohmann::json _install_applist;
    nlohmann::json _install_rewardlist;
    bool _adOruChkClickInstallFlag = false;

    bool _initialised = false;
    bool _offerwallListening = false;
};

}  // namespace manager
