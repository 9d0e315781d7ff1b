#include "net/ConnectMgr.h"

#include <stdexcept>

#include "Main.h"
#include "engine/platform/Platform.h"
#include "engine/runtime/Context.h"

namespace net {

namespace {
ConnectMgr* instance = nullptr;
}

ConnectMgr& ConnectMgr::getInstance() {
    static ConnectMgr* made = new ConnectMgr();  // lives for the process
    return *made;
}

ConnectMgr::ConnectMgr() {
    if (instance) throw std::runtime_error("인스턴스 생성 오류");
    instance = this;
}

void ConnectMgr::bind(engine::Context& context) {
    _context = &context;
    _game = nullptr;
    _main = nullptr;
    _ios_url.clear();
    _more_url.clear();
}

void ConnectMgr::setGame(Game* game, Main* main) {
    _game = game;
    _main = main;
}

void ConnectMgr::chkVersion() {
    if (!_main) return;
    _main->showLoading();
    _main->touchableGame(false);
    _main->hideLoading();
    _main->touchableGame(true);
}

void ConnectMgr::connAdOru(const std::string&, const std::string&, int, int) {}
void ConnectMgr::rollRank(const std::string&, double) {}
void ConnectMgr::showRank() {}

void ConnectMgr::linkMoreGames() {
    if (_context) _context->platform.openUrl("https://m.oru.example/?LANG=" + Main::LANG);
}

void ConnectMgr::linkMarket() {
    if (_context) _context->platform.openUrl(std::string("market://details?id=") + Main::APP_ID);
}

}  // namespace net
