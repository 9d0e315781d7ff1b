// What a child's hands do to the game as a whole: touches during a celebration, a pop-up over a held tool.
#include <cmath>

#include <gtest/gtest.h>

#include "engine/runtime/RuntimeCore.h"
#include "manager/SoundMgr.h"
#include "objects/DisplayObj.h"
#include "objects/MenuObj8.h"
#include "support/GameHarness.h"
#include "ui/PopExit.h"

namespace {

int scenesStarted(const GameHarness& h, int n) {
    int count = 0;
    for (const auto& e : h.trace("scene"))
        if (e["n"] == n) ++count;
    return count;
}

// The popcorn decoration scene with its strip taking taps.
std::unique_ptr<GameHarness> popcornDecoration() {
    auto h = std::make_unique<GameHarness>(GameHarness::offline());
    h->startScene(0, 2);
    h->advance(0.5);
    return h;
}

}  // namespace

// From the next button to the ending nothing on the stage takes a touch: not at the start of the
// celebration (its own shield is small then) nor after it has gone and before the ending comes.
TEST(ChildTouch, NoTouchReachesTheSceneBetweenAClearAndTheNextScene) {
    for (double after : {0.05, 2.05}) {
        auto h = popcornDecoration();
        auto& pop = h->find<objects::DisplayObj>("displayObj");
        h->tapOn("nextBtn");
        h->advance(after);
        h->tap(70, 70);  // the strip's first category button
        EXPECT_FALSE(pop.visible()) << after << " s after the next button";
        h->advance(2.5 - after);
        EXPECT_EQ(h->inGame().currentScene(), 15);
        h->tap(70, 70);
        EXPECT_FALSE(pop.visible());
    }
}

// A finger already on a category button when the next button is pressed still opens the pop-up on its
// release; leaving the decoration scene closes it, so it neither covers the ending nor the next game's cards.
TEST(ChildTouch, LeavingTheDecorationSceneClosesItsPopUp) {
    auto h = popcornDecoration();
    auto& pop = h->find<objects::DisplayObj>("displayObj");
    const auto next = h->centreOf("nextBtn");
    h->down(70, 70, 1);
    h->down(next.x, next.y, 2);
    h->up(70, 70, 1);
    h->up(next.x, next.y, 2);
    EXPECT_TRUE(pop.visible());
    h->advance(2.3);
    ASSERT_EQ(h->inGame().currentScene(), 15);
    EXPECT_FALSE(pop.visible());
    h->tap(240, 400);  // where the icons were: nothing is picked any more
    EXPECT_EQ(scenesStarted(*h, 15), 1);

    h->inGame().showDisplayPop(0);  // open again, then a new game starts
    h->inGame().initialize();
    EXPECT_FALSE(pop.visible());
}

// With a finger on the whisk, the back key opens the exit pop-up over the game: that finger's touch ends
// there, so moving it on counts nothing, nor after the pop-up closes; a new touch whisks again.
TEST(ChildTouch, APopUpOverTheGameEndsTheFingerHeldOnATool) {
    GameHarness h(GameHarness::offline());
    h.startScene(2, 8);
    h.advance(0.5);
    auto& scene = h.find<objects::MenuObj8>("menuObj8");
    for (int i = 0; i < 3; ++i) {
        h.tapOn("menuObj8/egg");
        h.advance(i < 2 ? 1.6 : 2.2);
    }
    h.tapOn("menuObj8/salt");
    h.advance(3.1);
    auto& whisk = h.find("menuObj8/whisk");
    float x = whisk.x(), y = whisk.y() - 100;  // by the handle, the point in the bowl
    auto stir = [&](int moves) {
        for (int i = 0; i < moves; ++i) {
            x += i % 2 ? -6.f : 6.f;
            h.move(x, y);
        }
    };
    h.down(x, y);
    stir(10);
    const int before = scene.spinCount();
    EXPECT_GT(before, 0);
    h.rt().backKey();
    ASSERT_TRUE(ui::PopExit::getInstance().isOpen());
    stir(100);
    EXPECT_EQ(scene.spinCount(), before);
    h.rt().backKey();
    ASSERT_FALSE(ui::PopExit::getInstance().isOpen());
    stir(100);
    h.up(x, y);
    EXPECT_EQ(scene.spinCount(), before);
    EXPECT_EQ(scenesStarted(h, 9), 0);

    h.down(x, y);
    stir(80 - before);
    h.up(x, y);
    h.advance(6);
    EXPECT_EQ(scenesStarted(h, 9), 1);
}

// Two or three fingers landing together on a snack card or on the next button act once: one game starts,
// one celebration, one ending.
TEST(ChildTouch, FingersLandingTogetherPressOnce) {
    auto together = [](GameHarness& h, engine::Point p, int fingers) {
        for (int id = 1; id <= fingers; ++id) h.rt().core().stageTouch(engine::TouchPhase::Began, id, p.x + id, p.y);
        h.frames(1);
        for (int id = 1; id <= fingers; ++id) h.rt().core().stageTouch(engine::TouchPhase::Ended, id, p.x + id, p.y);
        h.frames(1);
    };
    auto laughs = [](const GameHarness& h) {
        int n = 0;
        for (const auto& e : h.trace("sound"))
            if (e["bank"] == "common" && e["index"] == manager::SoundMgr::C_POMI_LAUGH) ++n;
        return n;
    };
    for (int fingers : {2, 3}) {
        SCOPED_TRACE(fingers);
        GameHarness h(GameHarness::offline());
        h.enterGame();
        h.advance(1);
        together(h, h.centreOf("choiceObj/card[0]"), fingers);
        h.advance(1);
        EXPECT_EQ(scenesStarted(h, 1), 1);
        EXPECT_EQ(h.inGame().currentScene(), 1);

        h.inGame().endScene(1);
        h.inGame().moveScene(2);
        h.advance(0.5);
        together(h, h.centreOf("nextBtn"), fingers);
        h.advance(3);
        EXPECT_EQ(laughs(h), 1);
        EXPECT_EQ(scenesStarted(h, 15), 1);
    }
}

// However the ending is reached, the decoration's next button does not come with it: a tap where it
// stood neither celebrates nor leaves the ending.
TEST(ChildTouch, TheEndingHasNoNextButton) {
    GameHarness h(GameHarness::offline());
    h.startScene(0, 15);
    h.advance(1);
    EXPECT_FALSE(h.find("nextBtn").visible());
    h.tap(400, 690);
    h.advance(3);
    EXPECT_EQ(h.inGame().currentScene(), 15);
    EXPECT_FALSE(h.find("clearShield").visible());
}
