#include "manager/AdMgr.h"

#include <stdexcept>

#include "engine/core/Trace.h"
#include "engine/runtime/Context.h"
#include "ui/PopExit.h"

namespace manager {

namespace {
AdMgr* instance = nullptr;
}

AdMgr& AdMgr::getInstance() {
    static AdMgr* made = new AdMgr();  // lives for the process
    return *made;
}

AdMgr::AdMgr() {
    if (instance) throw std::runtime_error("인스턴스 생성 오류");
    instance = this;
}

AdMgr::~AdMgr() {
    if (instance == this) instance = nullptr;
}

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
