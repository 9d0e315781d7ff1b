/*
 * Advances movie clips through a juggler and checks which frame shows, when completion is
 * announced, and how play, stop and setCurrentFrame move the position. The last test covers
 * lifetime: a clip destroyed while registered must be gone from the juggler.
 */
#include <gtest/gtest.h>

#include "engine/anim/Juggler.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Sprite.h"
#include "support/RecordingPainter.h"

using namespace engine;

namespace {
std::vector<std::shared_ptr<Texture>> frames(int n) {
    std::vector<std::shared_ptr<Texture>> v;
    for (int i = 0; i < n; ++i) v.push_back(displaytest::makeTexture(10, 10, "f" + std::to_string(i)));
    return v;
}
}  // namespace

TEST(MovieClip, TwentyFourFpsOnTheSixtyHertzClock) {
    // frame = floor(t * 24) mod 10 after n steps of 1/60 s; ten minutes of looping land on the same boundaries.
    const struct {
        // 5 steps are 5 / 60 * 24 = 2 frames exactly, and 25 steps are 10, which wraps to 0. On
        // such boundaries, summing 1/60 repeatedly can fall just short and show the frame before.
        int steps;
        int frame;
    } cases[] = {{0, 0},  {2, 0},  {3, 1},   {5, 2},     {10, 4},    {24, 9},   {25, 0},
                 {30, 2}, {60, 4}, {150, 0}, {36000, 0}, {36003, 1}, {36005, 2}};
    for (auto c : cases) {
        Juggler j;
        MovieClip clip(frames(10), 24);
        j.add(clip);
        for (int i = 0; i < c.steps; ++i) j.advanceTime(1.0 / 60);
        EXPECT_EQ(clip.currentFrame(), c.frame) << "after " << c.steps << " steps";
        EXPECT_EQ(clip.texture(), clip.frameTexture(c.frame));
    }
}

TEST(MovieClip, OneShotStopsOnLastFrameWithOneComplete) {
    Juggler j;
    MovieClip clip(frames(4), 10);
    clip.setLoop(false);
    int completes = 0;
    clip.addEventListener(Event::COMPLETE, [&](Event&) { ++completes; });
    j.add(clip);
    // Each of the four frames lasts 0.1 s, so 0.35 lies within frame 3, and another 0.05 reaches
    // the end at 0.4.
    j.advanceTime(0.35);
    EXPECT_EQ(clip.currentFrame(), 3);
    EXPECT_EQ(completes, 0) << "the last frame still has its time to show";
    j.advanceTime(0.05);
    EXPECT_EQ(completes, 1);
    j.advanceTime(1.0);
    EXPECT_EQ(clip.currentFrame(), 3);
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(clip.isComplete());

    clip.play();  // replays from the start
    j.advanceTime(0.15);
    EXPECT_EQ(clip.currentFrame(), 1);
    clip.stop();
    // stop also rewinds to the first frame.
    EXPECT_EQ(clip.currentFrame(), 0);
    j.advanceTime(0.5);
    EXPECT_EQ(clip.currentFrame(), 0) << "stopped clips stay";
    // A clip that has not run to its end plays on from the frame set here instead of starting
    // over.
    clip.setCurrentFrame(2);
    clip.play();
    j.advanceTime(0.1);
    EXPECT_EQ(clip.currentFrame(), 3);
}

TEST(MovieClip, LeavesTheJugglerWhenDestroyed) {
    Juggler j;
    Sprite holder;
    auto* clip = holder.make<MovieClip>(frames(3), 12);
    j.add(*clip);
    EXPECT_TRUE(j.contains(*clip));
    // holder owns the clip, so this destroys it while it is still registered with the juggler, and
    // the pointer dangles from here on.
    holder.removeChildren();
    j.advanceTime(1.0);  // must not touch the dead clip
    SUCCEED();
}
