#pragma once
#include "engine/display/Sprite.h"

namespace engine {
struct Context;
class Image;
class MovieClip;
}  // namespace engine
namespace screens {
class InGame;
}  // namespace screens

namespace objects {

/// The chef's speech bubble that slides up from the bottom edge to tell the player what to do. Message n
/// is frame 2n (Korean) or 2n + 1 (English) of the text.
class GuideObj : public engine::Sprite {
public:
    /// How far below its place the bubble waits out of sight.
    static constexpr float AWAY_Y = 300;
    static constexpr double SLIDE = 0.3;

    GuideObj(engine::Context& context, screens::InGame& inGame);
    ~GuideObj() override;

    /// Slides message `index` into view.
    void show(int index);
    /// Slides the bubble out of sight; the guide itself stays shown.
    void hide();

    int index() const { return _index; }
    const char* className() const override { return "GuideObj"; }

private:
    void drawScreen();

    engine::Context& _context;
    [[maybe_unused]] screens::InGame& _inGame;
    int _index = 0;

    engine::Sprite* con = nullptr;
    engine::Image* pomi = nullptr;
    engine::Image* bubble = nullptr;
    engine::MovieClip* txt = nullptr;
};

}  // namespace objects
