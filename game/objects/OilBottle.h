#pragma once
#include <functional>

namespace engine {
class Image;
class MovieClip;
class Timeline;
}  // namespace engine

namespace objects {

class FrypanObj;

/// The pan scenes' oil bottle, seen through its pictures (the scene's own children): one touch tilts it over
/// the pan, lets three drops fall, spreads the oil film and, 1.5 s after it, makes the pan boil; then the
/// bottle tilts back and goes.
class OilBottle {
public:
    static constexpr float DROP_X = 225, DROP_TY = 187, DROP_FALL = 130;

    OilBottle(engine::Image& bottle, engine::MovieClip& drop, FrypanObj& pan)
        : _bottle(bottle), _drop(drop), _pan(pan) {}

    /// The steps from the touch: at 0 it tilts to -100° in 0.3 s; at 0.6, 1.2 and 1.8 s a drop falls with
    /// its sound; at 1 s the oil film and the sizzle, played `sizzles` times in a row; at 2.5 s "boil"; at
    /// 2.4 s it tilts back in 0.3 s; at 2.7 s `sendAway` runs, at 2.9 s `next`.
    void pour(const engine::Timeline& tl, int sizzles, std::function<void()> sendAway,
              std::function<void()> next) const;

private:
    engine::Image& _bottle;
    engine::MovieClip& _drop;
    FrypanObj& _pan;
};

}  // namespace objects
