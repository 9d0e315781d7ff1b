/*
 * Drives one display list: each frame and key press becomes a broadcast through the tree.
 */
#include "engine/display/Stage.h"

#include "engine/events/EnterFrameEvent.h"
#include "engine/events/KeyboardEvent.h"

namespace engine {

Stage::Stage(float width, float height, std::uint32_t backgroundColor)
    : width_(width),
      height_(height),
      background_(backgroundColor & 0xFFFFFF),
      touch_(std::make_unique<TouchProcessor>(*this)) {}

Stage::~Stage() = default;

void Stage::advanceFrame(double dt, double now) {
    // Touches go first, so "enterFrame" handlers already see their effects.
    touch_->advance(now);
    EnterFrameEvent e(dt);
    broadcastEvent(e);
}

bool Stage::dispatchKeyDown(int keyCode) {
    KeyboardEvent e(keyCode);
    broadcastEvent(e);
    return e.isDefaultPrevented();
}

DisplayObject* Stage::hitTest(Point p) {
    if (!visible() || !touchable()) return nullptr;
    if (DisplayObject* hit = hitTestContent(p)) return hit;
    // Reached only when no child was hit; the right and bottom edges are outside, so x 480 misses
    // a stage 480 wide.
    if (p.x >= 0 && p.y >= 0 && p.x < width_ && p.y < height_) return this;
    return nullptr;
}

}  // namespace engine
