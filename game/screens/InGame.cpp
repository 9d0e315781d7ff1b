#include "screens/InGame.h"

#include "Assets.h"
#include "engine/core/Trace.h"
#include "engine/display/Image.h"
#include "engine/runtime/Context.h"
#include "manager/AdMgr.h"
#include "manager/SoundMgr.h"

namespace screens {

InGame::InGame(engine::Context& context, Game& game) : _context(context), _game(game) {
    onFirstAddedToStage([this] { drawScreen(); });
}

InGame::~InGame() = default;

void InGame::drawScreen() {
    auto& bgAtlas = Assets::getBg();
    bg = make<engine::Image>(Assets::frame(bgAtlas, "game0000"));
    bg->setLabel("bg");
    table = make<engine::Image>(Assets::frame(bgAtlas, "table0000"));
    table->setLabel("table");
    table->setPosition(0, 180);
    table->setTouchable(false);
    setVisible(false);
}

void InGame::initialize() {
    setVisible(true);
    _context.trace.write("screen", {{"id", "ingame"}});
    manager::SoundMgr::getInstance().playMusic(manager::SoundMgr::BGM0);
    _cScene = 0;
    _taste = 0;
    table->setVisible(true);
    _context.trace.write("scene", {{"n", _cScene}});
    manager::AdMgr::getInstance().showFullBanner(1);
}

void InGame::select(int kind) {
    static constexpr int kFirstScene[] = {1, 3, 8, 11};
    if (kind < 0 || kind > 3) return;
    _kind = kind;
    moveScene(kFirstScene[kind]);
}

void InGame::moveScene(int scene) {
    _cScene = scene;
    _context.trace.write("scene", {{"n", _cScene}});
}

void InGame::disposeTemporarily() { setVisible(false); }

void InGame::pauseGame() { manager::SoundMgr::getInstance().pauseSound(); }

void InGame::continueGame() { manager::SoundMgr::getInstance().continueSound(); }

}  // namespace screens
