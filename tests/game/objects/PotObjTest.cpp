/*
 * Checks the soup pot on its own, placed directly on the stage without a scene around it. `init()`
 * empties the pot, and `act(kind, n)` adds one content by showing its layer and starting its rise
 * or fade; `n` chooses the frame for soup and material. The acts are made between frames, so a
 * test makes an act, checks the starting state, runs a counted number of frames and checks the
 * end. Random numbers are fed in beforehand, which makes the bubbles' sizes and frames
 * predictable.
 */
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "objects/BrightFilter.h"
#include "objects/PotObj.h"
#include "support/GameHarness.h"

namespace {

using objects::PotObj;

constexpr double kFrame = 1.0 / 60;

class PotObjTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The pot is built with the running game's stage and context, so the game has to be up
        // first. The ASSERT stops the set-up if it never gets there.
        ASSERT_TRUE(h.runUntil([&] { return h.game() != nullptr; }));
        // Scales of the five bubbles, drawn when the pot is built.
        h.context().random.feed({0, 0.5, 0.25, 0.75, 0.999});
        pot = h.rt().stage().make<PotObj>(engine::Label("potObj"), h.context());
    }
    engine::DisplayObject& layer(const std::string& label) { return h.find("potObj/" + label); }
    engine::MovieClip& clip(const std::string& label) { return h.find<engine::MovieClip>("potObj/" + label); }
    engine::MovieClip& bubble(int i) { return clip("vBubble[" + std::to_string(i) + "]"); }
    /// Runs `seconds` of frames after an act made outside a frame: its tweens move from the first of them.
    void after(double seconds) { h.frames(int(std::lround(seconds / kFrame))); }

    GameHarness h{GameHarness::offline()};
    PotObj* pot = nullptr;
};

// The layers that `init()` hides. The pot's back and front are not among them, as they stay
// visible, and the bubbles are checked separately.
const char* const kContents[] = {"oil", "lButter", "butter", "water", "cream", "soup", "onion", "material"};

}  // namespace

TEST_F(PotObjTest, LayersInOrderAtTheirPlacesAndUntouchable) {
    EXPECT_FALSE(pot->visible()) << "hidden until init";
    struct Case {
        const char* label;
        float x, y, pivotX, pivotY;
    };
    // The rows are in drawing order and the row number is the expected child index, so a new layer
    // in the pot needs a row at the right place here. Back first and front last keep the contents
    // inside the pot.
    const Case cases[] = {
        {"potB", 36, 192, 0, 0},        {"lButter", 85, 300, 0, 0},     {"butter", 240, 310, 52, 33},
        {"water", 92, 265, 0, 0},       {"cream", 92, 235, 0, 0},       {"soup", 95, 235, 0, 0},
        {"onion", 130, 235, 0, 0},      {"material", 155, 235, 0, 0},   {"oil", 86, 235, 0, 0},
        {"vBubble[0]", 90, 255, 0, 0},  {"vBubble[1]", 140, 215, 0, 0}, {"vBubble[2]", 190, 295, 0, 0},
        {"vBubble[3]", 240, 220, 0, 0}, {"vBubble[4]", 290, 275, 0, 0}, {"potF", 23, 230, 0, 0}};
    ASSERT_EQ(pot->numChildren(), int(std::size(cases)));
    for (int i = 0; i < int(std::size(cases)); ++i) {
        const Case& c = cases[i];
        auto& o = layer(c.label);
        EXPECT_EQ(pot->getChildIndex(&o), i) << c.label << " is drawn out of order";
        EXPECT_FLOAT_EQ(o.x(), c.x) << c.label;
        EXPECT_FLOAT_EQ(o.y(), c.y) << c.label;
        EXPECT_FLOAT_EQ(o.pivotX(), c.pivotX) << c.label;
        EXPECT_FLOAT_EQ(o.pivotY(), c.pivotY) << c.label;
        EXPECT_FALSE(o.touchable()) << c.label;
    }
    struct Clip {
        const char* label;
        float fps;
        bool loop;
    };
    for (const Clip& c : {Clip{"butter", 12, true}, Clip{"oil", 6, true}, Clip{"vBubble[2]", 24, true}}) {
        EXPECT_FLOAT_EQ(clip(c.label).fps(), c.fps) << c.label;
        EXPECT_EQ(clip(c.label).loop(), c.loop) << c.label;
    }
    EXPECT_EQ(clip("soup").numFrames(), 3);
    EXPECT_EQ(clip("material").numFrames(), 3);
    const float scales[] = {0.8f, 0.9f, 0.85f, 0.95f, 0.9998f};
    for (int i = 0; i < PotObj::BUBBLES; ++i) {
        EXPECT_NEAR(bubble(i).scaleX(), scales[i], 1e-5) << i;
        EXPECT_FLOAT_EQ(bubble(i).scaleY(), bubble(i).scaleX()) << i;
    }
}

TEST_F(PotObjTest, InitShowsAnEmptyPotWithStillBubblesOnRandomFrames) {
    // Fills the pot and lets the clips run for a second, so that `init()` has something to clear
    // away.
    pot->act("oil");
    pot->act("butter");
    pot->act("soup", 0);
    pot->act("material", 2);
    h.advance(1);
    // int(r * frames - 1), towards zero: 10 frames give 0, 0, 4, 8, 1.
    h.context().random.feed({0.05, 0.1, 0.55, 0.999, 0.25});
    pot->init();
    EXPECT_TRUE(pot->visible());
    for (const char* c : kContents) EXPECT_FALSE(layer(c).visible()) << c;
    EXPECT_TRUE(layer("potB").visible());
    EXPECT_TRUE(layer("potF").visible());
    EXPECT_FALSE(clip("oil").isPlaying());
    EXPECT_FALSE(clip("butter").isPlaying());
    ASSERT_EQ(bubble(0).numFrames(), 10) << "the art's bubble has ten frames";
    // For example 0.05 * 10 - 1 is -0.5, which is cut to 0, and 0.55 * 10 - 1 is 4.5, which gives
    // 4. Rounding down instead would make the first one -1, which is no frame.
    const int frames[] = {0, 0, 4, 8, 1};
    for (int i = 0; i < PotObj::BUBBLES; ++i) {
        EXPECT_FALSE(bubble(i).visible()) << i;
        EXPECT_FALSE(bubble(i).isPlaying()) << i;
        EXPECT_EQ(bubble(i).currentFrame(), frames[i]) << i;
    }
    // The bubbles must stay on their random frames until an act starts them.
    h.advance(1);
    for (int i = 0; i < PotObj::BUBBLES; ++i)
        EXPECT_EQ(bubble(i).currentFrame(), frames[i]) << "bubble " << i << " moved";
    EXPECT_EQ(clip("oil").currentFrame(), 0);
    EXPECT_EQ(clip("butter").currentFrame(), 0);
}

TEST_F(PotObjTest, OilRisesFiftyUnitsInOneSecondUnderYellowBubbles) {
    pot->init();
    pot->act("oil");
    EXPECT_TRUE(layer("oil").visible());
    EXPECT_TRUE(clip("oil").isPlaying());
    // The layer starts 50 units below its place at 235. At a steady speed it would be at 260 after
    // half a second, the limit used below.
    EXPECT_FLOAT_EQ(layer("oil").y(), 285);
    for (int i = 0; i < PotObj::BUBBLES; ++i) {
        EXPECT_TRUE(bubble(i).visible());
        EXPECT_TRUE(bubble(i).isPlaying());
        EXPECT_EQ(bubble(i).color(), 0xFBEB62u);
    }
    after(0.5);
    EXPECT_GT(layer("oil").y(), 235);
    EXPECT_LT(layer("oil").y(), 260) << "eased out: more than half the way in half the time";
    after(0.5);
    EXPECT_FLOAT_EQ(layer("oil").y(), 235);
    for (const char* c : {"lButter", "butter", "water", "cream", "soup", "onion", "material"})
        EXPECT_FALSE(layer(c).visible()) << c;
}

TEST_F(PotObjTest, EachContentComesInItsOwnWay) {
    struct Case {
        const char* kind;
        int n;
        const char* shown;
        float startY, endY;  // equal for a layer that only fades in
        float startAlpha;    // right after the act; it ends at 1
        double seconds;
    };
    const Case cases[] = {
        {"water", 0, "water", 325, 265, 1, 2},       {"cream", 0, "cream", 265, 235, 1, 2},
        {"butter", 0, "lButter", 300, 300, 0, 1},    {"onion", 0, "onion", 235, 235, 0, 1},
        {"material", 1, "material", 235, 235, 0, 1},
    };
    // One pot serves for all rows, so `init()` at the top of each round must remove the content of
    // the round before; the visibility check at the end would show a leftover.
    for (const Case& c : cases) {
        pot->init();
        pot->act(c.kind, c.n);
        auto& o = layer(c.shown);
        EXPECT_TRUE(o.visible()) << c.kind;
        EXPECT_FLOAT_EQ(o.alpha(), c.startAlpha) << c.kind;
        EXPECT_FLOAT_EQ(o.y(), c.startY) << c.kind;
        // Stops one frame before the end and then runs the last one, which pins the duration to
        // the frame.
        after(c.seconds - kFrame);
        if (c.startY != c.endY) {
            EXPECT_NE(o.y(), c.endY) << c.kind << " arrived early";
        } else {
            EXPECT_LT(o.alpha(), 1) << c.kind << " faded in early";
        }
        after(kFrame);
        EXPECT_FLOAT_EQ(o.y(), c.endY) << c.kind;
        EXPECT_FLOAT_EQ(o.alpha(), 1) << c.kind;
        for (const std::string other : kContents) {
            // Butter is the one kind that shows two layers, the melting piece and the melted film,
            // so both are allowed for it.
            const bool alsoShown = other == c.shown || (other == "butter" && std::string(c.kind) == "butter");
            EXPECT_EQ(layer(other).visible(), alsoShown) << c.kind << ": " << other;
        }
    }
    pot->init();
    pot->act("butter");
    EXPECT_TRUE(layer("butter").visible()) << "the melting butter with its melted layer";
    EXPECT_TRUE(clip("butter").isPlaying());
    // `n` is the frame to show. The clip has several frames but must not play them, which the
    // second of waiting below confirms.
    pot->act("material", 2);
    EXPECT_EQ(clip("material").currentFrame(), 2);
    h.advance(1);
    EXPECT_EQ(clip("material").currentFrame(), 2) << "the vegetable is a still picture";
}

TEST_F(PotObjTest, TheSoupFormsInPlaceOfButterWaterAndCream) {
    pot->init();
    pot->act("oil");
    EXPECT_EQ(bubble(0).color(), 0xFBEB62u);
    pot->init();
    EXPECT_EQ(bubble(0).color(), 0xFBEB62u) << "a tint stays until the next tinting act";
    // Shows all three layers that the soup replaces, so their disappearance at stage 0 can be
    // seen.
    for (const char* kind : {"butter", "water", "cream"}) pot->act(kind);
    pot->act("soup", 1);
    EXPECT_FALSE(layer("soup").visible()) << "a later stage before the soup forms only turns the hidden frame";
    EXPECT_EQ(clip("soup").currentFrame(), 1);
    EXPECT_FALSE(bubble(0).visible());
    pot->act("soup", 0);
    EXPECT_EQ(clip("soup").currentFrame(), 0);
    EXPECT_TRUE(layer("soup").visible());
    for (const char* gone : {"butter", "water", "cream"}) EXPECT_FALSE(layer(gone).visible()) << gone;
    EXPECT_TRUE(layer("lButter").visible()) << "the melted butter stays under the soup";
    for (int i = 0; i < PotObj::BUBBLES; ++i) {
        EXPECT_TRUE(bubble(i).visible());
        EXPECT_TRUE(bubble(i).isPlaying());
        EXPECT_EQ(bubble(i).color(), 0xFFE0AEu);
    }
    pot->act("soup", 1);
    EXPECT_EQ(clip("soup").currentFrame(), 1);
    // Stage 1 only turns the frame; the bright filter belongs to stage 2.
    EXPECT_EQ(layer("soup").filter(), nullptr);
    h.advance(1);
    EXPECT_EQ(clip("soup").currentFrame(), 1) << "never played";
}

TEST_F(PotObjTest, TheFinishedSoupBlinksWhiteAndIsUnfiltered0_3sLater) {
    pot->init();
    pot->act("soup", 0);
    // The second round repeats the blink on the same filter object, whose brightness has run down
    // to 0 by then. It must be set to 1 and attached again.
    for (int round = 0; round < 2; ++round) {
        pot->act("soup", 2);
        EXPECT_EQ(clip("soup").currentFrame(), 2);
        ASSERT_EQ(layer("soup").filter(), pot->brightFilter());
        EXPECT_DOUBLE_EQ(pot->brightFilter()->brightness(), 1);
        after(0.15);
        EXPECT_GT(pot->brightFilter()->brightness(), 0);
        // A steady fade would be at 0.5 halfway through, so anything lower shows that it slows
        // towards the end.
        EXPECT_LT(pot->brightFilter()->brightness(), 0.5) << "eased out";
        // Nine frames have run and these are eight more, which makes 17 of the 18 in 0.3 s. The
        // filter must still be attached now and be gone after the next frame.
        after(0.3 - 0.15 - kFrame);
        EXPECT_NE(layer("soup").filter(), nullptr);
        after(kFrame);
        EXPECT_EQ(layer("soup").filter(), nullptr) << "round " << round;
        EXPECT_DOUBLE_EQ(pot->brightFilter()->brightness(), 0);
    }
}

TEST_F(PotObjTest, AnUnknownKindChangesNothing) {
    pot->init();
    pot->act("butter");
    // The butter's fade takes 1 s, so by now it has ended and the number of running tweens is
    // settled before it is compared.
    h.advance(1.5);
    const auto before = h.rt().dump();
    const int tweens = h.context().juggler.numTweens();
    // "Oil" and "soup2" come close to real kinds, so the name has to match exactly, in case and
    // length. No frame runs between the two dumps, so any difference would come from the acts.
    for (const char* kind : {"boil", "", "Oil", "potlid", "soup2"}) pot->act(kind, 1);
    EXPECT_EQ(h.context().juggler.numTweens(), tweens);
    EXPECT_EQ(h.rt().dump(), before);
}

TEST_F(PotObjTest, DestroyHidesThePotOnly) {
    pot->init();
    pot->act("oil");
    // Stops halfway through the oil's rise, so that a tween is still running when the pot is
    // destroyed.
    h.advance(0.5);
    pot->destroy();
    EXPECT_FALSE(pot->visible());
    EXPECT_TRUE(layer("oil").visible());
    EXPECT_TRUE(clip("oil").isPlaying());
    h.advance(1);
    EXPECT_FLOAT_EQ(layer("oil").y(), 235) << "its rise went on";
}

TEST_F(PotObjTest, APointIsInThePotInsideAnyLayerShownOrHidden) {
    pot->init();
    struct Case {
        float x, y;
        bool in;
    };
    // potB spans x 36-444, y 192-362; potF x 23-457, y 230-560; the rest lies inside these.
    const Case cases[] = {{240, 400, true}, {40, 200, true},   {24, 550, true},   {456, 231, true},  {30, 200, false},
                          {20, 300, false}, {460, 300, false}, {240, 561, false}, {240, 190, false}, {0, 0, false}};
    for (const Case& c : cases) EXPECT_EQ(pot->hitTestPot(c.x, c.y), c.in) << c.x << ", " << c.y;
    // `hitTestPot` compares a point with the layers' areas and is independent of touch handling,
    // where the pot is passed over.
    EXPECT_EQ(pot->hitTest({240, 400}), nullptr) << "the pot takes no touches";
    layer("potB").setVisible(false);
    pot->setVisible(false);
    EXPECT_TRUE(pot->hitTestPot(40, 200)) << "a hidden layer still counts";
}
