#pragma once
#include <functional>

namespace engine {
class Image;
class MovieClip;
class Sprite;
class Timeline;
}  // namespace engine
namespace screens {
class InGame;
}  // namespace screens

namespace objects {

/// The gas range a pan or a pot stands on, with its burner and knob, built into a scene panel (its pictures
/// are the panel's own children, labelled `gasRange`, `grill`, `burner` and `power`).
class Stove {
public:
    enum class Kind { Pan, Pot };
    static constexpr float POWER_OFF_X = 430, POWER_ON_X = 332, POWER_Y = 610;
    static constexpr double KNOB_TURN = 0.6, BURNER_LIT = 0.3;

    /// Adds the range's pictures to `panel` at the bottom of what it holds so far.
    void build(engine::Sprite& panel, Kind kind);
    /// The burner unlit and the knob back at its off place.
    void init();
    /// The knob's steps from the touch that turns it: at 0 the arrow goes and the knob slides to its on place
    /// in 0.6 s, at 0.3 s the burner lights, at 0.6 s `then` runs.
    void turnGas(const engine::Timeline& tl, screens::InGame& inGame, std::function<void()> then);

    engine::Image& power() const { return *_power; }
    engine::MovieClip& burner() const { return *_burner; }

private:
    engine::Image* _gasRange = nullptr;
    engine::Image* _grill = nullptr;
    engine::MovieClip* _burner = nullptr;
    engine::Image* _power = nullptr;
};

}  // namespace objects
