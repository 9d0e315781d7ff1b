#pragma once
#include "engine/events/Event.h"

namespace engine {

/// "enterFrame": broadcast once per frame to every listening object of a stage, shown or hidden.
class EnterFrameEvent : public Event {
public:
    explicit EnterFrameEvent(double passedTime) : Event(Event::ENTER_FRAME, false), passedTime_(passedTime) {}
    /// Seconds of game time since the previous frame.
    double passedTime() const { return passedTime_; }

private:
    double passedTime_;
};

}  // namespace engine
