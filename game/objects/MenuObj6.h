#pragma once
#include "engine/display/Sprite.h"

namespace engine {
struct Context;
}  // namespace engine
namespace screens {
class InGame;
}  // namespace screens

namespace objects {

/// Scene 6, hotdog: deep frying in the pot.
class MenuObj6 : public engine::Sprite {
public:
    MenuObj6(engine::Context& context, screens::InGame& inGame);
    ~MenuObj6() override;

    void init();
    void destroy();

    const char* className() const override { return "MenuObj6"; }

private:
    void drawScreen();

    [[maybe_unused]] engine::Context& _context;
    [[maybe_unused]] screens::InGame& _inGame;
};

}  // namespace objects
