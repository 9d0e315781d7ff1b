#pragma once
#include "engine/display/Sprite.h"

namespace engine {
struct Context;
}  // namespace engine
namespace screens {
class InGame;
}  // namespace screens

namespace objects {

/// Scene 12, soup: the vegetables fried in the pan.
class MenuObj12 : public engine::Sprite {
public:
    MenuObj12(engine::Context& context, screens::InGame& inGame);
    ~MenuObj12() override;

    /// `taste`: 0 mushroom, 1 potato, 2 broccoli.
    void init(int taste);
    void destroy();
    /// The onion is fried: the dish of vegetables comes in again.
    void readyVegetable();

    const char* className() const override { return "MenuObj12"; }

private:
    void drawScreen();

    [[maybe_unused]] engine::Context& _context;
    [[maybe_unused]] screens::InGame& _inGame;
};

}  // namespace objects
