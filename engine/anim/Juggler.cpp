/*
 * Steps animatables, tweens and delayed calls against one game clock, `now_`. New work goes into
 * pending lists; outside a step it is merged at once, during a step only at the end, so the main
 * lists never grow while `advanceTime` walks them. Removal during a step follows the same idea:
 * entries are nulled or killed in place and erased later. `byTarget_` holds raw pointers to the
 * tweens in `tweens_`, so the two must be updated together.
 */
#include "engine/anim/Juggler.h"

#include <algorithm>

#include "engine/anim/TimeEps.h"
#include "engine/display/DisplayObject.h"

namespace engine {

namespace {
// The standard heap functions keep the largest element in front, so ordering by "later" puts the
// earliest call there. On equal due times the lower `seq` wins, which keeps scheduling order.
bool later(const auto& a, const auto& b) { return a.due > b.due || (a.due == b.due && a.seq > b.seq); }
}  // namespace

Juggler::Juggler() = default;
Juggler::~Juggler() = default;

// The returned reference survives the move from the pending list to `tweens_`, because only the
// `unique_ptr` moves and not the tween. It dangles once the juggler drops the tween.
Tween& Juggler::tween(DisplayObject& target, double seconds) {
    auto t = std::make_unique<Tween>(&target, static_cast<const void*>(&target), target.lifetime(), seconds);
    Tween& ref = *t;
    pendingTweens_.push_back(std::move(t));
    if (!advancing_) flushPending();
    return ref;
}

Tween& Juggler::tween(const void* target, std::weak_ptr<void> life, double seconds) {
    auto t = std::make_unique<Tween>(nullptr, target, std::move(life), seconds);
    Tween& ref = *t;
    pendingTweens_.push_back(std::move(t));
    if (!advancing_) flushPending();
    return ref;
}

void Juggler::flushPending() {
    for (auto& t : pendingTweens_) {
        // The index entry must be made before the move on the next line, which leaves `t` null.
        byTarget_[t->target()].push_back(t.get());
        tweens_.push_back(std::move(t));
    }
    pendingTweens_.clear();
    for (auto& e : pendingObjects_) objects_.push_back(std::move(e));
    pendingObjects_.clear();
    for (auto& c : pendingCalls_) {
        calls_.push_back(std::move(c));
        std::push_heap(calls_.begin(), calls_.end(), [](const Call& a, const Call& b) { return later(a, b); });
    }
    pendingCalls_.clear();
}

void Juggler::unindex(Tween* t) {
    auto it = byTarget_.find(t->target());
    if (it == byTarget_.end()) return;
    auto& v = it->second;
    v.erase(std::remove(v.begin(), v.end(), t), v.end());
    if (v.empty()) byTarget_.erase(it);
}

// Only tweens already started give way. A delayed one keeps its properties, and when it starts it
// takes them over from `t` in turn.
void Juggler::startedTween(Tween* t) {
    auto it = byTarget_.find(t->target());
    if (it == byTarget_.end()) return;
    for (Tween* other : it->second)
        if (other != t && other->started()) other->yieldTo(*t);
}

// During a step the tweens are only marked, because `advanceTime` still holds raw pointers to them
// in `done`.
void Juggler::removeTweensOf(const void* target) {
    auto it = byTarget_.find(target);
    if (it != byTarget_.end())
        for (Tween* t : it->second) t->kill();
    std::erase_if(pendingTweens_, [&](const std::unique_ptr<Tween>& t) { return t->target() == target; });
    if (advancing_) return;  // the step drops killed tweens at its end
    byTarget_.erase(target);
    std::erase_if(tweens_, [&](const std::unique_ptr<Tween>& t) { return t->target() == target; });
}

void Juggler::removeTweens(const DisplayObject& target) { removeTweensOf(static_cast<const void*>(&target)); }

bool Juggler::isTweeningOf(const void* target) const {
    auto it = byTarget_.find(target);
    if (it != byTarget_.end())
        for (Tween* t : it->second)
            if (!t->finished()) return true;
    for (auto& t : pendingTweens_)
        if (t->target() == target) return true;
    return false;
}

bool Juggler::isTweening(const DisplayObject& target) const { return isTweeningOf(static_cast<const void*>(&target)); }

int Juggler::numTweens() const {
    int n = int(pendingTweens_.size());
    for (auto& t : tweens_)
        if (!t->finished()) ++n;
    return n;
}

void Juggler::delayedCallWithoutOwner(double seconds, std::function<void()> fn) {
    if (!fn) return;
    // During a step `now_` already includes that step's time, so a 0.5 s call made from a callback
    // at 2.0 is due at 2.5.
    pendingCalls_.push_back({now_ + std::max(0.0, seconds), nextSeq_++, std::move(fn), {}, false});
    if (!advancing_) flushPending();
}

void Juggler::delayedCall(double seconds, std::function<void()> fn, std::weak_ptr<void> owner) {
    if (!fn) return;
    pendingCalls_.push_back({now_ + std::max(0.0, seconds), nextSeq_++, std::move(fn), std::move(owner), true});
    if (!advancing_) flushPending();
}

void Juggler::add(Animatable& object) {
    if (contains(object)) return;
    pendingObjects_.push_back({&object, object.animLifetime()});
    if (!advancing_) flushPending();
}

// The entry is nulled, not erased, so the indices of a running step stay valid. The next sweep in
// `advanceTime` drops it.
void Juggler::remove(Animatable& object) {
    for (auto& e : objects_)
        if (e.object == &object) e.object = nullptr;
    std::erase_if(pendingObjects_, [&](const Entry& e) { return e.object == &object; });
}

bool Juggler::contains(const Animatable& object) const {
    // The lifetime check matters when a new object sits at the address of a destroyed one: the
    // stale entry must not count as the new object.
    for (auto& e : objects_)
        if (e.object == &object && !e.life.expired()) return true;
    for (auto& e : pendingObjects_)
        if (e.object == &object && !e.life.expired()) return true;
    return false;
}

void Juggler::advanceTime(double seconds) {
    if (advancing_) return;  // re-entrant advance from a callback: ignored
    if (seconds < 0) seconds = 0;
    flushPending();
    advancing_ = true;
    now_ += seconds;

    // Animatables (their number is fixed for this step; additions are pending).
    size_t n = objects_.size();
    for (size_t i = 0; i < n; ++i) {
        Entry& e = objects_[i];
        if (!e.object || e.life.expired()) continue;
        Animatable* obj = e.object;
        obj->advanceTime(seconds);
    }
    std::erase_if(objects_, [](const Entry& e) { return !e.object || e.life.expired(); });

    // Tweens.
    n = tweens_.size();
    // Completions are collected and run after the loop, so an onComplete callback finds every
    // tween of this step already advanced.
    std::vector<Tween*> done;
    for (size_t i = 0; i < n; ++i) {
        Tween* t = tweens_[i].get();
        if (t->finished()) continue;
        // Overwriting follows the new tween's first write. Older tweens further down the list lose
        // the shared properties before they write again in this step.
        if (t->step(seconds)) startedTween(t);
        if (t->finished()) done.push_back(t);
    }
    for (Tween* t : done) t->finish();

    // Delayed calls that are due and were scheduled before this step.
    auto cmp = [](const Call& a, const Call& b) { return later(a, b); };
    // The tolerance lets a call due at 0.5 s run on the 30th step of 1/60 s even if the sum falls
    // just short. Calls scheduled by `fn` go to the pending list, so a callback that reschedules
    // itself with 0 s can't keep this loop going.
    while (!calls_.empty() && calls_.front().due <= now_ + kTimeEps) {
        std::pop_heap(calls_.begin(), calls_.end(), cmp);
        Call c = std::move(calls_.back());
        calls_.pop_back();
        // The `owned` flag is needed because an empty `weak_ptr` also reports expired; without it,
        // calls made without an owner would be dropped.
        if (c.owned && c.owner.expired()) continue;
        c.fn();
    }

    // Drop finished tweens.
    for (auto& t : tweens_)
        if (t->finished()) unindex(t.get());
    // Freeing the tweens has to come after `unindex`, or `byTarget_` would keep dangling pointers.
    std::erase_if(tweens_, [](const std::unique_ptr<Tween>& t) { return t->finished(); });

    advancing_ = false;
    flushPending();
}

}  // namespace engine
