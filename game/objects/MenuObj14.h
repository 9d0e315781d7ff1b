#pragma once
#include "objects/DecoMenu.h"

namespace engine {
struct Context;
}  // namespace engine
namespace screens {
class InGame;
}  // namespace screens

namespace objects {

/// Scene 14, soup decoration: the plate, loose items and side food.
class MenuObj14 : public DecoMenu {
public:
    MenuObj14(engine::Context& context, screens::InGame& inGame);
    ~MenuObj14() override;

    const char* className() const override { return "MenuObj14"; }
};

}  // namespace objects
