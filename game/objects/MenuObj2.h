#pragma once
#include "objects/DecoMenu.h"

namespace engine {
struct Context;
}  // namespace engine
namespace screens {
class InGame;
}  // namespace screens

namespace objects {

/// Scene 2, popcorn decoration: the container, loose items (categories 1, 2, 4) and side food.
class MenuObj2 : public DecoMenu {
public:
    MenuObj2(engine::Context& context, screens::InGame& inGame);
    ~MenuObj2() override;

    const char* className() const override { return "MenuObj2"; }
};

}  // namespace objects
