#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/Juggler.h"
#include "engine/display/Quad.h"

using namespace engine;

TEST(DelayedCall, RunInDueOrderThenSchedulingOrder) {
    Juggler j;
    std::vector<std::string> log;
    // name is captured by value because the callback runs long after add has returned.
    auto add = [&](double s, std::string name) { j.delayedCallWithoutOwner(s, [&log, name] { log.push_back(name); }); };
    add(0.5, "c");
    add(0.1, "a");
    add(0, "zero");
    add(0.5, "d");
    add(0.1, "b");
    EXPECT_TRUE(log.empty()) << "nothing runs at once, not even 0 s";
    j.advanceTime(1.0 / 60);
    EXPECT_EQ(log, (std::vector<std::string>{"zero"}));
    j.advanceTime(1.0);  // one long step runs everything due, in order
    EXPECT_EQ(log, (std::vector<std::string>{"zero", "a", "b", "c", "d"}));
}

TEST(DelayedCall, ScheduledFromACallbackRunsNoEarlierThanTheNextStep) {
    Juggler j;
    std::vector<std::string> log;
    j.delayedCallWithoutOwner(0.1, [&] {
        log.push_back("outer");
        j.delayedCallWithoutOwner(0, [&] { log.push_back("inner0"); });
        j.delayedCallWithoutOwner(0.05, [&] { log.push_back("inner0.05"); });
    });
    j.delayedCallWithoutOwner(0.2, [&] { log.push_back("later"); });
    j.advanceTime(0.5);
    EXPECT_EQ(log, (std::vector<std::string>{"outer", "later"}));
    // inner0.05 must still wait here: its delay counts from the end of the 0.5 s step, not from
    // outer's due time of 0.1 s.
    j.advanceTime(0.01);
    EXPECT_EQ(log, (std::vector<std::string>{"outer", "later", "inner0"}));
    j.advanceTime(0.04);
    EXPECT_EQ(log.back(), "inner0.05");
}

TEST(DelayedCall, FireOnTheFrameOfTheirTimeOnTheSixtyHertzClock) {
    // 0.3 s and 1 s on 1/60 s steps: frames 18 and 60, not one later from rounding.
    Juggler j;
    // The callbacks read frame as the loop advances it; -1 would mean a call never ran.
    int at03 = -1, at1 = -1, frame = 0;
    j.delayedCallWithoutOwner(0.3, [&] { at03 = frame; });
    j.delayedCallWithoutOwner(1.0, [&] { at1 = frame; });
    for (frame = 1; frame <= 70; ++frame) j.advanceTime(1.0 / 60);
    EXPECT_EQ(at03, 18);
    EXPECT_EQ(at1, 60);
}

TEST(DelayedCall, OwnedCallsDieWithTheirOwner) {
    Juggler j;
    int plain = 0, owned = 0;
    {
        Quad q(1, 1);
        j.delayedCall(
            0.1, [&] { ++owned; }, q.lifetime());
        j.delayedCallWithoutOwner(0.1, [&] { ++plain; });
    }
    j.advanceTime(0.2);
    EXPECT_EQ(owned, 0);
    EXPECT_EQ(plain, 1);
}
