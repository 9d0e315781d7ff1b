/*
 * Picks touches out of the event's list, in list order, by phase and by whether they began on an
 * object or inside it.
 */
#include "engine/events/TouchEvent.h"

namespace engine {

const Touch* TouchEvent::getTouch(const DisplayObject* target, std::optional<TouchPhase> phase) const {
    for (const Touch& t : touches_)
        if ((!phase || t.phase == *phase) && t.isTouching(target)) return &t;
    return nullptr;
}

// The pointers lead into this event's own list and must not outlive it.
std::vector<const Touch*> TouchEvent::getTouches(const DisplayObject* target, std::optional<TouchPhase> phase) const {
    std::vector<const Touch*> out;
    for (const Touch& t : touches_)
        if ((!phase || t.phase == *phase) && t.isTouching(target)) out.push_back(&t);
    return out;
}

}  // namespace engine
