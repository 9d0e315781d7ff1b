#pragma once
#include "engine/display/Sprite.h"

namespace engine {
struct Context;
class Image;
class MovieClip;
class Quad;
}  // namespace engine
namespace screens {
class InGame;
}  // namespace screens

namespace objects {

/// The two-second celebration of a cleared scene: the chef, the clear message, a turning light, hearts
/// and stars, the chef's laugh. Its shield keeps touches from the scene underneath while it shows.
class EffectClear : public engine::Sprite {
public:
    /// Seconds from `init` to the effect being hidden again.
    static constexpr double DURATION = 2.0;

    EffectClear(engine::Context& context, screens::InGame& inGame);
    ~EffectClear() override;

    void init();

    const char* className() const override { return "EffectClear"; }

private:
    void drawScreen();

    engine::Context& _context;
    [[maybe_unused]] screens::InGame& _inGame;

    engine::Quad* shield = nullptr;
    engine::Image* light = nullptr;
    engine::Image* pomi = nullptr;
    engine::MovieClip* txt = nullptr;
    engine::MovieClip* star[2] = {};
    engine::MovieClip* heart[2] = {};
};

}  // namespace objects
