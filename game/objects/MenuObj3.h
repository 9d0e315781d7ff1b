#pragma once
#include "engine/display/Sprite.h"

namespace engine {
struct Context;
}  // namespace engine
namespace screens {
class InGame;
}  // namespace screens

namespace objects {

/// Scene 3, hotdog: the batter mixed in the bowl.
class MenuObj3 : public engine::Sprite {
public:
    MenuObj3(engine::Context& context, screens::InGame& inGame);
    ~MenuObj3() override;

    void init();
    void destroy();

    const char* className() const override { return "MenuObj3"; }

private:
    void drawScreen();

    [[maybe_unused]] engine::Context& _context;
    [[maybe_unused]] screens::InGame& _inGame;
};

}  // namespace objects
