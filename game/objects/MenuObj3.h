#pragma once
#include <memory>

#include "engine/display/Sprite.h"
#include "engine/events/ListenerScope.h"
#include "objects/Props.h"

namespace engine {
struct Context;
class Image;
class MovieClip;
class ParticleSystem;
class Timeline;
}  // namespace engine
namespace screens {
class InGame;
}  // namespace screens

namespace objects {

class BowlObj;

/// Scene 3, hotdog: the batter. Milk, wheat flour, corn flour, sugar, pepper and two eggs come in one after
/// another and go into the bowl at a touch each; then the child stirs with the paddle until it is smooth.
class MenuObj3 : public engine::Sprite {
public:
    /// Home (`tx`, `ty`) of an item; it arrives from, and leaves to, 300 units to the right.
    struct Home {
        float tx, ty;
    };
    static constexpr Home MILK{430, 155}, WHEAT{385, 200}, CORN{415, 200}, SUGAR{328, 177}, PEPPER{300, 205},
        EGG{200, 130}, PADDLE{310, 355};
    /// Counted paddle moves at which the batter changes: stage 0, 1 and 2 (done).
    static constexpr int MIX_STAGE[3] = {40, 80, 120};

    MenuObj3(engine::Context& context, screens::InGame& inGame);
    ~MenuObj3() override;

    void init();
    void destroy();

    int spinCount() const { return _spinCnt; }
    bool isHardwareRendering() const { return _isHardwareRendering; }
    const char* className() const override { return "MenuObj3"; }

private:
    void drawScreen();
    engine::Timeline timeline();
    /// Slides the item in from the right; it takes touches 0.2 s after the slide starts.
    void ready(engine::Image& item);
    void listen(engine::Image& item);
    /// The item's touch start: the click, and its steps counted from the touch.
    void startAnimate(engine::Image& item);
    void tilt(engine::DisplayObject& item, float degrees);
    void slideOut(engine::Image& item);
    void pourMilk();
    void pourFlour(engine::Image& item, engine::ParticleSystem* emitter, const char* ingredient, engine::Image& next);
    void pourSugar();
    void shakePepper();
    void crackEgg();
    void stir(const engine::Drag& drag);

    engine::Context& _context;
    screens::InGame& _inGame;
    bool _isHardwareRendering;
    int _spinCnt = 0;

    BowlObj* bowlObj = nullptr;
    engine::Image* spin = nullptr;
    engine::Image* milk = nullptr;
    engine::Image* wheat = nullptr;
    engine::Image* corn = nullptr;
    engine::Image* sugar = nullptr;
    engine::Image* pepper = nullptr;
    engine::MovieClip* egg = nullptr;
    engine::Image* paddle = nullptr;
    engine::MovieClip* aMilk = nullptr;
    engine::MovieClip* aPepper = nullptr;
    engine::MovieClip* aEgg1 = nullptr;
    engine::MovieClip* aEgg2 = nullptr;
    engine::ParticleSystem* ps = nullptr;
    engine::ParticleSystem* ps2 = nullptr;
    engine::ParticleSystem* ps3 = nullptr;

    std::unique_ptr<Props> _props;
    engine::ListenerScope _input;
};

}  // namespace objects
