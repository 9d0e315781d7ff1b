#include <iterator>
#include <numbers>

#include <gtest/gtest.h>

#include "engine/display/MovieClip.h"
#include "support/SceneTest.h"

namespace {

class StoveTest : public SceneTest {};

const SceneTest::Start kStoveScenes[] = {
    {0, 1, "menuObj1"}, {1, 6, "menuObj6"}, {2, 9, "menuObj9"}, {3, 12, "menuObj12", 0}, {3, 13, "menuObj13", 0}};

}  // namespace

// Every scene on the range starts with the knob off, the burner unlit and the arrow pointing down at the knob.
TEST_F(StoveTest, TheSceneStartsWithTheArrowAtTheKnob) {
    for (const auto& s : kStoveScenes) {
        SCOPED_TRACE(s.panel);
        startScene(s);
        EXPECT_FLOAT_EQ(obj("power").x(), 430);
        EXPECT_EQ(obj<engine::MovieClip>("burner").currentFrame(), 0);
        auto& arrow = h->find("inGame/arrow[1]");
        EXPECT_TRUE(arrow.visible());
        EXPECT_FLOAT_EQ(arrow.x(), 450);
        EXPECT_FLOAT_EQ(arrow.y(), 620);
        EXPECT_NEAR(arrow.rotation(), std::numbers::pi / 2, 1e-5);
    }
}

// The gas knob of every scene on the range: one touch clicks at once and hides the arrow; the burner lights at
// 0.3 s, not a frame before; at 0.6 s the scene's first prop shows 300 units right of its home while the knob,
// whose 0.6-s slide starts on the frame after the touch, reaches its on place one frame later. A second touch
// on the knob does nothing.
TEST_F(StoveTest, TheKnobLightsTheBurnerAndBringsTheFirstProp) {
    struct Prop {
        const char* label;
        float x, y;
    };
    const Prop first[] = {
        {"butter", 580, 45}, {"oil", 675, 110}, {"oil", 650, 190}, {"oil", 650, 190}, {"butter", 580, 110}};
    for (size_t i = 0; i < std::size(kStoveScenes); ++i) {
        SCOPED_TRACE(kStoveScenes[i].panel);
        startScene(kStoveScenes[i]);
        const Prop& c = first[i];
        auto& burner = obj<engine::MovieClip>("burner");
        const double t = tap("power");
        ASSERT_GE(t, 0);
        EXPECT_NEAR(sound(0, t), t, 1e-9) << "the knob clicks at the touch";
        EXPECT_FALSE(h->find("inGame/arrow[1]").visible());
        EXPECT_LT(tap("power"), 0) << "the knob takes one touch";
        through(t, 0.3 - kFrame);
        EXPECT_EQ(burner.currentFrame(), 0);
        through(t, 0.3);
        EXPECT_EQ(burner.currentFrame(), 1);
        through(t, 0.6 - kFrame);
        EXPECT_FALSE(obj(c.label).visible());
        through(t, 0.6);
        EXPECT_TRUE(obj(c.label).visible());
        EXPECT_FLOAT_EQ(obj(c.label).x(), c.x);
        EXPECT_FLOAT_EQ(obj(c.label).y(), c.y);
        EXPECT_GT(obj("power").x(), 332);
        through(t, 0.6 + kFrame);
        EXPECT_FLOAT_EQ(obj("power").x(), 332);
    }
}
