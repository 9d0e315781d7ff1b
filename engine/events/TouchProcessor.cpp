#include "engine/events/TouchProcessor.h"

#include <algorithm>

#include "engine/display/Stage.h"
#include "engine/events/TouchEvent.h"

namespace engine {

TouchProcessor::TouchProcessor(Stage& stage) : stage_(stage) {}

void TouchProcessor::down(int id, float x, float y) { queue_.push_back({id, TouchPhase::Began, x, y}); }
void TouchProcessor::move(int id, float x, float y) { queue_.push_back({id, TouchPhase::Moved, x, y}); }
void TouchProcessor::up(int id, float x, float y) { queue_.push_back({id, TouchPhase::Ended, x, y}); }
void TouchProcessor::hover(float x, float y) { queue_.push_back({0, TouchPhase::Hover, x, y}); }

void TouchProcessor::forgetAll() {
    queue_.clear();
    touches_.clear();
    hoverTarget_ = nullptr;
    hoverLife_.reset();
    cancelPending_ = false;
}

void TouchProcessor::cancelAll(double now) {
    queue_.clear();
    hoverTarget_ = nullptr;
    hoverLife_.reset();
    // A handler may ask while its own event is out: the touches end once that delivery is over.
    if (delivering_) {
        cancelPending_ = true;
        return;
    }
    endHeld(now);
}

void TouchProcessor::endHeld(double now) {
    cancelPending_ = false;
    std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Hover; });
    std::vector<int> changed;
    for (Touch& t : touches_) {
        t.previousGlobalX = t.globalX;
        t.previousGlobalY = t.globalY;
        t.phase = TouchPhase::Ended;
        t.cancelled = true;
        t.timestamp = now;
        changed.push_back(t.id);
    }
    if (!changed.empty()) {
        const bool outer = delivering_;
        delivering_ = true;
        deliver(changed, nullptr, {});
        delivering_ = outer;
    }
    touches_.clear();
}

DisplayObject* TouchProcessor::hitAt(float x, float y) const { return stage_.hitTest({x, y}); }

void TouchProcessor::advance(double now) {
    // A stage made untouchable (a full-screen page over it) lets go of the fingers it held.
    if (!stage_.touchable() && !touches_.empty()) {
        queue_.clear();
        endHeld(now);
    }
    // Each batch holds at most one change per touch id; a second change of the same id waits for the
    // next batch, so nothing given within one frame is merged away.
    while (!queue_.empty()) {
        std::vector<Raw> batch;
        while (!queue_.empty()) {
            const Raw& r = queue_.front();
            bool seen = std::any_of(batch.begin(), batch.end(), [&](const Raw& b) { return b.id == r.id; });
            if (seen) break;
            batch.push_back(r);
            queue_.pop_front();
        }
        delivering_ = true;
        processBatch(batch, now);
        delivering_ = false;
        if (cancelPending_) endHeld(now);
    }
}

void TouchProcessor::deliver(const std::vector<int>& changed, DisplayObject* oldHover,
                             const std::weak_ptr<void>& oldHoverLife) {
    // Targets in the order their touches changed; each object hears one event per batch.
    std::vector<std::pair<DisplayObject*, std::weak_ptr<void>>> targets;
    auto addTarget = [&](DisplayObject* o, std::weak_ptr<void> life) {
        if (!o || life.expired()) return;
        for (auto& t : targets)
            if (t.first == o) return;
        targets.emplace_back(o, std::move(life));
    };
    for (int id : changed)
        for (const Touch& t : touches_)
            if (t.id == id && t.target()) addTarget(t.target(), t.target()->lifetime());
    if (oldHover) addTarget(oldHover, oldHoverLife);

    std::vector<DisplayObject*> notified;
    for (auto& [target, life] : targets) {
        if (life.expired()) continue;
        TouchEvent ev(touches_);
        std::vector<std::pair<DisplayObject*, std::weak_ptr<void>>> chain;
        for (DisplayObject* o = target; o; o = o->parent()) chain.emplace_back(o, o->lifetime());
        for (auto& [o, olife] : chain) {
            if (olife.expired()) continue;
            if (std::find(notified.begin(), notified.end(), o) != notified.end()) continue;
            notified.push_back(o);
            o->invokeListeners(ev, target);
            if (ev.isPropagationStopped()) break;
        }
    }
}

void TouchProcessor::processBatch(const std::vector<Raw>& batch, double now) {
    for (Touch& t : touches_) t.phase = TouchPhase::Stationary;

    std::vector<int> changed;
    DisplayObject* oldHover = nullptr;
    std::weak_ptr<void> oldHoverLife;
    for (const Raw& r : batch) {
        auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.id == r.id; });
        switch (r.phase) {
        case TouchPhase::Began: {
            if (it != touches_.end()) break;  // already down: a repeated down is noise
            DisplayObject* target = hitAt(r.x, r.y);
            if (!target) break;  // untouchable stage, or outside it
            Touch t;
            t.id = r.id;
            t.phase = TouchPhase::Began;
            t.globalX = t.previousGlobalX = r.x;
            t.globalY = t.previousGlobalY = r.y;
            t.timestamp = now;
            t.setTarget(target);
            touches_.push_back(t);
            changed.push_back(r.id);
            break;
        }
        case TouchPhase::Moved:
        case TouchPhase::Ended: {
            if (it == touches_.end()) break;  // never began (e.g. began on an untouchable stage)
            it->previousGlobalX = it->globalX;
            it->previousGlobalY = it->globalY;
            it->globalX = r.x;
            it->globalY = r.y;
            it->phase = r.phase;
            it->timestamp = now;
            changed.push_back(r.id);
            break;
        }
        case TouchPhase::Hover: {
            if (it != touches_.end()) break;  // the mouse button is held: that touch is moving instead
            DisplayObject* target = hitAt(r.x, r.y);
            DisplayObject* previous = hoverLife_.expired() ? nullptr : hoverTarget_;
            if (previous && previous != target) {
                oldHover = previous;
                oldHoverLife = hoverLife_;
            }
            hoverTarget_ = target;
            hoverLife_ = target ? target->lifetime() : std::weak_ptr<void>{};
            if (!target && !oldHover) break;
            Touch t;
            t.id = 0;
            t.phase = TouchPhase::Hover;
            t.globalX = t.previousGlobalX = r.x;
            t.globalY = t.previousGlobalY = r.y;
            t.timestamp = now;
            t.setTarget(target);
            touches_.push_back(t);
            changed.push_back(0);
            break;
        }
        case TouchPhase::Stationary:
            break;
        }
    }

    if (!changed.empty()) deliver(changed, oldHover, oldHoverLife);

    // Ended touches are over; hover touches are only reported in the batch that moved them.
    std::erase_if(touches_,
                  [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Hover; });
}

}  // namespace engine
