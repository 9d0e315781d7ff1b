/*
 * Builds the bowl's layered pictures when it is first put on stage, then changes them by name:
 * fill brings one ingredient in, steps a mixture through its three frames or fades the egg mixture
 * out. init resets what is shown and uses the layer pointers unchecked, so it must come after
 * drawScreen, whereas fill returns early until then. Timed changes go through timeline(). Both
 * mixtures share one brightness filter, which is attached for the closing blink and then taken off
 * both.
 */
#include "objects/BowlObj.h"

#include <numbers>

#include "Assets.h"
#include "engine/anim/Timeline.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/display/TextureAtlas.h"
#include "engine/runtime/Context.h"
#include "objects/BrightFilter.h"

namespace objects {

using engine::TweenProp;

namespace {
// Durations in seconds.
constexpr double kFill = 1.5, kEggFill = 0.5, kPour = 1, kBlink = 0.3;
// The milk's drop is a distance in the bowl's space, the sugar's start a scale factor.
constexpr float kMilkDrop = 50, kSugarStart = 0.3f;
}  // namespace

// The layers stay null until the first adding to stage, but the filter exists from construction,
// so brightFilter() can be used before that.
BowlObj::BowlObj(engine::Context& context) : _context(context), _brightFilter(std::make_shared<BrightFilter>()) {
    onFirstAddedToStage([this] { drawScreen(); });
}

BowlObj::~BowlObj() = default;

engine::Timeline BowlObj::timeline() { return {_context.juggler, *this}; }

// The layers are made from back to front: bowlB first and bowlF last, so that ingredients and
// mixtures lie between the bowl's back and its rim. Reordering these lines changes what covers
// what.
void BowlObj::drawScreen() {
    auto& atlas = Assets::getAtlas();
    auto image = [&](const char* label, const char* frame, float x, float y) {
        auto* i = make<engine::Image>(engine::Label(label), Assets::frame(atlas, frame));
        i->setPosition(x, y);
        return i;
    };
    // Never played: the scene picks the frame.
    auto sequence = [&](const char* label, const char* prefix, int minFrames, float x, float y) {
        auto* s = make<engine::MovieClip>(engine::Label(label), Assets::frames(atlas, prefix, minFrames));
        s->pause();
        s->setPosition(x, y);
        return s;
    };

    bowlB = sequence("bowlB", "bowlB", 2, 0, 0);
    milk = image("milk", "mMilk0000", 35, MILK_TY);
    wheat = image("wheat", "mWheat0000", 40, 70);
    corn = image("corn", "mPCorn0000", 140, 60);
    sugar = image("sugar", "mSugar0000", 170, 100);
    // The pivot is the point the sugar grows around in fill. It also shifts the picture: at full
    // scale its corner lies at (170 - 40, 100 - 30) = (130, 70).
    sugar->setPivot(40, 30);
    pepper = image("pepper", "mPepper0000", 70, 100);
    egg1 = image("egg1", "mEgg10000", 80, 60);
    egg2 = image("egg2", "mEgg20000", 120, 120);
    egg3 = image("egg3", "mEgg20000", 55, 120);
    // Rotation is in radians: 20 degrees is about 0.349.
    egg3->setRotation(float(20 * std::numbers::pi / 180));
    salt = image("salt", "mSalt0000", 60, 80);
    // At least three frames are asked for, since init and showMixture select frames 0 to 2 by
    // number.
    mixture = sequence("mixture", "mixture", 3, 28, 50);
    eMixture = sequence("eMixture", "eMixture", 3, 28, 50);
    bowlF = sequence("bowlF", "bowlF", 2, 0, 122);

    for (engine::DisplayObject* layer : {milk, wheat, corn, sugar, pepper, egg1, egg2, egg3, salt})
        layer->setTouchable(false);
    mixture->setTouchable(false);
    eMixture->setTouchable(false);
    setVisible(false);
}

void BowlObj::init(int look, int content) {
    setVisible(true);
    bowlB->setCurrentFrame(look);
    bowlF->setCurrentFrame(look);
    for (engine::DisplayObject* layer : {milk, wheat, corn, sugar, pepper, egg1, egg2, egg3, salt})
        layer->setVisible(false);
    mixture->setVisible(false);
    eMixture->setVisible(false);
    // An earlier "use" leaves the egg mixture at alpha 0, so it would stay unseen here without
    // this reset.
    eMixture->setAlpha(1);
    // Frame 2 is the finished state. Any content other than 1 or 2 leaves the bowl empty.
    if (content == 1) {
        mixture->setVisible(true);
        mixture->setCurrentFrame(2);
    } else if (content == 2) {
        eMixture->setVisible(true);
        eMixture->setCurrentFrame(2);
    }
}

void BowlObj::destroy() { setVisible(false); }

void BowlObj::fill(const std::string& name, int stage) {
    if (!bowlB) return;  // not built yet
    if (name == "milk") {
        milk->setVisible(true);
        milk->setAlpha(0);
        // Starts at y 68 + 50 = 118 and rises to 68 while fading in, like a level going up.
        milk->setY(MILK_TY + kMilkDrop);
        timeline().tween(*milk, kFill).to(TweenProp::Y, MILK_TY).fadeTo(1);
    } else if (name == "wheat") {
        fadeIn(*wheat, kFill);
    } else if (name == "corn") {
        fadeIn(*corn, kFill);
    } else if (name == "sugar") {
        // The sugar grows from 0.3 to full size and is opaque throughout, unlike the layers that
        // fade in.
        sugar->setVisible(true);
        sugar->setScale(kSugarStart);
        timeline().tween(*sugar, kFill).scaleTo(1);
    } else if (name == "pepper") {
        fadeIn(*pepper, kFill);
    } else if (name == "egg1") {
        fadeIn(*egg1, kEggFill);
    } else if (name == "egg2") {
        fadeIn(*egg2, kEggFill);
    } else if (name == "egg3") {
        fadeIn(*egg3, kEggFill);
    } else if (name == "salt") {
        fadeIn(*salt, kFill);
    } else if (name == "mixture") {
        // Stage 0 hides the ingredients that the batter replaces. The later stages leave them
        // alone, so a mixture has to begin with stage 0.
        if (stage == 0)
            for (engine::DisplayObject* layer : {milk, wheat, corn, sugar, pepper, egg1, egg2})
                layer->setVisible(false);
        showMixture(*mixture, stage);
    } else if (name == "eMixture") {
        // The egg mixture replaces a different set: the three eggs and the salt.
        if (stage == 0)
            for (engine::DisplayObject* layer : {egg1, egg2, egg3, salt}) layer->setVisible(false);
        showMixture(*eMixture, stage);
    } else if (name == "use") {
        // The layer ends transparent but still marked visible; init or stage 0 makes it opaque
        // again.
        timeline().tween(*eMixture, kPour).fadeTo(0);
    } else {
        _unknown.report(_context.log, name);
    }
}

// Alpha is set to 0 before the tween starts, so filling the same ingredient twice replays the fade
// from the beginning.
void BowlObj::fadeIn(engine::Image& layer, double seconds) {
    layer.setVisible(true);
    layer.setAlpha(0);
    timeline().tween(layer, seconds).fadeTo(1);
}

// Only stage 0 makes the layer visible; stages 1 and 2 just change its frame, and any other stage
// does nothing.
void BowlObj::showMixture(engine::MovieClip& layer, int stage) {
    switch (stage) {
    case 0:
        layer.setVisible(true);
        layer.setAlpha(1);
        layer.setCurrentFrame(0);
        break;
    case 1:
        layer.setCurrentFrame(1);
        break;
    case 2:
        layer.setCurrentFrame(2);
        blink(layer);
        break;
    default:
        break;
    }
}

// Brightness jumps to 1, which is white, and falls to 0 over 0.3 s, after which the filter is
// detached.
void BowlObj::blink(engine::MovieClip& layer) {
    layer.setFilter(_brightFilter);
    _brightFilter->setBrightness(1);
    BrightFilter* f = _brightFilter.get();  // the tween dies with the filter
    timeline()
        .tween(_brightFilter, kBlink)
        .animate(
            "brightness", [f] { return float(f->brightness()); }, [f](float v) { f->setBrightness(v); }, 0);
    timeline().at(kBlink, [this] { removeFilter(); });
}

// Clears both layers, so the callback need not know which mixture blinked.
void BowlObj::removeFilter() {
    mixture->setFilter(nullptr);
    eMixture->setFilter(nullptr);
}

// Bounds are measured in the parent's space, so the bowl's own position and scale are taken into
// account. They are rectangles: a point in an empty corner of a picture counts as a hit. Without a
// parent the bowl's own space is used.
bool BowlObj::hitTestBowl(float x, float y) const {
    const engine::DisplayObject* space = parent() ? static_cast<const engine::DisplayObject*>(parent()) : this;
    for (int i = 0; i < numChildren(); ++i)
        if (getChildAt(i)->getBounds(space, true).contains(x, y)) return true;
    return false;
}

}  // namespace objects
