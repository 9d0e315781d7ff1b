#pragma once
#include <array>
#include <functional>
#include <memory>

#include "engine/display/Sprite.h"
#include "engine/events/ListenerScope.h"
#include "objects/Props.h"
#include "objects/Stove.h"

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
    /// Slides a prop in from the right; it takes one press 0.3 s later.
    void ready(engine::Image& prop, std::function<void()> steps);
    void dropButter();
    void pourCorn();
    void shakeSalt();
    void enterframe();

    engine::Context& _context;
    screens::InGame& _inGame;
    bool _isHardwareRendering;

    Stove _stove;
    FrypanObj* frypanObj = nullptr;
    engine::Image* butter = nullptr;
    engine::Image* corn = nullptr;
    engine::Image* salt = nullptr;
    StarObj* starObj = nullptr;
    engine::MovieClip* aButter = nullptr;
    std::array<engine::Image*, FALLING_CORNS> vCorn{};
    engine::ParticleSystem* ps = nullptr;

    std::unique_ptr<Props> _props;
    engine::ListenerScope _input;
    engine::ListenerScope _frame;
};

}  // namespace objects
