/*
 * Plays the snack choice through the game harness, on a clock that starts when scene 0 was traced.
 * A case moves to a moment before or after the cards' arrival, touches one or two cards, and then
 * reads the scene, the kind and the sound trace. Touches count only once the slide of half a
 * second is over, and the choice itself follows half a second after the touch.
 */
#include <gtest/gtest.h>

#include "engine/anim/Ease.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/runtime/RuntimeCore.h"
#include "objects/ChoiceObj.h"
#include "support/GameHarness.h"

namespace {

using objects::ChoiceObj;

std::string card(int i) { return "choiceObj/card[" + std::to_string(i) + "]"; }

// A game at the snack choice; the cards started sliding in at `started`.
struct Choice {
    explicit Choice(std::vector<std::string> args = {}) : h(GameHarness::offline(GameHarness::Options{.args = args})) {
        h.enterGame();
        // The scene trace exists only after `enterGame`, so this has to come second.
        started = h.timeOf("scene", {{"n", 0}});
    }
    /// Runs frames until `t` seconds after the cards started.
    void until(double t) { h.advance(started + t - h.now()); }
    int chosenScene() { return h.inGame().currentScene(); }
    // The result is negative when no such sound was traced from `from` on, which is how the early
    // tap is shown to be silent.
    double soundZeroAfter(double from) const { return h.timeOf("sound", {{"bank", "game"}, {"index", 0}}, from); }

    GameHarness h;
    double started = 0;
};

}  // namespace

TEST(ChoiceObjTest, CardsPicturesAndLabelsInBothLanguages) {
    for (auto [locale, frame] : {std::pair{"ko-KR", 0}, std::pair{"en-US", 1}}) {
        SCOPED_TRACE(locale);
        Choice c({"--locale", locale});
        for (int i = 0; i < ChoiceObj::CARDS; ++i) {
            auto& sprite = c.h.find(card(i));
            EXPECT_EQ(sprite.name(), std::to_string(i));
            EXPECT_FLOAT_EQ(sprite.y(), 25 + i * 185);
            auto& pic = c.h.find<engine::Image>(card(i) + "/pic[" + std::to_string(i) + "]");
            EXPECT_EQ(pic.texture()->name(), "mPic" + std::to_string(i) + "0000");
            EXPECT_FLOAT_EQ(pic.x(), 0);
            EXPECT_FLOAT_EQ(pic.y(), 0);
            auto& txt = c.h.find<engine::MovieClip>(card(i) + "/txt[" + std::to_string(i) + "]");
            EXPECT_EQ(txt.currentFrame(), frame);
            EXPECT_EQ(txt.frameTexture(0)->name(), "mTxt" + std::to_string(i) + "0000");
            EXPECT_FLOAT_EQ(txt.x(), 25);
            EXPECT_FLOAT_EQ(txt.y(), 18);
        }
    }
}

TEST(ChoiceObjTest, CardsSlideInFromAlternateSidesInHalfASecond) {
    Choice c;
    c.until(0.25);
    for (int i = 0; i < ChoiceObj::CARDS; ++i) {
        // Even cards come from the left and odd ones from the right, 600 units each. Halfway in
        // time the ease gives 0.75, so card 0 is at -565 + 450 = -115 and card 1 at 635 - 450 =
        // 185.
        const float start = i % 2 == 0 ? -565.f : 635.f;
        EXPECT_NEAR(c.h.find(card(i)).x(), start + (35 - start) * engine::Ease::quadOut(0.5f), 1e-3) << i;
    }
    c.until(0.5);
    for (int i = 0; i < ChoiceObj::CARDS; ++i) EXPECT_FLOAT_EQ(c.h.find(card(i)).x(), 35) << i;
}

TEST(ChoiceObjTest, TapsBeforeTheCardsHaveArrivedDoNothing) {
    Choice c;
    c.until(0.4);
    c.h.tapOn(card(0));
    // Waits well past the half second a choice takes, so a late reaction to the tap would show.
    c.until(1.5);
    EXPECT_EQ(c.chosenScene(), 0);
    EXPECT_LT(c.soundZeroAfter(c.started), 0);
    EXPECT_FLOAT_EQ(c.h.find(card(0)).scaleX(), 1);
}

TEST(ChoiceObjTest, TheTouchedCardGrowsAndItsKindIsChosenHalfASecondLater) {
    struct Case {
        int card, firstScene;
    };
    for (auto k : {Case{0, 1}, Case{1, 3}, Case{2, 8}, Case{3, 11}}) {
        SCOPED_TRACE(k.card);
        Choice c;
        c.until(0.6);
        const double touched = c.h.now();
        // There is no release here: the growth, the sound and the choice all hang on the touch
        // beginning.
        c.h.down(c.h.centreOf(card(k.card)).x, c.h.centreOf(card(k.card)).y);
        EXPECT_FLOAT_EQ(c.h.find(card(k.card)).scaleX(), 1.01f);
        EXPECT_FLOAT_EQ(c.h.find(card(k.card)).scaleY(), 1.01f);
        EXPECT_NEAR(c.soundZeroAfter(touched), touched, 1e-9);
        c.h.advance(0.45);
        EXPECT_EQ(c.chosenScene(), 0);
        c.h.advance(0.1);
        EXPECT_EQ(c.chosenScene(), k.firstScene);
        EXPECT_EQ(c.h.inGame().kind(), k.card);
        EXPECT_FALSE(c.h.find("choiceObj").visible());
    }
}

TEST(ChoiceObjTest, OfTwoCardsTouchedAtOnceTheFirstCounts) {
    // In the second pair the higher card is touched first, so card order cannot decide the result.
    for (auto [first, second] : {std::pair{1, 3}, std::pair{3, 0}}) {
        SCOPED_TRACE(first);
        Choice c;
        c.until(0.6);
        auto a = c.h.centreOf(card(first)), b = c.h.centreOf(card(second));
        c.h.rt().core().stageTouch(engine::TouchPhase::Began, 0, a.x, a.y);
        c.h.rt().core().stageTouch(engine::TouchPhase::Began, 1, b.x, b.y);
        c.h.frames(1);
        c.h.up(a.x, a.y, 0);
        c.h.up(b.x, b.y, 1);
        c.h.advance(1);
        EXPECT_EQ(c.h.inGame().kind(), first);
        // One entry is the snack choice and one the chosen scene; a second choice would add a
        // third.
        EXPECT_EQ(c.h.trace("scene").size(), 2u);
        EXPECT_FLOAT_EQ(c.h.find(card(second)).scaleX(), 1);
        int clicks = 0;
        for (const auto& e : c.h.trace("sound")) clicks += e["bank"] == "game" && e["index"] == 0;
        EXPECT_EQ(clicks, 1);
    }
}

TEST(ChoiceObjTest, ANewGameSlidesTheCardsInAgainAtTheirOwnSize) {
    Choice c;
    c.until(0.6);
    c.h.tapOn(card(2));
    c.h.advance(1);
    c.h.inGame().initialize();
    c.h.frames(1);
    EXPECT_TRUE(c.h.find("choiceObj").visible());
    EXPECT_FLOAT_EQ(c.h.find(card(2)).scaleX(), 1);
    // Card 2 is even, so it starts again left of the screen.
    EXPECT_LT(c.h.find(card(2)).x(), 0);
    c.h.advance(0.2);
    c.h.tapOn(card(1));  // still sliding
    c.h.advance(0.4);
    c.h.tapOn(card(1));
    c.h.advance(0.6);
    EXPECT_EQ(c.h.inGame().kind(), 1);
}
