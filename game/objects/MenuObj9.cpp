#include "objects/MenuObj9.h"

#include "Assets.h"
#include "engine/anim/Timeline.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/display/TextureAtlas.h"
#include "engine/runtime/Context.h"
#include "manager/SoundMgr.h"
#include "objects/BowlObj.h"
#include "objects/FrypanObj.h"
#include "screens/InGame.h"
#include "objects/Props.h"

namespace objects {

using engine::TweenProp;

namespace {
void playSound(int index, int loops = 1) { manager::SoundMgr::getInstance().playSound(index, loops); }
}  // namespace

MenuObj9::MenuObj9(engine::Context& context, screens::InGame& inGame) : _context(context), _inGame(inGame) {
    onFirstAddedToStage([this] { drawScreen(); });
}

MenuObj9::~MenuObj9() = default;

engine::Timeline MenuObj9::timeline() { return {_context.juggler, *this}; }

void MenuObj9::drawScreen() {
    auto& atlas = Assets::getAtlas();
    auto& atlas2 = Assets::getAtlas2();

    gasRange = make<engine::Image>(engine::Label("gasRange"), Assets::frame(atlas, "gasRange0000"));
    gasRange->setPosition(-2, 240);
    grill = make<engine::Image>(engine::Label("grill"), Assets::frame(atlas, "grill0000"));
    grill->setPosition(83, 280);
    burner = make<engine::MovieClip>(engine::Label("burner"), Assets::frames(atlas, "burner", 2));
    burner->setPosition(78, 265);
    burner->pause();  // frame 0 unlit, frame 1 lit; never played
    power = make<engine::Image>(engine::Label("power"), Assets::frame(atlas, "power0000"));
    power->setPosition(POWER_OFF_X, POWER_Y);

    frypanObj = make<FrypanObj>(engine::Label("frypanObj"), _context);
    frypanObj->setTouchable(false);  // the paddle asks the pan's hit test instead

    spin = make<engine::Image>(engine::Label("spin"), Assets::frame(atlas, "spin0000"));
    spin->setPosition(185, 290);

    // The bottle's "oil0000" is the second atlas's; the pan's film of the same name is the main atlas's.
    oil = make<engine::Image>(engine::Label("oil"), Assets::frame(atlas2, "oil0000"));
    oil->setPivot(20, 115);
    oil->setPosition(OIL_TX, OIL_TY);

    bowlObj = make<BowlObj>(engine::Label("bowlObj"), _context);
    bowlObj->setScale(BOWL_SCALE);
    bowlObj->setPosition(BOWL_TX, BOWL_TY);

    paddle = make<engine::Image>(engine::Label("paddle"), Assets::frame(atlas2, "paddle0000"));
    paddle->setPivot(40, 255);
    paddle->setPosition(PADDLE_TX, PADDLE_TY);

    dOil = make<engine::MovieClip>(engine::Label("dOil"), Assets::frames(atlas2, "dOil", 2), 24.f);
    dOil->setLoop(false);
    dOil->stop();
    dOil->setPosition(D_OIL_X, D_OIL_TY);
    _context.juggler.add(*dOil);

    for (engine::DisplayObject* o : {static_cast<engine::DisplayObject*>(gasRange), static_cast<engine::DisplayObject*>(grill),
                                     static_cast<engine::DisplayObject*>(burner), static_cast<engine::DisplayObject*>(spin),
                                     static_cast<engine::DisplayObject*>(dOil)})
        o->setTouchable(false);
    for (engine::DisplayObject* prop : {static_cast<engine::DisplayObject*>(oil), static_cast<engine::DisplayObject*>(bowlObj),
                                        static_cast<engine::DisplayObject*>(paddle)}) {
        prop->setVisible(false);
        prop->setTouchable(false);
    }
    setVisible(false);
}

void MenuObj9::init() {
    setVisible(true);
    spin->setVisible(false);
    power->setX(POWER_OFF_X);
    burner->setCurrentFrame(0);
    frypanObj->init(_inGame);
    oil->setVisible(false);
    oil->setTouchable(false);
    dOil->setVisible(false);
    dOil->stop();
    bowlObj->init(1, 2);
    bowlObj->setVisible(false);
    bowlObj->setTouchable(false);
    paddle->setVisible(false);
    paddle->setTouchable(false);
    _inGame.showArrow(1, 450, 620, 90);
    _input.clear();
    listenTouch(*power, [this] { turnGas(); });
}

void MenuObj9::destroy() {
    setVisible(false);
    frypanObj->destroy();
    _input.clear();
    paddle->setTouchable(false);
}

void MenuObj9::ready(engine::DisplayObject& prop) {
    const float tx = &prop == oil ? OIL_TX : &prop == bowlObj ? BOWL_TX : PADDLE_TX;
    const float ty = &prop == oil ? OIL_TY : &prop == bowlObj ? BOWL_TY : PADDLE_TY;
    auto tl = timeline();
    prop.setVisible(true);
    prop.setAlpha(1);
    prop.setRotation(0);
    prop.setPosition(tx + SLIDE, ty);
    tl.tween(prop, 0.4).to(TweenProp::X, tx);
    if (&prop == oil) tl.at(0.3, [this] { listenTouch(*oil, [this] { pourOil(); }); });
    else if (&prop == bowlObj) tl.at(0.3, [this] { listenTouch(*bowlObj, [this] { pourEgg(); }); });
    else tl.at(0.3, [this] { listenPaddle(); });
    if (&prop == paddle) spin->setVisible(true);
}

void MenuObj9::listenTouch(engine::DisplayObject& prop, std::function<void()> steps) {
    prop.setTouchable(true);
    _input.onTouch(prop, engine::TouchPhase::Began, [this, &prop, steps = std::move(steps)](const engine::Touch&) {
        if (!prop.touchable()) return;  // two fingers in one event
        _input.clear();
        prop.setTouchable(false);
        if (&prop == power) playSound(0);
        steps();
    });
}

void MenuObj9::slideOut(engine::DisplayObject& prop, float tx) {
    prop.setX(tx);
    // Off the stage it is no longer drawn: it would split the pan's pictures into more draw calls.
    timeline().tween(prop, 0.3).to(TweenProp::X, tx + SLIDE).onComplete([&prop] { prop.setVisible(false); });
}

void MenuObj9::turnGas() {
    auto tl = timeline();
    tl.at(0, [this] {
        _inGame.hideArrow();
        timeline().tween(*power, 0.6).to(TweenProp::X, POWER_ON_X);
    });
    tl.at(0.3, [this] { burner->setCurrentFrame(1); });
    tl.at(0.6, [this] { ready(*oil); });
}

void MenuObj9::pourOil() {
    auto tl = timeline();
    tl.at(0, [this] { timeline().tween(*oil, 0.3).rotateToDegrees(-100); });
    for (double t : {0.6, 1.2, 1.8})
        tl.at(t, [this] {
            dOil->setVisible(true);
            dOil->setY(D_OIL_TY);
            dOil->stop();
            dOil->play();
            timeline().tween(*dOil, 1).to(TweenProp::Y, D_OIL_TY + D_OIL_FALL);
            playSound(15);
        });
    tl.at(1, [this] {
        frypanObj->act("oil");
        playSound(9);
        timeline().at(1.5, [this] { frypanObj->act("boil"); });
    });
    tl.at(2.4, [this] { timeline().tween(*oil, 0.3).rotateToDegrees(0); });
    tl.at(2.7, [this] { slideOut(*oil, OIL_TX); });
    tl.at(2.9, [this] { ready(*bowlObj); });
}

void MenuObj9::pourEgg() {
    auto tl = timeline();
    tl.at(0, [this] {
        bowlObj->fill("use");
        frypanObj->act("egg");
        playSound(9, 2);
    });
    tl.at(1, [this] { slideOut(*bowlObj, BOWL_TX); });
    tl.at(1.2, [this] { ready(*paddle); });
}

void MenuObj9::listenPaddle() {
    paddle->setTouchable(true);
    _input.onDrag(*paddle, this, [this](const engine::Drag& d) {
        if (d.phase == engine::TouchPhase::Began) {
            spin->setVisible(false);
            frypanObj->act("egg2", &d.touch, int(paddle->x()), int(paddle->y()));
        } else if (d.phase == engine::TouchPhase::Moved) {
            Props::dragBy(*paddle, d.movement);
            if (frypanObj->hitTestPan(paddle->x(), paddle->y()))
                frypanObj->act("egg2", &d.touch, int(paddle->x()), int(paddle->y()));
        }
        // A lifted finger is not passed on: the paddle's body stays pinned where it was last given.
    });
}

}  // namespace objects
