/*
 * Draws a gas range into a scene's panel and plays the turn of the knob that lights it. `build`
 * must come first because it sets the pointers the other methods use. `init` restores the unlit
 * state, and `turnGas` only schedules its steps on the caller's timeline.
 */
#include "objects/Stove.h"

#include "Assets.h"
#include "engine/anim/Timeline.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/display/TextureAtlas.h"
#include "screens/InGame.h"

namespace objects {

// Pan and pot differ in the grill and burner pictures and their places; the range and knob are
// shared.
void Stove::build(engine::Sprite& panel, Kind kind) {
    auto& atlas = Assets::getAtlas();
    const bool pan = kind == Kind::Pan;
    _gasRange = panel.make<engine::Image>(engine::Label("gasRange"), Assets::frame(atlas, "gasRange0000"));
    _gasRange->setPosition(-2, 240);
    _grill = panel.make<engine::Image>(engine::Label("grill"), Assets::frame(atlas, pan ? "grill0000" : "bGrill0000"));
    if (pan)
        _grill->setPosition(83, 280);
    else
        _grill->setPosition(65, 300);
    _burner =
        panel.make<engine::MovieClip>(engine::Label("burner"), Assets::frames(atlas, pan ? "burner" : "bBurner", 2));
    if (pan)
        _burner->setPosition(78, 265);
    else
        _burner->setPosition(54, 275);
    _burner->pause();  // frame 0 unlit, frame 1 lit; never played
    for (engine::DisplayObject* o :
         {static_cast<engine::DisplayObject*>(_gasRange), static_cast<engine::DisplayObject*>(_grill),
          static_cast<engine::DisplayObject*>(_burner)})
        o->setTouchable(false);
    // Made after the loop above, so the knob keeps its touches.
    _power = panel.make<engine::Image>(engine::Label("power"), Assets::frame(atlas, "power0000"));
    _power->setPosition(POWER_OFF_X, POWER_Y);
}

void Stove::init() {
    _burner->setCurrentFrame(0);
    _power->setX(POWER_OFF_X);
}

void Stove::turnGas(const engine::Timeline& tl, screens::InGame& inGame, std::function<void()> then) {
    // The timeline is copied into the step, but `inGame` is held by reference and must still exist
    // when it runs.
    tl.at(0, [this, tl, &inGame] {
        inGame.hideArrow();
        tl.tween(*_power, KNOB_TURN).to(engine::TweenProp::X, POWER_ON_X);
    });
    tl.at(BURNER_LIT, [this] { _burner->setCurrentFrame(1); });
    tl.at(KNOB_TURN, std::move(then));
}

}  // namespace objects
