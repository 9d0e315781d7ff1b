/*
 * Slides a scene's props in and out, hands on a single press and keeps dragged props within reach.
 * The slides look up each prop's home in the list given at construction, while pressing and
 * dragging are static and need no home. A drag goes through `dragBy`, which moves the prop first
 * and then lets `keepOnStage` correct the result.
 */
#include "objects/Props.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "engine/anim/Tween.h"
#include "engine/display/Sprite.h"
#include "engine/events/ListenerScope.h"
#include "engine/runtime/Context.h"
#include "manager/SoundMgr.h"
#include "objects/GameSound.h"

namespace objects {

using engine::TweenProp;

Props::Props(engine::Context& context, engine::DisplayObject& owner, Pace pace, std::vector<Home> homes)
    : _context(context), _owner(owner), _pace(pace), _homes(std::move(homes)) {}

engine::Timeline Props::timeline() const { return {_context.juggler, _owner}; }

// Compares addresses, so a prop must be the very object listed at construction; another one
// throws.
const Props::Home& Props::home(const engine::DisplayObject& prop) const {
    auto it = std::find_if(_homes.begin(), _homes.end(), [&](const Home& h) { return h.object == &prop; });
    if (it == _homes.end()) throw std::logic_error("a prop without a home");
    return *it;
}

void Props::ready(engine::DisplayObject& prop, std::function<void()> listen, bool fromLeft) {
    const Home& h = home(prop);
    auto tl = timeline();
    prop.setVisible(true);
    prop.setPosition(fromLeft ? h.tx - SLIDE : h.tx + SLIDE, h.ty);
    tl.tween(prop, _pace.slide).to(TweenProp::X, h.tx);
    // With the `TABLE` pace this fires at 0.2 s of a 0.3 s slide, so the prop can be taken while
    // it still moves.
    if (listen) tl.at(_pace.listen, std::move(listen));
}

engine::Tween& Props::sendAway(engine::DisplayObject& prop, bool toLeft) {
    const float tx = home(prop).tx;
    // A prop that was dragged away jumps back to home x first, so the slide covers the full 300
    // units; y is left alone.
    prop.setX(tx);
    return timeline().tween(prop, SEND_AWAY).to(TweenProp::X, toLeft ? tx - SLIDE : tx + SLIDE);
}

void Props::press(engine::ListenerScope& input, engine::DisplayObject& prop, std::function<void()> steps, bool click) {
    prop.setTouchable(true);
    input.onPress(prop, [&input, &prop, steps = std::move(steps), click] {
        // Cleared before `steps` runs, so listeners that `steps` adds to `input` survive. Both
        // `input` and `prop` are held by reference and must outlive the listener.
        input.clear();
        prop.setTouchable(false);
        steps();
        if (click) manager::SoundMgr::getInstance().playSound(GameSound::TAP);
    });
}

void Props::dragBy(engine::DisplayObject& prop, engine::Point movement) {
    prop.setPosition(prop.x() + movement.x, prop.y() + movement.y);
    keepOnStage(prop);
}

void Props::keepOnStage(engine::DisplayObject& prop) {
    const engine::Rect b = prop.getBounds(nullptr);
    // A prop may hang over an edge (several rest so at home); a finger's width of it stays inside.
    auto shift = [](float low, float size, float limit) {
        // With low -100 and size 80, 60 units must stay inside, so the shift is 60 - (-20) = 80.
        // With low 450 and limit 480 it is 480 - 60 - 450 = -30.
        const float keep = std::min(REACH, size);
        if (low + size < keep) return keep - (low + size);
        if (low > limit - keep) return limit - keep - low;
        return 0.f;
    };
    float dx = shift(b.x, b.width, STAGE_WIDTH);
    float dy = shift(b.y, b.height, FLOOR);
    // A picture turned across its box (the hotdog lies diagonally) can keep only an empty corner inside:
    // then its working point, which lies on the picture, stays in reach too.
    const double quarterTurns = prop.rotation() / (std::numbers::pi / 2);
    // A turn of 45 degrees gives 0.5 and counts as turned; 90 degrees gives 1 and does not. The
    // tolerance absorbs rounding.
    const bool turned = std::abs(quarterTurns - std::round(quarterTurns)) > 1e-3;
    if (const engine::DisplayObject* parent = prop.parent(); parent && turned) {
        const engine::Point p = parent->localToGlobal({prop.x(), prop.y()});
        // Added to the box shift found above: a point at x -10 with dx 0 is clamped to 20, so dx
        // becomes 30.
        dx += std::clamp(p.x + dx, POINT_MARGIN, STAGE_WIDTH - POINT_MARGIN) - (p.x + dx);
        dy += std::clamp(p.y + dy, POINT_MARGIN, FLOOR - POINT_MARGIN) - (p.y + dy);
    }
    if (dx == 0 && dy == 0) return;
    const engine::DisplayObject* parent = prop.parent();
    if (!parent) {
        prop.setPosition(prop.x() + dx, prop.y() + dy);
        return;
    }
    // The shift is measured on the stage; the prop moves in its parent's space.
    const engine::Point from = parent->globalToLocal({b.x, b.y});
    const engine::Point to = parent->globalToLocal({b.x + dx, b.y + dy});
    // Taking the difference of two converted points cancels the parent's offset and leaves only
    // its scale and rotation.
    prop.setPosition(prop.x() + to.x - from.x, prop.y() + to.y - from.y);
}

}  // namespace objects
