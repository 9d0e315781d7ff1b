#pragma once
#include "engine/events/Event.h"

namespace engine {

/// "keyDown": broadcast through a stage. A handler that takes the key calls preventDefault (the back key
/// then does not quit the program) and may stopPropagation so no later listener sees it.
class KeyboardEvent : public Event {
public:
    explicit KeyboardEvent(int keyCode, std::string type = Event::KEY_DOWN)
        : Event(std::move(type), false), keyCode_(keyCode) {}

    int keyCode() const { return keyCode_; }
    void preventDefault() { defaultPrevented_ = true; }
    bool isDefaultPrevented() const { return defaultPrevented_; }

private:
    int keyCode_;
    bool defaultPrevented_ = false;
};

}  // namespace engine
