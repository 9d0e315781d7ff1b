#pragma once
#include <optional>
#include <vector>

#include "engine/events/Event.h"
#include "engine/events/Touch.h"

namespace engine {

/// "touch": sent to the target of every touch that changed, bubbling. It lists every touch currently on
/// the stage (the unchanged ones as Stationary), so multi-touch gestures can see all fingers.
class TouchEvent : public Event {
public:
    explicit TouchEvent(std::vector<Touch> touches) : Event(Event::TOUCH, true), touches_(std::move(touches)) {}

    const std::vector<Touch>& touches() const { return touches_; }

    /// First touch whose target is `target` or inside it, in `phase` if given; null when there is none.
    const Touch* getTouch(const DisplayObject* target, std::optional<TouchPhase> phase = std::nullopt) const;
    /// All such touches.
    std::vector<const Touch*> getTouches(const DisplayObject* target,
                                         std::optional<TouchPhase> phase = std::nullopt) const;
    /// True when any touch concerns `target`.
    bool interactsWith(const DisplayObject* target) const { return getTouch(target) != nullptr; }

private:
    std::vector<Touch> touches_;
};

}  // namespace engine
