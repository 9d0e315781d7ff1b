#pragma once
#include <memory>

#include "engine/display/Sprite.h"
#include "engine/events/ListenerScope.h"
#include "objects/Props.h"

namespace engine {
struct Context;
class Image;
class Timeline;
}  // namespace engine
namespace screens {
class InGame;
}  // namespace screens

namespace objects {

class BowlObj;

/// Scene 4, hotdog: the sausage on its stick dragged through the batter in the bowl until it is coated.
class MenuObj4 : public engine::Sprite {
public:
    /// The sausage's home; it arrives from 300 units to the right.
    static constexpr float TX = 280, TY = 400;
    /// Counted moves: the coat thickens below GROW_FROM, then grows in size; the scene is done at DONE.
    static constexpr int GROW_FROM = 100, DONE = 149;

    MenuObj4(engine::Context& context, screens::InGame& inGame);
    ~MenuObj4() override;

    void init(int kind);
    void destroy();

    int spinCount() const { return _spinCnt; }
    const char* className() const override { return "MenuObj4"; }

private:
    void drawScreen();
    engine::Timeline timeline();
    void ready();
    void dip(const engine::Drag& drag);

    engine::Context& _context;
    screens::InGame& _inGame;
    int _spinCnt = 0;

    BowlObj* bowlObj = nullptr;
    engine::Image* spin = nullptr;
    /// The sausage on its stick, turned by 45°; its position is the point dipped into the bowl.
    engine::Sprite* hotdog = nullptr;
    engine::Image* sausage = nullptr;
    engine::Image* dough = nullptr;

    std::unique_ptr<Props> _props;
    engine::ListenerScope _input;
};

}  // namespace objects
