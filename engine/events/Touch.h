#pragma once
#include <memory>

#include "engine/display/Geometry.h"
#include "engine/events/TouchPhase.h"

namespace engine {

class DisplayObject;

/// One finger (or the mouse, id 0) as seen in one touch event. Positions are in stage coordinates.
/// `target` is the object the touch began on; it stays so until the touch ends, even when the finger
/// leaves it. It is null when that object has been destroyed meanwhile.
class Touch {
public:
    int id = 0;
    TouchPhase phase = TouchPhase::Began;
    float globalX = 0, globalY = 0;
    float previousGlobalX = 0, previousGlobalY = 0;
    /// Game seconds of the last change, as counted by the touch processor's frames.
    double timestamp = 0;
    /// An Ended touch that did not lift: the stage stopped following it (the app left, a pop-up took the
    /// game's input). Drags end on it; presses and taps do not act on it.
    bool cancelled = false;

    DisplayObject* target() const { return targetLife_.expired() ? nullptr : target_; }
    void setTarget(DisplayObject* target);

    /// Where the touch is in `space`'s local coordinates (stage coordinates when `space` is null).
    Point getLocation(const DisplayObject* space) const;
    Point getPreviousLocation(const DisplayObject* space) const;
    /// Change since the previous event, in `space`'s coordinates (scale and rotation respected).
    Point getMovement(const DisplayObject* space) const;

    /// True when the target is `object` or lies inside it.
    bool isTouching(const DisplayObject* object) const;

private:
    DisplayObject* target_ = nullptr;
    std::weak_ptr<void> targetLife_;
};

}  // namespace engine
