#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Ease.h"

namespace engine {

class DisplayObject;

/// Display-object properties a tween animates directly. Custom properties go through `animate`.
enum class TweenProp : std::uint8_t {
    X,
    Y,
    ScaleX,
    ScaleY,
    Rotation,
    Alpha,
    PivotX,
    PivotY,
    Width,
    Height,
    Color,
    Custom
};

/// Animates properties of one target from their values when the tween starts (after its delay) to the
/// given end values. Made by Juggler::tween and owned by that juggler; the reference it hands out is for
/// configuring the tween right away:
///
///     juggler.tween(obj, 0.3).to(TweenProp::X, 100).ease(Ease::backOut).delay(0.2).onComplete([]{ … });
///     juggler.tween(logo, 0.3).tint(0xFFFFFF);
///     juggler.tween(obj, 1.0).bezier(TweenProp::Y, {50}, 300);                   // quadratic path
///     juggler.tween(filter, 0.3).animate("brightness", get, set, 0);             // any float
///
/// Without `ease` the tween eases quadratically out. When a tween starts it takes over the properties it
/// animates from the target's other running tweens (they keep their other properties; one left with none
/// is dropped without its onComplete). A tween whose target (or owner, see boundTo) is destroyed is dropped silently.
class Tween {
public:
    Tween(DisplayObject* displayTarget, const void* target, std::weak_ptr<void> life, double seconds);

    Tween& to(TweenProp prop, float end);
    Tween& moveTo(float x, float y) { return to(TweenProp::X, x).to(TweenProp::Y, y); }
    Tween& scaleTo(float s) { return to(TweenProp::ScaleX, s).to(TweenProp::ScaleY, s); }
    Tween& fadeTo(float alpha) { return to(TweenProp::Alpha, alpha); }
    /// Rotation end value in degrees (the game's unit); stored as radians.
    Tween& rotateToDegrees(float degrees);
    /// Colour tint towards `rgb`, each channel interpolated on its own.
    Tween& tint(std::uint32_t rgb);
    /// Moves `prop` along a Bezier path through the control points to `end`: one control point makes a
    /// quadratic curve, two a cubic one; more make a chain of quadratic pieces joined at the midpoints
    /// between neighbouring control points (the classic Flash tween engines' bezier path). Pass the same
    /// number of control points for x and y for a smooth 2D path.
    Tween& bezier(TweenProp prop, std::vector<float> controls, float end);
    /// Any float of any target, read once at the start and written every step. `key` names the property
    /// for overwriting.
    Tween& animate(std::string key, std::function<float()> get, std::function<void(float)> set, float end);

    Tween& ease(EaseFunction e) {
        ease_ = e ? e : Ease::quadOut;
        return *this;
    }
    Tween& delay(double seconds) {
        delay_ = seconds > 0 ? seconds : 0;
        return *this;
    }
    Tween& onStart(std::function<void()> f) {
        onStart_ = std::move(f);
        return *this;
    }
    Tween& onUpdate(std::function<void()> f) {
        onUpdate_ = std::move(f);
        return *this;
    }
    Tween& onComplete(std::function<void()> f) {
        onComplete_ = std::move(f);
        return *this;
    }
    /// Also drops the tween (callbacks included) once `owner` is gone: the object whose callbacks it runs.
    Tween& boundTo(std::weak_ptr<void> owner) {
        owner_ = std::move(owner);
        owned_ = true;
        return *this;
    }

    const void* target() const { return target_; }
    double duration() const { return duration_; }
    /// Seconds played since the start (delay excluded).
    double currentTime() const { return time_; }
    bool started() const { return started_; }
    bool finished() const { return finished_; }
    /// True when the tween animates this property (used for overwriting).
    bool animates(TweenProp prop, const std::string& key = {}) const;

    // Juggler side.
    /// Advances; answers true when the tween has just started (the juggler then applies overwriting).
    bool step(double seconds);
    /// Stops animating the properties `newer` animates.
    void yieldTo(const Tween& newer);
    /// Stops at once, without onComplete.
    void kill() {
        finished_ = true;
        completed_ = false;
    }
    /// Runs onComplete if the tween completed normally (not dropped) and its target and owner still live.
    /// Called by the juggler after step; an earlier onComplete of the same step may have released them.
    void finish();
    /// False once the target or the owner is gone.
    bool alive() const { return !life_.expired() && (!owned_ || !owner_.expired()); }

private:
    // Rarely used parts live apart so the hot loop walks small channels.
    struct Extra {
        std::string key;
        std::vector<float> controls;
        std::function<float()> get;
        std::function<void(float)> set;
    };
    struct Channel {
        TweenProp prop;
        float start = 0, end = 0;
        std::uint32_t startColor = 0, endColor = 0;
        std::shared_ptr<Extra> extra;
        const std::string& key() const;
    };
    void begin();
    void apply(float ratio);
    float read(const Channel& c) const;
    void write(const Channel& c, float v);
    Channel& channel(TweenProp prop, const std::string& key = {});

    DisplayObject* display_;
    const void* target_;
    std::weak_ptr<void> life_;
    std::weak_ptr<void> owner_;
    bool owned_ = false;
    double duration_;
    double delay_ = 0;
    double time_ = 0;
    EaseFunction ease_ = Ease::quadOut;
    std::vector<Channel> channels_;
    std::function<void()> onStart_, onUpdate_, onComplete_;
    bool started_ = false, finished_ = false, completed_ = false;
};

}  // namespace engine
