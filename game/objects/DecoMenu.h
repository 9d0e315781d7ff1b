#pragma once
#include <vector>

#include "engine/display/Geometry.h"
#include "engine/display/Sprite.h"
#include "engine/events/ListenerScope.h"

namespace engine {
struct Context;
class MovieClip;
class TouchEvent;
}  // namespace engine
namespace com::oru::util {
class ScrollSprite;
}  // namespace com::oru::util
namespace screens {
class InGame;
}  // namespace screens

namespace objects {

/// What the four decoration scenes share: the strip of category buttons at the top, each opening the
/// decoration pop-up on a tap, and (hotdog and egg dish) the sauce bottle that squeezes a chosen sauce.
class DecoMenu : public engine::Sprite {
public:
    /// Sideways travel under which a touch on a button is a tap, not a drag of the strip.
    static constexpr float TAP_SLOP = 5;

    ~DecoMenu() override;

    /// Shows the panel, starts the strip (kept where it was scrolled) and takes taps on the buttons.
    void init();
    /// Hides the panel and stops taking taps; the strip keeps running.
    void destroy();

    com::oru::util::ScrollSprite& strip() const { return *sp; }
    /// The decoration category of each button, in strip order.
    const std::vector<int>& categories() const { return _categories; }
    const std::vector<engine::MovieClip*>& buttons() const { return vImg; }
    engine::MovieClip* bottle() const { return sauce; }

protected:
    /// `path`: the bottle's squeeze stops over the dish; empty for a panel without a bottle.
    DecoMenu(engine::Context& context, screens::InGame& inGame, float stripX, std::vector<int> categories,
             std::vector<engine::Point> path);
    /// The bottle shows sauce colour `index`, goes to the first stop and moves on to each next one every
    /// 0.2 s, hidden at the last step.
    void squeeze(int index);

    engine::Context& _context;
    screens::InGame& _inGame;

private:
    void drawScreen();
    void onButtonTouch(const engine::TouchEvent& e);

    float _stripX;
    std::vector<int> _categories;
    std::vector<engine::Point> _path;
    float _touchX = 0;

    com::oru::util::ScrollSprite* sp = nullptr;
    std::vector<engine::MovieClip*> vImg;
    engine::MovieClip* sauce = nullptr;

    engine::ListenerScope _input;
};

}  // namespace objects
