/*
 * Tests the decoration menu: a strip of category buttons that scrolls sideways, the popup each
 * button opens, and the sauce bottle that moves over the dish when a sauce is chosen. Each case
 * starts the real game at one of the four decoration scenes and acts by touch or by setDeco.
 * Results are read from the objects and from the harness's sound trace, whose times show when a
 * step ran. The last test plays the whole path, from picking icons to the ending scene where the
 * dish has been baked into one picture.
 */
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "com/oru/util/ScrollSprite.h"
#include "engine/display/MovieClip.h"
#include "engine/image/Bitmap.h"
#include "objects/DecoMenu.h"
#include "objects/DishBase.h"
#include "objects/DisplayObj.h"
#include "support/GameHarness.h"

using objects::DecoMenu;

namespace {

// One decoration scene: the game kind and scene number that open it, its menu's label, the strip's
// x, and the categories in button order.
struct Panel {
    int kind, scene;
    const char* label;
    float stripX;
    std::vector<int> categories;
};
// A category number does three jobs: it names the button's texture, is the type the popup reports,
// and forms the name given to setDeco. Category 6 is the sauce, found only in the second and third
// rows, the two menus that have a bottle.
const std::vector<Panel> kPanels = {{0, 2, "menuObj2", 10, {0, 1, 2, 3, 4}},
                                    {1, 7, "menuObj7", 60, {3, 5, 6}},
                                    {2, 10, "menuObj10", 5, {8, 6, 1, 7, 2, 3, 4}},
                                    {3, 14, "menuObj14", 5, {8, 1, 2, 7, 4, 3}}};

// Keeps a reference to the panel, so the panel must outlive it. The tests pass elements of kPanels
// or copies held by the loop's own table.
struct Scene {
    GameHarness h;
    const Panel& p;
    explicit Scene(const Panel& panel, GameHarness::Options o = GameHarness::offline()) : h(std::move(o)), p(panel) {
        h.startScene(p.kind, p.scene);
        h.advance(0.5);
    }
    DecoMenu& menu() { return h.find<DecoMenu>(p.label); }
    objects::DisplayObj& pop() { return h.find<objects::DisplayObj>("displayObj"); }
    // Counts sounds from a given time on. The small allowance keeps a sound logged at exactly that
    // time from being lost to rounding.
    int sounds(int index, double from = 0) const {
        int n = 0;
        for (const auto& e : h.trace("sound"))
            if (e["bank"] == "game" && e["index"] == index && e["t"].get<double>() >= from - 1e-9) ++n;
        return n;
    }
};

}  // namespace

TEST(DecoMenu, EachSceneShowsItsCategoryStrip) {
    for (const Panel& p : kPanels) {
        SCOPED_TRACE(p.label);
        Scene s(p);
        auto& menu = s.menu();
        EXPECT_TRUE(menu.visible());
        auto& strip = s.h.find<com::oru::util::ScrollSprite>(std::string(p.label) + "/sp");
        EXPECT_EQ(strip.x(), p.stripX);
        EXPECT_EQ(strip.y(), 10);
        EXPECT_FALSE(strip.clipRect().has_value());
        EXPECT_EQ(menu.categories(), p.categories);
        ASSERT_EQ(menu.buttons().size(), p.categories.size());
        for (size_t i = 0; i < p.categories.size(); ++i) {
            auto& button = s.h.find<engine::MovieClip>(std::string(p.label) + "/vImg[" + std::to_string(i) + "]");
            // Buttons sit 125 units apart, so the seventh begins at 750 and the strip has to
            // scroll to reach it.
            EXPECT_EQ(button.x(), 125.f * float(i));
            EXPECT_EQ(button.currentFrame(), 0);
            EXPECT_EQ(button.texture()->name(), "deco" + std::to_string(p.categories[i]) + "0000");
            EXPECT_FALSE(button.isPlaying());
        }
        const bool bottle = p.kind == 1 || p.kind == 2;
        ASSERT_EQ(menu.bottle() != nullptr, bottle);
        if (bottle) {
            EXPECT_FALSE(menu.bottle()->visible());
            EXPECT_FALSE(menu.bottle()->touchable());
            EXPECT_EQ(menu.bottle()->pivotX(), 65);
            EXPECT_NEAR(menu.bottle()->rotation(), -std::numbers::pi / 4, 1e-6);
            EXPECT_EQ(menu.bottle()->numFrames(), 6);
        }
    }
}

TEST(DecoMenu, ATapIsATouchThatMovedLessThanFiveUnitsSideways) {
    struct Case {
        float dx, dy;
        bool opens;
    };
    // Only the sideways distance counts: 200 units down still opens the popup, while exactly 5
    // units to either side does not.
    for (Case c : {Case{0, 0, true}, Case{4, 200, true}, Case{-4, 0, true}, Case{4.9f, -30, true}, Case{5, 0, false},
                   Case{-5, 100, false}, Case{40, 0, false}}) {
        SCOPED_TRACE("dx " + std::to_string(c.dx) + " dy " + std::to_string(c.dy));
        Scene s(kPanels[0]);
        auto at = s.h.centreOf("menuObj2/vImg[1]");
        s.h.down(at.x, at.y);
        s.h.move(at.x + c.dx / 2, at.y + c.dy / 2);
        s.h.move(at.x + c.dx, at.y + c.dy);
        // Taken before the release so that the count below covers just the sound of this tap.
        const double release = s.h.now();
        s.h.up(at.x + c.dx, at.y + c.dy);
        EXPECT_EQ(s.pop().visible(), c.opens);
        EXPECT_EQ(s.sounds(0, release), c.opens ? 1 : 0);
        if (c.opens) {
            EXPECT_EQ(s.pop().type(), 1);
        }
    }
}

TEST(DecoMenu, EveryButtonOpensItsOwnCategory) {
    for (const Panel& p : kPanels) {
        Scene s(p);
        for (size_t i = 0; i < p.categories.size(); ++i) {
            // Bring the button into view first: the strip is wider than the screen in some scenes.
            auto& button = *s.menu().buttons()[i];
            auto at = s.h.centreOf(std::string(p.label) + "/vImg[" + std::to_string(i) + "]");
            if (at.x > 440) {
                // Moves the strip left by the distance from the button to x 300: a centre at 550
                // gives a drag from 400 to 150. The centre is then read again, because the tap
                // must land where the button ended up.
                s.h.drag(400, 80, 400 - (at.x - 300), 80, 0.5);
                s.h.advance(1);
                at = s.h.centreOf(std::string(p.label) + "/vImg[" + std::to_string(i) + "]");
            }
            s.h.tap(at.x, at.y);
            ASSERT_TRUE(s.pop().visible()) << p.label << " button " << i << " at " << at.x;
            EXPECT_EQ(s.pop().type(), p.categories[i]);
            EXPECT_EQ(button.parent(), &s.menu().strip().content());
            s.h.tapOn("backBtn");
            // The popup needs time to close before the next button can be tapped.
            s.h.advance(0.3);
            ASSERT_FALSE(s.pop().visible());
        }
    }
}

namespace {

// The bottle's positions, frame by frame, from the sauce choice on.
struct Stroke {
    double t;
    float x, y;
    bool visible;
};
// Steps one frame at a time and samples after each, with times counted from the call. The caller
// has to call it right after the sauce choice if its times are to be measured from that choice.
std::vector<Stroke> record(Scene& s, DecoMenu& menu, double seconds) {
    std::vector<Stroke> out;
    const double t0 = s.h.now();
    while (s.h.now() - t0 < seconds) {
        s.h.frames(1);
        out.push_back({s.h.now() - t0, menu.bottle()->x(), menu.bottle()->y(), menu.bottle()->visible()});
    }
    return out;
}

}  // namespace

TEST(DecoMenu, TheBottleZigzagsOverTheDishAndHides) {
    struct Case {
        const Panel& panel;
        std::vector<engine::Point> path;
    };
    const double frame = 1.0 / 60;
    // The first point is where the bottle is put at once; each later one is the end of a 0.2 s
    // stroke. Eight points for the hot dog hide the bottle at 1.6 s, seven for the egg at 1.4 s.
    for (const Case& c :
         {Case{kPanels[1],
               {{253, 159}, {186, 208}, {266, 201}, {186, 281}, {269, 276}, {180, 358}, {268, 351}, {187, 415}}},
          Case{kPanels[2], {{330, 257}, {266, 282}, {303, 233}, {184, 274}, {275, 190}, {110, 223}, {240, 163}}}}) {
        SCOPED_TRACE(c.panel.label);
        Scene s(c.panel);
        auto& menu = s.menu();
        const double t0 = s.h.now();
        s.h.inGame().setDeco("deco6", 2);
        EXPECT_TRUE(menu.bottle()->visible());
        EXPECT_EQ(menu.bottle()->currentFrame(), 2) << "the bottle of the chosen colour";
        EXPECT_EQ(s.sounds(17, t0), 0) << "step 0 waits for the next frame";
        // Records 0.2 s past the hiding step so that the hidden part is sampled too.
        auto frames = record(s, menu, 0.2 * double(c.path.size()) + 0.2);

        // Step 0 runs at the next frame, and carries its time.
        EXPECT_NEAR(s.h.timeOf("sound", {{"bank", "game"}, {"index", 17}}, t0), t0 + frame, 1e-6);
        EXPECT_EQ(s.sounds(17, t0), 1);
        EXPECT_EQ(frames[0].x, c.path[0].x);
        EXPECT_EQ(frames[0].y, c.path[0].y);
        // Each stroke of 0.2 s ends on its point as the next one begins.
        for (size_t k = 1; k < c.path.size(); ++k) {
            // Stroke k starts at 0.2 * k and ends 0.2 s later, so point 1 is reached at 0.4 s. A
            // match within one frame is accepted because positions are known only at frame ends.
            const double end = 0.2 * double(k + 1);
            bool reached = false;
            for (const Stroke& f : frames)
                if (std::abs(f.t - end) <= frame + 1e-9 && std::abs(f.x - c.path[k].x) < 0.01 &&
                    std::abs(f.y - c.path[k].y) < 0.01)
                    reached = true;
            EXPECT_TRUE(reached) << "point " << k << " at " << end << " s";
        }
        // Hidden by the last step, 0.2 s after the last point's stroke began.
        const double hide = 0.2 * double(c.path.size());
        // Samples within one frame of the hiding time are left unchecked, since either state is
        // right there.
        for (const Stroke& f : frames) {
            if (f.t < hide - frame - 1e-9) {
                EXPECT_TRUE(f.visible) << f.t;
            }
            if (f.t > hide + frame + 1e-9) {
                EXPECT_FALSE(f.visible) << f.t;
            }
        }
        EXPECT_EQ(s.h.trace("sound").back()["index"], 17) << "the dish plays no sound for the sauce";
    }
}

TEST(DecoMenu, ASecondSauceDuringTheSqueezeJumpsBackAndTheFirstEndHidesIt) {
    Scene s(kPanels[1]);
    auto& menu = s.menu();
    const double frame = 1.0 / 60;
    const double t0 = s.h.now();
    s.h.inGame().setDeco("deco6", 1);
    s.h.advance(0.5);
    const double t1 = s.h.now();
    s.h.inGame().setDeco("deco6", 4);
    EXPECT_EQ(menu.bottle()->currentFrame(), 4);
    s.h.frames(1);
    EXPECT_EQ(menu.bottle()->x(), 253);
    EXPECT_EQ(menu.bottle()->y(), 159);
    // Both choices play the squeeze sound: two since the first, one since the second.
    EXPECT_EQ(s.sounds(17, t0), 2);
    EXPECT_EQ(s.sounds(17, t1), 1);

    // The first choice's last step (1.6 s after it) hides the bottle in the middle of the second squeeze.
    auto frames = record(s, menu, 1.8);
    for (const Stroke& f : frames) {
        // Turns a recorded time into time since the first choice. The second came 0.5 s later and
        // one more frame ran before recording, so the bottle disappears about 1.1 s into the
        // second squeeze.
        const double since = f.t + (t1 + frame - t0);
        if (since < 1.6 - frame - 1e-9) {
            EXPECT_TRUE(f.visible) << since;
        }
        if (since > 1.6 + frame + 1e-9) {
            EXPECT_FALSE(f.visible) << since;
        }
    }
    EXPECT_EQ(menu.bottle()->x(), 187) << "the second squeeze's steps still ran, hidden";
    EXPECT_EQ(menu.bottle()->y(), 415);
}

TEST(DecoMenu, AReplayShowsTheStripWhereThePlayerLeftIt) {
    Scene s(kPanels[2]);
    auto& strip = s.menu().strip();
    s.h.drag(400, 80, 200, 80, 0.5);
    s.h.advance(2);
    // The wait before this lets the strip come to rest. The position is compared for exact
    // equality after the replay, so it must not be moving when it is read.
    const double left = strip.position();
    ASSERT_LT(left, -150);
    ASSERT_GE(left, strip.dragMin());

    // Goes through a full replay in the game's own order: leave for the ending, dispose,
    // initialize, choose the snack, enter the decoration scene again. The menu object is the same
    // throughout, so the reference to its strip stays valid.
    s.h.inGame().moveScene(15);
    EXPECT_FALSE(s.menu().visible());
    s.h.inGame().disposeTemporarily();
    s.h.inGame().initialize();
    s.h.inGame().select(2);
    s.h.inGame().moveScene(10);
    s.h.advance(1);
    EXPECT_TRUE(s.menu().visible());
    EXPECT_EQ(strip.position(), left);
    EXPECT_FALSE(s.menu().bottle()->visible());
}

namespace {

// Taps strip button `i` of the panel, scrolling the strip first when the button is off to the right.
void tapButton(Scene& s, size_t i) {
    // Aims for the screen's middle and also handles a button too far left. A centre at 600 drags
    // from 240 to -120, and a centre at 0 drags from 240 to 480.
    const std::string path = std::string(s.p.label) + "/vImg[" + std::to_string(i) + "]";
    auto at = s.h.centreOf(path);
    if (at.x > 440 || at.x < 40) {
        s.h.drag(240, 80, 240 - (at.x - 240), 80, 0.5);
        s.h.advance(2);
        at = s.h.centreOf(path);
    }
    s.h.tap(at.x, at.y);
}

// Does nothing unless the environment variable names a folder, and skips a null screenshot.
void keepShot(GameHarness& h, const std::string& name) {
    const char* dir = std::getenv("POMI_DECO_SHOTS");
    if (auto shot = dir ? h.rt().screenshot() : nullptr) shot->savePNG(std::string(dir) + "/" + name + ".png");
}

}  // namespace

TEST(DecoScene, EachDishDecoratedByTouchReachesTheEndingBaked) {
    struct Case {
        const Panel& panel;
        const char* dish;
        std::vector<int> items;  // the icon picked in each button's category, in strip order
    };
    // The lists run in step with the panel's categories: for the hot dog, icon 5 of category 3,
    // icon 1 of category 5 and icon 0 of category 6.
    for (const Case& c :
         {Case{kPanels[0], "popCornObj", {3, 0, 6, 9, 2}}, Case{kPanels[1], "hotdogObj", {5, 1, 0}},
          Case{kPanels[2], "eggObj", {10, 3, 2, 20, 8, 14, 4}}, Case{kPanels[3], "soupObj", {13, 5, 11, 30, 7, 2}}}) {
        SCOPED_TRACE(c.panel.label);
        GameHarness::Options o;
        o.gpu = std::getenv("POMI_DECO_SHOTS") != nullptr;  // drawing every frame is slow; only for a person to look
        o.args = {"--locale", "ko-KR"};
        Scene s(c.panel, GameHarness::offline(o));
        auto& dish = s.h.find<objects::DishBase>(c.dish);
        for (size_t i = 0; i < c.panel.categories.size(); ++i) {
            const int category = c.panel.categories[i];
            tapButton(s, i);
            ASSERT_TRUE(s.pop().visible()) << "button " << i;
            ASSERT_EQ(s.pop().type(), category);
            // Gives the popup time to open before one of its icons is looked up and tapped.
            s.h.advance(0.4);
            const std::string icon =
                "displayObj/vIcon" + std::to_string(category) + "[" + std::to_string(c.items[i]) + "]";
            s.h.tapOn(icon);
            s.h.advance(0.3);
            ASSERT_FALSE(s.pop().visible());
            if (category == 6) keepShot(s.h, std::string(c.dish) + "-squeeze");
            // Loose items go off the heap at (200, 200), spread out along the table.
            if (!dish.looseItems().empty() && dish.looseItems().back()->x() == 200 &&
                dish.looseItems().back()->y() == 200) {
                auto* item = dish.looseItems().back();
                // The pointer ends at x 60, 150, 240 and so on for successive items. It holds an
                // item 20 units in, so items rest at 40, 130, 220 and never at 200. An item
                // already moved is thus not dragged again when the next choice adds no loose one.
                const float to = 60 + 90 * float(dish.looseItems().size() - 1);
                s.h.drag(item->x() + 20, item->y() + 20, to, 270, 0.3);
            }
        }
        s.h.advance(2);
        keepShot(s.h, std::string(c.dish) + "-decorated");
        const size_t loose = dish.looseItems().size();
        // Proves that the touches really placed something, so the empty list checked at the ending
        // means the items were released.
        EXPECT_GE(loose, 1u);
        EXPECT_TRUE(dish.sideFood().visible());

        s.h.tapOn("nextBtn");
        EXPECT_FALSE(s.h.find("nextBtn").visible());
        // Long enough for the change to scene 15 to finish, along with the baking done there.
        s.h.advance(2.3);
        EXPECT_EQ(s.h.inGame().currentScene(), 15);
        EXPECT_FALSE(s.menu().visible());
        EXPECT_TRUE(dish.visible()) << "the dish stays shown at the ending";
        EXPECT_FALSE(dish.decoLayer().visible()) << "baked by the ending";
        EXPECT_TRUE(dish.looseItems().empty());
        EXPECT_TRUE(dish.eating());
        s.h.advance(2.5);
        keepShot(s.h, std::string(c.dish) + "-ending");
    }
}
