#pragma once
#include "engine/display/Sprite.h"

namespace engine {
struct Context;
}  // namespace engine

namespace objects {

/// The transition: a black cover over the stage that fades out in 0.3 s and takes every touch meanwhile.
class EffectChange : public engine::Sprite {
public:
    explicit EffectChange(engine::Context& context);
    ~EffectChange() override;

    void init();
    void destroy();

    const char* className() const override { return "EffectChange"; }

private:
    void drawScreen();

    engine::Context& _context;
};

}  // namespace objects
