#pragma once
#include "engine/display/Sprite.h"

namespace engine {
struct Context;
}  // namespace engine
namespace screens {
class InGame;
}  // namespace screens

namespace objects {

/// The chef's speech bubble that slides up from the bottom edge to tell the player what to do.
class GuideObj : public engine::Sprite {
public:
    GuideObj(engine::Context& context, screens::InGame& inGame);
    ~GuideObj() override;

    /// Slides message `index` into view.
    void show(int index);
    /// Slides the bubble out of sight (it stays shown, below the stage).
    void hide();

    const char* className() const override { return "GuideObj"; }

private:
    void drawScreen();

    engine::Context& _context;
    screens::InGame& _inGame;
};

}  // namespace objects
