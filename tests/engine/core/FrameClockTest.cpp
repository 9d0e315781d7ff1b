/*
 * Pins down the frame clock: time is the number of steps divided by the frame rate, durations turn
 * into whole frames by rounding, and a rate of zero is refused with an exception.
 */
#include <gtest/gtest.h>

#include "engine/core/FrameClock.h"

using engine::FrameClock;

TEST(FrameClock, SixtyFramesPerSecondIsExactAtWholeFrames) {
    FrameClock clock;
    EXPECT_EQ(clock.fps(), 60);
    EXPECT_EQ(clock.now(), 0.0);
    for (int i = 0; i < 132; ++i) clock.step();
    EXPECT_EQ(clock.frame(), 132u);
    // Division, not accumulation: 132 frames are exactly the game's 2.2 s celebration delay.
    EXPECT_EQ(clock.now(), 2.2);
    EXPECT_EQ(clock.framesFor(0.1), 6u);
    EXPECT_EQ(clock.framesFor(0.3), 18u);
    EXPECT_EQ(clock.framesFor(0.0), 0u);
    // A negative duration counts as no frames at all.
    EXPECT_EQ(clock.framesFor(-1.0), 0u);
}

TEST(FrameClock, TwentyFourFramesPerSecond) {
    FrameClock clock(24);
    EXPECT_DOUBLE_EQ(clock.dt(), 1.0 / 24);
    for (int i = 0; i < 24; ++i) clock.step();
    EXPECT_EQ(clock.now(), 1.0);
    // One frame past the full second, time goes on without wrapping: 25 / 24.
    clock.step();
    EXPECT_DOUBLE_EQ(clock.now(), 25.0 / 24);
    EXPECT_EQ(clock.framesFor(0.1), 2u);  // 2.4 frames round to 2
}

TEST(FrameClock, RejectsNonPositiveRates) { EXPECT_THROW(FrameClock(0), std::invalid_argument); }
