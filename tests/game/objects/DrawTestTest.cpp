/*
 * Checks freehand drawing with brushes, stickers and an eraser, from single line points up to
 * whole strokes on several screen sizes. An EndingFixture opens the screen that holds the
 * DrawTest, init chooses the tool, and touches sent through the harness or straight to the runtime
 * core leave ink on the canvas bitmap. Touches come in stage units of 480 × 800, while the canvas
 * has the pixels of the viewport, so the two agree only at scale 1. The tests judge the result by
 * reading canvas pixels, where a nonzero alpha counts as ink.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "EndingFixture.h"
#include "engine/display/Stage.h"
#include "engine/runtime/RuntimeCore.h"

using objects::DrawTest;

namespace {

GameHarness::Options onScreen(const char* size) {
    GameHarness::Options o;
    o.args = {"--screen", size};
    return o;
}

// The starting values are an empty box turned inside out, so the first inked pixel replaces all
// four. Without ink, right stays below left and the middle lands far outside any canvas, so the
// checks of the centre fail rather than pass by accident.
struct Box {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
};
Box inkBox(const engine::Bitmap& b) {
    Box r;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            if (b.getPixel(x, y) >> 24) {
                r.left = std::min(r.left, x);
                r.top = std::min(r.top, y);
                r.right = std::max(r.right, x);
                r.bottom = std::max(r.bottom, y);
            }
    return r;
}

}  // namespace

// The number of points is the longer distance plus 2: from (0, 0) to (3, 2) that is 3 + 2 = 5. The
// other coordinate is rounded to the nearest pixel, so y runs 0, 0.67, 1.33, 2 and becomes 0, 1,
// 1, 2. The same line drawn backwards covers the same pixels.
TEST(DrawTestLine, StepsAlongTheLongerAxisWithTheStartTwice) {
    using P = std::vector<engine::Point>;
    struct Case {
        int x0, y0, x1, y1;
        P points;
    };
    const Case cases[] = {
        {100, 50, 105, 50, P{{100, 50}, {100, 50}, {101, 50}, {102, 50}, {103, 50}, {104, 50}, {105, 50}}},
        {0, 0, 3, 2, P{{0, 0}, {0, 0}, {1, 1}, {2, 1}, {3, 2}}},
        {3, 2, 0, 0, P{{3, 2}, {3, 2}, {2, 1}, {1, 1}, {0, 0}}},
        {7, 7, 7, 7, P{{7, 7}, {7, 7}}},
        {10, 10, 10, 13, P{{10, 10}, {10, 10}, {10, 11}, {10, 12}, {10, 13}}},
    };
    for (const Case& c : cases) {
        P got = DrawTest::linePoints(c.x0, c.y0, c.x1, c.y1);
        // Stops here on a wrong length, as the loop below indexes both lists with the same i.
        ASSERT_EQ(got.size(), c.points.size()) << c.x0 << "," << c.y0 << " -> " << c.x1 << "," << c.y1;
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].x, c.points[i].x) << "point " << i << " of " << c.x0 << "," << c.y0 << " -> " << c.x1;
            EXPECT_EQ(got[i].y, c.points[i].y) << "point " << i << " of " << c.x0 << "," << c.y0 << " -> " << c.x1;
        }
    }
}

// Scale factors, stamp sizes and the eraser on several viewports: stamps keep their design size on screen,
// the eraser keeps 10 canvas pixels.
TEST(DrawTest, ViewportScalesStampsButNotTheEraser) {
    struct Case {
        const char* screen;
        // Design units per canvas pixel, one factor for each axis, as the picture may be stretched
        // unevenly. On 1080x1920 a 30 unit stamp becomes 30 * 1080 / 480 = 67.5, cut to 67, by 30
        // * 1920 / 800 = 72 pixels.
        double sx, sy;
        int stampW, stampH;  // brush 12, a 30 × 30 region of the sheet
    };
    for (Case c : {Case{"480x800", 1, 1, 30, 30}, Case{"960x1600", 0.5, 0.5, 60, 60},
                   Case{"1080x1920", 480.0 / 1080, 800.0 / 1920, 67, 72}}) {
        SCOPED_TRACE(c.screen);
        EndingFixture f(onScreen(c.screen));
        f.open();
        auto& d = f.drawTest();
        d.init(DrawTest::BRUSH);
        d.setBrush(12);
        EXPECT_DOUBLE_EQ(d.scaleFactorX(), c.sx);
        EXPECT_DOUBLE_EQ(d.scaleFactorY(), c.sy);
        // Rounded because dividing by a factor such as 480 / 1080 may land just beside the whole
        // number.
        EXPECT_EQ(d.canvas().width(), int(std::lround(480 / c.sx)));
        EXPECT_EQ(d.canvas().height(), int(std::lround(800 / c.sy)));
        EXPECT_EQ(d.stamp().width(), c.stampW);
        EXPECT_EQ(d.stamp().height(), c.stampH);

        // A tap at stage (240, 400) stamps around canvas pixel (240 / sx, 400 / sy).
        f.h.tap(240, 400);
        const int cx = int(240 / c.sx), cy = int(400 / c.sy);
        Box b = inkBox(d.canvas());
        // A stamp with an even width has its middle between two pixels, and cx is cut to a whole
        // number; the tolerance covers both.
        EXPECT_NEAR((b.left + b.right) / 2.0, cx, 1.5);
        EXPECT_NEAR((b.top + b.bottom) / 2.0, cy, 1.5);
        EXPECT_LE(b.right - b.left + 1, c.stampW);

        // The eraser clears a disc of radius 10 canvas pixels around the finger, whatever the scale.
        d.setBrush(10);  // 40 × 40 design units: ink well beyond 10 px around the centre
        f.h.tap(240, 400);
        d.init(DrawTest::ERASER);
        f.h.tap(240, 400);
        // At 960x1600 a radius that grew with the screen would be 20 pixels and would also clear
        // the inked pixels checked next. The rim itself, at 10 pixels, is left unchecked.
        for (int off : {-9, -5, 0, 5, 9}) EXPECT_EQ(d.canvas().getPixel(cx + off, cy) >> 24, 0u) << "x offset " << off;
        EXPECT_EQ(d.canvas().getPixel(cx, cy + 9) >> 24, 0u);
        EXPECT_NE(d.canvas().getPixel(cx + 11, cy) >> 24, 0u);
        EXPECT_NE(d.canvas().getPixel(cx - 12, cy) >> 24, 0u);
        EXPECT_NE(d.canvas().getPixel(cx, cy - 12) >> 24, 0u);

        // The drawing handed to the baking is in stage units.
        auto staged = d.getCanvas();
        EXPECT_EQ(staged->width(), 480);
        EXPECT_EQ(staged->height(), 800);
        EXPECT_EQ(staged->getPixel(240, 400) >> 24, 0u);
        // 14 units from the centre is inside the brush, which reaches 20 units, and outside the
        // erased disc, which is 10 units wide in radius at scale 1 and smaller on the larger
        // screens.
        EXPECT_NE(staged->getPixel(240 + 14, 400) >> 24, 0u);
    }
}

TEST(DrawTest, AStrokeIsUnbrokenAndCutAtTheCanvasEdge) {
    EndingFixture f;
    f.open();
    auto& d = f.drawTest();
    d.init(DrawTest::BRUSH);
    d.setBrush(0);  // 8 × 8
    f.h.down(100, 100);
    f.h.move(200, 100);  // one event, a hundred pixels
    // Stamps of 8 pixels at the two ends alone would leave most of this row empty, so the points
    // between them must be filled in.
    for (int x = 100; x <= 200; ++x) ASSERT_NE(d.canvas().getPixel(x, 100) >> 24, 0u) << "gap at x " << x;
    f.h.move(520, 100);  // off the right edge
    f.h.up(520, 100);
    // The stroke runs on to x 520, beyond the 480 pixel canvas. The last column must still be
    // inked.
    EXPECT_NE(d.canvas().getPixel(479, 100) >> 24, 0u);
    // The point where the touch ends adds nothing.
    const int before = EndingFixture::inked(d.canvas());
    f.h.down(300, 300);
    const int afterDown = EndingFixture::inked(d.canvas());
    EXPECT_GT(afterDown, before);
    // The release lies 40 units from the press with no move between, so a line drawn to it would
    // raise the count.
    f.h.up(340, 300);
    EXPECT_EQ(EndingFixture::inked(d.canvas()), afterDown);

    d.clear();
    EXPECT_EQ(EndingFixture::inked(d.canvas()), 0);
}

TEST(DrawTest, BrushesTakeTheColourStickersKeepTheirOwn) {
    EndingFixture f;
    f.open();
    auto& d = f.drawTest();
    d.init(DrawTest::BRUSH);
    // Lists the distinct colours without their alpha. The test is for p != 0, not for the colour
    // part, so opaque black, 0xFF000000, is still found.
    auto colours = [](const engine::Bitmap& b) {
        std::vector<std::uint32_t> rgb;
        for (int y = 0; y < b.height(); ++y)
            for (int x = 0; x < b.width(); ++x)
                if (auto p = b.getPixel(x, y); p != 0 && std::find(rgb.begin(), rgb.end(), p & 0xFFFFFF) == rgb.end())
                    rgb.push_back(p & 0xFFFFFF);
        return rgb;
    };
    EXPECT_EQ(d.color(), 0xFF0000u);
    EXPECT_EQ(colours(d.stamp()), std::vector<std::uint32_t>{0xFF0000});
    // The current stamp takes the new colour at once, with no further call of setBrush.
    d.setColor(0x000000);
    EXPECT_EQ(colours(d.stamp()), std::vector<std::uint32_t>{0x000000});
    EXPECT_GT(EndingFixture::inked(d.stamp()), 0);

    d.init(DrawTest::STICKER);
    EXPECT_GT(colours(d.stamp()).size(), 2u) << "a sticker is not a one-colour mask";
}

TEST(DrawTest, StickerModePlacesOneStickerPerTouchDown) {
    EndingFixture f;
    f.open();
    auto& d = f.drawTest();
    d.init(DrawTest::STICKER);
    f.h.down(200, 300);
    Box b = inkBox(d.canvas());
    EXPECT_NEAR((b.left + b.right) / 2.0, 200, 1.5);
    EXPECT_NEAR((b.top + b.bottom) / 2.0, 300, 1.5);
    const int one = EndingFixture::inked(d.canvas());
    f.h.move(300, 300);
    f.h.move(320, 420);
    f.h.up(320, 420);
    EXPECT_EQ(EndingFixture::inked(d.canvas()), one) << "moving placed stickers";

    // Two fingers down in the same event: one sticker, where the first came down.
    d.clear();
    // Sent straight to the core with no frame in between, so that both presses are handled
    // together in the frame below.
    f.h.rt().core().stageTouch(engine::TouchPhase::Began, 0, 100, 150);
    f.h.rt().core().stageTouch(engine::TouchPhase::Began, 1, 350, 450);
    f.h.frames(1);
    b = inkBox(d.canvas());
    // Stickers at both fingers would put the middle of the box at about x 225, and its bottom edge
    // below y 450.
    EXPECT_NEAR((b.left + b.right) / 2.0, 100, 1.5);
    EXPECT_LT(b.bottom, 300);
}

TEST(DrawTest, TwoFingersDrawTwoLines) {
    EndingFixture f;
    f.open();
    auto& d = f.drawTest();
    d.init(DrawTest::BRUSH);
    d.setBrush(0);
    auto& core = f.h.rt().core();
    core.stageTouch(engine::TouchPhase::Began, 0, 100, 100);
    core.stageTouch(engine::TouchPhase::Began, 1, 100, 400);
    f.h.frames(1);
    core.stageTouch(engine::TouchPhase::Moved, 0, 200, 100);
    core.stageTouch(engine::TouchPhase::Moved, 1, 200, 400);
    f.h.frames(1);
    for (int x = 100; x <= 200; x += 5) {
        EXPECT_NE(d.canvas().getPixel(x, 100) >> 24, 0u) << x;
        EXPECT_NE(d.canvas().getPixel(x, 400) >> 24, 0u) << x;
    }
    // A single last point shared by both fingers would join the two lines. The diagonal from (200,
    // 100) to (100, 400) passes exactly through this pixel.
    EXPECT_EQ(d.canvas().getPixel(150, 250) >> 24, 0u);
}

// The overlay shows the canvas above the game picture while drawing, under the overlay's own pop-ups.
TEST(DrawTest, TheCanvasLiesOnTheOverlayWhileShown) {
    EndingFixture f;
    f.open();
    auto& d = f.drawTest();
    auto& holder = f.h.find<engine::Image>("canvasHolder");
    // The holder hangs on the runtime's overlay and not below the DrawTest, so its visibility has
    // to be switched along with it. Index 0 puts it beneath the overlay's other children.
    EXPECT_EQ(holder.parent(), &f.h.rt().overlay());
    EXPECT_EQ(f.h.rt().overlay().getChildIndex(&holder), 0);
    EXPECT_FALSE(holder.visible());
    EXPECT_FALSE(d.touchable());

    d.init(DrawTest::BRUSH);
    EXPECT_TRUE(holder.visible());
    EXPECT_TRUE(d.touchable());
    EXPECT_FALSE(holder.touchable());

    d.hideCanvas();
    EXPECT_FALSE(holder.visible());
    EXPECT_FALSE(d.touchable());

    // Brings the canvas back without another init.
    d.showCanvas();
    f.h.tap(240, 300);
    // The canvas bitmap can still be read after this call, but it holds no ink.
    d.destory();
    EXPECT_FALSE(d.visible());
    EXPECT_FALSE(holder.visible());
    EXPECT_EQ(EndingFixture::inked(d.canvas()), 0);
}
