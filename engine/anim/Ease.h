#pragma once

namespace engine {

/// Maps a tween's linear progress t in 0..1 to the eased progress (0 at 0, 1 at 1; back and bounce
/// curves leave 0..1 on the way).
using EaseFunction = float (*)(float);

/// Easing curves as pure functions of progress.
struct Ease {
    static float linear(float t) { return t; }
    static float quadIn(float t) { return t * t; }
    static float quadOut(float t) { return -t * (t - 2); }
    static float quadInOut(float t);
    /// Overshoot curves with the customary amount s = 1.70158 (about 10 %).
    static float backIn(float t);
    static float backOut(float t);
    static float backInOut(float t);
    static float bounceOut(float t);
    static float bounceIn(float t) { return 1 - bounceOut(1 - t); }
    static float circIn(float t);
    static float circOut(float t);
    static float sineInOut(float t);

    static constexpr float BACK_OVERSHOOT = 1.70158f;
};

}  // namespace engine
