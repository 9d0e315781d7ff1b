#pragma once
#include "engine/display/Sprite.h"

namespace engine {
struct Context;
}  // namespace engine
namespace screens {
class InGame;
}  // namespace screens

namespace objects {

/// The two-second celebration of a cleared scene: the chef, the clear message, a turning light, hearts and stars.
class EffectClear : public engine::Sprite {
public:
    EffectClear(engine::Context& context, screens::InGame& inGame);
    ~EffectClear() override;

    void init();

    const char* className() const override { return "EffectClear"; }

private:
    void drawScreen();

    engine::Context& _context;
    screens::InGame& _inGame;
};

}  // namespace objects
