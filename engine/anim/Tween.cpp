/*
 * Interpolates a set of channels, one per animated property, from start values read when the tween
 * begins to fixed end values. The juggler drives it: `step` uses up the delay, calls `begin` once,
 * then writes values through `apply`; `finish` runs onComplete later, after all tweens have
 * stepped. Callbacks may destroy the target or the owner, so liveness is checked again after each
 * one before the target is touched. `finished_` means the juggler may drop the tween, while
 * `completed_` means onComplete is still owed.
 */
#include "engine/anim/Tween.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/anim/TimeEps.h"
#include "engine/display/DisplayObject.h"

namespace engine {

namespace {
// Handles the three 8-bit channels separately, so none carries into its neighbour. Black to white
// at 0.5 gives 127.5 each, rounded to 0x80. The clamp is needed because back curves give ratios
// outside 0..1.
std::uint32_t lerpColor(std::uint32_t a, std::uint32_t b, float t) {
    std::uint32_t out = 0;
    for (int shift = 16; shift >= 0; shift -= 8) {
        float ca = float((a >> shift) & 0xFF), cb = float((b >> shift) & 0xFF);
        float v = std::round(ca + (cb - ca) * t);
        out |= std::uint32_t(std::clamp(v, 0.f, 255.f)) << shift;
    }
    return out;
}

// Bezier path through `ctrl` from `s` to `e` at ratio `t`.
float bezierAt(float s, const std::vector<float>& ctrl, float e, float t) {
    if (ctrl.empty()) return s + (e - s) * t;
    if (ctrl.size() == 2) {
        float u = 1 - t;
        return u * u * u * s + 3 * u * u * t * ctrl[0] + 3 * u * t * t * ctrl[1] + t * t * t * e;
    }
    // Quadratic pieces: the first starts at s, each later one at the midpoint of two control points.
    size_t n = ctrl.size();
    float scaled = t * float(n);
    // With three controls and t = 0.5, `scaled` is 1.5, so piece 1 is taken at local 0.5. The
    // index is clamped, so t = 1 or an overshooting ease stays on an end piece and extrapolates
    // it.
    size_t i = std::min(size_t(std::max(0.f, std::floor(scaled))), n - 1);
    float local = scaled - float(i);
    float p0 = i == 0 ? s : (ctrl[i - 1] + ctrl[i]) * 0.5f;
    float p2 = i == n - 1 ? e : (ctrl[i] + ctrl[i + 1]) * 0.5f;
    float c = ctrl[i];
    float u = 1 - local;
    return u * u * p0 + 2 * u * local * c + local * local * p2;
}
}  // namespace

// A negative duration becomes 0, and such a tween reaches its end values on its first step after
// the delay.
Tween::Tween(DisplayObject* displayTarget, const void* target, std::weak_ptr<void> life, double seconds)
    : display_(displayTarget), target_(target), life_(std::move(life)), duration_(seconds > 0 ? seconds : 0) {}

const std::string& Tween::Channel::key() const {
    static const std::string none;
    return extra ? extra->key : none;
}

// Finds or creates the channel, so setting a property twice replaces its end value. The reference
// is valid only until the next channel is added, since the vector may reallocate.
Tween::Channel& Tween::channel(TweenProp prop, const std::string& key) {
    for (auto& c : channels_)
        if (c.prop == prop && c.key() == key) return c;
    channels_.push_back({});
    channels_.back().prop = prop;
    if (!key.empty()) channels_.back().extra = std::make_shared<Extra>(Extra{key, {}, {}, {}});
    return channels_.back();
}

Tween& Tween::to(TweenProp prop, float end) {
    if (prop == TweenProp::Custom || !display_) return *this;
    // A float represents every integer up to 2^24 exactly, so a 24-bit colour passes through
    // unchanged.
    if (prop == TweenProp::Color) return tint(std::uint32_t(std::max(0.f, end)));
    Channel& c = channel(prop);
    c.end = end;
    // A plain end value set after `bezier` replaces the curved path with a straight one.
    if (c.extra) c.extra->controls.clear();
    return *this;
}

Tween& Tween::rotateToDegrees(float degrees) {
    return to(TweenProp::Rotation, degrees * std::numbers::pi_v<float> / 180.f);
}

Tween& Tween::tint(std::uint32_t rgb) {
    if (!display_) return *this;
    channel(TweenProp::Color).endColor = rgb & 0xFFFFFF;
    return *this;
}

Tween& Tween::bezier(TweenProp prop, std::vector<float> controls, float end) {
    if (prop == TweenProp::Custom || prop == TweenProp::Color || !display_) return *this;
    Channel& c = channel(prop);
    c.end = end;
    // This `Extra` has an empty key, so `channel` still finds the entry by property alone.
    if (!c.extra) c.extra = std::make_shared<Extra>();
    c.extra->controls = std::move(controls);
    return *this;
}

Tween& Tween::animate(std::string key, std::function<float()> get, std::function<void(float)> set, float end) {
    if (!get || !set) return *this;
    // The key must not be empty: `channel` allocates `extra` only for a named key, and the lines
    // below dereference it. Two unnamed floats on one tween share "custom", so the second replaces
    // the first.
    if (key.empty()) key = "custom";
    Channel& c = channel(TweenProp::Custom, key);
    c.extra->get = std::move(get);
    c.extra->set = std::move(set);
    c.end = end;
    return *this;
}

bool Tween::animates(TweenProp prop, const std::string& key) const {
    for (auto& c : channels_)
        if (c.prop == prop && (prop != TweenProp::Custom || c.key() == key)) return true;
    return false;
}

float Tween::read(const Channel& c) const {
    if (c.prop == TweenProp::Custom) return c.extra->get();
    DisplayObject& o = *display_;
    switch (c.prop) {
    case TweenProp::X:
        return o.x();
    case TweenProp::Y:
        return o.y();
    case TweenProp::ScaleX:
        return o.scaleX();
    case TweenProp::ScaleY:
        return o.scaleY();
    case TweenProp::Rotation:
        return o.rotation();
    case TweenProp::Alpha:
        return o.alpha();
    case TweenProp::PivotX:
        return o.pivotX();
    case TweenProp::PivotY:
        return o.pivotY();
    case TweenProp::Width:
        return o.width();
    case TweenProp::Height:
        return o.height();
    case TweenProp::Color:
        // Not used for interpolation: `begin` and `apply` handle colours as packed integers.
        return 0;
    case TweenProp::Custom:
        return c.extra->get();
    }
    return 0;
}

void Tween::write(const Channel& c, float v) {
    if (c.prop == TweenProp::Custom) {
        c.extra->set(v);
        return;
    }
    DisplayObject& o = *display_;
    switch (c.prop) {
    case TweenProp::X:
        o.setX(v);
        break;
    case TweenProp::Y:
        o.setY(v);
        break;
    case TweenProp::ScaleX:
        o.setScaleX(v);
        break;
    case TweenProp::ScaleY:
        o.setScaleY(v);
        break;
    case TweenProp::Rotation:
        o.setRotation(v);
        break;
    case TweenProp::Alpha:
        o.setAlpha(v);
        break;
    case TweenProp::PivotX:
        o.setPivotX(v);
        break;
    case TweenProp::PivotY:
        o.setPivotY(v);
        break;
    case TweenProp::Width:
        o.setWidth(v);
        break;
    case TweenProp::Height:
        o.setHeight(v);
        break;
    default:
        break;
    }
}

// Start values are read before onStart runs, so a change that onStart makes to an animated
// property is overwritten by the first `apply`.
void Tween::begin() {
    started_ = true;
    for (auto& c : channels_) {
        if (c.prop == TweenProp::Color)
            c.startColor = display_->color();
        else
            c.start = read(c);
    }
    if (onStart_) onStart_();
}

void Tween::apply(float ratio) {
    // At the end the curve is skipped and the end value is written directly, so rounding in the
    // ease or the interpolation can't leave the target slightly off.
    float k = ratio >= 1 ? 1.f : ease_(ratio);
    for (auto& c : channels_) {
        if (c.prop == TweenProp::Color) {
            display_->setColor(lerpColor(c.startColor, c.endColor, k));
        } else if (c.extra && !c.extra->controls.empty()) {
            write(c, ratio >= 1 ? c.end : bezierAt(c.start, c.extra->controls, c.end, k));
        } else {
            write(c, ratio >= 1 ? c.end : c.start + (c.end - c.start) * k);
        }
    }
}

bool Tween::step(double seconds) {
    if (finished_) return false;
    if (!alive()) {
        finished_ = true;
        return false;
    }
    if (delay_ > 0) {
        if (seconds < delay_ - kTimeEps) {
            delay_ -= seconds;
            return false;
        }
        // Time beyond the delay counts towards the animation: with a 0.2 s delay, a first step of
        // 0.25 s plays 0.05 s.
        seconds = std::max(0.0, seconds - delay_);
        delay_ = 0;
    }
    bool justStarted = false;
    if (!started_) {
        begin();
        justStarted = true;
        if (!alive()) {  // onStart released the target or the owner
            finished_ = true;
            return justStarted;
        }
    }
    time_ += seconds;
    bool done = time_ >= duration_ - kTimeEps;
    // Snapping to the duration makes the ratio exactly 1 when the sum of steps fell just short.
    if (done) time_ = duration_;
    // A zero duration goes straight to ratio 1, avoiding 0 / 0.
    apply(duration_ > 0 ? float(time_ / duration_) : 1.f);
    if (onUpdate_) onUpdate_();
    if (!alive()) {  // onUpdate released the target or the owner
        finished_ = true;
        return justStarted;
    }
    if (done) {
        finished_ = true;
        completed_ = true;
    }
    return justStarted;
}

// If this tween animates X and Alpha and `newer` animates X, only Alpha goes on. Custom channels
// are matched by key as well.
void Tween::yieldTo(const Tween& newer) {
    if (&newer == this || finished_) return;
    channels_.erase(std::remove_if(channels_.begin(), channels_.end(),
                                   [&](const Channel& c) { return newer.animates(c.prop, c.key()); }),
                    channels_.end());
    if (channels_.empty()) finished_ = true;  // nothing left to do: dropped without onComplete
}

void Tween::finish() {
    if (!completed_) return;
    completed_ = false;
    if (!alive()) return;
    if (onComplete_) {
        // The callback is moved out before the call, so it stays intact while running even if it
        // sets a new onComplete on this tween. `completed_` is already cleared, so a second
        // `finish` does nothing.
        auto f = std::move(onComplete_);
        onComplete_ = nullptr;
        f();
    }
}

}  // namespace engine
