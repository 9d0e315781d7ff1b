/*
 * Renders the in-game screen on the GPU in Korean and English and judges it by how many pixels
 * differ between two screenshots. Each test brings the harness to a state, takes a shot, changes
 * one thing or lets time pass, and takes another. The share of changed pixels in a stage rectangle
 * must then lie above a bound where something should appear, or below one where the picture should
 * stay the same.
 */
#include <cstdlib>

#include <gtest/gtest.h>

#include "engine/image/Bitmap.h"
#include "support/GameHarness.h"

namespace {

// Set to a folder to keep the screenshots for a person to look at.
const char* keepShots() { return std::getenv("POMI_INGAME_SHOTS"); }

struct Look {
    explicit Look(const std::string& locale) : locale(locale), h(options(locale)) {}
    static GameHarness::Options options(const std::string& locale) {
        GameHarness::Options o = GameHarness::offline();
        o.gpu = true;
        o.args = {"--locale", locale};
        return o;
    }
    // Runs one frame first so that changes made since the last frame are in the picture, which
    // also means that each shot moves the clock on a little. The result can be null, and nothing
    // is saved then.
    std::unique_ptr<engine::Bitmap> shot(const std::string& name) {
        h.frames(1);
        auto b = h.rt().screenshot();
        if (b && keepShots()) b->savePNG(std::string(keepShots()) + "/" + name + "-" + locale + ".png");
        return b;
    }
    std::string locale;
    GameHarness h;
};

// Share of the pixels of a stage rectangle that differ between two shots of the same size.
double changed(const engine::Bitmap& a, const engine::Bitmap& b, engine::Rect stageRect) {
    // The rectangle is given in units of the 480 x 800 stage and scaled to the bitmap. On a 960 x
    // 1600 shot both factors are 2, so {35, 25, 400, 740} covers the pixels x 70 to 869 and y 50
    // to 1529.
    const float sx = a.width() / 480.f, sy = a.height() / 800.f;
    int n = 0, diff = 0;
    for (int y = int(stageRect.y * sy); y < int((stageRect.y + stageRect.height) * sy); ++y)
        for (int x = int(stageRect.x * sx); x < int((stageRect.x + stageRect.width) * sx); ++x) {
            ++n;
            // There is no tolerance: the smallest difference in a pixel counts as a whole changed
            // pixel.
            diff += a.getPixel(x, y) != b.getPixel(x, y);
        }
    return n ? double(diff) / n : 0;
}

}  // namespace

TEST(InGameLook, SnackChoiceCardsMidSlideAndSettled) {
    for (const char* locale : {"ko-KR", "en-US"}) {
        SCOPED_TRACE(locale);
        Look l(locale);
        l.h.enterGame();
        l.h.advance(0.25);
        auto sliding = l.shot("choice-sliding");
        ASSERT_NE(sliding, nullptr);
        l.h.advance(0.5);
        auto settled = l.shot("choice");
        // The cards cover the kitchen from x = 35 once they are home; halfway, the middle column is still
        // partly bare.
        EXPECT_GT(changed(*sliding, *settled, {35, 25, 400, 740}), 0.2);
    }
}

TEST(InGameLook, TheChefInEachCostumeBehindTheTable) {
    for (const char* locale : {"ko-KR", "en-US"}) {
        SCOPED_TRACE(locale);
        std::vector<std::unique_ptr<engine::Bitmap>> costumes;
        std::unique_ptr<engine::Bitmap> bare;
        for (int kind = 0; kind < 4; ++kind) {
            Look l(locale);
            l.h.startScene(kind, screens::InGame::FIRST_SCENE[kind]);
            // The scene's own panel is hidden so that the chef is what differs between the shots.
            l.h.find("menuObj" + std::to_string(screens::InGame::FIRST_SCENE[kind])).setVisible(false);
            l.h.inGame().hideArrow();  // the scene's first hint, over the table
            l.h.advance(0.5);
            // The empty table is shot once, in the run for kind 0, and serves as the reference for
            // all four costumes. The chef has to be shown again before the costume shot below.
            if (!bare) {
                l.h.find("pomiObj").setVisible(false);
                bare = l.shot("table-without-chef");
                l.h.find("pomiObj").setVisible(true);
            }
            costumes.push_back(l.shot("chef-" + std::to_string(kind)));
        }
        for (int kind = 0; kind < 4; ++kind) {
            // The chef stands above the table top (y 180) and is hidden below it.
            EXPECT_GT(changed(*bare, *costumes[size_t(kind)], {115, 0, 250, 180}), 0.2) << kind;
            EXPECT_LT(changed(*bare, *costumes[size_t(kind)], {0, 330, 480, 300}), 0.01) << kind;
            for (int other = kind + 1; other < 4; ++other)
                EXPECT_GT(changed(*costumes[size_t(kind)], *costumes[size_t(other)], {80, 0, 320, 180}), 0.02)
                    << kind << " and " << other << " look alike";
        }
    }
}

TEST(InGameLook, GuideAndCelebration) {
    for (const char* locale : {"ko-KR", "en-US"}) {
        SCOPED_TRACE(locale);
        Look l(locale);
        l.h.startScene(3, 11);
        l.h.find("menuObj11").setVisible(false);
        l.h.advance(0.5);
        auto before = l.shot("scene");
        l.h.inGame().showGuide(0);
        l.h.advance(0.3);
        auto guide = l.shot("guide");
        EXPECT_GT(changed(*before, *guide, {0, 560, 480, 180}), 0.3);
        EXPECT_LT(changed(*before, *guide, {0, 0, 480, 520}), 0.01);

        // The guide has to be gone before the clear, or it would count as a difference in the
        // comparisons with the first shot.
        l.h.inGame().hideGuide();
        l.h.advance(0.3);
        l.h.inGame().clearScene();
        l.h.advance(0.35);
        auto light = l.shot("celebration-light");
        l.h.advance(0.4);
        auto celebration = l.shot("celebration");
        EXPECT_GT(changed(*before, *celebration, {145, 200, 200, 200}), 0.5);
        // With the steps above and the frames taken by the shots this comes to about 2.1 s after
        // the clear: late enough for the chef's two-second happy face to be over, and early enough
        // that the scene has not yet moved on, which happens at 2.2 s.
        l.h.advance(1.3);
        auto after = l.shot("after-celebration");
        EXPECT_LT(changed(*before, *after, {0, 0, 480, 740}), 0.01);
    }
}
