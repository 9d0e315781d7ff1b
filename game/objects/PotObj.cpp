/*
 * Builds the pot once as a stack of pictures and clips, then only shows, hides, moves and fades
 * those layers. `init` empties the pot and each `act` call brings up one content. Earlier contents
 * stay as they are, except that frame 0 of the soup hides some of them. Changes that take time run
 * as tweens on the shared juggler after `act` has returned. The layer pointers are null until
 * `drawScreen` has run, so the pot must have been added to the stage before `init` or `act` is
 * called.
 */
#include "objects/PotObj.h"

#include <initializer_list>

#include "Assets.h"
#include "engine/anim/Timeline.h"
#include "engine/core/Random.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/display/TextureAtlas.h"
#include "engine/runtime/Context.h"
#include "objects/BrightFilter.h"

namespace objects {

using engine::TweenProp;

namespace {
constexpr float kBubblePos[PotObj::BUBBLES][2] = {{90, 255}, {140, 215}, {190, 295}, {240, 220}, {290, 275}};
// Distances below the resting place at which a liquid starts. The y axis grows downwards, so oil
// begins at 235 + 50 = 285 and rises to 235.
constexpr float kOilRise = 50, kWaterRise = 60, kCreamRise = 30;
constexpr double kFade = 1, kOilTime = 1, kPourTime = 2, kBrighten = 0.3;
}  // namespace

// The filter is made here and kept for the pot's lifetime, so `brightFilter` returns the same
// object that `act` later puts on the soup.
PotObj::PotObj(engine::Context& context) : _context(context), _filter(std::make_shared<BrightFilter>()) {
    onFirstAddedToStage([this] { drawScreen(); });
}

PotObj::~PotObj() = default;

engine::Timeline PotObj::timeline() { return {_context.juggler, *this}; }

// The order of creation is the order of drawing: `potB` lies behind the contents and `potF`, made
// last, covers them. A new content belongs between the two.
void PotObj::drawScreen() {
    auto& atlas = Assets::getAtlas();
    auto& atlas2 = Assets::getAtlas2();
    auto& pomi = Assets::getPomi();
    auto& juggler = _context.juggler;

    potB = make<engine::Image>(engine::Label("potB"), Assets::frame(atlas2, "potB0000"));
    potB->setPosition(36, 192);
    lButter = make<engine::Image>(engine::Label("lButter"), Assets::frame(atlas, "lButter0000"));
    lButter->setPosition(85, 300);
    butter = make<engine::MovieClip>(engine::Label("butter"), Assets::frames(pomi, "mButter"), 12.f);
    butter->setPivot(52, 33);
    butter->setPosition(240, 310);
    juggler.add(*butter);
    water = make<engine::Image>(engine::Label("water"), Assets::frame(atlas2, "mWater0000"));
    water->setPosition(92, WATER_TY);
    cream = make<engine::Image>(engine::Label("cream"), Assets::frame(atlas2, "mCream0000"));
    cream->setPosition(92, CREAM_TY);
    soup = make<engine::MovieClip>(engine::Label("soup"), Assets::frames(atlas2, "soup", 3));
    soup->setPosition(95, 235);
    // `soup` and `material` are not added to the juggler: they are sets of still pictures whose
    // frame `act` chooses.
    soup->pause();
    onion = make<engine::Image>(engine::Label("onion"), Assets::frame(atlas2, "vegetable0001"));
    onion->setPosition(130, 235);
    material = make<engine::MovieClip>(engine::Label("material"), Assets::frames(atlas2, "material", 3));
    material->setPosition(155, 235);
    material->pause();
    oil = make<engine::MovieClip>(engine::Label("oil"), Assets::frames(atlas2, "mOil"), 6.f);
    oil->setPosition(86, OIL_TY);
    juggler.add(*oil);

    auto bubble = Assets::frames(pomi, "bubble");
    for (int i = 0; i < BUBBLES; ++i) {
        auto* b = make<engine::MovieClip>(engine::Label("vBubble", i), bubble, 24.f);
        b->setPosition(kBubblePos[i][0], kBubblePos[i][1]);
        // Varies the bubbles in size: a random value of 0.5 gives a scale of 0.9.
        b->setScale(float(0.8 + _context.random.next() * 0.2));
        juggler.add(*b);
        vBubble[size_t(i)] = b;
    }

    potF = make<engine::Image>(engine::Label("potF"), Assets::frame(atlas2, "potF0000"));
    potF->setPosition(23, 230);

    // Runs after the last layer is made, so that it reaches every child.
    for (int i = 0; i < numChildren(); ++i) getChildAt(i)->setTouchable(false);
    for (auto* clip : {butter, oil}) clip->stop();
    for (auto* b : vBubble) b->stop();
    setVisible(false);
}

void PotObj::init() {
    setVisible(true);
    oil->setVisible(false);
    oil->stop();
    lButter->setVisible(false);
    butter->setVisible(false);
    butter->stop();
    for (auto* layer : std::initializer_list<engine::DisplayObject*>{water, cream, soup, onion, material})
        layer->setVisible(false);
    for (auto* b : vBubble) {
        b->setVisible(false);
        b->stop();
        // Truncated towards zero: 0 to frame count - 2.
        b->setCurrentFrame(int(_context.random.next() * b->numFrames() - 1));
    }
}

void PotObj::destroy() { setVisible(false); }

// The pot does not check the order of the steps; the caller has to give them in the order of the
// recipe.
void PotObj::act(const std::string& kind, int n) {
    auto tl = timeline();
    if (kind == "oil") {
        showBubbles(OIL_TINT);
        oil->setVisible(true);
        oil->play();
        // Placed low before the tween is made, so asking for oil again repeats the rise from 285.
        oil->setY(OIL_TY + kOilRise);
        tl.tween(*oil, kOilTime).to(TweenProp::Y, OIL_TY);
    } else if (kind == "butter") {
        butter->setVisible(true);
        butter->play();
        fadeIn(*lButter);
    } else if (kind == "water") {
        water->setVisible(true);
        water->setY(WATER_TY + kWaterRise);
        tl.tween(*water, kPourTime).to(TweenProp::Y, WATER_TY);
    } else if (kind == "cream") {
        cream->setVisible(true);
        cream->setY(CREAM_TY + kCreamRise);
        tl.tween(*cream, kPourTime).to(TweenProp::Y, CREAM_TY);
    } else if (kind == "soup") {
        // Frame 1 has no branch of its own: it only changes the picture, so the soup must already
        // have been shown by frame 0.
        soup->setCurrentFrame(n);
        if (n == 0) {
            // The soup replaces these three. `lButter` lies beneath the soup layer and keeps its
            // state.
            butter->setVisible(false);
            water->setVisible(false);
            cream->setVisible(false);
            soup->setVisible(true);
            showBubbles(SOUP_TINT);
        } else if (n == 2) {
            // Brightness runs from 1 down to 0 in 0.3 s. The filter is then taken off, so the soup
            // is drawn without one again.
            _filter->setBrightness(1);
            soup->setFilter(_filter);
            // The closures hold their own shared pointer, so the tween does not reach the filter
            // through `this`.
            auto filter = _filter;
            tl.tween(_filter, kBrighten)
                .animate(
                    "brightness", [filter] { return float(filter->brightness()); },
                    [filter](float v) { filter->setBrightness(v); }, 0.f);
            tl.at(kBrighten, [this] { soup->setFilter(nullptr); });
        }
    } else if (kind == "onion") {
        fadeIn(*onion);
    } else if (kind == "material") {
        material->setCurrentFrame(n);
        fadeIn(*material);
    } else {
        _unknown.report(_context.log, kind);
    }
}

// Oil and soup share the same five bubbles; the tint is set on each call, so the soup's colour
// replaces the oil's.
void PotObj::showBubbles(std::uint32_t tint) {
    for (auto* b : vBubble) {
        b->setVisible(true);
        b->play();
        b->setColor(tint);
    }
}

// Alpha is set to 0 first, so fading in a layer that is already shown starts again from
// transparent.
void PotObj::fadeIn(engine::DisplayObject& layer) {
    layer.setVisible(true);
    layer.setAlpha(0);
    timeline().tween(layer, kFade).fadeTo(1);
}

// Tests rectangles, not pixels, so a transparent corner of a layer counts as a hit.
bool PotObj::hitTestPot(float x, float y) const {
    for (int i = 0; i < numChildren(); ++i)
        if (getChildAt(i)->getBounds(this, true).contains(x, y)) return true;
    return false;
}

}  // namespace objects
