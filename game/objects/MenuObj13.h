#pragma once
#include "engine/display/Sprite.h"

namespace engine {
struct Context;
}  // namespace engine
namespace screens {
class InGame;
}  // namespace screens

namespace objects {

/// Scene 13, soup: the soup cooked in the pot.
class MenuObj13 : public engine::Sprite {
public:
    MenuObj13(engine::Context& context, screens::InGame& inGame);
    ~MenuObj13() override;

    /// `taste`: 0 mushroom, 1 potato, 2 broccoli.
    void init(int taste);
    void destroy();

    const char* className() const override { return "MenuObj13"; }

private:
    void drawScreen();

    [[maybe_unused]] engine::Context& _context;
    [[maybe_unused]] screens::InGame& _inGame;
};

}  // namespace objects
