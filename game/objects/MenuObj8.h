#pragma once
#include <functional>
#include <memory>

#include "engine/display/Sprite.h"
#include "engine/events/ListenerScope.h"
#include "objects/Props.h"

namespace engine {
struct Context;
class DisplayObject;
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

/// Scene 8, egg dish: the child cracks three eggs into the bowl one by one, shakes salt over them and
/// whisks them into an egg mixture.
class MenuObj8 : public engine::Sprite {
public:
    static constexpr int EGGS = 3;
    /// Homes (`tx`, `ty`) of the props brought in; they arrive from, and leave to, 300 units to the right.
    static constexpr float EGG_TX = 200, EGG_TY = 130;
    static constexpr float SALT_TX = 310, SALT_TY = 190;
    static constexpr float WHISK_TX = 310, WHISK_TY = 355;
    /// Counted whisk movements at which the mixture turns smoother and is finished; sounds every 30 from 1.
    static constexpr int MIX_STAGE_1 = 40, MIX_DONE = 80;

    MenuObj8(engine::Context& context, screens::InGame& inGame);
    ~MenuObj8() override;

    void init();
    void destroy();

    bool isHardwareRendering() const { return _isHardwareRendering; }
    BowlObj& bowl() const { return *bowlObj; }
    int eggCount() const { return _eggCnt; }
    int spinCount() const { return _spinCnt; }
    const char* className() const override { return "MenuObj8"; }

private:
    void drawScreen();
    engine::Timeline timeline();
    /// Slides a prop in from the right; it takes touches 0.2 s later.
    void ready(engine::DisplayObject& prop);
    void listenWhisk();
    void crackEgg();
    void shakeSalt();
    void whisking(float dx, float dy);
    void finishMixture();

    engine::Context& _context;
    screens::InGame& _inGame;
    bool _isHardwareRendering;
    int _eggCnt = 0;
    int _spinCnt = 0;

    BowlObj* bowlObj = nullptr;
    engine::Image* spin = nullptr;
    engine::MovieClip* egg = nullptr;
    engine::Image* salt = nullptr;
    engine::Image* whisk = nullptr;
    engine::MovieClip* aEgg1 = nullptr;
    engine::MovieClip* aEgg2 = nullptr;
    engine::ParticleSystem* ps = nullptr;

    std::unique_ptr<Props> _props;
    engine::ListenerScope _input;
};

}  // namespace objects
