#pragma once
#include "engine/display/Sprite.h"

namespace engine {
struct Context;
}  // namespace engine
namespace screens {
class InGame;
}  // namespace screens

namespace objects {

/// Scene 0: the four snack cards slide in from alternate sides and the player taps one.
class ChoiceObj : public engine::Sprite {
public:
    ChoiceObj(engine::Context& context, screens::InGame& inGame);
    ~ChoiceObj() override;

    /// Shows the panel and slides the cards in; they take touches 0.5 s later.
    void init();
    void destroy();

    const char* className() const override { return "ChoiceObj"; }

private:
    void drawScreen();

    engine::Context& _context;
    screens::InGame& _inGame;
};

}  // namespace objects
