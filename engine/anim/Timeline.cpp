/*
 * Forwards a game object's calls and tweens to a juggler, attaching the owner's lifetime token to
 * each. The juggler is held by raw pointer and must outlive the handle's use. A sequence adds only
 * a running offset, so its steps become independent delayed calls.
 */
#include "engine/anim/Timeline.h"

#include "engine/display/DisplayObject.h"

namespace engine {

Timeline::Timeline(Juggler& juggler, const EventDispatcher& owner) : juggler_(&juggler), owner_(owner.lifetime()) {}

void Timeline::at(double seconds, std::function<void()> fn) const {
    juggler_->delayedCall(seconds, std::move(fn), owner_);
}

Tween& Timeline::tween(DisplayObject& target, double seconds) const {
    return juggler_->tween(target, seconds).boundTo(owner_);
}

Timeline::Sequence Timeline::sequence() const { return Sequence(*this); }

Timeline::Sequence& Timeline::Sequence::wait(double seconds) {
    if (seconds > 0) cursor_ += seconds;
    return *this;
}

// The offset counts from the moment of this call, so a chain keeps its spacing only if written in
// one go, without game time passing between steps.
Timeline::Sequence& Timeline::Sequence::then(std::function<void()> fn) {
    timeline_.at(cursor_, std::move(fn));
    return *this;
}

// The step is scheduled before the cursor moves: after `wait(0.3)`, a 0.5 s tween is started at
// 0.3 and the cursor ends at 0.8.
Timeline::Sequence& Timeline::Sequence::tween(DisplayObject& target, double seconds,
                                              std::function<void(Tween&)> shape) {
    with(target, seconds, std::move(shape));
    return wait(seconds);
}

Timeline::Sequence& Timeline::Sequence::with(DisplayObject& target, double seconds, std::function<void(Tween&)> shape) {
    // The target is held weakly: a step for a target gone by then starts nothing.
    return then([tl = timeline_, life = target.lifetime(), &target, seconds, shape = std::move(shape)] {
        // `shape` is called unconditionally here, so it must not be empty. The tween is made
        // inside a juggler step and therefore first advances on the following one.
        if (!life.expired()) shape(tl.tween(target, seconds));
    });
}

}  // namespace engine
