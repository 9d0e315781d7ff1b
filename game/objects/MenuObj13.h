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

class FogObj;
class PotObj;

/// Scene 13, soup: the child lights the burner under the pot, drops butter in, pours water and cream, stirs
/// with the ladle until the soup is done, tips in the fried onion and then the fried vegetable of the
/// chosen taste from a dish, and the lid closes the pot. Steam rises once the soup forms.
class MenuObj13 : public engine::Sprite {
public:
    /// Homes (`tx`, `ty`) of the props brought in; they arrive from, and leave to, 300 units to the right.
    static constexpr float BUTTER_TX = 280, BUTTER_TY = 110;
    static constexpr float WATER_TX = 420, WATER_TY = 95;
    static constexpr float CREAM_TX = 386, CREAM_TY = 65;
    static constexpr float LADLE_TX = 310, LADLE_TY = 270;
    static constexpr float DISH_TX = 250, DISH_TY = 40;
    static constexpr float VEGETABLE_TX = 275, VEGETABLE_TY = 55;
    static constexpr float A_BUTTER_TX = 190, A_BUTTER_TY = 127;
    static constexpr float POTLID_X = 70, POTLID_TY = 185;
    /// Counted ladle moves at which the soup forms, thickens and is done.
    static constexpr int SOUP_FORMS = 40, SOUP_THICKENS = 80, SOUP_DONE = 120;

    MenuObj13(engine::Context& context, screens::InGame& inGame);
    ~MenuObj13() override;

    /// `taste`: 0 mushroom, 1 potato, 2 broccoli.
    void init(int taste);
    /// Hides the panel and its steam; scheduled steps still run.
    void destroy();

    int taste() const { return _taste; }
    /// Dishes already tipped into the pot (0, 1 or 2).
    int step() const { return _step; }
    /// Ladle moves counted in the pot.
    int spinCount() const { return _spinCnt; }
    PotObj& pot() const { return *potObj; }
    const char* className() const override { return "MenuObj13"; }

private:
    void drawScreen();
    engine::Timeline timeline();
    void ready(engine::DisplayObject& prop);
    void tilt(engine::DisplayObject& prop, float degrees);
    void dropButter();
    /// Water or cream: the carton tilts, its stream pours for 2 s and it leaves; `next` comes 2.7 s on.
    void pour(engine::DisplayObject& prop, engine::MovieClip& stream, const char* content, std::function<void()> next);
    void onLadle(const engine::Drag& drag);
    void stir();
    void tipDish();

    engine::Context& _context;
    screens::InGame& _inGame;
    int _taste = 0;
    int _step = 0;
    int _spinCnt = 0;
    engine::SoundChannelPtr _soundChannel;

    Stove _stove;
    PotObj* potObj = nullptr;
    engine::Image* spin = nullptr;
    engine::Image* butter = nullptr;
    engine::Image* water = nullptr;
    engine::Image* cream = nullptr;
    engine::Image* ladle = nullptr;
    engine::Image* dish = nullptr;
    engine::MovieClip* vegetable = nullptr;
    engine::MovieClip* aButter = nullptr;
    engine::MovieClip* aWater = nullptr;
    engine::MovieClip* aCream = nullptr;
    engine::Image* cover = nullptr;
    engine::Image* potlid = nullptr;
    FogObj* fogObj = nullptr;

    std::unique_ptr<Props> _props;
    engine::ListenerScope _input;
};

}  // namespace objects
