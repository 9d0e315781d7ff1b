#include <memory>

#include <gtest/gtest.h>

#include "engine/anim/Timeline.h"
#include "engine/display/Quad.h"
#include "engine/display/Stage.h"
#include "engine/events/ListenerScope.h"
#include "engine/runtime/Context.h"
#include "engine/runtime/TestRuntime.h"

using namespace engine;

namespace {

// A scene the way the game writes one: a shaker tapped pours salt on a timeline, a spoon dragged over a
// bowl stirs it, and a listener on the stage watches every frame.
struct Scene : Sprite {
    explicit Scene(Context& c) : context(c) {
        shaker = make<Quad>(Label("shaker"), 40, 40);
        shaker->setPosition(300, 100);
        bowl = make<Quad>(Label("bowl"), 200, 100);
        bowl->setPosition(100, 500);
        spoon = make<Quad>(Label("spoon"), 20, 60);
        spoon->setPosition(50, 300);
    }
    Timeline timeline() { return {context.juggler, *this}; }
    void init() {
        input.onTap(*shaker, [this] {
            input.remove(shakerTap);
            auto s = timeline().sequence();
            s.tween(*shaker, 0.3, [](Tween& t) { t.rotateToDegrees(120); });
            s.then([this] { ++pours; });
            s.tween(*shaker, 0.5, [this](Tween& t) { t.to(TweenProp::Y, 200).onComplete([this] { ++pours; }); });
            s.wait(1.0).then([this] { ++pours; });
        });
        shakerTap = input.onTap(*shaker, [] {});
        input.onDrag(*spoon, bowl, [this](const Drag& d) {
            spoon->setPosition(spoon->x() + d.movement.x, spoon->y() + d.movement.y);
            if (d.phase == TouchPhase::Moved && bowl->getBounds(bowl).contains(d.location.x, d.location.y)) ++stirs;
        });
        input.onEnterFrame(context.stage, [this](double) { ++frames; });
    }
    Context& context;
    ListenerScope input;
    ListenerScope::Id shakerTap = 0;
    Quad* shaker;
    Quad* bowl;
    Quad* spoon;
    int pours = 0, stirs = 0, frames = 0;
};

}  // namespace

// Released mid-animation, with tweens, delayed calls and a stage listener pending: nothing of it runs
// again, and the runtime goes on.
TEST(SceneShape, TappedPouredDraggedAndReleasedMidAnimation) {
    TestRuntime rt;
    auto* scene = rt.stage().addChild(std::make_unique<Scene>(rt.context()));
    scene->init();
    rt.tap(320, 120);
    rt.advance(0.4);
    EXPECT_EQ(scene->pours, 1);

    rt.drag(60, 320, 200, 540, 0.5);
    EXPECT_EQ(scene->stirs, 6);  // the last six of the thirty moves end over the bowl
    EXPECT_GT(scene->frames, 0);

    rt.down(0, 200, 540);  // a touch held on the spoon while the scene goes
    rt.stage().removeChild(scene);
    EXPECT_FALSE(rt.stage().hasEventListener(Event::ENTER_FRAME));
    rt.move(0, 210, 550);
    rt.up(0, 210, 550);
    rt.advance(2.0);
    EXPECT_EQ(rt.juggler().numTweens(), 0);
    EXPECT_EQ(rt.juggler().numDelayedCalls(), 0);
}
