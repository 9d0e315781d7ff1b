/*
 * Plays parsed scripts against a host that records calls, then compares the log with the frames on
 * which the commands should run. Each update of the player stands for one frame, and the test
 * advances the host's frame counter after it, so the recorded number is the frame in which the
 * call was made. Events reach the player through traced between updates, which is how the waitfor
 * tests control what has been seen. Failures are read from the player's count and from the log.
 */
#include <sstream>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/script/ScriptPlayer.h"

using engine::Script;
using engine::ScriptHost;
using engine::ScriptPlayer;

namespace {

/// Records each call as "frame:what" so a test reads the whole timeline at once.
class RecordingHost : public ScriptHost {
public:
    std::vector<std::string> calls;
    // Not advanced by the host itself: whoever calls update must raise it afterwards, or the
    // recorded frames will be wrong.
    std::uint64_t frame = 0;
    // Empty means that the screenshot succeeds; a test sets a message here to make it fail.
    std::string screenshotError;

    void scriptTouch(Finger p, int id, float x, float y) override {
        // A stream prints 10.0f as "10", which keeps the expected strings short; std::to_string
        // would give "10.000000".
        std::ostringstream s;
        s << frame << ":"
          << (p == Finger::Down   ? "down"
              : p == Finger::Move ? "move"
                                  : "up")
          << " " << id << " " << x << " " << y;
        calls.push_back(s.str());
    }
    void scriptBackKey() override { note("back"); }
    void scriptDeactivate() override { note("deactivate"); }
    void scriptActivate() override { note("activate"); }
    std::string scriptScreenshot(const std::string& p) override {
        note("screenshot " + p);
        return screenshotError;
    }
    std::string scriptDump(const std::string& p) override {
        note("dump " + p);
        return {};
    }
    void scriptQuit() override { note("quit"); }

    void note(const std::string& what) { calls.push_back(std::to_string(frame) + ":" + what); }
};

std::unique_ptr<ScriptPlayer> play(const std::string& text, int fps, int frames, RecordingHost& host) {
    auto player = std::make_unique<ScriptPlayer>(Script::parse(text), fps);
    // Updates run for exactly the given number of frames, even when the script ends sooner, so
    // calls made after the end would be recorded too.
    for (int i = 0; i < frames; ++i, ++host.frame) player->update(host);
    return player;
}

}  // namespace

TEST(ScriptPlayer, TimelineOfEachCommand) {
    RecordingHost host;
    auto player = play(
        "tap 10 20\n"
        "dump a.json\n"  // runs on the frame after the tap's up
        "wait 0.05\n"    // 3 frames at 60 fps
        "down 3 1 1\n"
        "move 3 2 2\n"
        "up 3 2 2\n"
        "frames 2\n"
        "key back\n"
        "deactivate\n"
        "activate\n"
        "quit\n"
        "tap 0 0\n",  // never reached
        60, 40, host);
    // The tap fills frames 0 and 1. The dump uses up no frame, so the wait covers 2, 3 and 4 and
    // the down lands on 5. Down, move and up take one frame each, then two idle frames, 8 and 9,
    // put the back key on 10.
    const std::vector<std::string> expected = {
        "0:down 0 10 20", "1:up 0 10 20", "2:dump a.json", "5:down 3 1 1", "6:move 3 2 2",
        "7:up 3 2 2",     "10:back",      "11:deactivate", "12:activate",  "13:quit",
    };
    EXPECT_EQ(host.calls, expected);
    // The player counts as finished although the tap after the quit was never played.
    EXPECT_TRUE(player->finished());
}

TEST(ScriptPlayer, DragMovesEveryFrameAndEndsOnTheEndPoint) {
    RecordingHost host;
    // 0.125 s x 24 fps = 3 moves, each a third of the way: (10, 20), (20, 40), (30, 60). The up
    // has frame 4 to itself, so the screenshot comes on 5.
    play("drag 0 0 30 60 0.125\nscreenshot s.png\n", 24, 10, host);  // 3 frames at 24 fps
    const std::vector<std::string> expected = {"0:down 0 0 0",   "1:move 0 10 20", "2:move 0 20 40",
                                               "3:move 0 30 60", "4:up 0 30 60",   "5:screenshot s.png"};
    EXPECT_EQ(host.calls, expected);
}

TEST(ScriptPlayer, HugeLengthsWaitForeverInsteadOfEndingAtOnce) {
    // The first number is the largest 64-bit unsigned value, so adding even one to it wraps to
    // zero. The other two lengths, multiplied by the frame rate, are far beyond what a 64-bit
    // count can hold.
    for (const char* line : {"frames 18446744073709551615", "wait 1e300", "drag 0 0 1 1 1e300"}) {
        RecordingHost host;
        auto player = play(std::string(line) + "\nquit\n", 60, 20, host);
        EXPECT_FALSE(player->finished()) << line;
        for (const auto& call : host.calls) EXPECT_EQ(call.find("quit"), std::string::npos) << line << ": " << call;
        // For the drag this means the finger must still be down after 20 frames.
        for (const auto& call : host.calls) EXPECT_EQ(call.find("up"), std::string::npos) << line << ": " << call;
    }
}

TEST(ScriptPlayer, WaitFollowsTheFrameRate) {
    for (int fps : {60, 24}) {
        RecordingHost host;
        // A second is as many frames as the rate, numbered from 0, so the quit falls on frame 60
        // or 24. Two extra updates leave room to see it arrive late.
        play("wait 1\nquit\n", fps, fps + 2, host);
        EXPECT_EQ(host.calls, std::vector<std::string>{std::to_string(fps) + ":quit"}) << fps << " fps";
    }
}

TEST(ScriptPlayer, FailuresAreCountedAndLoggedWithTheLine) {
    engine::Log log;
    log.setEchoToStderr(false);
    std::vector<std::string> lines;
    log.addSink([&](engine::Log::Level, const std::string& m) { lines.push_back(m); });
    RecordingHost host;
    host.screenshotError = "no renderer";
    ScriptPlayer player(Script::parse("wait 0\nscreenshot x.png\n", "s.txt"), 60, &log);
    player.update(host);
    EXPECT_TRUE(player.finished());
    EXPECT_EQ(player.failures(), 1);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "s.txt:2: screenshot failed: no renderer");
}

TEST(ScriptPlayer, WaitForCountsEventsSinceTheLastMatchAndRunsOnTheNextFrame) {
    RecordingHost host;
    ScriptPlayer player(Script::parse("tap 1 1\nwaitfor 10 scene n=2\nscreenshot a.png\n"
                                      "waitfor 10 screen id=intro\nwaitfor 10 scene\nquit\n"),
                        60);
    // The comma runs the update first and raises the counter after it, as play does, so calls
    // carry the frame in which they were made.
    auto frame = [&] { player.update(host), ++host.frame; };
    frame();                                     // frame 0: the tap's down
    player.traced({{"ev", "scene"}, {"n", 2}});  // traced while the tap is still down
    frame();                                     // 1: up
    frame();                                     // 2: the match is already there
    EXPECT_EQ(host.calls.back(), "2:screenshot a.png");
    player.traced({{"ev", "screen"}, {"id", "title"}});
    player.traced({{"ev", "scene"}, {"n", 3}});  // before the intro: dropped with it
    // Frames 3 and 4 pass with only the wrong screen id traced, so the last recorded call is still
    // the screenshot.
    frame(), frame();
    EXPECT_EQ(host.calls.back(), "2:screenshot a.png");
    player.traced({{"ev", "screen"}, {"id", "intro"}});
    frame();  // 5: the intro is met; the scene 3 traced before it does not count for the next wait
    EXPECT_FALSE(player.finished());
    player.traced({{"ev", "scene"}, {"n", 4}});
    frame();
    EXPECT_EQ(host.calls.back(), "6:quit");
    EXPECT_EQ(player.failures(), 0);
}

TEST(ScriptPlayer, WaitForPastItsLimitFailsAndEndsTheScript) {
    engine::Log log;
    log.setEchoToStderr(false);
    std::vector<std::string> lines;
    log.addSink([&](engine::Log::Level, const std::string& m) { lines.push_back(m); });
    double wall = 0;
    // The limit is tested once by counting frames and once with a clock passed in. At 10 fps 0.5 s
    // is five frames, and the fake clock stays at 0 until the test sets it to 0.5.
    for (bool onWallClock : {false, true}) {
        RecordingHost host;
        lines.clear();
        wall = 0;
        ScriptPlayer player(Script::parse("waitfor 0.5 scene n=1\ntap 1 1\n", "s.txt"), 10, &log,
                            onWallClock ? std::function<double()>([&] { return wall; }) : nullptr);
        // Field values must match whole: n=10 begins with the wanted 1 but must not end the wait.
        player.traced({{"ev", "scene"}, {"n", 10}});
        for (int i = 0; i < 5; ++i, ++host.frame) player.update(host);
        EXPECT_FALSE(player.finished()) << "5 frames of 0.1 s";
        wall = 0.5;
        player.update(host);
        EXPECT_TRUE(player.finished());
        EXPECT_EQ(player.failures(), 1);
        // The sixth update, on frame 5, hits the limit. The host is told to quit and the tap on
        // the next line is never played.
        EXPECT_EQ(host.calls, std::vector<std::string>{std::to_string(host.frame) + ":quit"});
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0], "s.txt:1: waitfor failed: no 'scene n=1' within 0.5 s");
    }
}
