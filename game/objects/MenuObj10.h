#pragma once
#include "engine/display/Sprite.h"

namespace engine {
struct Context;
}  // namespace engine
namespace screens {
class InGame;
}  // namespace screens

namespace objects {

/// Scene 10, egg dish decoration: the category strip and the sauce bottle.
class MenuObj10 : public engine::Sprite {
public:
    MenuObj10(engine::Context& context, screens::InGame& inGame);
    ~MenuObj10() override;

    void init();
    void destroy();
    /// The bottle squeezes sauce colour `index` (0 to 5) over the dish.
    void startAnimate(int index);

    const char* className() const override { return "MenuObj10"; }

private:
    void drawScreen();

    [[maybe_unused]] engine::Context& _context;
    [[maybe_unused]] screens::InGame& _inGame;
};

}  // namespace objects
