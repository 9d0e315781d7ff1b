#pragma once
#include <array>
#include <functional>

#include "engine/display/Sprite.h"
#include "engine/events/ListenerScope.h"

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

class FrypanObj;
class StarObj;

/// Scene 1, popcorn: the child turns on the gas, drops butter into the pan and spreads it, pours the corn,
/// shakes the salt, then watches the lid go on, the corn pop and the lid come off.
class MenuObj1 : public engine::Sprite {
public:
    static constexpr int FALLING_CORNS = 5;
    /// Homes (`tx`, `ty`) of the props brought in; they arrive from, and leave to, 300 units to the right.
    static constexpr float BUTTER_TX = 280, BUTTER_TY = 45;
    static constexpr float CORN_TX = 376, CORN_TY = 153;
    static constexpr float SALT_TX = 330, SALT_TY = 130;
    static constexpr float A_BUTTER_TX = 190, A_BUTTER_TY = 62;
    static constexpr float POWER_OFF_X = 430, POWER_ON_X = 332, POWER_Y = 610;
    static constexpr float SLIDE = 300;

    MenuObj1(engine::Context& context, screens::InGame& inGame);
    ~MenuObj1() override;

    void init();
    void destroy();
    /// The pan's butter coating is complete: the corn comes in and the pan starts to bubble.
    void readyCorn();

    bool isHardwareRendering() const { return _isHardwareRendering; }
    FrypanObj& pan() const { return *frypanObj; }
    const char* className() const override { return "MenuObj1"; }

private:
    void drawScreen();
    engine::Timeline timeline();
    /// Slides a prop in from the right; it takes one tap 0.3 s later.
    void ready(engine::Image& prop, std::function<void()> onTap);
    /// The prop's first touch: it stops listening, the click sounds and its steps start.
    void listenTap(engine::Image& prop, std::function<void()> steps);
    void slideOut(engine::Image& prop, float tx);
    void turnGas();
    void dropButter();
    void pourCorn();
    void shakeSalt();
    void enterframe();

    engine::Context& _context;
    screens::InGame& _inGame;
    bool _isHardwareRendering;

    engine::Image* gasRange = nullptr;
    engine::Image* grill = nullptr;
    engine::MovieClip* burner = nullptr;
    engine::Image* power = nullptr;
    FrypanObj* frypanObj = nullptr;
    engine::Image* butter = nullptr;
    engine::Image* corn = nullptr;
    engine::Image* salt = nullptr;
    StarObj* starObj = nullptr;
    engine::MovieClip* aButter = nullptr;
    std::array<engine::Image*, FALLING_CORNS> vCorn{};
    engine::ParticleSystem* ps = nullptr;

    engine::ListenerScope _input;
    engine::ListenerScope _frame;
};

}  // namespace objects
