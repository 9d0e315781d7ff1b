#pragma once
#include <functional>
#include <memory>

#include "engine/audio/SoundChannel.h"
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

class PotObj;

/// Scene 6, hotdog: the child lights the burner under the deep pot, pours the frying oil in with one touch on
/// the bottle and drags the crumbed sausage down into the pot, where it fries for 3 s, its raw coat fading
/// to the fried one, and bobs up.
class MenuObj6 : public engine::Sprite {
public:
    /// Homes (`tx`, `ty`) of the props brought in; they arrive from, and leave to, 300 units to the right.
    static constexpr float OIL_TX = 375, OIL_TY = 110;
    static constexpr float HOTDOG_TX = 180, HOTDOG_TY = 240;
    /// The sausage drops into the pot once a move leaves its pivot below this line.
    static constexpr float DROP_LINE = 220;

    MenuObj6(engine::Context& context, screens::InGame& inGame);
    ~MenuObj6() override;

    void init();
    void destroy();

    PotObj& pot() const { return *potObj; }
    const char* className() const override { return "MenuObj6"; }

private:
    void drawScreen();
    engine::Timeline timeline();
    void tilt(engine::DisplayObject& prop, float degrees);
    void pourOil();
    void listenSausage();
    void dragSausage(const engine::Drag& drag);
    void dropSausage();

    engine::Context& _context;
    screens::InGame& _inGame;
    engine::SoundChannelPtr _soundChannel;
    engine::SoundChannelPtr _soundChannel2;

    Stove _stove;
    PotObj* potObj = nullptr;
    engine::Image* oil = nullptr;
    engine::Sprite* hotdog = nullptr;
    engine::Image* crumb2 = nullptr;
    engine::Image* crumb = nullptr;
    engine::MovieClip* aOil = nullptr;
    engine::Image* cover = nullptr;

    std::unique_ptr<Props> _props;
    engine::ListenerScope _input;
};

}  // namespace objects
