#pragma once
#include "engine/display/Sprite.h"

namespace engine {
struct Context;
}  // namespace engine
namespace screens {
class InGame;
}  // namespace screens

namespace objects {

/// The decoration pop-up: the items of one decoration category, one of which the player picks.
class DisplayObj : public engine::Sprite {
public:
    DisplayObj(engine::Context& context, screens::InGame& inGame);
    ~DisplayObj() override;

    /// Opens the pop-up on `category` (0 to 8).
    void init(int category);
    void destroy();

    const char* className() const override { return "DisplayObj"; }

private:
    void drawScreen();

    [[maybe_unused]] engine::Context& _context;
    [[maybe_unused]] screens::InGame& _inGame;
};

}  // namespace objects
