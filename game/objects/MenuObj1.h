#pragma once
#include "engine/display/Sprite.h"

namespace engine {
struct Context;
}  // namespace engine
namespace screens {
class InGame;
}  // namespace screens

namespace objects {

/// Scene 1, popcorn: the gas, the butter in the pan, the corn, the salt, the lid and the popping.
class MenuObj1 : public engine::Sprite {
public:
    MenuObj1(engine::Context& context, screens::InGame& inGame);
    ~MenuObj1() override;

    void init();
    void destroy();
    /// The pan's butter coating is complete: the corn comes in and the pan starts to bubble.
    void readyCorn();

    const char* className() const override { return "MenuObj1"; }

private:
    void drawScreen();

    [[maybe_unused]] engine::Context& _context;
    [[maybe_unused]] screens::InGame& _inGame;
};

}  // namespace objects
