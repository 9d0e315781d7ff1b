#pragma once
#include "engine/display/Sprite.h"

namespace engine {
struct Context;
}  // namespace engine
namespace screens {
class InGame;
}  // namespace screens

namespace objects {

/// Scene 14, soup decoration: the category strip that opens the decoration pop-up.
class MenuObj14 : public engine::Sprite {
public:
    MenuObj14(engine::Context& context, screens::InGame& inGame);
    ~MenuObj14() override;

    void init();
    void destroy();

    const char* className() const override { return "MenuObj14"; }

private:
    void drawScreen();

    [[maybe_unused]] engine::Context& _context;
    [[maybe_unused]] screens::InGame& _inGame;
};

}  // namespace objects
