/*
 * Drives a pop-up that offers decorations by category: where its icons stand, how they grow on
 * opening, what a touch picks and how the pop-up closes. Each test builds a Pop, which owns a
 * running game, then calls init with a category and lets game time pass, because the icons' scales
 * are tweened. The outcome is read back from the dish in the scene, from the icons' own state and
 * from the recorded sounds.
 */
#include <cstdio>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "engine/display/Button.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Quad.h"
#include "engine/image/Bitmap.h"
#include "objects/DishBase.h"
#include "objects/DisplayObj.h"
#include "support/GameHarness.h"

using objects::DisplayObj;

namespace {

// The harness lives inside, so references handed out by these helpers must not be used after the
// Pop is gone. The half second of game time lets the scene get going before a test calls init.
struct Pop {
    GameHarness h;
    explicit Pop(int kind = 0, int scene = 2, GameHarness::Options o = GameHarness::offline()) : h(std::move(o)) {
        h.startScene(kind, scene);
        h.advance(0.5);
    }
    DisplayObj& pop() { return h.find<DisplayObj>("displayObj"); }
    engine::MovieClip& icon(int c, int i) {
        return h.find<engine::MovieClip>("displayObj/vIcon" + std::to_string(c) + "[" + std::to_string(i) + "]");
    }
    objects::DishBase& popcorn() { return h.find<objects::DishBase>("popCornObj"); }
    // Counts every matching entry the trace returns, not just those since some moment, so a test
    // that expects 1 also shows that opening and closing the pop-up added none.
    int decoSounds() const {
        int n = 0;
        for (const auto& e : h.trace("sound"))
            if (e["bank"] == "game" && e["index"] == 4) ++n;
        return n;
    }
    // Goes through the icons of all categories, so one left over from an earlier category raises
    // the total.
    int visibleIcons() {
        int n = 0;
        for (int c = 0; c < DisplayObj::CATEGORIES; ++c)
            for (auto* i : pop().icons(c)) n += i->visible() ? 1 : 0;
        return n;
    }
};

}  // namespace

TEST(DisplayObj, IconGridsOfEveryCategory) {
    struct Case {
        int category, icons, columns;
        float spacing, x0, y0, pivot, scale;
    };
    Pop p;
    auto& mk = p.h.find<engine::Quad>("displayObj/mk");
    EXPECT_EQ(mk.quadWidth(), 480);
    EXPECT_EQ(mk.quadHeight(), 800);
    EXPECT_EQ(mk.color(), 0x000000u);
    EXPECT_FLOAT_EQ(mk.alpha(), 0.5f);
    auto& back = p.h.find<engine::Button>("displayObj/backBtn");
    EXPECT_EQ(back.x(), 171);
    EXPECT_EQ(back.y(), 610);

    for (Case c :
         {Case{0, 13, 4, 110, 78, 72, 49, 1}, Case{1, 10, 4, 110, 78, 72, 49, 1}, Case{2, 19, 4, 110, 78, 72, 49, 1},
          Case{3, 24, 5, 96, 50, 60, 49, 1}, Case{4, 11, 4, 110, 78, 72, 49, 1}, Case{5, 8, 4, 110, 78, 72, 49, 1},
          Case{6, 6, 4, 110, 78, 72, 49, 1}, Case{7, 44, 6, 78, 37, 37, 39, 0.8f},
          Case{8, 15, 4, 110, 78, 72, 49, 1}}) {
        SCOPED_TRACE("category " + std::to_string(c.category));
        // Opens the next category without closing the previous one, so init has to hide the old
        // icons by itself and start the new ones small.
        p.pop().init(c.category);
        EXPECT_TRUE(p.pop().visible());
        EXPECT_EQ(p.visibleIcons(), c.icons) << "only this category's icons";
        ASSERT_EQ(int(p.pop().icons(c.category).size()), c.icons);
        for (int i = 0; i < c.icons; ++i) {
            auto& icon = p.icon(c.category, i);
            EXPECT_EQ(icon.name(), std::to_string(i));
            EXPECT_EQ(icon.currentFrame(), i);
            EXPECT_EQ(icon.pivotX(), c.pivot);
            EXPECT_EQ(icon.pivotY(), c.pivot);
            // Icons fill rows from the left. Category 3 has 5 columns, so icon 7 is in column 7 %
            // 5 = 2 and row 7 / 5 = 1, at x = 50 + 2 * 96 = 242 and y = 60 + 96 = 156. The row
            // relies on the integer division being done before the conversion to float.
            EXPECT_EQ(icon.x(), c.x0 + float(i % c.columns) * c.spacing);
            EXPECT_EQ(icon.y(), c.y0 + float(i / c.columns) * c.spacing);
            EXPECT_FLOAT_EQ(icon.scaleX(), 0.3f) << "grows from 0.3";
        }
        p.h.advance(0.15);
        const float mid = p.icon(c.category, 0).scaleX();
        // The bound is 60% of the way from 0.3 to the final scale: 0.72 for a scale of 1, and 0.6
        // for category 7, which ends at 0.8.
        EXPECT_GT(mid, 0.3f + (c.scale - 0.3f) * 0.6f) << "eased out";
        EXPECT_LT(mid, c.scale);
        // 0.35 s after init the growth must be over. The last icon is the one checked, so a start
        // delayed from icon to icon would show up here.
        p.h.advance(0.2);
        EXPECT_FLOAT_EQ(p.icon(c.category, c.icons - 1).scaleX(), c.scale);
    }
    // Category 7: 44 icons in 8 rows of 6, the last row holding 2.
    EXPECT_EQ(p.icon(7, 43).y(), 37 + 7 * 78);
    EXPECT_EQ(p.icon(7, 43).x(), 37 + 1 * 78);
    EXPECT_EQ(p.icon(7, 42).x(), 37);
}

TEST(DisplayObj, TouchingAnIconPicksItAtOnceAndClosesIn0Point2Seconds) {
    Pop p;
    p.pop().init(3);
    p.h.advance(0.4);
    auto& food = p.popcorn().sideFood();
    auto at = p.h.centreOf("displayObj/vIcon3[5]");
    p.h.down(at.x, at.y);
    const double picked = p.h.now();
    EXPECT_TRUE(food.visible()) << "on the touch's beginning, before the release";
    EXPECT_EQ(food.texture()->name(), "deco3_50000");
    EXPECT_EQ(food.x(), 350);
    EXPECT_TRUE(p.pop().visible());
    EXPECT_EQ(p.decoSounds(), 1);
    p.h.up(at.x, at.y);
    EXPECT_LT(p.icon(3, 0).scaleX(), 1.f) << "shrinking";
    while (p.pop().visible() && p.h.now() - picked < 1) p.h.frames(1);
    // The closing is noticed only between frames, so the measured time may be off by one frame of
    // 1/60 s.
    EXPECT_NEAR(p.h.now() - picked, 0.2, 1.0 / 60 + 1e-6);
    EXPECT_EQ(p.visibleIcons(), 0);
    // The shrink takes 0.3 s but the pop-up goes after 0.2 s. At two thirds of a quadratic
    // ease-out from 1 to 0.3 the scale is still about 0.38.
    EXPECT_GT(p.icon(3, 0).scaleX(), 0.3f) << "hidden before the shrink is over";
}

TEST(DisplayObj, APickWhileGrowingShrinksFromFullScale) {
    Pop p;
    p.pop().init(1);
    p.h.advance(0.1);
    ASSERT_LT(p.icon(1, 4).scaleX(), 0.95f);
    auto at = p.h.centreOf("displayObj/vIcon1[4]");
    const float growing = p.icon(1, 4).scaleX();
    p.h.down(at.x, at.y);
    // The touch comes before the frame's tweens: one frame of a 0.3 s quadratic ease-out from 1 to 0.3.
    const double t = 1.0 / 60 / 0.3;
    // With t = 0.0556 this comes to about 0.924. Had the shrink started from the scale reached
    // while growing, the value would be lower.
    EXPECT_NEAR(p.icon(1, 4).scaleX(), 1 - 0.7 * (1 - (1 - t) * (1 - t)), 1e-4);
    EXPECT_GT(p.icon(1, 4).scaleX(), growing);
    // A pick from category 1 adds a loose item to the dish, whereas one from category 3 shows in
    // the side food.
    EXPECT_EQ(p.popcorn().looseItems().size(), 1u);
    EXPECT_EQ(p.popcorn().looseItems()[0]->texture()->name(), "deco1_40000");
    p.h.up(at.x, at.y);
}

TEST(DisplayObj, ASecondTouchWhileClosingDoesNothing) {
    Pop p;
    p.pop().init(3);
    p.h.advance(0.4);
    p.h.tapOn("displayObj/vIcon3[5]");
    // Were this touch accepted, the side food would change to icon 7 and a second sound would be
    // recorded.
    p.h.tapOn("displayObj/vIcon3[7]");
    p.h.advance(0.3);
    EXPECT_EQ(p.popcorn().sideFood().texture()->name(), "deco3_50000");
    EXPECT_EQ(p.decoSounds(), 1);
    EXPECT_FALSE(p.pop().visible());
}

TEST(DisplayObj, BackClosesWithoutAChoiceAndTheDimBlocksWhatLiesBelow) {
    Pop p;
    p.pop().init(0);
    p.h.advance(0.4);
    auto& dish = p.popcorn();
    // Category 0 is open, and a pick from it would show in this clip's frame, so frame 0 is read
    // below as nothing chosen.
    auto& front = p.h.find<engine::MovieClip>("popCornObj/containerF");
    // The next button lies below the pop-up: a tap on it goes nowhere while the pop-up is open.
    p.h.tapOn("nextBtn");
    EXPECT_TRUE(p.h.find("nextBtn").visible());
    EXPECT_EQ(p.h.inGame().currentScene(), 2);
    p.h.tap(20, 700);  // on the dim, outside every icon
    EXPECT_TRUE(p.pop().visible());

    p.h.tapOn("displayObj/backBtn");
    // A little longer than the 0.2 s that closing takes.
    p.h.advance(0.25);
    EXPECT_FALSE(p.pop().visible());
    EXPECT_EQ(front.currentFrame(), 0);
    EXPECT_TRUE(dish.looseItems().empty());
    EXPECT_FALSE(dish.sideFood().visible());
    EXPECT_EQ(p.decoSounds(), 0);
    p.h.advance(0.5);
    p.h.tapOn("displayObj/vIcon0[3]");  // hidden now: nothing picks
    EXPECT_EQ(front.currentFrame(), 0);
}

TEST(DisplayObj, OpeningAnotherCategoryLeavesNoEarlierIcon) {
    // Another kind and scene, where the dish is eggObj instead of popCornObj.
    Pop p(2, 10);
    p.pop().init(7);
    p.h.advance(0.4);
    p.h.tapOn("displayObj/vIcon7[43]");
    p.h.advance(0.3);
    auto& dish = p.h.find<objects::DishBase>("eggObj");
    ASSERT_EQ(dish.looseItems().size(), 1u);
    // The name joins category 7, icon 43 and the suffix 0000.
    EXPECT_EQ(dish.looseItems()[0]->texture()->name(), "deco7_430000");
    p.pop().init(8);
    EXPECT_EQ(p.visibleIcons(), 15);
    EXPECT_FALSE(p.icon(7, 0).visible());
}

TEST(DisplayObjLook, TheGridsFitTheScreen) {
    GameHarness::Options o;
    o.gpu = true;
    o.args = {"--locale", "en-US"};
    Pop p(0, 2, GameHarness::offline(o));
    // One category for each grid width: 2 has the most icons of those with four columns, 3 has
    // five columns and 7 has six.
    for (int c : {2, 3, 7}) {
        p.pop().init(c);
        p.h.advance(0.4);
        auto shot = p.h.rt().screenshot();
        ASSERT_NE(shot, nullptr);
        // Pictures are written only when this variable names a directory; the checks run either
        // way.
        if (const char* dir = std::getenv("POMI_DECO_SHOTS"))
            shot->savePNG(std::string(dir) + "/displayObj-" + std::to_string(c) + ".png");
        // Every icon lies on the screen (the five columns of side foods reach 3 units past the right edge,
        // which only their transparent margin and outline's last pixels cross).
        for (auto* icon : p.pop().icons(c)) {
            auto r = icon->getBounds(nullptr);
            EXPECT_GE(r.x, 0);
            // The fifth column of category 3 is centred on 50 + 4 * 96 = 434, and 49 units more
            // give 483.
            EXPECT_LE(r.x + r.width, c == 3 ? 483 : 480);
            EXPECT_GE(r.y, 0);
            EXPECT_LE(r.y + r.height, 800) << "category " << c;
        }
        p.h.tapOn("displayObj/backBtn");
        p.h.advance(0.3);
    }
}
