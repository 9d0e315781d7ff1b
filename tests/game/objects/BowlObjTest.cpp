/*
 * Drives a mixing bowl through init, fill and hitTestBowl and reads the result back from its
 * layers. The fixture builds one bowl in a bare scene inside an offline game harness; a test gives
 * it commands, moves time forward with the harness's advance, and looks layers up by label path.
 * The checks therefore depend on the layer labels as much as on the class itself. Time runs in
 * 1/60 s frames, so several tests look one frame before a tween ends and again at its end.
 */
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Texture.h"
#include "objects/BowlObj.h"
#include "objects/BrightFilter.h"
#include "support/GameHarness.h"

namespace {

using objects::BowlObj;

// The order matters: shown() walks this list first and the two mixtures after it, so expected
// lists must be written the same way, such as egg3, salt, mixture.
const std::vector<std::string> kIngredients = {"milk", "wheat", "corn", "sugar", "pepper",
                                               "egg1", "egg2",  "egg3", "salt"};

// A bowl on its own, placed in a scene as the batter scene places it.
class BowlObjTest : public ::testing::Test {
protected:
    // The stage is used only after the game exists, hence the wait first. A failed ASSERT here
    // makes GoogleTest skip the test body, so the null pointers below are never followed. The
    // position (75, 270) is the base of the scene coordinates in the stirring zone test.
    void SetUp() override {
        ASSERT_TRUE(h.runUntil([&] { return h.game() != nullptr; }));
        scene = h.rt().stage().make<engine::Sprite>(engine::Label("scene"));
        bowl = scene->make<BowlObj>(engine::Label("bowlObj"), h.context());
        bowl->setPosition(75, 270);
    }
    engine::DisplayObject& layer(const std::string& label) { return h.find("scene/bowlObj/" + label); }
    engine::MovieClip& clip(const std::string& label) { return h.find<engine::MovieClip>("scene/bowlObj/" + label); }
    // Looks only at the visible flag. A layer whose fade has just begun at opacity 0 still counts
    // as shown, which the ingredient test relies on right after fill.
    std::vector<std::string> shown() {
        std::vector<std::string> out;
        for (const auto& l : kIngredients)
            if (layer(l).visible()) out.push_back(l);
        for (const char* l : {"mixture", "eMixture"})
            if (layer(l).visible()) out.push_back(l);
        return out;
    }

    // GoogleTest makes a new fixture for each test, so every test starts with its own game and a
    // newly built bowl. The two raw pointers stay null until SetUp fills them.
    GameHarness h{GameHarness::offline()};
    engine::Sprite* scene = nullptr;
    BowlObj* bowl = nullptr;
};

}  // namespace

TEST_F(BowlObjTest, LayersInOrderAtTheirPlacesAndOnlyTheShellsTakeTouches) {
    EXPECT_FALSE(bowl->visible()) << "hidden once built";
    struct Case {
        const char* label;
        const char* frame;
        float x, y, pivotX, pivotY, degrees;
        bool touchable;
    };
    // Rows are in drawing order, bottom to top, and row i is compared with child i. egg3 uses the
    // same frame as egg2 and differs by its place and its 20 degree turn, about 0.349 radians.
    const Case cases[] = {
        {"bowlB", "bowlB0000", 0, 0, 0, 0, 0, true},         {"milk", "mMilk0000", 35, 68, 0, 0, 0, false},
        {"wheat", "mWheat0000", 40, 70, 0, 0, 0, false},     {"corn", "mPCorn0000", 140, 60, 0, 0, 0, false},
        {"sugar", "mSugar0000", 170, 100, 40, 30, 0, false}, {"pepper", "mPepper0000", 70, 100, 0, 0, 0, false},
        {"egg1", "mEgg10000", 80, 60, 0, 0, 0, false},       {"egg2", "mEgg20000", 120, 120, 0, 0, 0, false},
        {"egg3", "mEgg20000", 55, 120, 0, 0, 20, false},     {"salt", "mSalt0000", 60, 80, 0, 0, 0, false},
        {"mixture", "mixture0000", 28, 50, 0, 0, 0, false},  {"eMixture", "eMixture0000", 28, 50, 0, 0, 0, false},
        {"bowlF", "bowlF0000", 0, 122, 0, 0, 0, true},
    };
    // This has to stop the test: the loop indexes the table by child number, so one extra child
    // would read past its end.
    ASSERT_EQ(bowl->numChildren(), int(std::size(cases)));
    for (int i = 0; i < bowl->numChildren(); ++i) {
        const Case& c = cases[i];
        auto* o = dynamic_cast<engine::Image*>(bowl->getChildAt(i));
        ASSERT_NE(o, nullptr) << c.label;
        EXPECT_EQ(o->label(), c.label) << "drawn out of order";
        EXPECT_EQ(o->texture()->name(), c.frame) << c.label;
        EXPECT_FLOAT_EQ(o->x(), c.x) << c.label;
        EXPECT_FLOAT_EQ(o->y(), c.y) << c.label;
        EXPECT_FLOAT_EQ(o->pivotX(), c.pivotX) << c.label;
        EXPECT_FLOAT_EQ(o->pivotY(), c.pivotY) << c.label;
        EXPECT_NEAR(o->rotation(), c.degrees * std::numbers::pi / 180, 1e-6) << c.label;
        EXPECT_EQ(o->touchable(), c.touchable) << c.label;
    }
    // Two frames are needed for looks 0 and 1, and three for mixture stages 0 to 2.
    for (const char* s : {"bowlB", "bowlF"}) EXPECT_GE(clip(s).numFrames(), 2) << s;
    for (const char* s : {"mixture", "eMixture"}) EXPECT_GE(clip(s).numFrames(), 3) << s;
}

TEST_F(BowlObjTest, InitChoosesTheLookAndTheStartingContent) {
    struct Case {
        int look, content;
        std::vector<std::string> shown;
    };
    // Content 1 starts with the mixture and 2 with the egg mixture. An unlisted value such as 7
    // gives an empty bowl, just like 0.
    const Case cases[] = {{0, 0, {}}, {1, 0, {}}, {0, 1, {"mixture"}}, {1, 2, {"eMixture"}}, {0, 7, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "init(" << c.look << ", " << c.content << ")");
        // Whatever the last scene left in it.
        bowl->init(1 - c.look, 0);
        for (const auto& l : kIngredients) bowl->fill(l);
        // Stage 0 makes the egg mixture visible so that "use" has something to fade. After two
        // seconds it stands at opacity 0, and the opposite look is still set, so the init below
        // passes only if it resets both.
        bowl->fill("eMixture", 0);
        bowl->fill("use");
        h.advance(2);

        bowl->init(c.look, c.content);
        EXPECT_TRUE(bowl->visible());
        EXPECT_EQ(clip("bowlB").currentFrame(), c.look);
        EXPECT_EQ(clip("bowlF").currentFrame(), c.look);
        EXPECT_EQ(shown(), c.shown);
        EXPECT_FLOAT_EQ(layer("eMixture").alpha(), 1);
        // Starting content appears at its last frame without the blink that fill(name, 2) starts;
        // the filter checks below hold that difference.
        if (c.content == 1) {
            EXPECT_EQ(clip("mixture").currentFrame(), 2);
        }
        if (c.content == 2) {
            EXPECT_EQ(clip("eMixture").currentFrame(), 2);
        }
        EXPECT_EQ(layer("mixture").filter(), nullptr) << "no blink";
        EXPECT_EQ(layer("eMixture").filter(), nullptr) << "no blink";
        for (const char* s : {"bowlB", "bowlF", "mixture", "eMixture"}) EXPECT_FALSE(clip(s).isPlaying()) << s;
    }
    // The bowl is read after this call, so destroy() must hide it and leave the object usable.
    bowl->destroy();
    EXPECT_FALSE(bowl->visible());
}

TEST_F(BowlObjTest, EachIngredientComesInWithItsTween) {
    struct Case {
        const char* name;
        double seconds;
        float alpha0, y0, scale0, y1;
    };
    // Milk also falls 50 units, from y 118 to 68, and sugar grows from scale 0.3 without fading.
    // The others only fade in at their place, the eggs in 0.5 s instead of 1.5 s.
    const Case cases[] = {
        {"milk", 1.5, 0, 118, 1, 68},      {"wheat", 1.5, 0, 70, 1, 70},    {"corn", 1.5, 0, 60, 1, 60},
        {"sugar", 1.5, 1, 100, 0.3f, 100}, {"pepper", 1.5, 0, 100, 1, 100}, {"egg1", 0.5, 0, 60, 1, 60},
        {"egg2", 0.5, 0, 120, 1, 120},     {"egg3", 0.5, 0, 120, 1, 120},   {"salt", 1.5, 0, 80, 1, 80},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bowl->init(0);
        auto& l = layer(c.name);
        l.setAlpha(1);  // the sugar's opacity is left as it is
        // Each pass runs half the tween. If the second fill left the first tween alive, milk's old
        // tween would finish 0.75 s into the new one and make it opaque too early.
        for (int twice = 0; twice < 2; ++twice) {
            bowl->fill(c.name);
            EXPECT_EQ(shown(), std::vector<std::string>{c.name});
            EXPECT_FLOAT_EQ(l.alpha(), c.alpha0);
            EXPECT_FLOAT_EQ(l.y(), c.y0);
            EXPECT_FLOAT_EQ(l.scaleX(), c.scale0);
            EXPECT_FLOAT_EQ(l.scaleY(), c.scale0);
            h.advance(c.seconds / 2);
            EXPECT_TRUE(c.alpha0 == 1 || (l.alpha() > 0 && l.alpha() < 1)) << "half way";
            // A second fill restarts from the start values.
        }
        // Half of the second tween has already run in the loop, so this stops one frame short of
        // its end.
        h.advance(c.seconds / 2 - 1.0 / 60);
        EXPECT_TRUE(c.alpha0 == 1 || l.alpha() < 1) << "a frame before the end";
        h.advance(1.0 / 60);
        EXPECT_FLOAT_EQ(l.alpha(), 1);
        EXPECT_FLOAT_EQ(l.y(), c.y1);
        EXPECT_FLOAT_EQ(l.scaleX(), 1);
    }
}

TEST_F(BowlObjTest, MixtureStageZeroReplacesOnlyItsOwnIngredients) {
    struct Case {
        const char* mixture;
        std::vector<std::string> left;
    };
    // The mixture takes away milk, wheat, corn, sugar, pepper, egg1 and egg2. The egg mixture
    // takes away the three eggs and the salt. Whatever belongs to the other recipe stays visible.
    const Case cases[] = {{"mixture", {"egg3", "salt", "mixture"}},
                          {"eMixture", {"milk", "wheat", "corn", "sugar", "pepper", "eMixture"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mixture);
        bowl->init(0);
        for (const auto& l : kIngredients) bowl->fill(l);
        // The shortest ingredient tween lasts 0.5 s, so all of them are still running when the
        // mixture replaces their layers. The opacity of 0.3 set next shows that stage 0 restores
        // it to 1.
        h.advance(0.2);
        layer(c.mixture).setAlpha(0.3f);
        bowl->fill(c.mixture, 0);
        EXPECT_EQ(shown(), c.left);
        EXPECT_FLOAT_EQ(layer(c.mixture).alpha(), 1);
        EXPECT_EQ(clip(c.mixture).currentFrame(), 0);

        bowl->fill(c.mixture, 0);  // repeated on every stirring move: nothing changes
        bowl->fill(c.mixture, 1);
        bowl->fill(c.mixture, 1);
        EXPECT_EQ(clip(c.mixture).currentFrame(), 1);
        EXPECT_EQ(shown(), c.left);
        for (int bad : {-1, 3, 10}) bowl->fill(c.mixture, bad);
        EXPECT_EQ(clip(c.mixture).currentFrame(), 1) << "stages other than 0 to 2 do nothing";
        EXPECT_EQ(layer(c.mixture).filter(), nullptr);
    }
}

TEST_F(BowlObjTest, LaterStagesOnlyChangeTheFrame) {
    bowl->init(0);
    // Only stage 0 makes the layer visible. Calling a later stage first sets the frame on a layer
    // that stays hidden.
    bowl->fill("mixture", 1);
    EXPECT_FALSE(layer("mixture").visible()) << "stage 1 shows nothing before stage 0";
    EXPECT_EQ(clip("mixture").currentFrame(), 1);
    bowl->fill("eMixture", 2);
    EXPECT_FALSE(layer("eMixture").visible());
    EXPECT_EQ(clip("eMixture").currentFrame(), 2);
}

TEST_F(BowlObjTest, TheFinishedMixtureBlinksWhiteEachTime) {
    for (const char* m : {"mixture", "eMixture"}) {
        SCOPED_TRACE(m);
        bowl->init(0);
        bowl->fill(m, 0);
        // The second round shows that the blink can start again after its filter has been taken
        // off.
        for (int blink = 0; blink < 2; ++blink) {
            bowl->fill(m, 2);
            EXPECT_EQ(clip(m).currentFrame(), 2);
            // Both mixtures borrow the bowl's single filter, so its brightness belongs to
            // whichever of them blinked last.
            EXPECT_EQ(layer(m).filter(), bowl->brightFilter());
            EXPECT_DOUBLE_EQ(bowl->brightFilter()->brightness(), 1);
            h.advance(0.15);
            EXPECT_GT(bowl->brightFilter()->brightness(), 0);
            EXPECT_LT(bowl->brightFilter()->brightness(), 1);
            // The blink lasts 0.3 s. This reaches one frame before the end, where the filter must
            // still be attached; the next frame brings brightness to 0 and removes it.
            h.advance(0.15 - 1.0 / 60);
            EXPECT_EQ(layer(m).filter(), bowl->brightFilter());
            h.advance(1.0 / 60);
            EXPECT_DOUBLE_EQ(bowl->brightFilter()->brightness(), 0);
            EXPECT_EQ(layer("mixture").filter(), nullptr);
            EXPECT_EQ(layer("eMixture").filter(), nullptr);
            EXPECT_TRUE(layer(m).visible());
        }
    }
}

TEST_F(BowlObjTest, PouredEggMixtureFadesAndComesBackOnTheNextInit) {
    bowl->init(1, 2);
    // Pouring fades the egg mixture over one second, so half a second later its opacity lies
    // strictly between 0 and 1.
    bowl->fill("use");
    h.advance(0.5);
    EXPECT_GT(layer("eMixture").alpha(), 0);
    EXPECT_LT(layer("eMixture").alpha(), 1);
    h.advance(0.5);
    EXPECT_FLOAT_EQ(layer("eMixture").alpha(), 0);
    bowl->init(1, 2);
    EXPECT_FLOAT_EQ(layer("eMixture").alpha(), 1);
    EXPECT_TRUE(layer("eMixture").visible());
    // More time passes to show that nothing left from the pour goes on changing the opacity after
    // init.
    h.advance(0.5);
    EXPECT_FLOAT_EQ(layer("eMixture").alpha(), 1);
}

TEST_F(BowlObjTest, UnknownCommandsChangeNothing) {
    bowl->init(0);
    // Names must match exactly: a capital letter or an extra digit makes a command unknown. The
    // two seconds that follow outlast the longest ingredient tween, so a late effect would show as
    // well.
    for (const char* name : {"", "oil", "Milk", "egg4", "potlid", "mixture2", "boil"}) bowl->fill(name, 0);
    h.advance(2);
    EXPECT_TRUE(shown().empty());
    EXPECT_TRUE(bowl->visible());
}

TEST_F(BowlObjTest, TheStirringZoneIsEveryPictureShownOrHidden) {
    // bowlB covers (75, 270) to (405, 470) in the scene, bowlF (75, 392) to (405, 532).
    bowl->init(0);
    // hitTestBowl must work from the layers' rectangles even when the bowl takes no touches.
    bowl->setTouchable(false);
    struct Case {
        float x, y;
        bool over;
    };
    // Left and top edges belong to a rectangle, right and bottom edges do not: x 75 is in and 405
    // is out, y 531 is in and 532 is out.
    const Case cases[] = {{75, 270, true},  {404, 469, true},  {74, 300, false}, {405, 300, false}, {200, 269, false},
                          {200, 531, true}, {200, 532, false}, {240, 400, true}, {20, 20, false}};
    for (const auto& c : cases) EXPECT_EQ(bowl->hitTestBowl(c.x, c.y), c.over) << c.x << ", " << c.y;

    // A scaled bowl: its rectangles in the scene's space.
    bowl->setScale(0.5f);
    // At half scale the 330 by 200 back shell covers 165 by 100 units, so an offset of 164 is
    // inside and 166 is outside.
    EXPECT_TRUE(bowl->hitTestBowl(76, 271));
    EXPECT_TRUE(bowl->hitTestBowl(75 + 164, 270 + 99));
    EXPECT_FALSE(bowl->hitTestBowl(75 + 166, 300));
    bowl->setScale(1);

    // A hidden layer that reaches past the shells still counts.
    auto& milk = layer("milk");
    // The milk's top is now at scene y 270 + 468 = 738 and its left edge at 75 + 35 = 110. The
    // point tested is 10 units right of and 50 below that corner, far under both shells.
    milk.setY(68 + 400);
    EXPECT_FALSE(milk.visible());
    EXPECT_TRUE(bowl->hitTestBowl(120, 270 + 68 + 400 + 50));
    // With the milk back in place the same point misses, so the earlier hit came from the hidden
    // milk alone.
    milk.setY(68);
    EXPECT_FALSE(bowl->hitTestBowl(120, 270 + 68 + 400 + 50));
}
