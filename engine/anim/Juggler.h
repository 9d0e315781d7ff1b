#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/anim/Animatable.h"
#include "engine/anim/Tween.h"

namespace engine {

class DisplayObject;

/// Advances animations, tweens and delayed calls by game time. The runtime owns the one juggler of the
/// game and advances it once per frame.
///
/// One step runs the animatables (in the order added), then the tweens, then the delayed calls that are
/// due (in order of due time, then of scheduling). Anything added or scheduled during a step, from any
/// callback, waits for the next step and is then advanced by that step's full time: a delayed call of
/// 0 s runs on the next step, never at once. Delayed calls are never cancelled; one bound to an owner is
/// dropped when the owner has been destroyed.
class Juggler {
public:
    Juggler();
    ~Juggler();
    Juggler(const Juggler&) = delete;
    Juggler& operator=(const Juggler&) = delete;

    /// A new tween of `target` lasting `seconds`; configure it through the returned reference.
    Tween& tween(DisplayObject& target, double seconds);
    /// A tween of any shared object (e.g. a ColorMatrixFilter), animated through Tween::animate.
    template <class T>
    Tween& tween(const std::shared_ptr<T>& target, double seconds) {
        return tween(static_cast<const void*>(target.get()), std::weak_ptr<void>(target), seconds);
    }
    Tween& tween(const void* target, std::weak_ptr<void> life, double seconds);

    /// Stops every tween of `target` (no onComplete). Keyed on the display object itself, so a class that
    /// derives from it through another first base still finds its tweens.
    void removeTweens(const DisplayObject& target);
    bool isTweening(const DisplayObject& target) const;
    template <class T>
    void removeTweens(const std::shared_ptr<T>& target) {
        removeTweensOf(static_cast<const void*>(target.get()));
    }
    template <class T>
    bool isTweening(const std::shared_ptr<T>& target) const {
        return isTweeningOf(static_cast<const void*>(target.get()));
    }

    /// Runs `fn` once, `seconds` of game time from now (on the first step at or after that time); dropped
    /// if `owner` is gone by then. Game objects schedule through a Timeline instead.
    void delayedCall(double seconds, std::function<void()> fn, std::weak_ptr<void> owner);
    /// Same without an owner: only for what lives as long as the runtime (the managers, the runtime itself).
    void delayedCallWithoutOwner(double seconds, std::function<void()> fn);

    /// Adds an animatable (not owned; it leaves by remove() or by being destroyed). Adding twice is a no-op.
    void add(Animatable& object);
    void remove(Animatable& object);
    bool contains(const Animatable& object) const;

    void advanceTime(double seconds);
    /// Game seconds advanced so far.
    double elapsedTime() const { return now_; }

    int numTweens() const;
    int numDelayedCalls() const { return int(calls_.size() + pendingCalls_.size()); }

private:
    void removeTweensOf(const void* target);
    bool isTweeningOf(const void* target) const;

    struct Call {
        double due;
        std::uint64_t seq;
        std::function<void()> fn;
        std::weak_ptr<void> owner;
        bool owned;
    };
    struct Entry {
        Animatable* object;
        std::weak_ptr<void> life;
    };
    void flushPending();
    void unindex(Tween* t);
    void startedTween(Tween* t);

    double now_ = 0;
    bool advancing_ = false;
    std::uint64_t nextSeq_ = 0;
    std::vector<Call> calls_;  // min-heap on (due, seq)
    std::vector<Call> pendingCalls_;
    std::vector<Entry> objects_, pendingObjects_;
    std::vector<std::unique_ptr<Tween>> tweens_, pendingTweens_;
    std::unordered_map<const void*, std::vector<Tween*>> byTarget_;
};

}  // namespace engine
