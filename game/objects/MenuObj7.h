#pragma once
#include "objects/DecoMenu.h"

namespace engine {
struct Context;
}  // namespace engine
namespace screens {
class InGame;
}  // namespace screens

namespace objects {

/// Scene 7, hotdog decoration: side food, loose items and the sauce, which the bottle zigzags down the hotdog.
class MenuObj7 : public DecoMenu {
public:
    MenuObj7(engine::Context& context, screens::InGame& inGame);
    ~MenuObj7() override;

    /// The bottle squeezes sauce colour `index` (0 to 5) over the dish.
    void startAnimate(int index) { squeeze(index); }

    const char* className() const override { return "MenuObj7"; }
};

}  // namespace objects
