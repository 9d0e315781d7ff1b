/*
 * Plays the title screen inside the whole game, using simulated taps and time, and reads the
 * outcome from display objects, managers and recorded traces. start() comes first in these tests:
 * it leaves a title that has settled and takes touches. The start-of-play tests tap the middle of
 * the stage, then follow two things together, the number of start attempts and the "screen" trace.
 * A loaded interstitial lets the first attempt through, while without one the game waits behind
 * the loading pop-up until the fifth.
 */
#include <gtest/gtest.h>

#include "engine/display/Button.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/display/TextField.h"
#include "engine/platform/AdNetworkStandIn.h"
#include "manager/AdMgr.h"
#include "manager/HouseAdMgr.h"
#include "manager/SoundMgr.h"
#include "server/ServerProcess.h"
#include "support/GameHarness.h"
#include "ui/PopLoading.h"

namespace {

// The title screen after a successful version check against the real server, so the game takes touches.
class IntroTest : public ::testing::Test {
protected:
    // Returns void because the ASSERT macros leave the function with a plain return. Extra
    // arguments go after the server address.
    void start(std::vector<std::string> args = {}) {
        ASSERT_FALSE(server.base().empty()) << server.firstLine();
        GameHarness::Options o;
        o.args = {"--server", server.base()};
        o.args.insert(o.args.end(), args.begin(), args.end());
        h = std::make_unique<GameHarness>(o);
        // game() is tested before it is used, as it can still be null in the first frames.
        // Touchable alone is not enough: the logo has to be gone too.
        ASSERT_TRUE(h->runUntil([&] { return h->game() && h->game()->touchable() && !h->main().logoShown(); }));
        h->advance(1.6);  // the title has bounced in
    }
    // start() already leaves one "screen" entry, the title's own, so that one is taken off. The
    // size is turned into an int first, which keeps an empty trace at -1 rather than a huge
    // unsigned number.
    int switches() { return int(h->trace("screen").size()) - 1; }

    ServerProcess server;
    std::unique_ptr<GameHarness> h;
};

}  // namespace

TEST_F(IntroTest, LayoutAndLanguage) {
    start({"--locale", "en-US"});
    auto& intro = h->intro();
    EXPECT_EQ(intro.findByLabel<engine::MovieClip>("title")->currentFrame(), 1);
    EXPECT_FLOAT_EQ(intro.findByLabel<engine::MovieClip>("title")->y(), 10);
    // Centred on the 480-unit stage and cut down to a whole unit: a title 401 wide would have 79
    // left over, half of it 39.5, and so stand at 39.
    EXPECT_FLOAT_EQ(intro.findByLabel<engine::MovieClip>("title")->x(),
                    std::floor((480 - intro.findByLabel<engine::MovieClip>("title")->width()) * 0.5f));
    EXPECT_EQ(intro.findByLabel<engine::TextField>("verTxt")->text(), "Ver. ORU1.2");
    EXPECT_FLOAT_EQ(
        intro.findByLabel<engine::Button>("onSoundBtn")->x() + intro.findByLabel<engine::Button>("onSoundBtn")->width(),
        480);
    EXPECT_TRUE(intro.findByLabel<engine::Button>("onSoundBtn")->visible());
    EXPECT_FALSE(intro.findByLabel<engine::Button>("offSoundBtn")->visible());
    // The pulse breathes between 0.95 and 1.05.
    float s = intro.findByLabel<engine::Image>("tapToStart")->scaleX();
    // The expected scale comes from the pulse angle of this very moment, so the check does not
    // depend on how long start() took. The extra 0.0001 below leaves room for float rounding.
    EXPECT_NEAR(s, 1 + std::sin(intro.pulseAngle()) * 0.05f, 1e-5);
    EXPECT_LE(std::abs(s - 1), 0.0501f);
}

TEST_F(IntroTest, KoreanTitleFrame) {
    start({"--locale", "ko-KR"});
    EXPECT_EQ(h->intro().findByLabel<engine::MovieClip>("title")->currentFrame(), 0);
}

TEST_F(IntroTest, SoundSwitchAndMoreGames) {
    start();
    // The house banner lies over the sound switch for its first 10 s.
    ASSERT_TRUE(h->runUntil([] { return manager::HouseAdMgr::getInstance().bannerImage() != nullptr; }));
    h->advance(10.1);
    auto& intro = h->intro();
    // Measured once and used for both taps. The first tap hides this button and shows the off
    // button, which has to answer the second tap at the same spot.
    auto onBtn = intro.findByLabel<engine::Button>("onSoundBtn")->getBounds(nullptr);
    h->tap(onBtn.x + onBtn.width / 2, onBtn.y + onBtn.height / 2);
    EXPECT_EQ(manager::SoundMgr::getInstance().volume(), 0);
    EXPECT_TRUE(intro.findByLabel<engine::Button>("offSoundBtn")->visible());
    EXPECT_FALSE(intro.findByLabel<engine::Button>("onSoundBtn")->visible());
    h->tap(onBtn.x + onBtn.width / 2, onBtn.y + onBtn.height / 2);
    EXPECT_EQ(manager::SoundMgr::getInstance().volume(), 1);
    EXPECT_TRUE(intro.findByLabel<engine::Button>("onSoundBtn")->visible());

    auto more = intro.findByLabel<engine::Button>("moreGamesBtn")->getBounds(nullptr);
    h->tap(more.x + more.width / 2, more.y + more.height / 2);
    auto urls = h->platform().calls("openUrl");
    ASSERT_EQ(urls.size(), 1u);
    EXPECT_NE(urls[0].args["url"].get<std::string>().find("?LANG=en"), std::string::npos);
}

TEST_F(IntroTest, SoundOffShowsTheOffButtonAndPlaysNoTitleMusic) {
    start();
    manager::SoundMgr::getInstance().setVolume(0);
    // The screen is built a second time with the volume at 0. Comparing the whole count of "sound"
    // entries proves that the rebuild logged no sound of any kind, not just no music.
    std::size_t before = h->trace("sound").size();
    h->intro().disposeTemporarily();
    h->intro().initialize();
    EXPECT_TRUE(h->intro().findByLabel<engine::Button>("offSoundBtn")->visible());
    EXPECT_FALSE(h->intro().findByLabel<engine::Button>("onSoundBtn")->visible());
    EXPECT_EQ(h->trace("sound").size(), before);
}

TEST_F(IntroTest, AdReadyAtTheFirstAttemptSwitchesAtOnce) {
    start();
    auto& network = h->platform().adNetwork();
    // The fill has to be set before the load is requested, since it decides whether that load
    // finds an ad.
    network.setFill(1);
    network.call("cacheInterstitial");  // the start-up load found no ad; this one does
    ASSERT_TRUE(h->runUntil([] { return manager::AdMgr::getInstance().havePreload(); }));
    h->tap(240, 400);
    // No advance() stands between the tap and this check: the switch belongs to the tap itself and
    // does not wait for a timer.
    EXPECT_EQ(switches(), 1);
    EXPECT_EQ(h->trace("screen").back()["id"], "ingame");
    EXPECT_FALSE(h->main().popLoading().visible());
    EXPECT_EQ(h->intro().startAttempts(), 1);
}

TEST_F(IntroTest, NoAdSwitchesAtTheFifthAttemptFourSecondsAfterTheTap) {
    start();
    h->tap(240, 400);
    const double tapped = h->rt().now();
    EXPECT_TRUE(h->main().popLoading().visible());
    // Stops just short of the fifth attempt. Four have been made by 3.9 s, and the later step of
    // 0.2 s reaches 4.1 s, past the switch at 4.0 s.
    h->advance(3.9);
    EXPECT_EQ(switches(), 0);
    EXPECT_EQ(h->intro().startAttempts(), 4);
    h->tap(240, 400);  // a second tap while waiting does nothing
    h->advance(0.2);
    EXPECT_EQ(switches(), 1);
    EXPECT_EQ(h->intro().startAttempts(), 5);
    EXPECT_NEAR(h->timeOf("screen", "id", "ingame") - tapped, 4.0, 0.05);
    EXPECT_FALSE(h->main().popLoading().visible());
    EXPECT_FALSE(h->intro().visible());
}

// The start attempts are plain timers: they keep counting while the app is in the background, whose stop
// only freezes the game stage.
TEST_F(IntroTest, StartAttemptsGoOnInTheBackground) {
    start();
    h->tap(240, 400);
    const double tapped = h->rt().now();
    h->rt().deactivate();
    h->advance(6);
    // Six seconds would have left time for more attempts, so a count of 5 also shows that they end
    // with the switch.
    EXPECT_EQ(h->intro().startAttempts(), 5);
    EXPECT_NEAR(h->timeOf("screen", "id", "ingame") - tapped, 4.0, 0.05);
    h->rt().activate();
    // The switch was logged in the background, but the stage stood still. One frame after
    // activation lets it catch up before visibility is checked.
    h->frames(1);
    EXPECT_TRUE(h->inGame().visible());
    EXPECT_FALSE(h->intro().visible());
}
