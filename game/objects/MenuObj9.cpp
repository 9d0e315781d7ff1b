/*
 * Runs a pan panel as a chain: gas, oil bottle, bowl of egg, paddle. ready brings a prop in and
 * attaches its handler, and the pouring steps send the used prop away and call ready for the next.
 * The pan receives named actions from these steps and, while the paddle is dragged, the touch with
 * the paddle's position. The panel itself does not end the scene, so the chain stops at the
 * paddle. The pictures are built when the panel is first added to the stage, which must come
 * before init.
 */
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
#include "objects/GameSound.h"
#include "objects/OilBottle.h"
#include "objects/Props.h"
#include "screens/InGame.h"

namespace objects {

using engine::TweenProp;

MenuObj9::MenuObj9(engine::Context& context, screens::InGame& inGame) : _context(context), _inGame(inGame) {
    onFirstAddedToStage([this] { drawScreen(); });
}

MenuObj9::~MenuObj9() = default;

engine::Timeline MenuObj9::timeline() { return {_context.juggler, *this}; }

void MenuObj9::drawScreen() {
    auto& atlas = Assets::getAtlas();
    auto& atlas2 = Assets::getAtlas2();

    _stove.build(*this, Stove::Kind::Pan);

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
    dOil->setPosition(OilBottle::DROP_X, OilBottle::DROP_TY);
    _context.juggler.add(*dOil);

    spin->setTouchable(false);
    dOil->setTouchable(false);
    for (engine::DisplayObject* prop :
         {static_cast<engine::DisplayObject*>(oil), static_cast<engine::DisplayObject*>(bowlObj),
          static_cast<engine::DisplayObject*>(paddle)}) {
        prop->setVisible(false);
        prop->setTouchable(false);
    }
    // The homes repeat the positions set above, from the same constants; change the constants and
    // both follow.
    _props = std::make_unique<Props>(
        _context, *this, Props::PAN,
        std::vector<Props::Home>{{oil, OIL_TX, OIL_TY}, {bowlObj, BOWL_TX, BOWL_TY}, {paddle, PADDLE_TX, PADDLE_TY}});
    setVisible(false);
}

void MenuObj9::init() {
    setVisible(true);
    spin->setVisible(false);
    _stove.init();
    // The pan is given the screen because it, not this panel, clears the scene.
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
    // Nothing but the power button listens at first; the oil is called in when turnGas reports
    // back.
    Props::press(_input, _stove.power(), [this] { _stove.turnGas(timeline(), _inGame, [this] { ready(*oil); }); });
}

void MenuObj9::destroy() {
    setVisible(false);
    frypanObj->destroy();
    _input.clear();
    paddle->setTouchable(false);
}

// The prop's identity chooses the handler, and whatever is neither oil nor bowl is handled as the
// paddle. Alpha and rotation are put back first, so a prop comes in opaque and upright whatever an
// earlier play left.
void MenuObj9::ready(engine::DisplayObject& prop) {
    prop.setAlpha(1);
    prop.setRotation(0);
    if (&prop == oil)
        _props->ready(prop, [this] {
            Props::press(
                _input, *oil, [this] { pourOil(); }, false);
        });
    else if (&prop == bowlObj)
        _props->ready(prop, [this] {
            Props::press(
                _input, *bowlObj, [this] { pourEgg(); }, false);
        });
    else
        _props->ready(prop, [this] { listenPaddle(); });
    // The hint shows while the paddle is still on its way; the first touch on the paddle hides it.
    if (&prop == paddle) spin->setVisible(true);
}

// The completion step holds a reference to the prop, so the prop must outlive its slide; the ones
// passed here are the panel's own children.
void MenuObj9::slideOut(engine::DisplayObject& prop) {
    // Off the stage it is no longer drawn: it would split the pan's pictures into more draw calls.
    _props->sendAway(prop).onComplete([&prop] { prop.setVisible(false); });
}

// The OilBottle is gone once this statement ends, while its steps run for 2.9 s more. That works
// because they hold the pictures and the pan, not the bottle object.
void MenuObj9::pourOil() {
    OilBottle(*oil, *dOil, *frypanObj)
        .pour(
            timeline(), 1, [this] { slideOut(*oil); }, [this] { ready(*bowlObj); });
}

// The egg changes from bowl to pan in one step. The bowl leaves after 1 s, and the paddle is
// called in 0.2 s later.
void MenuObj9::pourEgg() {
    auto tl = timeline();
    tl.at(0, [this] {
        bowlObj->fill("use");
        frypanObj->act("egg");
        manager::SoundMgr::getInstance().playSound(GameSound::SIZZLE, 2);
    });
    tl.at(1, [this] { slideOut(*bowlObj); });
    tl.at(1.2, [this] { ready(*paddle); });
}

void MenuObj9::listenPaddle() {
    paddle->setTouchable(true);
    _input.onDrag(*paddle, this, [this](const engine::Drag& d) {
        if (d.phase == engine::TouchPhase::Began) {
            spin->setVisible(false);
            // A first touch is passed on without the hit test, wherever the paddle stands. The
            // casts drop fractions: 240.7 is given as 240.
            frypanObj->act("egg2", &d.touch, int(paddle->x()), int(paddle->y()));
        } else if (d.phase == engine::TouchPhase::Moved) {
            Props::dragBy(*paddle, d.movement);
            // Outside the pan the picture still follows the finger, but the pan is not told.
            if (frypanObj->hitTestPan(paddle->x(), paddle->y()))
                frypanObj->act("egg2", &d.touch, int(paddle->x()), int(paddle->y()));
        }
        // A lifted finger is not passed on: the paddle's body stays pinned where it was last given.
    });
}

}  // namespace objects
