#pragma once
#include "engine/display/Sprite.h"

namespace engine {
struct Context;
class Quad;
}  // namespace engine

namespace objects {

/// The transition: a black cover over the stage that fades out in 0.3 s, taking every touch meanwhile.
class EffectChange : public engine::Sprite {
public:
    static constexpr double FADE = 0.3;

    explicit EffectChange(engine::Context& context);
    ~EffectChange() override;

    void init();
    /// Hides the cover.
    void destroy();

    const char* className() const override { return "EffectChange"; }

private:
    void drawScreen();

    engine::Context& _context;
    engine::Quad* cover = nullptr;
};

}  // namespace objects
