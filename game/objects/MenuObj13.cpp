/*
 * Plays a soup-pot scene as a fixed chain: burner, butter, water, cream, ladle, two dishes and the
 * lid. `ready` brings in a prop together with the action it triggers, and that action ends by
 * calling `ready` for the next one, so the order of the recipe lies in these callbacks. Stirring
 * is counted in `stir`, and the thresholds there change the soup and finally release the dish.
 * `_step` tells the onion's dish from the vegetable's, and `_soundChannel` holds the one long
 * sound that a later step has to stop.
 */
#include "objects/MenuObj13.h"

#include <initializer_list>

#include "Assets.h"
#include "engine/anim/Timeline.h"
#include "engine/core/Random.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/display/TextureAtlas.h"
#include "engine/runtime/Context.h"
#include "manager/SoundMgr.h"
#include "objects/FogObj.h"
#include "objects/GameSound.h"
#include "objects/PotObj.h"
#include "objects/Props.h"
#include "screens/InGame.h"

namespace objects {

using engine::TweenProp;

namespace {
// How far the butter falls into the pot, and how far above its resting place the lid starts.
constexpr float kButterFall = 130, kLidDrop = 100;

// Accepts an empty channel, so callers need not know whether a sound is being held.
void stop(const engine::SoundChannelPtr& channel) {
    if (channel) channel->stop();
}
/// The fried vegetable on the dish: 1 the onion, then 3, 5 or 7 for mushroom, potato or broccoli.
int dishFrame(int step, int taste) { return step == 0 ? 1 : (taste + 1) * 2 + 1; }
}  // namespace

MenuObj13::MenuObj13(engine::Context& context, screens::InGame& inGame) : _context(context), _inGame(inGame) {
    // Building waits for the stage, so `init` must not run before the panel has been added to it.
    onFirstAddedToStage([this] { drawScreen(); });
}

MenuObj13::~MenuObj13() = default;

engine::Timeline MenuObj13::timeline() { return {_context.juggler, *this}; }

// Later children cover earlier ones: the props and streams come after the pot, then `cover`, the
// lid and the fog above them all.
void MenuObj13::drawScreen() {
    auto& atlas = Assets::getAtlas();
    auto& atlas2 = Assets::getAtlas2();

    _stove.build(*this, Stove::Kind::Pot);

    potObj = make<PotObj>(engine::Label("potObj"), _context);

    spin = make<engine::Image>(engine::Label("spin"), Assets::frame(atlas, "spin0000"));
    spin->setPosition(185, 230);

    butter = make<engine::Image>(engine::Label("butter"), Assets::frame(atlas, "butter0000"));
    butter->setPosition(BUTTER_TX, BUTTER_TY);
    water = make<engine::Image>(engine::Label("water"), Assets::frame(atlas2, "water0000"));
    water->setPivot(120, 65);
    water->setPosition(WATER_TX, WATER_TY);
    cream = make<engine::Image>(engine::Label("cream"), Assets::frame(atlas2, "cream0000"));
    cream->setPivot(100, 20);
    cream->setPosition(CREAM_TX, CREAM_TY);
    ladle = make<engine::Image>(engine::Label("ladle"), Assets::frame(atlas2, "ladle0000"));
    ladle->setPivot(60, 240);
    ladle->setPosition(LADLE_TX, LADLE_TY);
    dish = make<engine::Image>(engine::Label("dish"), Assets::frame(atlas2, "dish0000"));
    dish->setPosition(DISH_TX, DISH_TY);
    for (auto* prop : {butter, water, cream, ladle, dish}) {
        prop->setVisible(false);
        prop->setTouchable(false);
    }

    vegetable = make<engine::MovieClip>(engine::Label("vegetable"), Assets::frames(atlas2, "vegetable", 8));
    vegetable->setPosition(VEGETABLE_TX, VEGETABLE_TY);
    vegetable->pause();

    aButter = make<engine::MovieClip>(engine::Label("aButter"), Assets::frames(atlas, "aButter", 2), 24.f);
    aButter->setLoop(false);
    aButter->stop();
    aButter->setPosition(A_BUTTER_TX, A_BUTTER_TY);
    aWater = make<engine::MovieClip>(engine::Label("aWater"), Assets::frames(atlas2, "aWater", 2), 24.f);
    aWater->setPosition(160, 92);
    aCream = make<engine::MovieClip>(engine::Label("aCream"), Assets::frames(atlas2, "aCream", 2), 24.f);
    aCream->setPosition(150, 95);
    for (auto* clip : {aButter, aWater, aCream}) {
        clip->setVisible(false);
        // The juggler moves the clips' frames on; they are kept stopped until a step plays them.
        _context.juggler.add(*clip);
    }
    aWater->stop();
    aCream->stop();

    cover = make<engine::Image>(engine::Label("cover"), Assets::frame(atlas2, "potF0000"));
    cover->setPosition(23, 230);
    potlid = make<engine::Image>(engine::Label("potlid"), Assets::frame(atlas2, "potlid0000"));
    potlid->setPosition(POTLID_X, POTLID_TY);
    potlid->setVisible(false);
    fogObj = make<FogObj>(engine::Label("fogObj"), _context);
    fogObj->setPosition(100, 100);

    // Several of these lie above the props and would catch the touches meant for the ladle or the
    // dish.
    for (auto* o :
         std::initializer_list<engine::DisplayObject*>{spin, vegetable, aButter, aWater, aCream, cover, potlid, fogObj})
        o->setTouchable(false);
    _props = std::make_unique<Props>(_context, *this, Props::TABLE,
                                     std::vector<Props::Home>{{butter, BUTTER_TX, BUTTER_TY},
                                                              {water, WATER_TX, WATER_TY},
                                                              {cream, CREAM_TX, CREAM_TY},
                                                              {ladle, LADLE_TX, LADLE_TY},
                                                              {dish, DISH_TX, DISH_TY}});
    setVisible(false);
}

// Resets the counters and hides whatever the last round left out, then waits for the burner's
// knob, the only way into the chain.
void MenuObj13::init(int taste) {
    setVisible(true);
    _taste = taste;
    _step = 0;
    _spinCnt = 0;
    spin->setVisible(false);
    potObj->init();
    _stove.init();
    for (auto* prop : {butter, water, cream, ladle, dish}) {
        prop->setVisible(false);
        prop->setTouchable(false);
    }
    vegetable->setVisible(false);
    aButter->setVisible(false);
    aButter->stop();
    aWater->setVisible(false);
    aCream->setVisible(false);
    potlid->setVisible(false);
    _inGame.showArrow(1, 450, 620, 90);
    _input.clear();
    Props::press(_input, _stove.power(), [this] { _stove.turnGas(timeline(), _inGame, [this] { ready(*butter); }); });
}

void MenuObj13::destroy() {
    setVisible(false);
    _input.clear();
    fogObj->destroy();
}

// Picks the prop's action first and hands it to `Props::ready` at the end, so each prop gets the
// same entrance. Anything that is not the butter, water, cream or ladle is treated as the dish.
void MenuObj13::ready(engine::DisplayObject& prop) {
    std::function<void()> listen;
    if (&prop == butter) {
        aButter->setVisible(true);
        aButter->stop();
        // The piece of butter is a clip of its own, so it slides in from the same side and in the
        // same time as the butter prop.
        aButter->setPosition(A_BUTTER_TX + Props::SLIDE, A_BUTTER_TY);
        timeline().tween(*aButter, Props::TABLE.slide).to(TweenProp::X, A_BUTTER_TX);
        listen = [this] { Props::press(_input, *butter, [this] { dropButter(); }); };
    } else if (&prop == water) {
        listen = [this] {
            // The last argument names what follows, so the water leads to the cream, and below,
            // the cream leads to the ladle.
            Props::press(_input, *water, [this] { pour(*water, *aWater, "water", [this] { ready(*cream); }); });
        };
    } else if (&prop == cream) {
        listen = [this] {
            Props::press(_input, *cream, [this] { pour(*cream, *aCream, "cream", [this] { ready(*ladle); }); });
        };
    } else if (&prop == ladle) {
        // Counting starts afresh with the ladle, since `stir` compares the count with fixed
        // thresholds.
        _spinCnt = 0;
        spin->setVisible(true);
        listen = [this] {
            ladle->setTouchable(true);
            _input.onDrag(*ladle, this, [this](const engine::Drag& d) { onLadle(d); });
        };
    } else {
        vegetable->setVisible(true);
        vegetable->setAlpha(1);
        // Must be read with `_step` already up to date: at 0 the dish carries the onion,
        // afterwards the chosen vegetable.
        vegetable->setCurrentFrame(dishFrame(_step, _taste));
        vegetable->setPosition(VEGETABLE_TX + Props::SLIDE, VEGETABLE_TY);
        timeline().tween(*vegetable, Props::TABLE.slide).to(TweenProp::X, VEGETABLE_TX);
        listen = [this] { Props::press(_input, *dish, [this] { tipDish(); }); };
    }
    _props->ready(prop, std::move(listen));
}

void MenuObj13::tilt(engine::DisplayObject& prop, float degrees) {
    timeline().tween(prop, 0.3).rotateToDegrees(degrees);
}

// The piece falls for 0.6 seconds; at that moment it is hidden, the pot takes over the butter and
// the sizzling starts. The water follows 0.4 seconds later.
void MenuObj13::dropButter() {
    const auto tl = timeline();
    aButter->play();
    tl.tween(*aButter, 0.6).to(TweenProp::Y, A_BUTTER_TY + kButterFall);
    manager::SoundMgr::getInstance().playSound(GameSound::STIR);  // the butter drops
    tl.at(0.6, [this] {
        aButter->setVisible(false);
        aButter->setAlpha(1);
        _props->sendAway(*butter);
        potObj->act("butter");
        // Kept so that pouring the water can end the sizzle.
        _soundChannel = manager::SoundMgr::getInstance().playSound(GameSound::SIZZLE);
    });
    tl.at(1.0, [this] { ready(*water); });
}

// Pours one liquid on a fixed timetable: tilt until 0.3, stream until 2.0, fade until 2.3, upright
// again by 2.6, then away, and `next` at 2.7. The prop and the stream are held by reference all
// that time, so they must be children that live as long as the panel.
void MenuObj13::pour(engine::DisplayObject& prop, engine::MovieClip& stream, const char* content,
                     std::function<void()> next) {
    const auto tl = timeline();
    tilt(prop, -35);
    tl.at(0.3, [this, &prop, &stream, content] {
        stream.setVisible(true);
        // The fade at the end of the last pouring left the stream transparent.
        stream.setAlpha(1);
        stream.play();
        potObj->act(content);
        if (&prop == water) stop(_soundChannel);  // the butter's sizzle ends with the water
        manager::SoundMgr::getInstance().playSound(GameSound::POUR);
    });
    tl.at(2.0, [this, &stream] { timeline().tween(stream, 0.3).fadeTo(0); });
    tl.at(2.3, [this, &prop, &stream] {
        stream.setVisible(false);
        tilt(prop, 0);
    });
    tl.at(2.6, [this, &prop] { _props->sendAway(prop); });
    tl.at(2.7, next);
}

void MenuObj13::onLadle(const engine::Drag& drag) {
    if (drag.phase == engine::TouchPhase::Began) {
        spin->setVisible(false);
        manager::SoundMgr::getInstance().playSound(GameSound::TAP);
        return;
    }
    // Lifting the finger changes nothing; the count carries on with the next drag.
    if (drag.phase != engine::TouchPhase::Moved) return;
    Props::dragBy(*ladle, drag.movement);
    // The pot sits at the panel's origin: the ladle's position is in the pot's coordinates too.
    if (potObj->hitTestPot(ladle->x(), ladle->y())) stir();
}

// Counts drag moves over the pot, not full turns. The count rises by one each time, so the tests
// for equality hit each threshold exactly once.
void MenuObj13::stir() {
    ++_spinCnt;
    if (GameSound::stirPlaysAt(_spinCnt))
        manager::SoundMgr::getInstance().playSound(GameSound::stir(_context.random.next()));
    if (_spinCnt == SOUP_FORMS) {
        fogObj->init();
        potObj->act("soup", 0);
    } else if (_spinCnt == SOUP_THICKENS) {
        potObj->act("soup", 1);
    } else if (_spinCnt == SOUP_DONE) {
        potObj->act("soup", 2);
        // Without its listener the ladle can no longer stir, so the count stays here and the dish
        // is called in only once.
        _input.clear();
        ladle->setTouchable(false);
        _props->sendAway(*ladle);
        manager::SoundMgr::getInstance().playSound(GameSound::CHIME);
        // This replaces the butter's channel, which the water has already stopped; the lid ends
        // the bubbling.
        _soundChannel = manager::SoundMgr::getInstance().playSound(GameSound::BUBBLING, 999);
        timeline().at(0.5, [this] { ready(*dish); });
    }
}

// Used for both dishes. The filling fades first, and the pot receives it half a second later.
void MenuObj13::tipDish() {
    const auto tl = timeline();
    tl.tween(*vegetable, 0.5).fadeTo(0);
    if (_step == 0) {
        tl.at(0.5, [this] {
            dish->setTouchable(false);
            // Set before `ready`, which would otherwise bring the onion again. The dish is not
            // sent away in between; it simply comes in anew with the other filling.
            _step = 1;
            potObj->act("onion");
            ready(*dish);
        });
        return;
    }
    tl.at(0.5, [this] {
        _props->sendAway(*dish);
        dish->setTouchable(false);
        _step = 2;
        // The pot gets one command for all three vegetables, with the taste as its number.
        potObj->act("material", _taste);
    });
    tl.at(1.0, [this] {
        potlid->setVisible(true);
        // The lid appears 100 units above the pot and drops onto it in 0.3 seconds, as the
        // bubbling stops.
        potlid->setY(POTLID_TY - kLidDrop);
        timeline().tween(*potlid, 0.3).to(TweenProp::Y, POTLID_TY);
        stop(_soundChannel);
        manager::SoundMgr::getInstance().playSound(GameSound::LID);
    });
    // Leaves a second after the lid appears, so that it can settle before the scene is cleared.
    tl.at(2.0, [this] { _inGame.clearScene(); });
}

}  // namespace objects
