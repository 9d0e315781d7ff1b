// The ending as the player sees it, through the real sequencer and the real popcorn dish, on the GPU:
// both languages, drawing mode, the three choosers, and the drawing where the finger went on a device-sized
// screen, on the overlay and baked. POMI_ENDING_SHOTS=DIR keeps the screenshots for a person to look at.
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "engine/image/Bitmap.h"
#include "engine/render/RenderTexture.h"
#include "objects/DrawTest.h"
#include "objects/EndingScreen.h"
#include "support/GameHarness.h"

namespace {

struct Look {
    Look(const std::string& locale, const std::string& screen)
        : name(locale + "-" + screen), h(options(locale, screen)) {
        h.startScene(0, 15);
    }
    static GameHarness::Options options(const std::string& locale, const std::string& screen) {
        GameHarness::Options o = GameHarness::offline();
        o.gpu = true;
        o.args = {"--locale", locale, "--screen", screen};
        return o;
    }
    std::unique_ptr<engine::Bitmap> shot(const std::string& what) {
        h.frames(1);
        auto b = h.rt().screenshot();
        if (const char* dir = std::getenv("POMI_ENDING_SHOTS"); b && dir)
            b->savePNG(std::string(dir) + "/ending-" + what + "-" + name + ".png");
        return b;
    }
    /// The screen's pixel at a stage point.
    static std::uint32_t at(const engine::Bitmap& b, float x, float y) {
        return b.getPixel(int(x * b.width() / 480), int(y * b.height() / 800)) & 0xFFFFFF;
    }
    static bool red(std::uint32_t rgb) {
        return (rgb >> 16) > 0xC0 && ((rgb >> 8) & 0xFF) < 0x50 && (rgb & 0xFF) < 0x50;
    }

    std::string name;
    GameHarness h;
};

}  // namespace

TEST(EndingLook, EveryStepInBothLanguagesAndOnADeviceScreen) {
    struct Case {
        const char* locale;
        const char* screen;
    };
    for (Case c : {Case{"ko-KR", "480x800"}, Case{"en-US", "480x800"}, Case{"en-US", "1080x1920"}}) {
        SCOPED_TRACE(std::string(c.locale) + " " + c.screen);
        Look look(c.locale, c.screen);
        auto& h = look.h;
        h.advance(0.7);
        auto opened = look.shot("open");
        ASSERT_TRUE(opened);
        h.advance(1.6);
        auto main = look.shot("main");
        EXPECT_NE(Look::at(*opened, 240, 60), Look::at(*main, 240, 60)) << "the bubble did not go";

        h.tapOn("endingScreen/decoBtn");
        h.drag(100, 300, 380, 300, 0.4);
        auto drawing = look.shot("drawing");
        EXPECT_TRUE(Look::red(Look::at(*drawing, 240, 300))) << std::hex << Look::at(*drawing, 240, 300);
        EXPECT_FALSE(Look::red(Look::at(*drawing, 240, 320)));

        for (const char* tool : {"penBtn", "drawBtn", "stickerBtn"}) {
            h.tapOn(std::string("endingScreen/") + tool);
            auto chooser = look.shot(std::string("chooser-") + tool);
            // The baked stroke lies under the dim, which darkens it.
            const auto dimmed = Look::at(*chooser, 20, 300);
            EXPECT_LT(dimmed >> 16, (Look::at(*drawing, 20, 300) >> 16) * 3 / 4 + 8) << tool;
            h.tapOn("colorObj/backBtn");
            h.advance(0.2);
        }

        h.tapOn("endingScreen/replayBtn");  // leaves drawing mode: the stroke is baked where it was drawn
        auto baked = look.shot("baked");
        EXPECT_TRUE(Look::red(Look::at(*baked, 240, 300))) << std::hex << Look::at(*baked, 240, 300);
        EXPECT_FALSE(h.find<objects::DrawTest>("endingScreen/drawTest").canvasShown());
    }
}

// A second game, of another kind, after an ending full of drawing, bites and a photo background, starts
// its ending clean.
TEST(EndingLook, TheNextEndingStartsClean) {
    Look look("en-US", "480x800");
    auto& h = look.h;
    h.advance(2.3);
    auto clean = look.shot("first");
    h.tap(240, 250);
    h.tapOn("endingScreen/decoBtn");
    h.drag(100, 300, 380, 300, 0.4);
    h.tapOn("endingScreen/replayBtn");
    h.tapOn("endingScreen/replayBtn");
    EXPECT_EQ(h.inGame().currentScene(), 0);

    h.inGame().select(1);
    h.inGame().moveScene(7);
    h.inGame().moveScene(15);
    h.advance(2.3);
    auto& e = h.find<objects::EndingScreen>("endingScreen");
    EXPECT_EQ(e.kind(), 1);
    EXPECT_FALSE(e.drawingMode());
    EXPECT_EQ(e.bakedDrawing().toBitmap()->getPixel(240, 300) >> 24, 0u);
    auto again = look.shot("next-kind");
    EXPECT_FALSE(Look::red(Look::at(*again, 240, 300)));
    EXPECT_EQ(Look::at(*again, 40, 400), Look::at(*clean, 40, 400)) << "the table and background are back";
}
