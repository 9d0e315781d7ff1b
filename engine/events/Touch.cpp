/*
 * Answers where a touch is, how far it moved and what it is on, converting stored stage positions
 * into the space asked for. The target is held as a raw pointer guarded by its lifetime token.
 */
#include "engine/events/Touch.h"

#include "engine/display/Sprite.h"

namespace engine {

void Touch::setTarget(DisplayObject* target) {
    target_ = target;
    targetLife_ = target ? target->lifetime() : std::weak_ptr<void>{};
}

Point Touch::getLocation(const DisplayObject* space) const {
    if (!space) return {globalX, globalY};
    return space->globalToLocal({globalX, globalY});
}

Point Touch::getPreviousLocation(const DisplayObject* space) const {
    if (!space) return {previousGlobalX, previousGlobalY};
    return space->globalToLocal({previousGlobalX, previousGlobalY});
}

Point Touch::getMovement(const DisplayObject* space) const {
    // Both points are converted before subtracting, so the offset of the space cancels out: 20
    // stage units are 10 in a space drawn at scale 2.
    Point now = getLocation(space), before = getPreviousLocation(space);
    return {now.x - before.x, now.y - before.y};
}

bool Touch::isTouching(const DisplayObject* object) const {
    if (!object) return false;
    for (const DisplayObject* o = target(); o; o = o->parent())
        if (o == object) return true;
    return false;
}

}  // namespace engine
