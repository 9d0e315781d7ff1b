#pragma once
#include <string>

#include "engine/display/Sprite.h"

namespace objects {

/// What the sequencer and the ending screen do with whichever of the four dishes is in play.
class DishObj : public engine::Sprite {
public:
    /// Shows the dish and resets its decorations.
    virtual void init() = 0;
    /// Applies one decoration choice: `name` is "deco" and the category number, `index` the item.
    virtual void setDeco(const std::string& name, int index = 0) = 0;
    /// Removes the drag handlers of every loose item.
    virtual void destroyEvent() = 0;
    virtual void destroy() = 0;
    /// Bakes the decoration layer into one picture.
    virtual void rendering() = 0;
    /// Starts eating: touches on the baked picture bite it.
    virtual void setMoveEvent() = 0;
    virtual void removeMoveEvent() = 0;
};

}  // namespace objects
