/*
 * Checks the fake device's bookkeeping: loads, plays and stops land in one ordered call list,
 * plays also keep their arguments, and a file marked as failing gives a silent sound whose channel
 * never starts.
 */
#include <gtest/gtest.h>

#include "engine/audio/FakeAudioDevice.h"

namespace {

using Op = engine::FakeAudioDevice::Op;

TEST(FakeAudioDevice, RecordsPlaysAndStopsInOrder) {
    engine::FakeAudioDevice fake;
    fake.failLoading("broken.wav");
    const engine::Sound good = fake.load("good.wav");
    const engine::Sound broken = fake.load("broken.wav");
    EXPECT_FALSE(good.silent());
    EXPECT_TRUE(broken.silent());

    auto a = fake.play(good, 3, 250, 0.5);
    auto b = fake.play(broken);
    EXPECT_TRUE(a->playing());
    EXPECT_FALSE(b->playing());
    ASSERT_EQ(fake.plays().size(), 2u);
    EXPECT_EQ(fake.plays()[0].loops, 3);
    EXPECT_DOUBLE_EQ(fake.plays()[0].startMs, 250);
    EXPECT_DOUBLE_EQ(fake.plays()[0].volume, 0.5);

    a->stop();
    a->stop();  // a second stop is not a second event
    // This channel is not stopped by hand, so stopAll has something live to end and the last check
    // is not met beforehand.
    fake.play(good);
    fake.stopAll();
    std::vector<Op> ops;
    for (const auto& c : fake.calls()) ops.push_back(c.op);
    EXPECT_EQ(ops, (std::vector<Op>{Op::Load, Op::Load, Op::Play, Op::Play, Op::Stop, Op::Play, Op::StopAll}));
    EXPECT_TRUE(fake.playing().empty());
}

}  // namespace
