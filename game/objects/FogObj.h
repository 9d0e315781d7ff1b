#pragma once
#include <array>

#include "engine/display/Sprite.h"

namespace engine {
struct Context;
class MovieClip;
}  // namespace engine

namespace objects {

/// Rising steam: four looping puffs, hidden until init. Its owner places it.
class FogObj : public engine::Sprite {
public:
    static constexpr int PUFFS = 4;

    explicit FogObj(engine::Context& context);
    ~FogObj() override;

    /// Shows and plays every puff from its own starting frame; again while running restarts them there.
    void init();
    /// Hides and stops every puff (harmless before init or before the puffs are built).
    void destroy();

    const std::array<engine::MovieClip*, PUFFS>& puffs() const { return vFog; }
    const char* className() const override { return "FogObj"; }

private:
    void drawScreen();

    engine::Context& _context;
    std::array<engine::MovieClip*, PUFFS> vFog{};
};

}  // namespace objects
