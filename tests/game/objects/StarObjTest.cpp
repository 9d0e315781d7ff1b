/*
 * Plays the sparkle cluster inside a running offline game, checking its layout and how its frames
 * advance. The fixture waits for the game, queues six random draws and builds the object on the
 * stage, so every test starts from the frames 0, 1, 2, 5, 7 and 9. The tests then call init and
 * destroy, move the harness clock and compare frames() with the known starting point.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/display/MovieClip.h"
#include "objects/StarObj.h"
#include "support/GameHarness.h"

namespace {

class StarObjTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(h.runUntil([&] { return h.game() != nullptr; }));
        // The six starting frames: floor(10 r).
        h.rt().random().feed({0.0, 0.15, 0.29, 0.5, 0.77, 0.999});
        // The draws have to be queued before this line, because the start frames are picked while
        // the object is built: 0.29 gives frame 2, 0.999 gives frame 9.
        stars = h.rt().stage().make<objects::StarObj>(engine::Label("stars"), h.context());
    }
    std::vector<int> frames() const {
        std::vector<int> f;
        for (auto* s : stars->sparkles()) f.push_back(s->currentFrame());
        return f;
    }
    GameHarness h{GameHarness::offline()};
    objects::StarObj* stars = nullptr;
};

}  // namespace

TEST_F(StarObjTest, BuiltHiddenAtRandomFramesAndPlaces) {
    EXPECT_FALSE(stars->visible());
    EXPECT_EQ(frames(), (std::vector<int>{0, 1, 2, 5, 7, 9}));
    const float pos[6][2] = {{-3, -45}, {186, -53}, {73, -90}, {213, 20}, {30, 50}, {160, 60}};
    for (int i = 0; i < 6; ++i) {
        auto* s = stars->sparkles()[size_t(i)];
        EXPECT_EQ(s->label(), "starEff" + std::to_string(i + 1));
        EXPECT_FLOAT_EQ(s->x(), pos[i][0]);
        EXPECT_FLOAT_EQ(s->y(), pos[i][1]);
        EXPECT_TRUE(s->loop());
        EXPECT_FLOAT_EQ(s->fps(), 24);
        EXPECT_GE(s->numFrames(), 10);
    }
    h.advance(0.5);  // not on the frame clock yet
    EXPECT_EQ(frames(), (std::vector<int>{0, 1, 2, 5, 7, 9}));
}

TEST_F(StarObjTest, TwoInitsDoNotSpeedTheSparklesUp) {
    stars->init();
    // A second registration on the frame clock would step each sparkle 12 frames in the quarter
    // second instead of 6.
    stars->init();
    EXPECT_TRUE(stars->visible());
    h.advance(0.25);  // 6 frames of the sequence
    auto f = frames();
    const int start[6] = {0, 1, 2, 5, 7, 9};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(f[size_t(i)], (start[i] + 6) % stars->sparkles()[size_t(i)]->numFrames()) << i;
}

TEST_F(StarObjTest, DestroyFreezesAndInitGoesOnFromThere) {
    stars->init();
    h.advance(0.25);
    stars->destroy();
    EXPECT_FALSE(stars->visible());
    auto frozen = frames();
    h.advance(0.5);
    EXPECT_EQ(frames(), frozen);
    stars->init();
    // One frame at 24 fps. The count goes on from the frozen frame, not from the random start, and
    // the modulo covers a sparkle that stopped on its last frame and wraps to 0.
    h.advance(1.0 / 24);
    auto f = frames();
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(f[size_t(i)], (frozen[size_t(i)] + 1) % stars->sparkles()[size_t(i)]->numFrames()) << i;
}
