#pragma once
#include <functional>
#include <vector>

#include "engine/anim/Timeline.h"
#include "engine/display/Geometry.h"

namespace engine {
struct Context;
class DisplayObject;
class ListenerScope;
class Tween;
}  // namespace engine

namespace objects {

/// A scene's movable props, each with its home (`tx`, `ty`): a prop is brought in from 300 units right of
/// home and slid home, then takes touches; it is sent away by sliding from home x to 300 units right of it.
/// While a finger drags one, its picture is kept on the stage above the banner strip (at least a finger's
/// width of it, both ways), so a child can always take it again.
class Props {
public:
    struct Home {
        engine::DisplayObject* object;
        float tx, ty;
    };
    /// How long a prop slides home and after how long it takes touches.
    struct Pace {
        double slide, listen;
    };
    static constexpr Pace TABLE{0.3, 0.2};
    static constexpr Pace PAN{0.4, 0.3};
    static constexpr float SLIDE = 300;
    static constexpr double SEND_AWAY = 0.3;
    /// Stage area a dragged prop's picture stays in: the ad banner's strip, at its tallest (64 units),
    /// lies below the floor and takes the touches there.
    static constexpr float STAGE_WIDTH = 480, FLOOR = 800 - 64;
    /// How much of a dragged picture, across and down, stays inside that area (all of a smaller one).
    static constexpr float REACH = 60;
    /// How far inside that area a dragged prop's working point (its position) stays.
    static constexpr float POINT_MARGIN = 20;

    Props(engine::Context& context, engine::DisplayObject& owner, Pace pace, std::vector<Home> homes);

    const Home& home(const engine::DisplayObject& prop) const;
    float tx(const engine::DisplayObject& prop) const { return home(prop).tx; }
    float ty(const engine::DisplayObject& prop) const { return home(prop).ty; }

    /// Shows `prop` 300 units right of home (left when `fromLeft`), slides it home and runs `listen` once it
    /// takes touches.
    void ready(engine::DisplayObject& prop, std::function<void()> listen, bool fromLeft = false);
    /// Slides `prop` from home x to 300 units right of it (left when `toLeft`).
    engine::Tween& sendAway(engine::DisplayObject& prop, bool toLeft = false);

    /// A prop that takes one press: a touch beginning on it makes the scene stop taking touches (`input` is
    /// cleared) and the prop stop listening, then its `steps` are scheduled and, with `click`, the click
    /// (game sound 0) plays.
    static void press(engine::ListenerScope& input, engine::DisplayObject& prop, std::function<void()> steps,
                      bool click = true);

    /// Moves a dragged prop by `movement`, given in its parent's space, and keeps it within reach.
    static void dragBy(engine::DisplayObject& prop, engine::Point movement);
    /// Shifts `prop` the least that brings a finger's width of its picture, both ways, into the stage
    /// above the banner strip.
    static void keepOnStage(engine::DisplayObject& prop);

private:
    engine::Timeline timeline() const;

    engine::Context& _context;
    engine::DisplayObject& _owner;
    Pace _pace;
    std::vector<Home> _homes;
};

}  // namespace objects
