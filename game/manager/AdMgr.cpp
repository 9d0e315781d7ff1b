#include "manager/AdMgr.h"

#include "engine/core/Trace.h"
#include "engine/runtime/Context.h"
#include "ui/PopExit.h"

namespace manager {

void AdMgr::bind(engine::Context& context) {
    _context = &context;
    _main = nullptr;
    _bannerVisible = false;
    _initialised = false;
    _interstitialReady = false;
}

void AdMgr::preLoad() {}

void AdMgr::init(const nlohmann::json&, Main* main) {
    _main = main;
    _initialised = true;
}

void AdMgr::visibleAd(bool show) {
    _bannerVisible = show;
    if (_context) _context->trace.write("ad", {{"kind", "banner"}, {"action", show ? "show" : "hide"}});
}

bool AdMgr::showFullBanner(double, bool) { return false; }

void AdMgr::showMediumAd(bool, int, int) {}

void AdMgr::initExitBanner() {}

void AdMgr::showExit() { ui::PopExit::getInstance().init(); }

void AdMgr::activeAdOru() {}

}  // namespace manager
