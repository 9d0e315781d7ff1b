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

Timeline::Sequence& Timeline::Sequence::then(std::function<void()> fn) {
    timeline_.at(cursor_, std::move(fn));
    return *this;
}

Tween& Timeline::Sequence::tween(DisplayObject& target, double seconds) {
    Tween& t = with(target, seconds);
    wait(seconds);
    return t;
}

Tween& Timeline::Sequence::with(DisplayObject& target, double seconds) {
    return timeline_.tween(target, seconds).delay(cursor_);
}

}  // namespace engine
