#pragma once
#include <deque>
#include <memory>
#include <vector>

#include "engine/events/Touch.h"

namespace engine {

class Stage;
class DisplayObject;

/// Turns raw input into "touch" events on one stage. The runtime and the script player feed it in stage
/// coordinates at any time; `advance()` (once per frame, before enter-frame) delivers everything queued.
///
/// Queued input is replayed in order: input for a touch that already changed in the current batch starts
/// a new batch, so a down and an up in one frame still arrive as Began and then Ended. A touch belongs to
/// the object hit where it began until it ends. A stage that is not touchable delivers nothing, and ends
/// the touches it held as cancelled at its next frame.
class TouchProcessor {
public:
    explicit TouchProcessor(Stage& stage);

    void down(int id, float x, float y);
    void move(int id, float x, float y);
    void up(int id, float x, float y);
    /// Mouse without a pressed button (touch id 0).
    void hover(float x, float y);

    /// Delivers all queued input; `now` is the game time stamped on the touches.
    void advance(double now = 0);

    /// Ends every held touch as cancelled (Ended with `cancelled` set, where the finger last was) and drops
    /// queued input. Called while touches are being delivered, it ends them once the current delivery is done.
    void cancelAll(double now = 0);
    /// Drops held touches and queued input without telling anyone (a stage that no longer runs).
    void forgetAll();

    int numActiveTouches() const { return int(touches_.size()); }
    const std::vector<Touch>& activeTouches() const { return touches_; }

private:
    struct Raw {
        int id;
        TouchPhase phase;
        float x, y;
    };
    void processBatch(const std::vector<Raw>& batch, double now);
    void deliver(const std::vector<int>& changed, DisplayObject* oldHover, const std::weak_ptr<void>& oldHoverLife);
    void endHeld(double now);
    DisplayObject* hitAt(float x, float y) const;

    Stage& stage_;
    std::deque<Raw> queue_;
    std::vector<Touch> touches_;  // currently held (or hovering) touches
    DisplayObject* hoverTarget_ = nullptr;
    std::weak_ptr<void> hoverLife_;
    bool delivering_ = false;
    bool cancelPending_ = false;
};

}  // namespace engine
