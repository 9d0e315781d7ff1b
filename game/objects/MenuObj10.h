#pragma once
#include "objects/DecoMenu.h"

namespace engine {
struct Context;
}  // namespace engine
namespace screens {
class InGame;
}  // namespace screens

namespace objects {

/// Scene 10, egg dish decoration: the plate, the sauce (squeezed across the omelet), loose items and side food.
class MenuObj10 : public DecoMenu {
public:
    MenuObj10(engine::Context& context, screens::InGame& inGame);
    ~MenuObj10() override;

    /// The bottle squeezes sauce colour `index` (0 to 5) over the dish.
    void startAnimate(int index) { squeeze(index); }

    const char* className() const override { return "MenuObj10"; }
};

}  // namespace objects
