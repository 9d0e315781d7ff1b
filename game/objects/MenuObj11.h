#pragma once
#include "engine/display/Sprite.h"

namespace engine {
struct Context;
}  // namespace engine
namespace screens {
class InGame;
}  // namespace screens

namespace objects {

/// Scene 11, soup: the onion and the chosen vegetable cut on the board.
class MenuObj11 : public engine::Sprite {
public:
    MenuObj11(engine::Context& context, screens::InGame& inGame);
    ~MenuObj11() override;

    void init();
    void destroy();

    const char* className() const override { return "MenuObj11"; }

private:
    void drawScreen();

    [[maybe_unused]] engine::Context& _context;
    [[maybe_unused]] screens::InGame& _inGame;
};

}  // namespace objects
