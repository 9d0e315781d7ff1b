#pragma once
#include <cstdint>
#include <memory>

#include "engine/anim/Juggler.h"
#include "engine/display/Sprite.h"
#include "engine/events/TouchProcessor.h"

namespace engine {

namespace detail {
// A base before Sprite, so the juggler outlives the children, whose destructors may still reach it.
struct StageClock {
    Juggler juggler_;
};
}  // namespace detail

/// Root of a display list with a fixed logical size (480 × 800 for the game, device pixels for the
/// overlay). Owns the touch processor that feeds it input and the juggler, the clock of its subtree: the
/// runtime stops a stage's juggler with the stage, so pausing one display list leaves the other running.
class Stage : private detail::StageClock, public Sprite {
public:
    Stage(float width, float height, std::uint32_t backgroundColor = 0x000000);
    ~Stage() override;

    float stageWidth() const { return width_; }
    float stageHeight() const { return height_; }
    void setStageSize(float w, float h) {
        width_ = w;
        height_ = h;
    }
    std::uint32_t backgroundColor() const { return background_; }
    void setBackgroundColor(std::uint32_t rgb) { background_ = rgb & 0xFFFFFF; }

    TouchProcessor& touchProcessor() { return *touch_; }
    /// Advances this stage's tweens and delayed calls; the runtime steps it once per frame the stage runs.
    Juggler& juggler() { return juggler_; }

    /// One frame: delivers queued touches, then broadcasts "enterFrame" (EnterFrameEvent) to every
    /// listening object of the tree. `now` stamps the touches.
    void advanceFrame(double dt, double now = 0);

    /// Broadcasts a "keyDown" KeyboardEvent; answers whether a handler prevented the default action.
    bool dispatchKeyDown(int keyCode);

    /// Anywhere on the stage counts as on the stage when no child is hit.
    DisplayObject* hitTest(Point localPoint) override;

    const char* className() const override { return "Stage"; }

private:
    float width_, height_;
    std::uint32_t background_;
    std::unique_ptr<TouchProcessor> touch_;
};

}  // namespace engine
