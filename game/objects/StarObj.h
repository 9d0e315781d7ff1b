#pragma once
#include <array>

#include "engine/display/Sprite.h"

namespace engine {
struct Context;
class MovieClip;
}  // namespace engine

namespace objects {

/// Six looping sparkles over the finished popcorn, hidden until init. Its owner places it.
class StarObj : public engine::Sprite {
public:
    static constexpr int SPARKLES = 6;

    explicit StarObj(engine::Context& context);
    ~StarObj() override;

    /// Shows the sparkles and lets them twinkle on from where they were left.
    void init();
    /// Freezes and hides them.
    void destroy();

    /// starEff1 .. starEff6.
    const std::array<engine::MovieClip*, SPARKLES>& sparkles() const { return starEff; }
    const char* className() const override { return "StarObj"; }

private:
    void drawScreen();

    engine::Context& _context;
    std::array<engine::MovieClip*, SPARKLES> starEff{};
};

}  // namespace objects
