#pragma once
#include "engine/display/Sprite.h"

namespace engine {
struct Context;
}  // namespace engine
namespace screens {
class InGame;
}  // namespace screens

namespace objects {

/// Scene 4, hotdog: the sausage dipped in the batter.
class MenuObj4 : public engine::Sprite {
public:
    MenuObj4(engine::Context& context, screens::InGame& inGame);
    ~MenuObj4() override;

    void init(int kind);
    void destroy();

    const char* className() const override { return "MenuObj4"; }

private:
    void drawScreen();

    [[maybe_unused]] engine::Context& _context;
    [[maybe_unused]] screens::InGame& _inGame;
};

}  // namespace objects
