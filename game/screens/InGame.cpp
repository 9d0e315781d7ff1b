/*
 * Builds the kitchen screen with its scenes, dishes and effects in one go, then plays the game by
 * starting one scene object and closing the one before. A cleared scene goes through `clearScene`,
 * a wait of 2.2 s and `nextScene` to `moveScene`, which does the actual switch. `_cScene` holds
 * the current scene, while `_kind` selects the dish and the last scene to close. The pointers are
 * filled by `drawScreen`, so the screen must be on the stage before `initialize`.
 */
#include "screens/InGame.h"

#include <cmath>
#include <numbers>

#include "Assets.h"
#include "engine/anim/Timeline.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Trace.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Quad.h"
#include "engine/display/TextureAtlas.h"
#include "engine/runtime/Context.h"
#include "manager/AdMgr.h"
#include "manager/SoundMgr.h"
#include "objects/ChoiceObj.h"
#include "objects/DisplayObj.h"
#include "objects/EffectChange.h"
#include "objects/EffectClear.h"
#include "objects/EggObj.h"
#include "objects/EndingScreen.h"
#include "objects/GuideObj.h"
#include "objects/HotdogObj.h"
#include "objects/MenuObj1.h"
#include "objects/MenuObj10.h"
#include "objects/MenuObj11.h"
#include "objects/MenuObj12.h"
#include "objects/MenuObj13.h"
#include "objects/MenuObj14.h"
#include "objects/MenuObj2.h"
#include "objects/MenuObj3.h"
#include "objects/MenuObj4.h"
#include "objects/MenuObj5.h"
#include "objects/MenuObj6.h"
#include "objects/MenuObj7.h"
#include "objects/MenuObj8.h"
#include "objects/MenuObj9.h"
#include "objects/PomiObj.h"
#include "objects/PopCornObj.h"
#include "objects/SoupObj.h"

namespace screens {

namespace {
constexpr int kArrowSound = 14;
// Seconds from a clear to the next scene. It is longer than `kHappyFace`, so the chef has his
// ordinary face back 0.2 s before the scene changes.
constexpr double kClearToNext = 2.2;
constexpr double kHappyFace = 2.0;
}  // namespace

InGame::InGame(engine::Context& context, Game& game) : _context(context), _game(game) {
    onFirstAddedToStage([this] { drawScreen(); });
}

InGame::~InGame() = default;

// Children are drawn in the order they are made: the chef comes before the table and so stands
// behind it, and the dishes lie on top of both.
void InGame::drawScreen() {
    using engine::Label;
    auto& bgAtlas = Assets::getBg();

    bg = make<engine::Image>(Label("bg"), Assets::frame(bgAtlas, "game0000"));

    pomiObj = make<objects::PomiObj>(Label("pomiObj"), _context);
    pomiObj->setPosition(115, -80);

    table = make<engine::Image>(Label("table"), Assets::frame(bgAtlas, "table0000"));
    table->setPosition(0, 180);
    table->setTouchable(false);

    popCornObj = make<objects::PopCornObj>(Label("popCornObj"), _context, *this);
    hotdogObj = make<objects::HotdogObj>(Label("hotdogObj"), _context, *this);
    eggObj = make<objects::EggObj>(Label("eggObj"), _context, *this);
    soupObj = make<objects::SoupObj>(Label("soupObj"), _context, *this);

    choiceObj = make<objects::ChoiceObj>(Label("choiceObj"), _context, *this);

    menuObj1 = make<objects::MenuObj1>(Label("menuObj1"), _context, *this);
    menuObj2 = make<objects::MenuObj2>(Label("menuObj2"), _context, *this);
    menuObj3 = make<objects::MenuObj3>(Label("menuObj3"), _context, *this);
    menuObj4 = make<objects::MenuObj4>(Label("menuObj4"), _context, *this);
    menuObj5 = make<objects::MenuObj5>(Label("menuObj5"), _context, *this);
    menuObj6 = make<objects::MenuObj6>(Label("menuObj6"), _context, *this);
    menuObj7 = make<objects::MenuObj7>(Label("menuObj7"), _context, *this);
    menuObj8 = make<objects::MenuObj8>(Label("menuObj8"), _context, *this);
    menuObj9 = make<objects::MenuObj9>(Label("menuObj9"), _context, *this);
    menuObj10 = make<objects::MenuObj10>(Label("menuObj10"), _context, *this);
    menuObj11 = make<objects::MenuObj11>(Label("menuObj11"), _context, *this);
    menuObj12 = make<objects::MenuObj12>(Label("menuObj12"), _context, *this);
    menuObj13 = make<objects::MenuObj13>(Label("menuObj13"), _context, *this);
    menuObj14 = make<objects::MenuObj14>(Label("menuObj14"), _context, *this);

    nextBtn = make<engine::Image>(Label("nextBtn"), Assets::frame(Assets::getAtlas(), "nextBtn0000"));
    nextBtn->setPosition(350, 640);

    arrow[0] = make<engine::MovieClip>(Label("arrow", 0), Assets::frames(bgAtlas, "gArrow", 1), 24.f);
    arrow[1] = make<engine::MovieClip>(Label("arrow", 1), Assets::frames(bgAtlas, "dArrow", 1), 24.f);
    for (int i = 0; i < 2; ++i) {
        arrow[i]->setTouchable(false);
        arrow[i]->stop();
        _context.juggler.add(*arrow[i]);
    }

    displayObj = make<objects::DisplayObj>(Label("displayObj"), _context, *this);

    guideObj = make<objects::GuideObj>(Label("guideObj"), _context, *this);
    guideObj->setY(540);

    effectClear = make<objects::EffectClear>(Label("effectClear"), _context, *this);
    effectClear->setPosition(245, 300);

    // Takes references to the chef and the table, so both must be made before it.
    endingScreen = make<objects::EndingScreen>(Label("endingScreen"), _context, *this, *pomiObj, *table);

    effectChange = make<objects::EffectChange>(Label("effectChange"), _context);

    adfreeBtn = make<engine::Sprite>(Label("adfreeBtn"));
    adfreeBtn->setPosition(425, 55);
    manager::AdMgr::getInstance().setAdfreeBtn(*adfreeBtn);

    // Above everything, unscaled: from a clear until the next scene has started nothing takes a touch.
    clearShield = make<engine::Quad>(Label("clearShield"), 480.f, 800.f, 0x000000u);
    // Alpha 0 keeps the shield unseen; its visible flag alone switches it on and off.
    clearShield->setAlpha(0);
    clearShield->setVisible(false);

    setVisible(false);
}

// Starts a new game. The dishes, button and display of a previous game are put away before
// `moveScene` opens the choice of snack.
void InGame::initialize() {
    setVisible(true);
    _context.trace.write("screen", {{"id", "ingame"}});
    manager::AdMgr::getInstance().isLoadedVideo();
    manager::SoundMgr::getInstance().playMusic(manager::SoundMgr::BGM0);
    _cScene = 0;
    _taste = 0;
    pomiObj->setVisible(false);
    nextBtn->setVisible(false);
    for (int k = 0; k < 4; ++k) dish(k).setVisible(false);
    table->setVisible(true);
    displayObj->destroy();
    moveScene(0);
    manager::AdMgr::getInstance().showFullBanner(1);
}

void InGame::disposeTemporarily() { setVisible(false); }

void InGame::pauseGame() { manager::SoundMgr::getInstance().pauseSound(); }

void InGame::continueGame() { manager::SoundMgr::getInstance().continueSound(); }

void InGame::select(int kind) {
    // Checked here because `kind` indexes `FIRST_SCENE` below.
    if (kind < 0 || kind > 3) {
        _context.log.warn("InGame: no snack of kind " + std::to_string(kind));
        return;
    }
    _kind = kind;
    guideObj->hide();
    pomiObj->init(kind);
    // The scene cases in `moveScene` do not close scene 0, so the choice is closed here.
    choiceObj->destroy();
    moveScene(FIRST_SCENE[kind]);
}

void InGame::clearScene() {
    // Raised at once, so no second press can start another clear during the wait; `moveScene`
    // lowers it again.
    clearShield->setVisible(true);
    effectClear->init();
    engine::Timeline tl(_context.juggler, *this);
    tl.at(kClearToNext, [this] {
        manager::AdMgr::getInstance().showFullBanner(-1, true);
        nextScene();
    });
    // Picks one of the two happy faces with equal chance.
    pomiObj->setEyes(_context.random.next() < 0.5 ? "g0" : "g1");
    tl.at(kHappyFace, [this] { pomiObj->setEyes("d"); });
}

// The scenes of one snack have consecutive numbers, so moving on means adding 1, for example from
// 4 to 5. A scene listed in `LAST_SCENE` leads to the ending instead.
void InGame::nextScene() {
    for (int last : LAST_SCENE)
        if (_cScene == last) return moveScene(ENDING_SCENE);
    moveScene(_cScene + 1);
}

// An unknown number returns before anything changes, so the current scene goes on.
void InGame::moveScene(int scene) {
    if (scene < 0 || scene > ENDING_SCENE) {
        _context.log.warn("InGame: no scene " + std::to_string(scene));
        return;
    }
    _cScene = scene;
    _context.trace.write("scene", {{"n", _cScene}});
    // An arrow left over from the previous scene would otherwise still point into the new one.
    hideArrow();
    effectChange->init();

    switch (scene) {
    case 0:
        setBg(Assets::frame(Assets::getBg(), "game0000"));
        choiceObj->init();
        break;
    case 1:
        // Scenes 1, 3, 8 and 11 close nothing themselves, so whoever enters them must have closed
        // the scene before, as `select` does with the choice.
        menuObj1->init();
        break;
    case 2:
        // Scenes 2, 7, 10 and 14 share this pattern: the next button is switched on, the dish is
        // shown, the cooking scene is closed and the decorating scene is started.
        nextBtnOn();
        popCornObj->init();
        endScene(1);
        menuObj2->init();
        break;
    case 3:
        menuObj3->init();
        break;
    case 4:
        endScene(3);
        // This scene and the next receive the snack kind, while scenes 12 to 14 use `_taste`. Both
        // values must be set before the scene is entered.
        menuObj4->init(_kind);
        break;
    case 5:
        endScene(4);
        menuObj5->init(_kind);
        break;
    case 6:
        endScene(5);
        menuObj6->init();
        break;
    case 7:
        nextBtnOn();
        hotdogObj->init();
        endScene(6);
        menuObj7->init();
        break;
    case 8:
        menuObj8->init();
        break;
    case 9:
        endScene(8);
        menuObj9->init();
        break;
    case 10:
        nextBtnOn();
        eggObj->init();
        endScene(9);
        menuObj10->init();
        break;
    case 11:
        menuObj11->init();
        break;
    case 12:
        endScene(11);
        menuObj12->init(_taste);
        break;
    case 13:
        endScene(12);
        menuObj13->init(_taste);
        break;
    case 14:
        nextBtnOn();
        soupObj->init(_taste);
        endScene(13);
        menuObj14->init();
        break;
    case ENDING_SCENE:
        // The ending has no next button, however it was reached.
        nextBtn->setVisible(false);
        // Dropping the listener as well lets `nextBtnOn` register a new one in the next game.
        _nextBtnInput.clear();
        displayObj->destroy();
        // The ending can be reached from the last scene of any snack, so the scene to close is
        // looked up by kind.
        endScene(LAST_SCENE[_kind]);
        gotoEnding();
        manager::SoundMgr::getInstance().playCSound(manager::SoundMgr::C_RANK);
        break;
    }
    // Lowered only after the new scene has been set up.
    clearShield->setVisible(false);
}

// Closes a scene's object without touching `_cScene`; a number with no case is ignored.
void InGame::endScene(int scene) {
    switch (scene) {
    case 0:
        choiceObj->destroy();
        break;
    case 1:
        menuObj1->destroy();
        break;
    case 2:
        menuObj2->destroy();
        break;
    case 3:
        menuObj3->destroy();
        break;
    case 4:
        menuObj4->destroy();
        break;
    case 5:
        menuObj5->destroy();
        break;
    case 6:
        menuObj6->destroy();
        break;
    case 7:
        menuObj7->destroy();
        break;
    case 8:
        menuObj8->destroy();
        break;
    case 9:
        menuObj9->destroy();
        break;
    case 10:
        menuObj10->destroy();
        break;
    case 11:
        menuObj11->destroy();
        break;
    case 12:
        menuObj12->destroy();
        break;
    case 13:
        menuObj13->destroy();
        break;
    case 14:
        menuObj14->destroy();
        break;
    default:
        break;
    }
}

void InGame::gotoEnding() {
    auto& d = dish(_kind);
    // The ending screen receives the dish first. The dish is still used after its `destroy`, so
    // that call must leave the object alive.
    endingScreen->init(_kind, d);
    d.destroy();
    d.setMoveEvent();
}

void InGame::nextBtnOn() {
    nextBtn->setVisible(true);
    // One listener is enough: a repeated call only shows the button again.
    if (!_nextBtnInput.empty()) return;
    _nextBtnInput.onPress(*nextBtn, [this] {
        // The button and its listener go before the clear starts, so one press gives one clear.
        nextBtn->setVisible(false);
        _nextBtnInput.clear();
        clearScene();
    });
}

// At most one arrow shows at a time. A type other than 0 or 1 shows none, yet the sound still
// plays.
void InGame::showArrow(int type, int x, int y, int angle) {
    hideArrow();
    if (type == 0 || type == 1) {
        auto* a = arrow[type];
        a->setVisible(true);
        // The angle is given in degrees and converted to radians, so 90 becomes about 1.57.
        a->setRotation(float(angle * std::numbers::pi / 180));
        a->setPosition(float(x), float(y));
        a->play();
    }
    manager::SoundMgr::getInstance().playSound(kArrowSound);
}

void InGame::hideArrow() {
    for (auto* a : arrow) {
        a->setVisible(false);
        a->stop();
    }
}

void InGame::showGuide(int index) { guideObj->show(index); }

void InGame::hideGuide() { guideObj->hide(); }

void InGame::showDisplayPop(int category) { displayObj->init(category); }

void InGame::setDeco(const std::string& name, int index) {
    dish(_kind).setDeco(name, index);
    // The dish receives every decoration, but "deco6" also starts an animation in the decorating
    // scene of kinds 1 and 2, with the same index.
    if (name != "deco6") return;
    if (_kind == 1) menuObj7->startAnimate(index);
    if (_kind == 2) menuObj10->startAnimate(index);
}

void InGame::readyCorn() { menuObj1->readyCorn(); }

void InGame::readyVegetable() { menuObj12->readyVegetable(); }

void InGame::setBg(std::shared_ptr<engine::Texture> texture) {
    unsetBg();
    auto image = std::make_unique<engine::Image>(std::move(texture));
    image->setLabel("bg");
    // Put back at index 0, so the new background stays behind everything else.
    bg = static_cast<engine::Image*>(addChildAt(std::move(image), 0));
    // Centring the pivot lets the picture turn in place. A 480 by 800 picture gets pivot (240,
    // 400) and so exactly covers the stage.
    bg->setPivot(std::floor(bg->width() / 2), std::floor(bg->height() / 2));
    bg->setPosition(240, 400);
    // A picture 800 wide is stored lying down; a quarter turn about the stage centre stands it
    // upright.
    if (bg->width() == 800) bg->setRotation(float(std::numbers::pi / 2));
}

void InGame::unsetBg() {
    if (!bg) return;
    removeChild(bg);
    // Reset so that a second call finds nothing to remove.
    bg = nullptr;
}

// Any kind other than 0, 1 or 2 yields the soup, so a caller must check the range itself, as
// `select` does.
objects::DishObj& InGame::dish(int kind) const {
    switch (kind) {
    case 0:
        return *popCornObj;
    case 1:
        return *hotdogObj;
    case 2:
        return *eggObj;
    default:
        return *soupObj;
    }
}

}  // namespace screens
