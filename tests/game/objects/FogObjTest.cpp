/*
 * Checks four looping puffs of fog as they are built, started and stopped. Every test gets a new
 * fog on the stage of an offline harness. init() shows it and starts each puff on its own frame,
 * and destroy() hides it and puts the puffs back on frame 0. Time is let pass after those calls,
 * so a puff that still plays shows up as a changed frame.
 */
#include <gtest/gtest.h>

#include "engine/display/MovieClip.h"
#include "objects/FogObj.h"
#include "support/GameHarness.h"

namespace {

class FogObjTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The stage and the context are asked for once the game exists. A failed ASSERT in SetUp
        // also keeps the test body from running with a null fog.
        ASSERT_TRUE(h.runUntil([&] { return h.game() != nullptr; }));
        fog = h.rt().stage().make<objects::FogObj>(engine::Label("fog"), h.context());
    }
    GameHarness h{GameHarness::offline()};
    objects::FogObj* fog = nullptr;
};

}  // namespace

TEST_F(FogObjTest, BuiltHiddenAndStoppedAtTheirPlaces) {
    EXPECT_FALSE(fog->visible());
    const float pos[4][2] = {{0, 5}, {110, -30}, {70, 40}, {180, 30}};
    for (int i = 0; i < 4; ++i) {
        auto* puff = fog->puffs()[size_t(i)];
        EXPECT_EQ(puff->label(), "vFog[" + std::to_string(i) + "]");
        EXPECT_FLOAT_EQ(puff->x(), pos[i][0]);
        EXPECT_FLOAT_EQ(puff->y(), pos[i][1]);
        EXPECT_FALSE(puff->isPlaying());
        EXPECT_FALSE(puff->touchable());
        EXPECT_FLOAT_EQ(puff->fps(), 24);
        // The latest starting frame is 20, so the clip must have frames 0 to 20.
        EXPECT_GE(puff->numFrames(), 21);
    }
}

TEST_F(FogObjTest, DestroyBeforeInitIsHarmless) {
    fog->destroy();
    h.frames(5);
    EXPECT_FALSE(fog->visible());
    for (auto* puff : fog->puffs()) EXPECT_EQ(puff->currentFrame(), 0);
}

TEST_F(FogObjTest, InitPlaysFromTheStartingFramesAndRestartsThere) {
    const int start[4] = {16, 3, 20, 8};
    fog->init();
    EXPECT_TRUE(fog->visible());
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(fog->puffs()[size_t(i)]->visible());
        EXPECT_TRUE(fog->puffs()[size_t(i)]->isPlaying());
        EXPECT_EQ(fog->puffs()[size_t(i)]->currentFrame(), start[i]);
    }
    h.advance(0.5);  // 12 frames of the sequence later
    // The clips loop, hence the modulo: with 21 frames, the puff starting at 16 would stand at 28
    // % 21 = 7.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(fog->puffs()[size_t(i)]->currentFrame(), (start[i] + 12) % fog->puffs()[size_t(i)]->numFrames());

    // Without a destroy() in between, init() must still go back to the starting frames.
    fog->init();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(fog->puffs()[size_t(i)]->currentFrame(), start[i]);
}

TEST_F(FogObjTest, DestroyHidesAndStopsEveryPuff) {
    fog->init();
    h.advance(0.3);
    fog->destroy();
    EXPECT_FALSE(fog->visible());
    for (auto* puff : fog->puffs()) {
        EXPECT_FALSE(puff->visible());
        EXPECT_FALSE(puff->isPlaying());
    }
    h.advance(0.3);
    for (auto* puff : fog->puffs()) EXPECT_EQ(puff->currentFrame(), 0);
}
