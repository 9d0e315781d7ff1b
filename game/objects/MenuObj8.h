#pragma once
#include "engine/display/Sprite.h"

namespace engine {
struct Context;
}  // namespace engine
namespace screens {
class InGame;
}  // namespace screens

namespace objects {

/// Scene 8, egg dish: the eggs whisked in the bowl.
class MenuObj8 : public engine::Sprite {
public:
    MenuObj8(engine::Context& context, screens::InGame& inGame);
    ~MenuObj8() override;

    void init();
    void destroy();

    const char* className() const override { return "MenuObj8"; }

private:
    void drawScreen();

    [[maybe_unused]] engine::Context& _context;
    [[maybe_unused]] screens::InGame& _inGame;
};

}  // namespace objects
