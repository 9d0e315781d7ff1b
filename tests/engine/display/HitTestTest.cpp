/*
 * Asks a stage which object lies under a point and compares the returned pointer. Fresh scenes of
 * overlapping squares show how child order, visibility, touchability and alpha decide the answer.
 * A quad in a rotated, then clipped, container is probed inside and outside its edges.
 */
#include <gtest/gtest.h>

#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"

using namespace engine;

namespace {
// Three overlapping squares; `top` inside a container of its own.
struct Scene {
    Stage stage{480, 800};
    Quad* bottom;
    Quad* middle;
    Sprite* group;
    Quad* top;
    Scene() {
        bottom = stage.make<Quad>(100, 100);
        middle = stage.make<Quad>(100, 100);
        // Along x, bottom covers 0 to 100, middle 50 to 150 and top 100 to 200, so x = 120 lies in
        // both middle and top.
        middle->setPosition(50, 0);
        group = stage.make<Sprite>();
        group->setPosition(100, 0);
        top = group->make<Quad>(100, 100);
    }
    DisplayObject* at(float x, float y) { return stage.hitTest({x, y}); }
};
}  // namespace

TEST(HitTest, TopmostVisibleTouchableWins) {
    {
        Scene s;
        EXPECT_EQ(s.at(120, 50), s.top);
        EXPECT_EQ(s.at(75, 50), s.middle);
        EXPECT_EQ(s.at(10, 50), s.bottom);
        EXPECT_EQ(s.at(300, 50), &s.stage) << "empty stage area is the stage";
        EXPECT_EQ(s.at(500, 50), nullptr) << "outside the stage";
    }
    {
        Scene s;
        s.top->setVisible(false);
        EXPECT_EQ(s.at(120, 50), s.middle);
    }
    {
        Scene s;
        s.group->setTouchable(false);
        EXPECT_EQ(s.at(120, 50), s.middle);
        EXPECT_EQ(s.at(180, 50), &s.stage);
    }
    {
        Scene s;
        // Unlike a hidden object, one with zero alpha still takes the hit.
        s.top->setAlpha(0);
        EXPECT_EQ(s.at(120, 50), s.top);
    }
    {
        Scene s;
        s.stage.setTouchable(false);
        EXPECT_EQ(s.at(120, 50), nullptr);
    }
}

TEST(HitTest, FollowsTransformsAndClip) {
    Stage stage(480, 800);
    auto* box = stage.make<Sprite>();
    box->setPosition(200, 200);
    box->setRotation(3.14159265f / 4);
    auto* q = box->make<Quad>(100, 10);
    // 45° turn: the bar runs diagonally down-right from (200, 200).
    EXPECT_EQ(stage.hitTest({235, 240}), q);
    // Turned back by 45°, the offset (60, 10) is about (49.5, -35.4), off the bar, while (35, 40)
    // is about (53.0, 3.5), on it.
    EXPECT_EQ(stage.hitTest({260, 210}), &stage);

    box->setRotation(0);
    // The clip uses the container's own units: x = 270 is local 70, past 50.
    box->setClipRect(Rect{0, 0, 50, 10});
    EXPECT_EQ(stage.hitTest({230, 205}), q);
    EXPECT_EQ(stage.hitTest({270, 205}), &stage) << "clipped away";
}
