/*
 * Runs the Game object inside GameHarness to check its ad mask, its screen switching and its
 * behaviour on pause. Time moves only when a test advances the harness, so the delays decide which
 * start-up stage is observed. Screens are switched by dispatching navigation events on them, and
 * results are read from visibility, child order and the harness trace.
 */
#include <gtest/gtest.h>

#include "engine/display/Image.h"
#include "events/NavigationEvent.h"
#include "manager/SoundMgr.h"
#include "support/GameHarness.h"

TEST(GameMask, StripHeightByDensity) {
    struct Case {
        int dp;
        int height;
    };
    // Widths from 1 to 400 give 44; anything wider, and also zero or negative values, gives 64.
    // The pair 400 and 401 pins the boundary.
    for (Case c : {Case{400, 44}, Case{401, 64}, Case{0, 64}, Case{-3, 64}, Case{1, 44}, Case{360, 44}})
        EXPECT_EQ(Game::maskHeightForDp(c.dp), c.height) << "dp " << c.dp;
}

TEST(GameMask, MaskCoversTheBottomStripUnlessAdsAreOff) {
    {
        GameHarness h;  // a 480 × 800 window reports 480 dp: the 64-unit strip
        h.advance(0.2);
        ASSERT_NE(h.game()->findByLabel<engine::Image>("adMask"), nullptr);
        EXPECT_EQ(h.game()->adMaskY(), 64);
        // The strip sits at the bottom edge: 800 - 64 = 736.
        EXPECT_EQ(h.game()->findByLabel<engine::Image>("adMask")->y(), 736);
        // The last child is drawn on top, so the mask has to stay above both screens.
        EXPECT_EQ(h.game()->getChildIndex(h.game()->findByLabel<engine::Image>("adMask")), h.game()->numChildren() - 1);
    }
    {
        GameHarness::Options o;
        o.args = {"--screen", "1080x1920"};
        // adFlag is static and outlives this harness, which is why it is set back to true at the
        // end of the block; otherwise later tests would run without a mask.
        o.setUp = [](engine::FakePlatform&) { Main::adFlag = false; };
        GameHarness h(o);
        h.advance(0.2);
        EXPECT_EQ(h.game()->adMaskY(), 0);
        EXPECT_EQ(h.game()->findByLabel<engine::Image>("adMask"), nullptr);
        Main::adFlag = true;
    }
}

TEST(GameScreens, BothScreensAreBuiltHiddenAndSwitchOnNavigation) {
    GameHarness h;
    h.advance(0.2);
    Game& g = *h.game();
    EXPECT_FALSE(g.intro()->visible());
    EXPECT_FALSE(g.inGame()->visible());
    EXPECT_LT(g.getChildIndex(g.inGame()), g.getChildIndex(g.intro()));

    // At 0.2 s both screens exist but are hidden; by 1.2 s the intro has appeared by itself.
    h.advance(1.0);
    EXPECT_TRUE(g.intro()->visible());

    // An unknown destination must leave the current screen showing.
    events::NavigationEvent unknown(events::NavigationEvent::CHANGE_SCREEN, {"somewhere"}, true);
    g.intro()->dispatchEvent(unknown);
    EXPECT_TRUE(g.intro()->visible());

    events::NavigationEvent go(events::NavigationEvent::CHANGE_SCREEN, {"introToGame"}, true);
    g.intro()->dispatchEvent(go);
    EXPECT_FALSE(g.intro()->visible());
    EXPECT_TRUE(g.inGame()->visible());
    EXPECT_GE(h.timeOf("screen", "id", "ingame"), 0);

    events::NavigationEvent back(events::NavigationEvent::CHANGE_SCREEN, {"gameToIntro"}, true);
    g.inGame()->dispatchEvent(back);
    EXPECT_TRUE(g.intro()->visible());
    EXPECT_FALSE(g.inGame()->visible());
}

TEST(GameScreens, PauseInTheGameRestartsItsMusic) {
    GameHarness h;
    h.advance(1.0);
    events::NavigationEvent go(events::NavigationEvent::CHANGE_SCREEN, {"introToGame"}, true);
    h.intro().dispatchEvent(go);
    // Entering the game starts the music once; this count is the baseline for the restart below.
    ASSERT_EQ(h.trace("music").size(), 1u);
    h.rt().deactivate();
    EXPECT_EQ(manager::SoundMgr::getInstance().volume(), 0);
    h.rt().activate();
    EXPECT_EQ(manager::SoundMgr::getInstance().volume(), 1);
    auto music = h.trace("music");
    // Restoring the volume alone would leave one entry, so the second proves a new start. The
    // assertion also guards the index that follows.
    ASSERT_EQ(music.size(), 2u) << "music 0 starts again from its beginning";
    EXPECT_EQ(music[1]["index"], 0);
}
