/*
 * Decides when ads show and runs the offer that turns full-screen ads off. bind() resets the state
 * and fetches the extension, preLoad() sets the ad units and requests the first interstitial, and
 * init() reads the settings into _ad, after which showFullBanner() draws the odds and picks a
 * source. For the offer, setAdfreeBtn() builds the button and panels, isLoadedVideo() chooses an
 * app, and activeAdOru() grants the reward once that app is installed. The flags in _ad link these
 * steps, which run in separate calls.
 */
#include "manager/AdMgr.h"

#include <cmath>
#include <limits>

#include "Assets.h"
#include "Emitters.h"
#include "HardwareRendering.h"
#include "Main.h"
#include "com/oru/ContactMgr.h"
#include "com/oru/TNKANEEvent.h"
#include "com/oru/TnkANE.h"
#include "engine/anim/Juggler.h"
#include "engine/anim/Timeline.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Settings.h"
#include "engine/core/Trace.h"
#include "engine/display/Button.h"
#include "engine/display/TextureAtlas.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/NativeExtension.h"
#include "engine/platform/Platform.h"
#include "engine/runtime/Context.h"
#include "manager/AdMgrConst.h"
#include "manager/AdOruImage.h"
#include "manager/SoundMgr.h"
#include "net/ConnectMgr.h"
#include "ui/PopExit.h"

namespace manager {

namespace {

constexpr const char* kSmartBanner = "SMART_BANNER";
constexpr const char* kMediumRectangle = "MEDIUM_RECTANGLE";

// The codes run row by row from the top left, so 7 gives BOTTOM_CENTER; a position outside 0 to 8
// falls back to the middle.
const char* positionCode(int position) {
    static constexpr const char* codes[] = {"TOP_LEFT",    "TOP_CENTER",    "TOP_RIGHT",
                                            "MIDDLE_LEFT", "MIDDLE_CENTER", "MIDDLE_RIGHT",
                                            "BOTTOM_LEFT", "BOTTOM_CENTER", "BOTTOM_RIGHT"};
    return position >= 0 && position < 9 ? codes[position] : "MIDDLE_CENTER";
}

// Null for a missing key or a value that is not an object, so malformed rows can be probed without
// an exception. The result points into the given object and must not outlive it.
const nlohmann::json* member(const nlohmann::json& object, const char* key) {
    if (!object.is_object()) return nullptr;
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

bool isText(const nlohmann::json& object, const char* key, const char* text) {
    const nlohmann::json* v = member(object, key);
    return v && v->is_string() && v->get_ref<const std::string&>() == text;
}

// A missing field and one that is not a string both read as empty text, which callers treat as not
// given.
std::string textOf(const nlohmann::json& row, const char* key) {
    const nlohmann::json* v = member(row, key);
    return v && v->is_string() ? v->get<std::string>() : std::string();
}

constexpr double kBurstTime = 1;
constexpr double kBurstHide = 5;

}  // namespace

bool AdMgr::android() { return std::string(Main::PLATFORM) == Main::ANDROID; }

void AdMgr::bind(engine::Context& context) {
    _context = &context;
    _main = nullptr;
    _ad = {};
    _adfreeInput.clear();
    // The container owned these objects, so the pointers are just forgotten here, not deleted.
    _adfreeContainer = nullptr;
    _adfreeLife.reset();
    adfreeBtn = nullptr;
    btnPs = burstPs = nullptr;
    installImage = runImage = nullptr;
    _native = context.platform.extension(AD_NETWORK_ID);
    if (!_native) context.log.warn("[AdMgr] no ad network extension; no ads will show");
    com::oru::TnkANE::getInstance().bind(context);
}

void AdMgr::setUnits(const char* banner, const char* interstitial) {
    if (_native) _native->call("setUnitIds", {banner, interstitial});
}

void AdMgr::cacheInterstitial() {
    if (_native) _native->call("cacheInterstitial");
}

void AdMgr::preLoad() {
    if (!Main::adFlag || !_native) return;
    if (android())
        setUnits(AdMgrConst::admob_id, AdMgrConst::admob_full_id);
    else
        setUnits(AdMgrConst::admob_ios_banner, AdMgrConst::admob_ios_full);
    // The listener goes in before the first request, so an early failure still reaches
    // onInterstitialFailed() and its retry.
    _native->setStatusListener([this](const std::string& code, const std::string&) { onStatus(code); });
    cacheInterstitial();
    initExitBanner();
}

// Codes other than these five are ignored. The failed and dismissed cases keep the supply going,
// as each leads to another cacheInterstitial().
void AdMgr::onStatus(const std::string& code) {
    if (code == "interstitialReceived")
        onInterstitialReceived();
    else if (code == "interstitialFailed")
        onInterstitialFailed();
    else if (code == "interstitialDismissed")
        onInterstitialDismissed();
    else if (code == "bannerReceived")
        onBannerReceived();
    else if (code == "bannerDismissed")
        onBannerDismissed();
}

// Shows the exit banner and hides it at once, so that it has been requested before the exit pop-up
// needs it. The hiding call ends in visibleAd(true), which leaves the ordinary banner up.
void AdMgr::initExitBanner() {
    if (!Main::adFlag || !android()) return;
    showMediumAd(true);
    showMediumAd(false);
}

void AdMgr::init(const nlohmann::json& result, Main* main) {
    if (!Main::adFlag) return;
    _main = main;
    std::vector<std::string> problems;
    _ad.read(result, android(), &problems);
    // Problems found in the settings are logged as warnings and do not stop the set-up.
    if (_context)
        for (const std::string& p : problems) _context->log.warn("[AdMgr] " + p);
    if (!android()) return;
    ui::PopExit::getInstance().loadIcon(_ad._admob_exit_house);
    // With a score of 0 nothing is prepared here. The listeners come before the request, so that
    // its cancel report is caught.
    if (_ad._tnk_full_score > 0) {
        listenToOfferwall();
        com::oru::TnkANE::getInstance().TnkIncentiveAd(com::oru::TnkANE::TNK_PREPARE);
    }
}

void AdMgr::listenToOfferwall() {
    // A second init() must not add the handlers again, or each closed ad would be handled twice.
    if (_ad._offerwallListening) return;
    _ad._offerwallListening = true;
    auto& tnk = com::oru::TnkANE::getInstance();
    tnk.addEventListener(com::oru::TNKANEEvent::TNK_FAIL_CANCELED, [this](engine::Event&) {
        if (!_context) return;
        // Timed on the overlay's juggler, whose clock does not stop in the background.
        _context->overlayJuggler.delayedCallWithoutOwner(
            RETRY_DELAY, [] { com::oru::TnkANE::getInstance().TnkIncentiveAd(com::oru::TnkANE::TNK_PREPARE); });
    });
    // Closing the ad uses it up, so the next one is prepared, and the banner that tryIncentiveAd()
    // hid comes back.
    tnk.addEventListener(com::oru::TNKANEEvent::TNK_FULL_ONCLOSE, [this](engine::Event&) {
        com::oru::TnkANE::getInstance().TnkIncentiveAd(com::oru::TnkANE::TNK_PREPARE);
        visibleAd(true);
    });
}

void AdMgr::visibleAd(bool show) {
    if (!Main::adFlag || !_native) return;
    if (!show) {
        _native->call("hideBanner", {""});
        return;
    }
    setUnits(AdMgrConst::admob_id, AdMgrConst::admob_full_id);
    // Any configured position other than TOP puts the banner at the bottom.
    _native->call("showBanner", {kSmartBanner, _ad._banner_pos == TOP ? "TOP_CENTER" : "BOTTOM_CENTER", 0, ""});
}

// Swaps the exit banner with the ordinary one, so showing either hides the other. EXIT_BANNER
// names the exit banner in both calls, which lets it be hidden separately.
void AdMgr::showMediumAd(bool show, int position, int offset) {
    if (!Main::adFlag || !android() || !_native) return;
    if (show) {
        // Changes the banner unit for this request; visibleAd(true) sets the ordinary unit again
        // when the exit banner goes.
        setUnits(AdMgrConst::admob_exit_id, AdMgrConst::admob_full_id);
        _native->call("showBanner", {kMediumRectangle, positionCode(position), offset, EXIT_BANNER});
        visibleAd(false);
    } else {
        _native->call("hideBanner", {EXIT_BANNER});
        visibleAd(true);
    }
}

bool AdMgr::havePreload() const { return _native && _native->call("isInterstitialReady").asBool(); }

// Returns false before changing anything when no interstitial is ready, so showFullBanner() can go
// on to the other source. Otherwise the game is hidden first, and onInterstitialDismissed() shows
// it again.
bool AdMgr::tryInterstitial() {
    if (!havePreload()) return false;
    if (_main) _main->setVisibleGame(false);
    _native->call("showInterstitial");
    visibleAd(false);
    return true;
}

bool AdMgr::tryIncentiveAd() {
    auto& tnk = com::oru::TnkANE::getInstance();
    // The answer is text; without a native context it is empty and counts as no ad.
    if (tnk.TnkIncentiveAd(com::oru::TnkANE::TNK_HAS_AD) != "true") return false;
    tnk.TnkIncentiveAd(com::oru::TnkANE::TNK_SHOW);
    visibleAd(false);
    return true;
}

// A prob of -1 stands for the configured probability. The first draw decides whether to show at
// all: with 0.3, a draw of 0.2 goes on and one of 0.3 stops. On Android a second draw decides
// which source is asked first.
bool AdMgr::showFullBanner(double prob, bool) {
    if (!Main::adFlag || !_context) return false;
    if (_ad._adfreeFlag) return false;
    if (prob == -1) prob = _ad._full_banner_prob;
    const double r = _context->random.next();
    // Written so that a probability that is not a number shows nothing.
    if (!(prob > r)) return false;
    if (android()) {
        const double s = _context->random.next();
        // With a score of 0.7, a draw of 0.4 asks the ad network first and 0.9 the offerwall. The
        // other source is the fallback, and || stops at the first success, so at most one ad
        // opens.
        if (s < _ad._admob_full_score) return tryInterstitial() || tryIncentiveAd();
        return tryIncentiveAd() || tryInterstitial();
    }
    if (std::string(Main::PLATFORM) == Main::IOS) {
        if (havePreload()) {
            _native->call("showInterstitial");
            visibleAd(false);
            return true;
        }
        // Nothing is ready, so this call shows no ad but requests one for a later call.
        cacheInterstitial();
        return false;
    }
    return true;
}

void AdMgr::onInterstitialFailed() {
    if (!_context) return;
    // Waits before asking again, so a lasting failure does not become a tight loop of requests.
    _context->overlayJuggler.delayedCallWithoutOwner(RETRY_DELAY, [this] { cacheInterstitial(); });
}

// Undoes what tryInterstitial() did to the game and the banner, and requests a replacement for the
// ad just used.
void AdMgr::onInterstitialDismissed() {
    if (_main) _main->setVisibleGame(true);
    cacheInterstitial();
    visibleAd(true);
}

void AdMgr::onBannerDismissed() { visibleAd(true); }

void AdMgr::showExit() { ui::PopExit::getInstance().init(); }

// --- Ad-free offer ---------------------------------------------------------------------------------------

void AdMgr::setAdfreeBtn(engine::Sprite& container) {
    if (!_context) return;
    _adfreeInput.clear();
    _adfreeContainer = &container;
    // The container owns everything built below, so the raw pointers kept here are good only while
    // it lives; its lifetime is kept for that reason.
    _adfreeLife = container.lifetime();
    auto& atlas = Assets::getAdfree();

    adfreeBtn = container.make<engine::Button>(engine::Label("adfreeBtn"), Assets::frame(atlas, "evtBtn0000"));
    adfreeBtn->setPivot(adfreeBtn->width() / 2, adfreeBtn->height() / 2);
    adfreeBtn->setVisible(false);

    // Without hardware rendering both stay null, and addEmitter() can return null too, so each
    // later use checks them.
    btnPs = burstPs = nullptr;
    if (isHardwareRendering(_context->platform.gpuDriverDescription())) {
        auto emitter = [&](const char* config, const char* frame, const char* label) -> engine::ParticleSystem* {
            auto* ps = addEmitter(*_context, container, "[AdMgr]", label, config, Assets::frame(atlas, frame));
            if (ps) ps->setVisible(false);
            return ps;
        };
        btnPs = emitter("AdfreeeConfig2", "evtPs0000", "btnPs");
        // Above the button, so it covers the button's glow on the burst.
        burstPs = emitter("AdfreeeConfig", "adfreeParticle0000", "burstPs");
    }
    // The glow takes the button's index and pushes the button up by one, which puts it behind the
    // button: from 3, the button moves to 4.
    if (btnPs) container.setChildIndex(btnPs, container.getChildIndex(adfreeBtn));

    // Converted from stage coordinates, so the panels open at the same place wherever the
    // container sits.
    const engine::Point centre = container.globalToLocal({240, 400});
    auto closeTexture = Assets::frame(atlas, "xBtnA0000");
    installImage = container.addChild(std::make_unique<AdOruImage>(*_context, closeTexture));
    installImage->setLabel("installImage");
    runImage = container.addChild(std::make_unique<AdOruImage>(*_context, closeTexture));
    runImage->setLabel("runImage");
    for (AdOruImage* panel : {installImage, runImage}) {
        panel->setPosition(centre.x, centre.y);
        panel->setVisible(false);
    }
}

// Also accepts -1, the value for no chosen app, and returns null for it as for a row that is not
// an object.
const nlohmann::json* AdMgr::installRow(int index) const {
    if (!_ad._install_applist.is_array() || index < 0 || index >= int(_ad._install_applist.size())) return nullptr;
    const nlohmann::json& row = _ad._install_applist[std::size_t(index)];
    return row.is_object() ? &row : nullptr;
}

// Looks first for a rewarded app that is not installed, then for one that is installed but not
// running; in each pass the first fitting row wins. If the first row's app is installed and the
// second's is not, index 1 is offered for installing. While a clicked install is pending, a
// rewarded app found installed is granted at once instead.
void AdMgr::isLoadedVideo() {
    if (!Main::adFlag || _ad._adfreeFlag || !_context) return;
    // Cleared first, so that a pass which finds nothing does not leave the last choice standing.
    _ad._install_reward_type = -1;
    _ad._install_select_app = -1;
    const bool ko = Main::LANG == "ko";
    auto& contact = com::oru::ContactMgr::getInstance();
    const int rows = _ad._install_applist.is_array() ? int(_ad._install_applist.size()) : 0;
    auto picture = [ko](const nlohmann::json& row, const char* korean, const char* english) {
        std::string en = textOf(row, english);
        // An English picture that is missing falls back to the Korean one.
        return !ko && !en.empty() ? en : textOf(row, korean);
    };

    for (int i = 0; i < rows; ++i) {
        const nlohmann::json* row = installRow(i);
        // Korean players get every row marked for this reward; for others the row must also be
        // active in English.
        if (!row || !(ko || isText(*row, "enActiveYN", "Y")) || !isText(*row, "install_reward", "Y")) continue;
        const std::string package = textOf(*row, "package_name");
        if (!contact.isInstalledApp(package)) {
            _ad._install_reward_type = AdOruImage::INSTALL;
            _ad._install_select_app = i;
            if (installImage && adfreeBuilt())
                installImage->initData(picture(*row, "img_portrait", "img_portrait_en"), package, AdOruImage::INSTALL);
            break;
        }
        if (_ad._adOruChkClickInstallFlag) {
            grantClickedInstall(i);
            return;
        }
    }
    // Running an app is offered only when there was none to install.
    if (_ad._install_select_app == -1) {
        for (int i = 0; i < rows; ++i) {
            const nlohmann::json* row = installRow(i);
            if (!row || !(ko || isText(*row, "enActiveYN", "Y")) || !isText(*row, "run_reward", "Y")) continue;
            const std::string package = textOf(*row, "package_name");
            if (!contact.isInstalledApp(package)) continue;
            if (_ad._adOruChkClickInstallFlag) {
                grantClickedInstall(i);
                return;
            }
            if (!contact.isRunningApp(package)) {
                _ad._install_reward_type = AdOruImage::RUN;
                _ad._install_select_app = i;
                if (runImage && adfreeBuilt())
                    runImage->initData(picture(*row, "img_run_portrait", "img_run_portrait_en"), package,
                                       AdOruImage::RUN);
                break;
            }
        }
    }

    const bool offered = _ad._install_reward_type == AdOruImage::INSTALL || _ad._install_reward_type == AdOruImage::RUN;
    // A button already showing keeps its handler and glow. onAdfreeBtn() reads the reward type at
    // the tap, so a newer choice still counts.
    if (offered && adfreeBuilt() && !adfreeBtn->visible()) {
        adfreeBtn->setVisible(true);
        _adfreeInput.clear();
        _adfreeInput.onTriggered(*adfreeBtn, [this] { onAdfreeBtn(); });
        if (btnPs) {
            btnPs->setVisible(true);
            btnPs->start();
        }
    }
}

// Sets the state activeAdOru() expects and calls it at once. Clearing the click flag first makes
// one click count for one grant.
void AdMgr::grantClickedInstall(int index) {
    _ad._install_select_app = index;
    _ad._install_reward_type = AdOruImage::INSTALL;
    _ad._adOruChkClickInstallFlag = false;
    _ad._adOruChkInstallFlag = true;
    activeAdOru();
}

void AdMgr::onAdfreeBtn() {
    if (!android() || !adfreeBuilt()) return;
    AdOruImage* panel = _ad._install_reward_type == AdOruImage::INSTALL ? installImage
                        : _ad._install_reward_type == AdOruImage::RUN   ? runImage
                                                                        : nullptr;
    // Without its picture the panel stays shut and the button stays for a later tap.
    if (panel && panel->init()) removeAdFreeBtn();
}

// Hides the button without destroying it, so isLoadedVideo() can offer it again later.
void AdMgr::removeAdFreeBtn() {
    if (!adfreeBuilt()) return;
    _adfreeInput.clear();
    adfreeBtn->setVisible(false);
    if (btnPs) {
        btnPs->stop();
        btnPs->setVisible(false);
    }
}

void AdMgr::activeAdOru() {
    // The flag stays set while the app is not installed, so a later call checks again. It is
    // cleared before the reward is reported, so one install is reported once.
    if (_ad._adOruChkInstallFlag) {
        const nlohmann::json* row = installRow(_ad._install_select_app);
        const std::string package = row ? textOf(*row, "package_name") : std::string();
        if (row && com::oru::ContactMgr::getInstance().isInstalledApp(package)) {
            _ad._adOruChkInstallFlag = false;
            if (installImage && adfreeBuilt()) installImage->hide();
            net::ConnectMgr::getInstance().connAdOru("install_reward", package, 1, 1);
            remAdfreeBtn(true);
        }
    }
    if (_ad._readyAdFreeFlag) {
        _ad._readyAdFreeFlag = false;
        remAdfreeBtn(true);
    }
}

// Grants the ad-free state and leaves the button alone, which removeAdFreeBtn() handles. The flag
// stops showFullBanner() and further offers; visibleAd() does not look at it, so banners go on.
void AdMgr::remAdfreeBtn(bool grant, std::optional<engine::Point> point) {
    if (!grant || !_context) return;
    _ad._adfreeFlag = true;
    if (burstPs && adfreeBuilt()) {
        const engine::Point at = point.value_or(engine::Point{0, 0});
        burstPs->setPosition(at.x, at.y);
        burstPs->setVisible(true);
        burstPs->start(kBurstTime);
        // A local copy, so the callback hides this emitter even if the member has been pointed at
        // another by then.
        engine::ParticleSystem* burst = burstPs;
        engine::Timeline(_context->juggler, *burstPs).at(kBurstHide, [burst] { burst->setVisible(false); });
    }
    auto& sound = SoundMgr::getInstance();
    // At any volume other than 1 the sounds are left out, while the message below still appears.
    if (sound.volume() == 1)
        for (const char* name : BUY_SOUNDS) sound.playEmbedded(name);
    com::oru::ContactMgr::getInstance().toastMsg(Main::LANG == "ko" ? "지금부터 중간 광고가 제거됩니다."
                                                                    : "Interstitial ads will be removed from now on.");
}

}  // namespace manager
