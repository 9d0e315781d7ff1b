#pragma once
#include "engine/display/Sprite.h"
#include "engine/events/ListenerScope.h"

namespace engine {
struct Context;
class Image;
class MovieClip;
}  // namespace engine
namespace screens {
class InGame;
}  // namespace screens

namespace objects {

/// Scene 0: the four snack cards slide in from alternate sides and the player taps one; card i is snack
/// kind i (0 popcorn, 1 hotdog, 2 egg dish, 3 soup).
class ChoiceObj : public engine::Sprite {
public:
    static constexpr int CARDS = 4;
    /// Where every card comes to rest.
    static constexpr float HOME_X = 35;
    /// Seconds of the slide-in, after which the cards take touches.
    static constexpr double SLIDE = 0.5;
    /// Seconds from the touch to `InGame::select`.
    static constexpr double CHOSEN = 0.5;

    ChoiceObj(engine::Context& context, screens::InGame& inGame);
    ~ChoiceObj() override;

    /// Shows the panel and slides the cards in; they take touches 0.5 s later.
    void init();
    void destroy();

    static float startX(int i) { return i % 2 == 0 ? -565.f : 635.f; }
    static float cardY(int i) { return 25.f + i * 185.f; }
    const char* className() const override { return "ChoiceObj"; }

private:
    void drawScreen();
    void choose(int i);

    engine::Context& _context;
    screens::InGame& _inGame;

    engine::Sprite* card[CARDS] = {};
    engine::Image* pic[CARDS] = {};
    engine::MovieClip* txt[CARDS] = {};

    engine::ListenerScope _input;
};

}  // namespace objects
