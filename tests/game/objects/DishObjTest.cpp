/*
 * Tests the four snack dishes at their decoration scenes, from the stacking of layers to the bites
 * taken out of the finished picture. Choices go in through setDeco and become side food, plates,
 * sauces or loose items that can be dragged. rendering() then bakes the decoration into one
 * picture, and setMoveEvent() lets touches erase parts of it. Tests that read pixels turn drawing
 * on, while the rest look only at object state, sounds and log lines. The replay tests check which
 * of this state init clears and which it keeps.
 */
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/image/Bitmap.h"
#include "engine/render/RenderTexture.h"
#include "objects/EggObj.h"
#include "objects/HotdogObj.h"
#include "objects/PopCornObj.h"
#include "objects/SoupObj.h"
#include "support/GameHarness.h"

using objects::DishBase;

namespace {

// Indexed by kind, in step with the labels below: kind 1 is the hot dog, decorated in scene 7.
constexpr int kDecoScene[4] = {2, 7, 10, 14};
const char* kDishLabel[4] = {"popCornObj", "hotdogObj", "eggObj", "soupObj"};

// A game at the decoration scene of `kind`, past the scene change's cover.
struct Deco {
    GameHarness h;
    // Starts the chosen kind directly at its decoration scene, which leaves its dish shown and
    // initialised. The options default to no drawing; tests that compare pixels pass withGpu().
    explicit Deco(int kind, GameHarness::Options o = GameHarness::offline()) : h(std::move(o)) {
        h.startScene(kind, kDecoScene[kind]);
        h.advance(0.5);
    }
    DishBase& dish(int kind) { return h.find<DishBase>(kDishLabel[kind]); }
    template <class T = engine::DisplayObject>
    T& at(const std::string& path) {
        return h.find<T>(path);
    }
    // Counts plays of sound 4 in the game bank, which the dishes use both for placing a decoration
    // and for a bite. Tests compare totals to show that an action did or did not go through.
    int decoSounds(double from = 0) const {
        int n = 0;
        for (const auto& e : h.trace("sound"))
            if (e["bank"] == "game" && e["index"] == 4 && e["t"].get<double>() >= from - 1e-9) ++n;
        return n;
    }
    std::string frameOf(const engine::Image& img) const { return img.texture() ? img.texture()->name() : ""; }
};

GameHarness::Options withGpu() {
    GameHarness::Options o;
    o.gpu = true;
    return GameHarness::offline(o);
}

// Alpha is the top byte of the 32-bit pixel, from 0 for clear to 255 for opaque. Coordinates lose
// their fraction.
int alphaAt(const engine::Bitmap& b, float x, float y) { return int(b.getPixel(int(x), int(y)) >> 24); }

// Compares two pictures channel by channel; `report` gets the count and the first differing pixel.
bool samePixels(const engine::Bitmap& a, const engine::Bitmap& b, std::string* report = nullptr, int tolerance = 2) {
    // Pictures of different size fail at once and leave the report untouched.
    if (a.width() != b.width() || a.height() != b.height()) return false;
    int n = 0, worst = 0;
    std::string first;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            std::uint32_t p = a.getPixel(x, y), q = b.getPixel(x, y);
            int d = 0;
            // Takes the largest difference among the four bytes. With the default tolerance of 2,
            // a channel going from 0x30 to 0x32 still matches, but 0x33 counts as a different
            // pixel.
            for (int sh = 0; sh < 32; sh += 8) d = std::max(d, std::abs(int((p >> sh) & 0xFF) - int((q >> sh) & 0xFF)));
            if (d <= tolerance) continue;
            // Only the first differing pixel is written out; later ones just raise the count and
            // the maximum.
            if (n++ == 0) {
                char buf[96];
                std::snprintf(buf, sizeof buf, "first at (%d, %d): %08X vs %08X", x, y, unsigned(p), unsigned(q));
                first = buf;
            }
            worst = std::max(worst, d);
        }
    if (report) *report = std::to_string(n) + " pixels differ, by up to " + std::to_string(worst) + "; " + first;
    return n == 0;
}

// Set to a folder to keep the screenshots for a person to look at.
void keep(const engine::Bitmap& b, const std::string& name) {
    if (const char* dir = std::getenv("POMI_DECO_SHOTS")) b.savePNG(std::string(dir) + "/" + name + ".png");
}

}  // namespace

TEST(DishObj, EachDishStacksItsLayersAsDrawn) {
    struct Case {
        int kind;
        std::vector<std::string> layers;  // the dish's children, bottom to top
        std::vector<std::string> deco;    // the decoration layer's
    };
    for (const Case& c :
         {Case{0, {"containerB", "renderImg", "decoObj", "containerF", "food"}, {"corn"}},
          Case{1, {"stick", "renderImg", "decoObj", "food"}, {"hotdog", "sauce"}},
          Case{2, {"containerB", "renderImg", "decoObj", "containerF", "food", "spoon"}, {"egg", "sauce"}},
          Case{3, {"containerB", "renderImg", "decoObj", "containerF", "food", "spoon"}, {"soup", "vegetable"}}}) {
        Deco d(c.kind);
        auto& dish = d.dish(c.kind);
        ASSERT_TRUE(dish.visible());
        ASSERT_EQ(dish.numChildren(), int(c.layers.size())) << c.kind;
        for (int i = 0; i < dish.numChildren(); ++i) {
            auto* child = dish.getChildAt(i);
            EXPECT_EQ(child->label(), c.layers[size_t(i)]) << c.kind;
            // Just two children take touches: the baked picture, for bites, and the decoration
            // layer, for loose items. The container front and the side food lie above both and
            // must let touches through.
            bool touchable = child->label() == "renderImg" || child->label() == "decoObj";
            EXPECT_EQ(child->touchable(), touchable) << c.kind << " " << child->label();
        }
        auto& deco = dish.decoLayer();
        ASSERT_EQ(deco.numChildren(), int(c.deco.size()));
        for (int i = 0; i < deco.numChildren(); ++i) {
            EXPECT_EQ(deco.getChildAt(i)->label(), c.deco[size_t(i)]);
            // The built-in food and sauce never take a touch; only loose items added later do.
            EXPECT_FALSE(deco.getChildAt(i)->touchable());
        }
        auto& render = dish.renderImage();
        EXPECT_EQ(render.x(), 0);
        EXPECT_EQ(render.width(), 480);
        EXPECT_EQ(render.height(), 800);
        // Hidden, yet already given its first picture and place.
        EXPECT_FALSE(dish.sideFood().visible());
        EXPECT_EQ(dish.sideFood().x(), 320);
        EXPECT_EQ(dish.sideFood().y(), 470);
        EXPECT_EQ(d.frameOf(dish.sideFood()), "deco3_00000");
    }
}

TEST(DishObj, ASecondSauceRetintsRestartsItsFadeAndGoesOnTop) {
    struct Case {
        int kind;
        const char* dish;
    };
    for (Case c : {Case{1, "hotdogObj"}, Case{2, "eggObj"}}) {
        Deco d(c.kind);
        auto& dish = d.dish(c.kind);
        auto& sauce = d.at(std::string(c.dish) + "/sauce");
        EXPECT_FALSE(sauce.visible()) << "hidden by init";
        const int sounds = d.decoSounds();

        // The sauce becomes visible at once but starts at opacity 0, tinted by the chosen colour.
        d.h.inGame().setDeco("deco6", 1);
        EXPECT_TRUE(sauce.visible());
        EXPECT_EQ(sauce.alpha(), 0);
        EXPECT_EQ(sauce.color(), 0xFFBF00u);
        d.h.advance(0.5);
        // Half way through, the ease-out gives 1 - 0.5 * 0.5 = 0.75.
        EXPECT_NEAR(sauce.alpha(), 0.75, 0.03) << "quadratic ease-out over 1 s";
        d.h.inGame().setDeco("deco5", 2);
        // The loose item was added on top, which leaves the sauce second from the top. Choosing
        // another sauce must lift it again.
        EXPECT_EQ(dish.decoLayer().getChildIndex(&sauce), dish.decoLayer().numChildren() - 2);

        d.h.inGame().setDeco("deco6", 3);
        EXPECT_EQ(sauce.alpha(), 0);
        EXPECT_EQ(sauce.color(), 0xF1165Bu);
        EXPECT_EQ(dish.decoLayer().getChildIndex(&sauce), dish.decoLayer().numChildren() - 1) << "above the loose item";
        d.h.frames(1);
        // One frame into a new fade the opacity is about 1 - (59/60)^2 = 0.033. A fade carried on
        // from the first sauce would be above 0.75.
        EXPECT_LT(sauce.alpha(), 0.05) << "the fade starts again from 0, not where the first one was";
        d.h.advance(0.5);
        EXPECT_NEAR(sauce.alpha(), 0.75, 0.03);
        d.h.advance(0.6);
        EXPECT_EQ(sauce.alpha(), 1);
        // Read before the next loose item is added, since that one plays the sound too.
        EXPECT_EQ(d.decoSounds(), sounds + 1) << "only the loose item plays sound 4";

        d.h.inGame().setDeco("deco1", 0);
        EXPECT_EQ(dish.decoLayer().getChildIndex(&sauce), dish.decoLayer().numChildren() - 2) << "later items go above";
    }
}

TEST(DishObj, OnlyTheLastSideFoodShows) {
    for (int kind = 0; kind < 4; ++kind) {
        Deco d(kind);
        auto& food = d.dish(kind).sideFood();
        d.h.inGame().setDeco("deco3", 5);
        EXPECT_TRUE(food.visible());
        // The name is the choice followed by a four-digit frame number: choice 5 gives deco3_5 and
        // 0000.
        EXPECT_EQ(d.frameOf(food), "deco3_50000");
        EXPECT_EQ(food.x(), 350);
        EXPECT_EQ(food.y(), 450);
        d.h.inGame().setDeco("deco3", 12);
        EXPECT_EQ(d.frameOf(food), "deco3_120000");
        EXPECT_EQ(food.x(), 290);
        EXPECT_EQ(food.y(), 400);
        // One image is reused for each choice, so its size must follow the new texture; otherwise
        // the picture would be stretched to the previous one's size.
        EXPECT_EQ(food.width(), food.texture()->width()) << "at the picture's own size";
        EXPECT_EQ(food.height(), food.texture()->height());
        EXPECT_EQ(d.decoSounds(), 2) << kind;
        EXPECT_FALSE(food.touchable());
    }
}

TEST(DishObj, PlatesPutTheirBackAndFrontParts) {
    struct Case {
        int kind;
        int plate;
        engine::Point back;
        bool front;
        engine::Point frontAt;
    };
    // The same plate can lie differently by dish: plate 11 has its back at y 295 for the egg and
    // 255 for the soup. Plates 3 and 1 have no front part.
    for (Case c : {Case{2, 3, {15, 210}, false, {}}, Case{2, 9, {50, 255}, true, {40, 335}},
                   Case{2, 11, {20, 295}, true, {20, 370}}, Case{3, 11, {20, 255}, true, {20, 330}},
                   Case{3, 1, {-30, 220}, false, {}}, Case{3, 14, {30, 252}, true, {29, 334}}}) {
        SCOPED_TRACE("kind " + std::to_string(c.kind) + " plate " + std::to_string(c.plate));
        Deco d(c.kind);
        const std::string dish = kDishLabel[c.kind];
        auto& back = d.at<engine::Image>(dish + "/containerB");
        auto& front = d.at<engine::Image>(dish + "/containerF");
        d.h.inGame().setDeco("deco8", 9);  // a front first, so a plate without one must hide it
        d.h.inGame().setDeco("deco8", c.plate);
        EXPECT_TRUE(back.visible());
        EXPECT_EQ(d.frameOf(back), "containerB" + std::to_string(c.plate) + "0000");
        EXPECT_EQ(back.x(), c.back.x);
        EXPECT_EQ(back.y(), c.back.y);
        EXPECT_EQ(back.width(), back.texture()->width());
        EXPECT_EQ(front.visible(), c.front);
        if (c.front) {
            EXPECT_EQ(d.frameOf(front), "containerF" + std::to_string(c.plate) + "0000");
            EXPECT_EQ(front.x(), c.frontAt.x);
            EXPECT_EQ(front.y(), c.frontAt.y);
            EXPECT_EQ(front.height(), front.texture()->height());
        }
        // One sound for each of the two plate choices, whether or not the plate has a front.
        EXPECT_EQ(d.decoSounds(), 2);
    }
}

TEST(DishObj, ContainerChoiceAndUnknownChoices) {
    Deco d(0);
    auto& front = d.at<engine::MovieClip>("popCornObj/containerF");
    // Frames 0 to 12 are valid, which makes container 13 the first invalid choice below.
    EXPECT_EQ(front.numFrames(), 13);
    EXPECT_EQ(front.currentFrame(), 0);
    d.h.inGame().setDeco("deco0", 7);
    EXPECT_EQ(front.currentFrame(), 7);
    EXPECT_EQ(d.frameOf(front), "deco0_00007");
    EXPECT_EQ(d.decoSounds(), 1);

    // Choices the dish has no picture for are logged and change nothing.
    auto& dish = d.dish(0);
    const int layer = dish.decoLayer().numChildren();
    // Covers an index just past the end, a negative index and a category this dish does not have.
    // None may add an item, show side food or play a sound.
    for (auto [name, index] : {std::pair{"deco0", 13}, {"deco3", 24}, {"deco3", -1}, {"deco9", 0}, {"deco1", 10}}) {
        d.h.inGame().setDeco(name, index);
        EXPECT_EQ(front.currentFrame(), 7);
        EXPECT_FALSE(dish.sideFood().visible());
        EXPECT_EQ(dish.decoLayer().numChildren(), layer);
    }
    EXPECT_EQ(d.decoSounds(), 1);
    int warnings = 0;
    for (const auto& line : d.h.rt().logLines())
        if (line.find("dish: no") != std::string::npos || line.find("popcorn: no container") != std::string::npos)
            ++warnings;
    // One warning for each of the five rejected choices.
    EXPECT_EQ(warnings, 5);
}

TEST(DishObj, LooseItemsAreDraggedAnywhereAndComeToTheTopWhenTouched) {
    Deco d(1);
    auto& dish = d.dish(1);
    d.h.inGame().setDeco("deco5", 3);
    d.h.inGame().setDeco("deco5", 0);
    ASSERT_EQ(dish.looseItems().size(), 2u);
    auto& first = d.at<engine::Image>("hotdogObj/vDeco[0]");
    auto& second = d.at<engine::Image>("hotdogObj/vDeco[1]");
    EXPECT_EQ(d.frameOf(first), "deco5_30000");
    EXPECT_EQ(first.x(), 200);
    EXPECT_EQ(first.y(), 200);
    EXPECT_TRUE(first.touchable());
    EXPECT_EQ(dish.decoLayer().getChildIndex(&second), dish.decoLayer().numChildren() - 1);
    EXPECT_EQ(d.decoSounds(), 2);

    // Both lie at (200, 200): the touch lands on the second; drag it away, then the first to the top.
    d.h.drag(210, 210, 260, 310, 0.2);
    // The pointer moved by (50, 100), so the item goes from (200, 200) to (250, 300) and keeps its
    // offset from the finger.
    EXPECT_EQ(second.x(), 250);
    EXPECT_EQ(second.y(), 300);
    EXPECT_EQ(first.x(), 200);
    // The second item is out of the way, so this lands on the first. Touching down is enough to
    // raise it, before any move.
    d.h.down(205, 205);
    EXPECT_EQ(dish.decoLayer().getChildIndex(&first), dish.decoLayer().numChildren() - 1);
    d.h.move(-150, 790);
    d.h.move(-300, 1000);
    d.h.up(-300, 1000);
    // The pointer went from 205 to -300, a shift of -505, and from 205 to 1000, a shift of 795;
    // the item follows both in full.
    EXPECT_EQ(first.x(), 200 - 505) << "no bounds: off the table and the stage";
    EXPECT_EQ(first.y(), 200 + 795);
}

TEST(DishObj, BakingKeepsThePictureAndReleasesTheLooseItems) {
    Deco d(0, withGpu());
    auto& dish = d.dish(0);
    d.h.inGame().setDeco("deco0", 4);
    d.h.inGame().setDeco("deco3", 9);
    d.h.inGame().setDeco("deco1", 2);
    d.h.inGame().setDeco("deco2", 5);
    d.h.inGame().setDeco("deco4", 1);
    // One under the container front, one on the corn, one off to the left.
    d.h.drag(215, 215, 215, 560, 0.3);
    d.h.drag(215, 215, 150, 240, 0.3);
    d.h.drag(215, 215, 60, 420, 0.3);
    // The list keeps the order of adding, so index 2 is the deco4 item, moved down by 345 from 200
    // to 545. rendering() releases the item, so this reference must not be used after it.
    auto& under = *dish.looseItems()[2];
    EXPECT_EQ(under.y(), 545);
    d.at("pomiObj").setVisible(false);  // the chef blinks at random moments
    d.h.advance(0.2);
    d.h.frames(1);
    // Taken after the drags have been drawn, as the reference for the picture after baking.
    auto before = d.h.rt().screenshot();
    ASSERT_NE(before, nullptr);
    keep(*before, "popcorn-before-baking");

    EXPECT_EQ(dish.renderImage().alpha(), 0) << "nothing baked yet: drawn not at all";
    // Swaps the live decoration for the baked picture. The picture turns opaque and the layer
    // hides in the same call, so the screen should look the same before and after.
    dish.rendering();
    EXPECT_EQ(dish.renderImage().alpha(), 1);
    EXPECT_FALSE(dish.decoLayer().visible());
    EXPECT_TRUE(dish.looseItems().empty());
    EXPECT_EQ(dish.decoLayer().numChildren(), 1) << "only the corn stays, hidden";
    EXPECT_THROW(d.at("popCornObj/vDeco[0]"), std::runtime_error) << "released";
    d.h.frames(1);
    auto after = d.h.rt().screenshot();
    keep(*after, "popcorn-after-baking");
    std::string report;
    EXPECT_TRUE(samePixels(*before, *after, &report)) << report;

    // The item under the front is in the picture where it lay, though the front hides it on screen.
    auto baked = dish.bakedPicture().toBitmap();
    // The item's corner is at (200, 545), so this point lies 40 units right and 30 below it.
    EXPECT_GT(alphaAt(*baked, 240, 575), 200);
    EXPECT_EQ(alphaAt(*baked, 20, 780), 0);
}

TEST(DishObj, BitesEraseTheBakedPictureOnlyWhileEating) {
    Deco d(0, withGpu());
    auto& dish = d.dish(0);
    // Bites act on the baked picture, so there has to be one before any tap can be judged.
    dish.rendering();
    const engine::Point corn = {240, 250};  // the popcorn's middle, outside the container front
    const engine::Point empty = {30, 700};
    // Copies the picture anew at each call, so it shows the state after the latest tap.
    auto picture = [&] { return dish.bakedPicture().toBitmap(); };
    ASSERT_GT(alphaAt(*picture(), corn.x, corn.y), 200);

    d.h.tap(corn.x, corn.y);
    EXPECT_GT(alphaAt(*picture(), corn.x, corn.y), 200) << "no bite before setMoveEvent";
    EXPECT_EQ(d.decoSounds(), 0);

    // From here a touch takes a bite; the same tap above left the picture and the sound count
    // unchanged.
    dish.setMoveEvent();
    EXPECT_TRUE(dish.eating());
    auto full = picture();
    d.h.tap(empty.x, empty.y);
    EXPECT_EQ(d.decoSounds(), 1) << "a bite where the picture is already clear still sounds";
    EXPECT_TRUE(samePixels(*full, *picture()));

    d.h.tap(corn.x, corn.y);
    EXPECT_EQ(d.decoSounds(), 2);
    auto bitten = picture();
    EXPECT_EQ(alphaAt(*bitten, corn.x, corn.y), 0);
    EXPECT_EQ(alphaAt(*bitten, corn.x + 3, corn.y - 3), 0) << "the stamp is centred on the touch";
    // This point is used again after removeMoveEvent, so it must still be opaque here for that
    // later check to mean anything.
    EXPECT_GT(alphaAt(*bitten, corn.x + 60, corn.y), 200) << "only under the stamp";
    keep(*d.h.rt().screenshot(), "popcorn-bitten");

    dish.removeMoveEvent();
    d.h.tap(corn.x + 60, corn.y);
    EXPECT_EQ(d.decoSounds(), 2) << "no bite after removeMoveEvent";
    EXPECT_GT(alphaAt(*picture(), corn.x + 60, corn.y), 200);
}

TEST(DishObj, AReplayStartsFromTheResetStateButKeepsThePopcornContainer) {
    Deco d(0, withGpu());
    auto& pop = d.dish(0);
    auto& front = d.at<engine::MovieClip>("popCornObj/containerF");
    // Leaves the dish in a used state, with a container, side food, a loose item and a baked
    // picture, so that the replay has something to reset.
    d.h.inGame().setDeco("deco0", 7);
    d.h.inGame().setDeco("deco3", 2);
    d.h.inGame().setDeco("deco1", 1);
    pop.rendering();
    pop.setMoveEvent();
    pop.removeMoveEvent();

    // A hotdog game in between, then popcorn again.
    for (int kind : {1, 0}) {
        // Follows the game's replay order. All four dishes must be hidden between initialize and
        // select, and only the chosen one comes back.
        d.h.inGame().disposeTemporarily();
        d.h.inGame().initialize();
        for (int k = 0; k < 4; ++k) EXPECT_FALSE(d.dish(k).visible()) << "all dishes hidden at the snack choice";
        d.h.inGame().select(kind);
        d.h.inGame().moveScene(kDecoScene[kind]);
        d.h.frames(1);
        if (kind == 1) {
            // The hot dog is decorated and baked in between, so its state would show if it leaked
            // into the popcorn.
            d.h.inGame().setDeco("deco6", 2);
            d.h.inGame().setDeco("deco3", 7);
            d.dish(1).rendering();
        }
    }
    EXPECT_TRUE(pop.visible());
    EXPECT_FALSE(d.dish(1).visible());
    // The container is the one choice that outlasts the replay; the checks after it find side
    // food, loose items, eating and the baked picture back at their start.
    EXPECT_EQ(front.currentFrame(), 7) << "the container chosen last time";
    EXPECT_FALSE(pop.sideFood().visible());
    EXPECT_TRUE(pop.decoLayer().visible());
    EXPECT_TRUE(pop.looseItems().empty());
    EXPECT_FALSE(pop.eating());
    auto baked = pop.bakedPicture().toBitmap();
    // The picture was opaque here after baking, so a clear pixel means init wiped it rather than
    // just hiding it.
    EXPECT_EQ(alphaAt(*baked, 240, 250), 0) << "the baked picture is cleared";
    EXPECT_EQ(pop.renderImage().alpha(), 0);
    EXPECT_TRUE(pop.renderImage().touchable());
}

TEST(DishObj, InitResetsSauceAndPlateAndTakesTheSoupsTaste) {
    Deco d(2);
    d.h.inGame().setDeco("deco6", 0);
    d.h.inGame().setDeco("deco8", 12);
    // Entering the same scene again is enough to run the reset; no replay is needed.
    d.h.inGame().moveScene(10);
    EXPECT_FALSE(d.at("eggObj/sauce").visible());
    auto& back = d.at<engine::Image>("eggObj/containerB");
    EXPECT_EQ(d.frameOf(back), "containerB00000");
    EXPECT_EQ(back.x(), 10);
    EXPECT_EQ(back.y(), 210);
    // Plate 0 must come back at its own width, not at that of plate 12.
    EXPECT_EQ(back.width(), back.texture()->width());
    EXPECT_FALSE(d.at("eggObj/containerF").visible());

    // Taste 2 comes first, so the second pass must change the frame back to 1 and cannot pass on a
    // leftover value. The taste is set before moveScene, which is when the dish takes it over.
    for (int taste : {2, 1}) {
        d.h.inGame().select(3);
        d.h.inGame().setTaste(taste);
        d.h.inGame().moveScene(14);
        auto& veg = d.at<engine::MovieClip>("soupObj/vegetable");
        EXPECT_EQ(veg.currentFrame(), taste);
        EXPECT_EQ(veg.x(), 150);
        EXPECT_EQ(veg.y(), 295);
        auto& soupBack = d.at<engine::Image>("soupObj/containerB");
        EXPECT_EQ(soupBack.x(), 10);
        EXPECT_EQ(soupBack.y(), 220);
    }
}
