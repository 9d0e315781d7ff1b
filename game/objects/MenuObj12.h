#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/display/Sprite.h"
#include "engine/events/ListenerScope.h"
#include "objects/Props.h"
#include "objects/Stove.h"

namespace engine {
struct Context;
class Image;
class MovieClip;
class Timeline;
}  // namespace engine
namespace screens {
class InGame;
}  // namespace screens

namespace objects {

class FrypanObj;

/// Scene 12, soup: the burner lit, oil poured into the pan, a dish of chopped onion tipped in and stirred
/// with the paddle until fried, then a dish of the chosen vegetable tipped in and stirred too. The pan's
/// world reports each vegetable fried (`InGame::readyVegetable`, then `InGame::clearScene`).
class MenuObj12 : public engine::Sprite {
public:
    /// Homes (`tx`, `ty`) of the props brought in: the dish and its vegetables from the left, the others
    /// from the right, 300 units off.
    static constexpr float OIL_TX = 350, OIL_TY = 190;
    static constexpr float PADDLE_TX = 240, PADDLE_TY = 300;
    static constexpr float DISH_TX = -50, DISH_TY = 40;
    static constexpr float VEGETABLE_TX = -25, VEGETABLE_TY = 55;

    MenuObj12(engine::Context& context, screens::InGame& inGame);
    ~MenuObj12() override;

    /// `taste`: 0 mushroom, 1 potato, 2 broccoli.
    void init(int taste);
    void destroy();
    /// The onion is fried: the dish of vegetables comes in again.
    void readyVegetable();

    int taste() const { return _taste; }
    /// 0 until the onion goes in, 1 with the onion in the pan, 2 with the taste's vegetable.
    int step() const { return _step; }
    FrypanObj& pan() const { return *frypanObj; }
    const char* className() const override { return "MenuObj12"; }

private:
    void drawScreen();
    engine::Timeline timeline();
    void ready(engine::Image& item);
    void listenPaddle();
    void pourOil();
    void tipDish();
    /// The pan's stirring command now: the onion's, then the taste vegetable's.
    std::string stirCommand() const;
    std::string food() const;

    engine::Context& _context;
    screens::InGame& _inGame;
    int _taste = 0;
    int _step = 0;

    Stove _stove;
    FrypanObj* frypanObj = nullptr;
    engine::Image* spin = nullptr;
    engine::Image* oil = nullptr;
    engine::Image* paddle = nullptr;
    engine::Image* dish = nullptr;
    engine::MovieClip* vegetable = nullptr;
    engine::MovieClip* dOil = nullptr;

    std::unique_ptr<Props> _props;
    engine::ListenerScope _input;        // the knob, the oil bottle and the dish, one at a time
    engine::ListenerScope _paddleInput;  // the paddle, from its arrival to the scene's end
};

}  // namespace objects
