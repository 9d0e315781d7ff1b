#pragma once
#include <functional>
#include <memory>

#include "engine/display/Sprite.h"
#include "engine/events/ListenerScope.h"
#include "objects/Props.h"
#include "objects/Stove.h"

namespace engine {
struct Context;
class DisplayObject;
class Image;
class MovieClip;
class Timeline;
}  // namespace engine
namespace screens {
class InGame;
}  // namespace screens

namespace objects {

class BowlObj;
class FrypanObj;

/// Scene 9, egg dish: the child turns on the gas, pours oil into the pan, pours the egg mixture in from the
/// bowl and pushes the omelet about with the paddle until it has broken up and shrunk away. The pan's
/// world, not the panel, clears the scene.
class MenuObj9 : public engine::Sprite {
public:
    /// Homes (`tx`, `ty`) of the props brought in; they arrive from, and leave to, 300 units to the right.
    static constexpr float OIL_TX = 350, OIL_TY = 190;
    static constexpr float BOWL_TX = 250, BOWL_TY = 30, BOWL_SCALE = 0.8f;
    static constexpr float PADDLE_TX = 240, PADDLE_TY = 300;

    MenuObj9(engine::Context& context, screens::InGame& inGame);
    ~MenuObj9() override;

    void init();
    /// Hides the panel, shuts the pan and stops the paddle taking touches; scheduled steps still run.
    void destroy();

    FrypanObj& pan() const { return *frypanObj; }
    const char* className() const override { return "MenuObj9"; }

private:
    void drawScreen();
    engine::Timeline timeline();
    /// Slides a prop in from the right; it takes touches 0.3 s later.
    void ready(engine::DisplayObject& prop);
    /// Sends the prop away; off the stage it is hidden.
    void slideOut(engine::DisplayObject& prop);
    void pourOil();
    void pourEgg();
    void listenPaddle();

    engine::Context& _context;
    screens::InGame& _inGame;

    Stove _stove;
    FrypanObj* frypanObj = nullptr;
    engine::Image* spin = nullptr;
    engine::Image* oil = nullptr;
    BowlObj* bowlObj = nullptr;
    engine::Image* paddle = nullptr;
    engine::MovieClip* dOil = nullptr;

    std::unique_ptr<Props> _props;
    engine::ListenerScope _input;
};

}  // namespace objects
