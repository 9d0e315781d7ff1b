/*
 * Evaluates the easing curves too long to sit inline in the header. The functions keep no state,
 * which lets a tween hold one as a plain function pointer.
 */
#include "engine/anim/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

// Two parabolas joined at 0.5. For t = 0.75 the doubled value is 1.5, then 0.5 after the shift,
// giving 0.875.
float Ease::quadInOut(float t) {
    t *= 2;
    if (t < 1) return 0.5f * t * t;
    t -= 1;
    return -0.5f * (t * (t - 2) - 1);
}

float Ease::backIn(float t) {
    const float s = BACK_OVERSHOOT;
    return t * t * ((s + 1) * t - s);
}

float Ease::backOut(float t) {
    const float s = BACK_OVERSHOOT;
    t -= 1;
    return t * t * ((s + 1) * t + s) + 1;
}

float Ease::backInOut(float t) {
    const float s = BACK_OVERSHOOT * 1.525f;
    t *= 2;
    if (t < 1) return 0.5f * (t * t * ((s + 1) * t - s));
    t -= 2;
    return 0.5f * (t * t * ((s + 1) * t + s) + 2);
}

// Four arcs of one parabola. As 7.5625 is 2.75 squared, the first arc reaches exactly 1 at t =
// 1/2.75.
float Ease::bounceOut(float t) {
    const float k = 7.5625f;
    if (t < 1 / 2.75f) return k * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return k * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return k * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return k * t * t + 0.984375f;
}

// The clamp keeps a t slightly beyond 1 from giving the square root of a negative number, which is
// NaN.
float Ease::circIn(float t) { return -(std::sqrt(std::max(0.f, 1 - t * t)) - 1); }

float Ease::circOut(float t) {
    t -= 1;
    return std::sqrt(std::max(0.f, 1 - t * t));
}

float Ease::sineInOut(float t) { return -0.5f * (std::cos(std::numbers::pi_v<float> * t) - 1); }

}  // namespace engine
