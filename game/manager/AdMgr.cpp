#include "manager/AdMgr.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

#include "Main.h"
#include "com/oru/TNKANEEvent.h"
#include "com/oru/TnkANE.h"
#include "engine/anim/Juggler.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/NativeExtension.h"
#include "engine/platform/Platform.h"
#include "engine/runtime/Context.h"
#include "manager/AdMgrConst.h"
#include "ui/PopExit.h"

namespace manager {

namespace {

constexpr const char* kSmartBanner = "SMART_BANNER";
constexpr const char* kMediumRectangle = "MEDIUM_RECTANGLE";

const char* positionCode(int position) {
    static constexpr const char* codes[] = {"TOP_LEFT",    "TOP_CENTER",    "TOP_RIGHT",
                                            "MIDDLE_LEFT", "MIDDLE_CENTER", "MIDDLE_RIGHT",
                                            "BOTTOM_LEFT", "BOTTOM_CENTER", "BOTTOM_RIGHT"};
    return position >= 0 && position < 9 ? codes[position] : "MIDDLE_CENTER";
}

const nlohmann::json* member(const nlohmann::json& object, const char* key) {
    if (!object.is_object()) return nullptr;
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

bool isText(const nlohmann::json& object, const char* key, const char* text) {
    const nlohmann::json* v = member(object, key);
    return v && v->is_string() && v->get_ref<const std::string&>() == text;
}

double textToNumber(std::string t) {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!t.empty() && space(t.back())) t.pop_back();
    std::size_t start = 0;
    while (start < t.size() && space(t[start])) ++start;
    t = t.substr(start);
    if (t.empty()) return 0;
    double sign = 1;
    std::string_view rest = t;
    if (rest.front() == '+' || rest.front() == '-') {
        if (rest.front() == '-') sign = -1;
        rest.remove_prefix(1);
    }
    if (rest == "Infinity") return sign * std::numeric_limits<double>::infinity();
    if (rest.size() > 2 && rest[0] == '0' && (rest[1] == 'x' || rest[1] == 'X')) {
        double v = 0;
        for (char c : rest.substr(2)) {
            if (!std::isxdigit(static_cast<unsigned char>(c))) return nan;
            v = v * 16 + (std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : std::tolower(c) - 'a' + 10);
        }
        return sign * v;
    }
    // from_chars would also take "inf" and "nan", which are not numbers here.
    for (char c : rest)
        if (!std::isdigit(static_cast<unsigned char>(c)) && c != '.' && c != 'e' && c != 'E' && c != '+' && c != '-')
            return nan;
    double v = 0;
    auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), v);
    if (ec != std::errc() || end != rest.data() + rest.size()) return nan;
    return sign * v;
}

}  // namespace

double AdMgr::toNumber(const nlohmann::json* value) {
    if (!value) return std::numeric_limits<double>::quiet_NaN();
    if (value->is_null()) return 0;
    if (value->is_boolean()) return value->get<bool>() ? 1 : 0;
    if (value->is_number()) return value->get<double>();
    if (value->is_string()) return textToNumber(value->get<std::string>());
    return std::numeric_limits<double>::quiet_NaN();
}

bool AdMgr::android() { return std::string(Main::PLATFORM) == Main::ANDROID; }

void AdMgr::bind(engine::Context& context) {
    _context = &context;
    _main = nullptr;
    _full_banner_prob = 0.5;
    _banner_pos = BOTTOM;
    _admob_exit_house = nullptr;
    _adfreeFlag = false;
    _admob_full_score = 1;
    _tnk_full_score = 0;
    _install_applist = nullptr;
    _install_rewardlist = nullptr;
    _adOruChkClickInstallFlag = false;
    _initialised = false;
    _offerwallListening = false;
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
    if (android()) setUnits(AdMgrConst::admob_id, AdMgrConst::admob_full_id);
    else setUnits(AdMgrConst::admob_ios_banner, AdMgrConst::admob_ios_full);
    _native->setStatusListener([this](const std::string& code, const std::string&) { onStatus(code); });
    cacheInterstitial();
    initExitBanner();
}

void AdMgr::onStatus(const std::string& code) {
    if (code == "interstitialReceived") onInterstitialReceived();
    else if (code == "interstitialFailed") onInterstitialFailed();
    else if (code == "interstitialDismissed") onInterstitialDismissed();
    else if (code == "bannerReceived") onBannerReceived();
    else if (code == "bannerDismissed") onBannerDismissed();
}

void AdMgr::initExitBanner() {
    if (!Main::adFlag || !android()) return;
    showMediumAd(true);
    showMediumAd(false);
}

void AdMgr::init(const nlohmann::json& result, Main* main) {
    if (!Main::adFlag) return;
    _main = main;
    _initialised = true;
    _full_banner_prob = toNumber(member(result, "full_banner_prob"));
    const nlohmann::json* exitHouse = member(result, "admob_exit_house");
    _admob_exit_house = exitHouse ? *exitHouse : nlohmann::json();
    _banner_pos = isText(result, "banner_pos", "T") ? TOP : BOTTOM;
    if (!android()) return;

    ui::PopExit::getInstance().loadIcon(_admob_exit_house);
    if (const nlohmann::json* apps = member(result, "install_applist"); apps && !apps->is_null()) {
        _install_applist = *apps;
        const nlohmann::json* rewards = member(result, "install_rewardlist");
        _install_rewardlist = rewards ? *rewards : nlohmann::json();
        if (isText(result, "install_click", "TRUE")) _adOruChkClickInstallFlag = true;
    }
    if (isText(result, "normal_adfree", "true")) _adfreeFlag = true;

    double admob = toNumber(member(result, "admob_full_score"));
    const double tnk = toNumber(member(result, "tnk_full_score"));
    if (admob == 0 && tnk == 0) admob = 1;
    // Scores that are not numbers leave both shares not a number: the offerwall is then not prepared.
    _admob_full_score = admob / (admob + tnk);
    _tnk_full_score = 1 - _admob_full_score;
    if (_tnk_full_score > 0) {
        listenToOfferwall();
        com::oru::TnkANE::getInstance().TnkIncentiveAd(com::oru::TnkANE::TNK_PREPARE);
    }
}

void AdMgr::listenToOfferwall() {
    if (_offerwallListening) return;
    _offerwallListening = true;
    auto& tnk = com::oru::TnkANE::getInstance();
    tnk.addEventListener(com::oru::TNKANEEvent::TNK_FAIL_CANCELED, [this](engine::Event&) {
        if (!_context) return;
        _context->overlayJuggler.delayedCallWithoutOwner(RETRY_DELAY, [] {
            com::oru::TnkANE::getInstance().TnkIncentiveAd(com::oru::TnkANE::TNK_PREPARE);
        });
    });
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
    _native->call("showBanner", {kSmartBanner, _banner_pos == TOP ? "TOP_CENTER" : "BOTTOM_CENTER", 0, ""});
}

void AdMgr::showMediumAd(bool show, int position, int offset) {
    if (!Main::adFlag || !android() || !_native) return;
    if (show) {
        setUnits(AdMgrConst::admob_exit_id, AdMgrConst::admob_full_id);
        _native->call("showBanner", {kMediumRectangle, positionCode(position), offset, EXIT_BANNER});
        visibleAd(false);
    } else {
        _native->call("hideBanner", {EXIT_BANNER});
        visibleAd(true);
    }
}

bool AdMgr::havePreload() const { return _native && _native->call("isInterstitialReady").asBool(); }

bool AdMgr::tryInterstitial() {
    if (!havePreload()) return false;
    if (_main) _main->setVisibleGame(false);
    _native->call("showInterstitial");
    visibleAd(false);
    return true;
}

bool AdMgr::tryIncentiveAd() {
    auto& tnk = com::oru::TnkANE::getInstance();
    if (tnk.TnkIncentiveAd(com::oru::TnkANE::TNK_HAS_AD) != "true") return false;
    tnk.TnkIncentiveAd(com::oru::TnkANE::TNK_SHOW);
    visibleAd(false);
    return true;
}

bool AdMgr::showFullBanner(double prob, bool) {
    if (!Main::adFlag || !_context) return false;
    if (_adfreeFlag) return false;
    if (prob == -1) prob = _full_banner_prob;
    const double r = _context->random.next();
    // Written so that a probability that is not a number shows nothing.
    if (!(prob > r)) return false;
    if (android()) {
        const double s = _context->random.next();
        if (s < _admob_full_score) return tryInterstitial() || tryIncentiveAd();
        return tryIncentiveAd() || tryInterstitial();
    }
    if (std::string(Main::PLATFORM) == Main::IOS) {
        if (havePreload()) {
            _native->call("showInterstitial");
            visibleAd(false);
            return true;
        }
        cacheInterstitial();
        return false;
    }
    return true;
}

void AdMgr::onInterstitialFailed() {
    if (!_context) return;
    _context->overlayJuggler.delayedCallWithoutOwner(RETRY_DELAY, [this] { cacheInterstitial(); });
}

void AdMgr::onInterstitialDismissed() {
    if (_main) _main->setVisibleGame(true);
    cacheInterstitial();
    visibleAd(true);
}

void AdMgr::onBannerDismissed() { visibleAd(true); }

void AdMgr::showExit() { ui::PopExit::getInstance().init(); }

void AdMgr::activeAdOru() {}

}  // namespace manager
