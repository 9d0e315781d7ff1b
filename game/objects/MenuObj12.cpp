/*
 * Plays a frying scene in which each prop, once used, calls in the next. The lit burner brings the
 * oil, the poured oil brings the dish, and `tipDish` empties the dish into the pan and, the first
 * time, brings the paddle. The scene then waits for `readyVegetable`, which sends the dish round
 * again with the chosen vegetable. `_step` counts the dishes tipped in and decides both the
 * picture on the dish and the command the pan gets while stirring.
 */
#include "objects/MenuObj12.h"

#include "Assets.h"
#include "engine/anim/Timeline.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/display/TextureAtlas.h"
#include "engine/runtime/Context.h"
#include "manager/SoundMgr.h"
#include "objects/FrypanObj.h"
#include "objects/GameSound.h"
#include "objects/OilBottle.h"
#include "objects/Props.h"
#include "screens/InGame.h"

namespace objects {

using engine::Label;
using engine::TweenProp;

namespace {
// Indexed by taste. The names double as the pan's commands, so they must match what
// `FrypanObj::act` understands.
constexpr const char* kFoods[3] = {"mushroom", "potato", "broccoli"};

}  // namespace

MenuObj12::MenuObj12(engine::Context& context, screens::InGame& inGame) : _context(context), _inGame(inGame) {
    // The children are null until the panel first reaches the stage, so `init` has to come later
    // than that.
    onFirstAddedToStage([this] { drawScreen(); });
}

MenuObj12::~MenuObj12() = default;

engine::Timeline MenuObj12::timeline() { return {_context.juggler, *this}; }

void MenuObj12::drawScreen() {
    auto& atlas = Assets::getAtlas();
    auto& atlas2 = Assets::getAtlas2();

    _stove.build(*this, Stove::Kind::Pan);

    frypanObj = make<FrypanObj>(Label("frypanObj"), _context);
    frypanObj->setTouchable(false);  // the paddle asks the pan's hit test instead

    spin = make<engine::Image>(Label("spin"), Assets::frame(atlas, "spin0000"));
    spin->setPosition(185, 290);

    // The bottle is the second atlas's "oil0000"; the pan's film of the same name is the main atlas's.
    oil = make<engine::Image>(Label("oil"), Assets::frame(atlas2, "oil0000"));
    oil->setPivot(20, 115);
    oil->setPosition(OIL_TX, OIL_TY);
    paddle = make<engine::Image>(Label("paddle"), Assets::frame(atlas2, "paddle0000"));
    paddle->setPivot(40, 255);
    paddle->setPosition(PADDLE_TX, PADDLE_TY);
    dish = make<engine::Image>(Label("dish"), Assets::frame(atlas2, "dish0000"));
    dish->setPosition(DISH_TX, DISH_TY);
    vegetable = make<engine::MovieClip>(Label("vegetable"), Assets::frames(atlas2, "vegetable", 8));
    vegetable->pause();
    vegetable->setPosition(VEGETABLE_TX, VEGETABLE_TY);

    dOil = make<engine::MovieClip>(Label("dOil"), Assets::frames(atlas2, "dOil"), 24.f);
    dOil->setLoop(false);
    dOil->stop();
    dOil->setPosition(OilBottle::DROP_X, OilBottle::DROP_TY);
    // The juggler advances the clip's frames; without it the stream of oil would stand still.
    _context.juggler.add(*dOil);

    for (engine::DisplayObject* still : std::initializer_list<engine::DisplayObject*>{spin, vegetable, dOil})
        still->setTouchable(false);
    for (engine::DisplayObject* item :
         std::initializer_list<engine::DisplayObject*>{oil, paddle, dish, vegetable, dOil}) {
        item->setVisible(false);
        if (item != vegetable && item != dOil) item->setTouchable(false);
    }
    _props = std::make_unique<Props>(
        _context, *this, Props::PAN,
        std::vector<Props::Home>{{oil, OIL_TX, OIL_TY}, {paddle, PADDLE_TX, PADDLE_TY}, {dish, DISH_TX, DISH_TY}});
    setVisible(false);
}

void MenuObj12::init(int taste) {
    setVisible(true);
    _taste = taste;
    _step = 0;
    spin->setVisible(false);
    _stove.init();
    frypanObj->init(_inGame);
    for (engine::DisplayObject* item :
         std::initializer_list<engine::DisplayObject*>{oil, dOil, dish, vegetable, paddle})
        item->setVisible(false);
    // The props stay untouchable until their turn, so nothing left enabled by an earlier round can
    // be used out of order.
    for (engine::Image* item : {oil, dish, paddle}) item->setTouchable(false);
    _inGame.showArrow(1, 450, 620, 90);
    _input.clear();
    _paddleInput.clear();
    Props::press(_input, _stove.power(), [this] { _stove.turnGas(timeline(), _inGame, [this] { ready(*oil); }); });
}

void MenuObj12::destroy() {
    setVisible(false);
    frypanObj->destroy();
    _input.clear();
    _paddleInput.clear();
    // The paddle is the one prop that stays enabled up to the end of the scene, so it is switched
    // off here.
    paddle->setTouchable(false);
}

void MenuObj12::readyVegetable() { ready(*dish); }

// Brings one prop in and sets what using it does. The oil and the dish share `_input`, while the
// paddle has a scope of its own, so it goes on working when the second dish arrives.
void MenuObj12::ready(engine::Image& item) {
    item.setAlpha(1);
    item.setRotation(0);
    if (&item == oil) {
        _props->ready(item, [this] { Props::press(_input, *oil, [this] { pourOil(); }); });
    } else if (&item == dish) {
        _props->ready(
            item, [this] { Props::press(_input, *dish, [this] { tipDish(); }); }, true);
        vegetable->setVisible(true);
        vegetable->setAlpha(1);
        // Even frames show the dish's fillings: 0 for the onion, then 2, 4 or 6 for mushroom,
        // potato or broccoli.
        vegetable->setCurrentFrame(_step == 0 ? 0 : (_taste + 1) * 2);
        // The filling is a separate clip, so it starts one slide to the left and takes the same
        // time as the dish to seem to lie on it.
        vegetable->setPosition(VEGETABLE_TX - Props::SLIDE, VEGETABLE_TY);
        timeline().tween(*vegetable, Props::PAN.slide).to(TweenProp::X, VEGETABLE_TX);
    } else {
        _props->ready(item, [this] { listenPaddle(); });
        spin->setVisible(true);
    }
}

void MenuObj12::listenPaddle() {
    paddle->setTouchable(true);
    _paddleInput.clear();
    _paddleInput.onDrag(*paddle, this, [this](const engine::Drag& d) {
        if (d.phase == engine::TouchPhase::Began) {
            manager::SoundMgr::getInstance().playSound(GameSound::TAP);
            spin->setVisible(false);
            // The first touch is passed on wherever the paddle stands; later moves count only
            // while its pivot is over the pan.
            frypanObj->act(stirCommand(), &d.touch, int(paddle->x()), int(paddle->y()));
        } else if (d.phase == engine::TouchPhase::Moved) {
            Props::dragBy(*paddle, d.movement);
            if (frypanObj->hitTestPan(paddle->x(), paddle->y()))
                frypanObj->act(stirCommand(), &d.touch, int(paddle->x()), int(paddle->y()));
        }
        // A lifted finger is not passed on: the paddle's body stays pinned where it was last given.
    });
}

// A taste outside 0 to 2 falls back to the mushroom, so the table is not read out of range.
std::string MenuObj12::food() const { return kFoods[_taste >= 0 && _taste < 3 ? _taste : 0]; }

// With the potato chosen this gives "onion2" up to step 1 and "potato2" after the second dish.
std::string MenuObj12::stirCommand() const { return (_step <= 1 ? std::string("onion") : food()) + "2"; }

void MenuObj12::pourOil() {
    OilBottle(*oil, *dOil, *frypanObj)
        .pour(
            timeline(), 3, [this] { _props->sendAway(*oil); }, [this] { ready(*dish); });
}

void MenuObj12::tipDish() {
    auto tl = timeline();
    tl.at(0, [this] { timeline().tween(*vegetable, 0.5).fadeTo(0); });
    tl.at(0.5, [this] {
        _props->sendAway(*dish, true);
        dish->setTouchable(false);
        // Raised only once the filling has faded, and before the pan is told, so stirring switches
        // to the new vegetable as it goes in. The second time the paddle is already out and
        // listening, so it is not brought again.
        ++_step;
        if (_step == 1) {
            frypanObj->act("onion");
            ready(*paddle);
            manager::SoundMgr::getInstance().playSound(GameSound::SIZZLE, 2);
        } else if (_step == 2) {
            frypanObj->act(food());
        }
    });
}

}  // namespace objects
