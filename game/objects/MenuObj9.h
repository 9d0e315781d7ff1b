#pragma once
#include "engine/display/Sprite.h"

namespace engine {
struct Context;
}  // namespace engine
namespace screens {
class InGame;
}  // namespace screens

namespace objects {

/// Scene 9, egg dish: the mixture fried in the pan.
class MenuObj9 : public engine::Sprite {
public:
    MenuObj9(engine::Context& context, screens::InGame& inGame);
    ~MenuObj9() override;

    void init();
    void destroy();

    const char* className() const override { return "MenuObj9"; }

private:
    void drawScreen();

    [[maybe_unused]] engine::Context& _context;
    [[maybe_unused]] screens::InGame& _inGame;
};

}  // namespace objects
