/*
 * Builds both screens once, when the object first reaches a stage, and then switches by disposing
 * one screen and initializing the other, both staying children. Main calls setMain and later init
 * once the root is reported. Pausing and continuing go to whichever screen is visible, the in-game
 * one first.
 */
#include "Game.h"

#include "Assets.h"
#include "Main.h"
#include "com/oru/ContactMgr.h"
#include "engine/display/Image.h"
#include "engine/runtime/Context.h"
#include "events/NavigationEvent.h"
#include "manager/HouseAdMgr.h"
#include "manager/SoundMgr.h"
#include "net/ConnectMgr.h"
#include "screens/InGame.h"
#include "screens/Intro.h"

Game::Game(engine::Context& context) : _context(context) {
    setLabel("game");
    // Needs ContactMgr bound beforehand: without its extension getDp gives 0, which selects 64.
    if (std::string(Main::PLATFORM) == Main::ANDROID && !Main::debug && Main::adFlag)
        _adMaskY = maskHeightForDp(com::oru::ContactMgr::getInstance().getDp());

    onFirstAddedToStage([this] { build(); });
}

Game::~Game() = default;

int Game::maskHeightForDp(int dp) { return dp > 0 && dp <= 400 ? 44 : 64; }

void Game::build() {
    on<events::NavigationEvent>(events::NavigationEvent::CHANGE_SCREEN,
                                [this](events::NavigationEvent& e) { onChangeScreen(e); });

    _inGame = addChild(std::make_unique<screens::InGame>(_context, *this));
    _inGame->setLabel("inGame");
    _intro = addChild(std::make_unique<screens::Intro>(_context, *this));
    _intro->setLabel("intro");

    // adopt gives null when a container already owns the layer; the existing instance is then
    // bound but not moved here.
    auto layer = manager::HouseAdMgr::adopt();
    houseAd = layer ? addChild(std::move(layer)) : &manager::HouseAdMgr::getInstance();
    houseAd->bind(_context);

    if (_adMaskY > 0) {
        adMask = addChild(std::make_unique<engine::Image>(Assets::getTexture("Bgmask_H")));
        adMask->setLabel("adMask");
        // A 44-unit mask starts at y 756, a 64-unit one at 736.
        adMask->setY(800.f - float(_adMaskY));
    }
}

void Game::setMain(Main* main) {
    _main = main;
    // The screens are null until build has run, so an earlier call would reach ConnectMgr alone.
    if (_intro) _intro->setMain(main);
    if (_inGame) _inGame->setMain(main);
    net::ConnectMgr::getInstance().setGame(this, main);
}

void Game::init() {
    if (_intro) _intro->initialize();
}

void Game::pauseGame() {
    if (_inGame && _inGame->visible())
        _inGame->pauseGame();
    else if (_intro && _intro->visible())
        manager::SoundMgr::getInstance().pauseSound();
}

void Game::continueGame() {
    if (_inGame && _inGame->visible())
        _inGame->continueGame();
    else if (_intro && _intro->visible())
        manager::SoundMgr::getInstance().continueSound();
}

void Game::onChangeScreen(events::NavigationEvent& nav) {
    if (nav.params.id == "introToGame") {
        _intro->disposeTemporarily();
        _inGame->initialize();
    } else if (nav.params.id == "gameToIntro") {
        _inGame->disposeTemporarily();
        _intro->initialize();
    }
}
