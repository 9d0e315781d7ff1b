/*
 * Tests the chooser panel that offers colours, pens or stickers in one shared grid of twenty
 * cells. A tool button in the ending scene opens it and hides the drawing overlay; touching a cell
 * passes the cell's choice to the drawing layer, and the panel closes shortly afterwards and
 * brings the overlay back. The tests use EndingFixture for the real path of touches, and tell
 * which kind is open from the cells' texture names.
 */
#include <gtest/gtest.h>

#include "EndingFixture.h"
#include "engine/display/Texture.h"
#include "objects/ColorObj.h"

using objects::ColorObj;
using objects::DrawTest;

namespace {
// Goes through the cell's current texture, so the name changes when the panel is opened for
// another kind.
std::string cellName(EndingFixture& f, int i) {
    return f.h.find<engine::Image>("colorObj/vImg[" + std::to_string(i) + "]").texture()->name();
}
}  // namespace

TEST(ColorObj, GridOfTwentyCellsStartingWithTheColours) {
    EndingFixture f;
    auto& panel = f.h.find<ColorObj>("colorObj");
    EXPECT_FALSE(panel.visible());
    EXPECT_EQ(panel.type(), ColorObj::COLOURS);
    struct Case {
        int cell;
        float x, y;
    };
    // Four cells to a row, 100 units apart: cell 13 is column 1 of row 3, giving (200, 400), and
    // cell 19 is column 3 of row 4, giving (400, 500).
    for (Case c : {Case{0, 100, 100}, Case{3, 400, 100}, Case{4, 100, 200}, Case{13, 200, 400}, Case{19, 400, 500}}) {
        auto& cell = f.h.find<engine::Image>("colorObj/vImg[" + std::to_string(c.cell) + "]");
        EXPECT_EQ(cell.x(), c.x) << c.cell;
        EXPECT_EQ(cell.y(), c.y) << c.cell;
        EXPECT_EQ(cell.pivotX(), 54);
        EXPECT_EQ(cell.pivotY(), 54);
    }
    EXPECT_EQ(cellName(f, 0), "colorImg0000");
    EXPECT_EQ(cellName(f, 19), "colorImg0019");
    auto& back = f.h.find<engine::Button>("colorObj/backBtn");
    EXPECT_EQ(back.x(), 171);
    EXPECT_EQ(back.y(), 570);
    EXPECT_EQ(back.upState()->name(), "backBtnS0000");
    EXPECT_EQ(back.downState()->name(), "backBtnS0001");
}

// Each chooser, opened by its tool button, hands one cell's choice to the drawing layer and closes 0.1 s
// later, bringing the overlay back.
TEST(ColorObj, ACellChoosesAndClosesTheChooser) {
    struct Case {
        const char* tool;
        int cell;
        const char* picture;
    };
    for (Case c : {Case{"penBtn", 7, "penImg0007"}, Case{"drawBtn", 19, "colorImg0019"},
                   Case{"stickerBtn", 5, "stickerImg0005"}}) {
        SCOPED_TRACE(c.tool);
        EndingFixture f;
        f.open();
        f.press("decoBtn");
        f.press(c.tool);
        auto& panel = f.h.find<ColorObj>("colorObj");
        auto& d = f.drawTest();
        ASSERT_TRUE(panel.visible());
        EXPECT_FALSE(d.canvasShown()) << "the overlay would cover the chooser";
        EXPECT_EQ(cellName(f, c.cell), c.picture);

        // The choice is made on touch down; no release is sent in this test.
        f.h.down(f.h.centreOf("colorObj/vImg[" + std::to_string(c.cell) + "]").x,
                 f.h.centreOf("colorObj/vImg[" + std::to_string(c.cell) + "]").y);
        const std::string tool = c.tool;
        if (tool == "penBtn") {
            EXPECT_EQ(d.pen(), c.cell);
        } else if (tool == "drawBtn") {
            EXPECT_EQ(d.color(), 0x000000u);
        } else {
            EXPECT_EQ(d.sticker(), c.cell);
        }
        // The panel must outlast the touch and close only after the 0.1 s delay.
        EXPECT_TRUE(panel.visible());
        f.h.advance(0.1);
        EXPECT_FALSE(panel.visible());
        EXPECT_TRUE(d.canvasShown());
        EXPECT_TRUE(d.touchable());
    }
}

TEST(ColorObj, BackClosesWithoutAChoiceAndTheDimTakesStrayTouches) {
    EndingFixture f;
    f.open();
    f.press("decoBtn");
    f.press("drawBtn");
    auto& d = f.drawTest();
    f.h.tap(20, 20);  // on the dim, between no cells
    f.h.tap(240, 740);
    // Neither the canvas nor the dish under the panel may react to the stray taps.
    EXPECT_EQ(EndingFixture::inked(d.canvas()), 0);
    EXPECT_TRUE(f.dish->bites.empty());
    f.press("colorObj/backBtn");
    f.h.advance(0.1);
    EXPECT_FALSE(f.h.find<ColorObj>("colorObj").visible());
    // Still the colour in use before the panel opened, since going back chooses nothing.
    EXPECT_EQ(d.color(), 0xFF0000u);
    EXPECT_TRUE(d.canvasShown());
}

TEST(ColorObj, ReopeningTheSameKindKeepsItsPictures) {
    EndingFixture f;
    f.open();
    f.press("decoBtn");
    f.press("stickerBtn");
    EXPECT_EQ(cellName(f, 0), "stickerImg0000");
    f.press("colorObj/backBtn");
    f.h.advance(0.2);
    f.press("drawBtn");
    auto& cell = f.h.find<engine::Image>("colorObj/vImg[19]");
    // The address is kept to compare identity, not just the name. Stickers were shown first, so
    // this opening really changed the pictures; the next opening is of the same kind and must
    // leave this very texture in place.
    const auto* shown = cell.texture().get();
    EXPECT_EQ(cellName(f, 19), "colorImg0019");
    f.press("colorObj/backBtn");
    f.h.advance(0.2);
    f.press("drawBtn");
    EXPECT_EQ(cell.texture().get(), shown);
    EXPECT_EQ(f.h.find<ColorObj>("colorObj").type(), ColorObj::COLOURS);
}
