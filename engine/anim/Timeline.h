#pragma once
#include <functional>
#include <memory>

#include "engine/anim/Juggler.h"
#include "engine/anim/Tween.h"

namespace engine {

class DisplayObject;
class EventDispatcher;

/// A game object's schedule on a juggler: everything scheduled through it is bound to the owner and is
/// dropped, callbacks included, once the owner is destroyed. Hiding the owner or ending its scene drops
/// nothing: calls made before a scene ends still run after. A Timeline is a cheap handle (a juggler and
/// the owner's lifetime token); keep one as a member or make one on the spot.
///
///     Timeline tl(context.juggler, *this);
///     tl.at(0.8, [this] { butter->setVisible(true); });  // steps at fixed times
///     auto s = tl.sequence();                            // or steps one after the other
///     s.wait(0.3).then([this] { lid->setY(100); });
///     s.tween(*lid, 0.5, [](Tween& t) { t.moveTo(240, 300); });  // from the 0.3 s step, after it
///     s.then([this] { pop(); });                         // at 0.8 s, the lid down
class Timeline {
public:
    Timeline(Juggler& juggler, const EventDispatcher& owner);

    /// Runs `fn` once, `seconds` of game time from now (0: at the next frame).
    void at(double seconds, std::function<void()> fn) const;
    /// A tween of `target`, dropped with the owner as well as with the target.
    Tween& tween(DisplayObject& target, double seconds) const;
    /// A tween of any shared object (e.g. a ColorMatrixFilter), animated through Tween::animate.
    template <class T>
    Tween& tween(const std::shared_ptr<T>& target, double seconds) const {
        return juggler_->tween(target, seconds).boundTo(owner_);
    }
    void removeTweens(const DisplayObject& target) const { juggler_->removeTweens(target); }
    bool isTweening(const DisplayObject& target) const { return juggler_->isTweening(target); }

    /// Steps written one after the other: a cursor that starts now and moves on with each wait and each
    /// sequential tween. Every step is a delayed call at the cursor, so a step at 0 runs on the next frame.
    class Sequence;
    Sequence sequence() const;

    Juggler& juggler() const { return *juggler_; }
    bool ownerAlive() const { return !owner_.expired(); }

private:
    Juggler* juggler_;
    std::weak_ptr<void> owner_;
};

class Timeline::Sequence {
public:
    /// Moves the cursor on.
    Sequence& wait(double seconds);
    /// Runs `fn` at the cursor.
    Sequence& then(std::function<void()> fn);
    /// A tween that a step at the cursor starts, shaped by `shape`; the cursor moves to its end. Being
    /// started by a delayed call, it begins from what the calls before it at that time have set.
    Sequence& tween(DisplayObject& target, double seconds, std::function<void(Tween&)> shape);
    /// The same, running beside what follows (the cursor stays).
    Sequence& with(DisplayObject& target, double seconds, std::function<void(Tween&)> shape);
    /// Seconds from the sequence's start to the cursor.
    double cursor() const { return cursor_; }

private:
    friend class Timeline;
    explicit Sequence(const Timeline& timeline) : timeline_(timeline) {}
    Timeline timeline_;
    double cursor_ = 0;
};

}  // namespace engine
