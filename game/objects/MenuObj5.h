#pragma once
#include "engine/display/Sprite.h"

namespace engine {
struct Context;
}  // namespace engine
namespace screens {
class InGame;
}  // namespace screens

namespace objects {

/// Scene 5, hotdog: the battered sausage rolled in crumbs.
class MenuObj5 : public engine::Sprite {
public:
    MenuObj5(engine::Context& context, screens::InGame& inGame);
    ~MenuObj5() override;

    void init(int kind);
    void destroy();

    const char* className() const override { return "MenuObj5"; }

private:
    void drawScreen();

    [[maybe_unused]] engine::Context& _context;
    [[maybe_unused]] screens::InGame& _inGame;
};

}  // namespace objects
