#pragma once
#include "engine/display/Sprite.h"
#include "engine/events/ListenerScope.h"

namespace engine {
struct Context;
class Image;
class Timeline;
}  // namespace engine
namespace screens {
class InGame;
}  // namespace screens

namespace objects {

/// Scene 5, hotdog: the battered sausage rolled over the tray of crumbs until it is covered.
class MenuObj5 : public engine::Sprite {
public:
    /// The sausage's home, where it waits from the start.
    static constexpr float TX = 230, TY = 380;
    /// Counted moves over the tray that cover the sausage (the crumbs' opacity grows by 1/200 each).
    static constexpr int COAT_MOVES = 200;

    MenuObj5(engine::Context& context, screens::InGame& inGame);
    ~MenuObj5() override;

    void init(int kind);
    void destroy();

    /// Moves counted over the tray since the panel was built; only paces the sounds.
    int spinCount() const { return _spinCnt; }
    const char* className() const override { return "MenuObj5"; }

private:
    void drawScreen();
    engine::Timeline timeline();
    void roll(const engine::Drag& drag);

    engine::Context& _context;
    screens::InGame& _inGame;
    int _spinCnt = 0;
    /// Counted moves of this play: the crumbs' opacity is derived from it, so the 200th move is exact.
    int _coatCnt = 0;

    engine::Image* tray = nullptr;
    /// The sausage on its stick, turned by 45°; its position is the point rolled over the tray.
    engine::Sprite* hotdog = nullptr;
    engine::Image* sausage = nullptr;
    engine::Image* dough = nullptr;
    engine::Image* crumb = nullptr;

    engine::ListenerScope _input;
};

}  // namespace objects
