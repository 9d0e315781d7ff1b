/*
 * Drives the frying pan object inside a running scene and checks what its commands, touches and
 * clock do to its pictures, sounds and coating state. The fixture starts the scene, waits, and
 * looks the pan up by label. The tests then send commands with `act`, send finger events through
 * the harness, move the harness's clock forward, and read the parts back by label. A coating run
 * goes in a fixed order: the "butter" command, a finger down on the butter, moves across the grid,
 * then one more move that completes it. A second fixture turns on the GPU option for the test that
 * reads pixels back.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/image/Bitmap.h"
#include "engine/render/RenderTexture.h"
#include "objects/FogObj.h"
#include "objects/FrypanObj.h"
#include "support/GameHarness.h"

namespace {

using objects::FrypanObj;

// Cells run row by row, eight to a row, and 15 and 10 are half of a 30 by 20 cell. Cell 43 is
// column 3, row 5, so with the first cell at (119, 250) its centre is (224, 360).
engine::Point cellCentre(int i) {
    return {FrypanObj::CELL_LEFT + FrypanObj::CELL_WIDTH * float(i % 8) + 15,
            FrypanObj::CELL_TOP + FrypanObj::CELL_HEIGHT * float(i / 8) + 10};
}

// The popcorn scene's own pan, driven by its commands directly; the scene around it stays at its start.
class FrypanObjTest : public ::testing::Test {
protected:
    // The harness takes its options when it is built, so the GPU choice has to come in through the
    // constructor and cannot wait for SetUp.
    explicit FrypanObjTest(bool gpu = false) : h(options(gpu)) {}
    static GameHarness::Options options(bool gpu) {
        auto o = GameHarness::offline();
        o.gpu = gpu;
        return o;
    }
    void SetUp() override {
        h.startScene(0, 1);
        h.advance(0.5);  // the scene's change cover has faded
        pan = &h.find<FrypanObj>("menuObj1/frypanObj");
    }
    // Looks up a part by its label path under the pan. The default type suits plain pictures;
    // clips, containers and hit cells are asked for by their own type or as a DisplayObject.
    template <class T = engine::Image>
    T& part(const std::string& label) {
        return h.find<T>("menuObj1/frypanObj/" + label);
    }
    engine::MovieClip& butter() { return part<engine::MovieClip>("butter"); }

    // The finger goes down on the butter's pivot, so the butter's position follows the finger exactly.
    void grabButter() { h.down(264, 260); }
    void moveButter(engine::Point p) { h.move(p.x, p.y); }
    /// Marks cells 0 to `cells` - 1 with one move each.
    void markCells(int cells) {
        for (int i = 0; i < cells; ++i) moveButter(cellCentre(i));
    }
    // Runs a whole coating. The 44 marks alone do not finish it, because a step checks the count
    // before it adds its own cell. The extra move of one pixel stays in cell 43 and only triggers
    // that check.
    void coatThePan() {
        pan->act("butter");
        grabButter();
        markCells(44);
        moveButter({cellCentre(43).x + 1, cellCentre(43).y});
        h.up(cellCentre(43).x + 1, cellCentre(43).y);
    }
    // Returns the indexes in the order they were traced. Both ends count, with a tiny margin for
    // rounding, so passing the same time twice picks out the sounds played at that very moment.
    std::vector<int> gameSoundsBetween(double from, double to) {
        std::vector<int> out;
        for (const auto& e : h.trace("sound"))
            if (e["bank"] == "game" && e["t"].get<double>() >= from - 1e-9 && e["t"].get<double>() <= to + 1e-9)
                out.push_back(e["index"].get<int>());
        return out;
    }

    GameHarness h;
    // Borrowed from the scene that `h` runs; the fixture does not own it.
    FrypanObj* pan = nullptr;
};

// Needed where a test reads the stamped oil back from the render texture as pixels.
class FrypanObjGpuTest : public FrypanObjTest {
protected:
    FrypanObjGpuTest() : FrypanObjTest(true) {}
};

}  // namespace

TEST_F(FrypanObjTest, LayersInOrderAndPlace) {
    struct Case {
        const char* label;
        float x, y;
    };
    // Listed from back to front, since the loop below reads the table as the expected drawing
    // order. A new part has to go in at its depth, not at the end.
    const Case cases[] = {{"body", 64, 170},
                          {"oilMask", 91, 213},
                          {"oil", 241, 326},
                          {"vBoil[0]", 134, 240},
                          {"vBoil[1]", 214, 340},
                          {"butter", 264, 260},
                          {"vCorn[0]", 195 + 74, 49 + 180},
                          {"vCorn[77]", 160 + 74, 100 + 180},
                          {"vPopCorn[36]", 90 + 72, 52 + 175},
                          {"vPopCorn[74]", 90 + 72, 52 + 175},
                          {"salt", 134, 270},
                          {"gameWorld", 0, 0},
                          {"cover", 64, 311},
                          {"handle", 209, 460},
                          {"potlid", 64, 170},
                          {"fogObj", 119, 200},
                          {"vHit[0]", 119, 250},
                          {"vHit[9]", 149, 270},
                          {"vHit[63]", 329, 390}};
    int previous = -1;
    for (const auto& c : cases) {
        auto& o = part<engine::DisplayObject>(c.label);
        EXPECT_FLOAT_EQ(o.x(), c.x) << c.label;
        EXPECT_FLOAT_EQ(o.y(), c.y) << c.label;
        // A part may sit several containers deep, so climb to the ancestor that is the pan's
        // direct child and compare that one's index. Parts under the same child give equal
        // indexes, which is why the check allows equality.
        const engine::DisplayObject* top = &o;
        while (top->parent() != pan) top = top->parent();
        int index = pan->getChildIndex(top);
        EXPECT_GE(index, previous) << c.label << " is drawn out of order";
        previous = index;
    }
    // The pivot makes up for the oil's place: 241 - 150 = 91 and 326 - 113 = 213, so the film's
    // top left corner lands exactly on the oil mask's.
    EXPECT_FLOAT_EQ(part("oil").pivotX(), 150);
    EXPECT_FLOAT_EQ(part("oil").pivotY(), 113);
    EXPECT_FLOAT_EQ(butter().pivotX(), 52);
    EXPECT_FLOAT_EQ(butter().pivotY(), 33);
    EXPECT_FLOAT_EQ(butter().fps(), 12);
    EXPECT_FLOAT_EQ(part<engine::MovieClip>("vBoil[0]").fps(), 24);
    EXPECT_EQ(part("vPopCorn[0]").texture()->name(), "corn10000");
    EXPECT_EQ(part("vPopCorn[1]").texture()->name(), "corn20000");
    // The three checked pictures fit a cycle of three textures: 77 % 3 = 2 gives the third.
    EXPECT_EQ(part("vPopCorn[77]").texture()->name(), "corn30000");
    EXPECT_EQ(part("maskedOil").parent(), &part<engine::DisplayObject>("oilMask"));
    EXPECT_EQ(pan->renderButter().width(), 300);
    EXPECT_EQ(pan->renderButter().height(), 225);
    // Sizes are random for each corn, so only the range can be checked: 0.8 is included and 1.1 is
    // not. Equal scales on both axes keep the picture undistorted.
    for (int i = 0; i < FrypanObj::CORNS; ++i) {
        for (const char* list : {"vCorn", "vPopCorn"}) {
            auto& c = part(std::string(list) + "[" + std::to_string(i) + "]");
            EXPECT_FLOAT_EQ(c.scaleX(), c.scaleY());
            EXPECT_GE(c.scaleX(), 0.8f);
            EXPECT_LT(c.scaleX(), 1.1f);
        }
    }
    auto& cell = part<engine::DisplayObject>("vHit[63]");
    EXPECT_FLOAT_EQ(cell.width(), 30);
    EXPECT_FLOAT_EQ(cell.height(), 20);
    // Hit cells keep their size for the grid but are fully transparent, so they never show.
    EXPECT_FLOAT_EQ(cell.alpha(), 0);
}

TEST_F(FrypanObjTest, ADragInsideOneCellMarksOnlyThatCell) {
    pan->act("butter");
    grabButter();
    // Cell 4 covers x 239 to 268 and y 250 to 269. The points include its last pixel (268, 269)
    // and its left edge, so an off-by-one in the division would mark a neighbour.
    for (engine::Point p : {engine::Point{265, 261}, {268, 269}, {240, 250}, {239, 262}, {264, 260}, {266, 255}})
        moveButter(p);
    EXPECT_EQ(pan->markedCells(), 1);
    EXPECT_TRUE(pan->cellMarked(4));
    // Each newly marked cell shrinks the butter by 0.01. Six moves in one cell count once, so the
    // scale is 0.99 and not 0.94.
    EXPECT_FLOAT_EQ(butter().scaleX(), 0.99f);
    EXPECT_TRUE(pan->coatingPending());
}

TEST_F(FrypanObjTest, TheMoveAfterThe44thCellCompletesTheCoatingOnce) {
    pan->act("butter");
    EXPECT_TRUE(butter().visible());
    EXPECT_TRUE(butter().isPlaying());
    grabButter();
    markCells(43);
    EXPECT_EQ(pan->markedCells(), 43);
    EXPECT_TRUE(pan->coatingPending());
    moveButter(cellCentre(43));
    EXPECT_EQ(pan->markedCells(), 44);
    EXPECT_TRUE(pan->coatingPending()) << "a cell marked in a step counts from the next step";
    auto& corn = h.find("menuObj1/corn");
    EXPECT_FALSE(corn.visible());

    // Still inside cell 43, so nothing new is marked; this step only finds the 44 marks already
    // there. The butter has then shrunk to 1 - 44 * 0.01 = 0.56.
    moveButter({cellCentre(43).x + 1, cellCentre(43).y});
    EXPECT_FALSE(pan->coatingPending());
    EXPECT_NEAR(butter().scaleX(), 0.56f, 1e-5);
    EXPECT_TRUE(corn.visible()) << "InGame.readyCorn reached the scene";
    EXPECT_TRUE(part("oil").visible());
    EXPECT_FLOAT_EQ(part("oil").alpha(), 1) << "the film shows at once on a pan's first run";
    EXPECT_FALSE(part<engine::DisplayObject>("oilMask").visible());

    // The butter keeps moving in the same touch, and more steps come: no second report.
    h.advance(0.2);
    // Taken while the corn is still sliding in to the left. A second report would start the slide
    // over and put the corn back to the right of this value.
    const float cornX = corn.x();
    for (int i = 44; i < 64; ++i) moveButter(cellCentre(i));
    EXPECT_EQ(pan->markedCells(), 44) << "the butter took no more touches";
    // Calls the coating directly, past the touch handling that already ignores the butter, to show
    // that the finished state itself refuses a second completion.
    pan->coating(int(cellCentre(50).x), int(cellCentre(50).y));
    h.frames(1);
    EXPECT_LT(corn.x(), cornX) << "the corn's slide-in was not restarted";
    h.advance(0.5);
    EXPECT_FLOAT_EQ(butter().alpha(), 0);
    EXPECT_FALSE(butter().touchable());
}

TEST_F(FrypanObjTest, APointOnASharedEdgeMarksTheCellRightOrBelow) {
    struct Case {
        int x, y, cell;
    };
    // The right and bottom edges belong to the next cell: x 149 gives (149 - 119) / 30 = 1, so
    // column 1, while 358 is the last x inside and 359 is already out. A cell of -1 means that no
    // cell may be marked.
    const Case cases[] = {{149, 250, 1},  {119, 270, 8},  {149, 270, 9},  {119, 250, 0},  {358, 409, 63},
                          {359, 260, -1}, {118, 260, -1}, {200, 410, -1}, {200, 249, -1}, {60, 200, -1}};
    for (const auto& c : cases) {
        // Clears the marks of the case before; without it the count could not be checked as 0 or
        // 1.
        pan->init(h.inGame());
        pan->coating(c.x, c.y);
        EXPECT_EQ(pan->markedCells(), c.cell < 0 ? 0 : 1) << c.x << "," << c.y;
        if (c.cell >= 0) {
            EXPECT_TRUE(pan->cellMarked(c.cell)) << c.x << "," << c.y;
        }
    }
}

TEST_F(FrypanObjTest, ButterMovesByTheFingersMovementAndTellsTheArrowToGo) {
    // An arrow has to be showing first, or finding it hidden after the touch would prove nothing.
    h.inGame().showArrow(0, 240, 180);
    pan->act("butter");
    h.down(250, 250);  // off the pivot: the butter keeps its offset from the finger
    EXPECT_FALSE(h.find("inGame/arrow[0]").visible());
    // The finger moves by (12.5, -10), so the butter goes from (264, 260) to (276.5, 250). Its new
    // y is the grid's top edge, which still belongs to row 0, and (276 - 119) / 30 gives column 5.
    h.move(262.5f, 240);
    EXPECT_FLOAT_EQ(butter().x(), 276.5f);
    EXPECT_FLOAT_EQ(butter().y(), 250);
    EXPECT_TRUE(pan->cellMarked(5)) << "the coating cuts the pivot to whole numbers (276, 250)";
    h.up(262.5f, 240);
    EXPECT_FLOAT_EQ(butter().x(), 276.5f);
}

TEST_F(FrypanObjTest, CommandTimings) {
    auto& oil = part("oil");
    // An unusual opacity, so that a command which set it to 0 or 1 would be noticed.
    oil.setAlpha(0.4f);
    pan->act("oil");
    EXPECT_TRUE(oil.visible());
    EXPECT_FLOAT_EQ(oil.scaleX(), 0);
    h.advance(2);
    EXPECT_FLOAT_EQ(oil.scaleX(), 1);
    EXPECT_FLOAT_EQ(oil.alpha(), 0.4f) << "\"oil\" leaves the opacity alone";

    pan->act("corn");
    // The corns fade in one after another, so the first and last bound the whole run: corn 0 is
    // done by 1 s, and corn 77 starts after 2.8 s and is done by 3.35 s.
    for (int i : {0, 77}) {
        EXPECT_TRUE(part("vCorn[" + std::to_string(i) + "]").visible());
        EXPECT_FLOAT_EQ(part("vCorn[" + std::to_string(i) + "]").alpha(), 0);
    }
    h.advance(1.0);
    EXPECT_FLOAT_EQ(part("vCorn[0]").alpha(), 1);
    EXPECT_FLOAT_EQ(part("vCorn[77]").alpha(), 0);
    h.advance(1.8);  // 2.8 s: the last has not started
    EXPECT_FLOAT_EQ(part("vCorn[77]").alpha(), 0);
    h.advance(0.55);
    EXPECT_FLOAT_EQ(part("vCorn[77]").alpha(), 1);

    pan->act("salt");
    EXPECT_FLOAT_EQ(part("salt").alpha(), 0);
    h.advance(1);
    EXPECT_FLOAT_EQ(part("salt").alpha(), 1);

    pan->act("boil");
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(part<engine::MovieClip>("vBoil[" + std::to_string(i) + "]").visible());
        EXPECT_TRUE(part<engine::MovieClip>("vBoil[" + std::to_string(i) + "]").isPlaying());
    }

    auto& lid = part("potlid");
    double t = h.now();
    pan->act("potlid");
    EXPECT_TRUE(lid.visible());
    EXPECT_FLOAT_EQ(lid.y(), 70);
    EXPECT_TRUE(pan->fog().visible());
    // The sound belongs to the command itself, not to the end of the lid's half-second move, so it
    // is looked for at exactly the time of the call.
    EXPECT_EQ(gameSoundsBetween(t, t), std::vector<int>{10});
    h.advance(0.5);
    EXPECT_FLOAT_EQ(lid.y(), 170);
    t = h.now();
    pan->act("potlid2");
    EXPECT_EQ(gameSoundsBetween(t, t), std::vector<int>{10});
    h.advance(0.5);
    EXPECT_FLOAT_EQ(lid.y(), 70);
    EXPECT_FLOAT_EQ(lid.alpha(), 0);

    t = h.now();
    // Command names match by exact spelling and case. An unknown one is ignored without a sound or
    // a change to the butter.
    pan->act("nonsense");
    pan->act("Butter");
    h.frames(2);
    EXPECT_TRUE(gameSoundsBetween(t, h.now()).empty());
    EXPECT_FALSE(butter().visible());
}

TEST_F(FrypanObjTest, PopCornHidesTheSaltAndTheBubblingAtOnceWhileTheOilTakesSixSeconds) {
    pan->act("boil");
    pan->act("salt");
    // The coating has not run here, so the oil is shown by hand to give the fade something to work
    // on.
    part("oil").setVisible(true);
    h.advance(1);
    pan->act("popCorn");
    EXPECT_FALSE(part("salt").visible());
    for (int i = 0; i < 2; ++i) {
        auto& boil = part<engine::MovieClip>("vBoil[" + std::to_string(i) + "]");
        EXPECT_FALSE(boil.visible());
        EXPECT_FALSE(boil.isPlaying());
    }
    for (int i : {0, 40, 77}) {
        EXPECT_TRUE(part("vPopCorn[" + std::to_string(i) + "]").visible());
        EXPECT_FLOAT_EQ(part("vPopCorn[" + std::to_string(i) + "]").scaleX(), 0);
    }
    // At 3 of 6 seconds the ease-out has done 1 - 0.5 * 0.5 = 0.75 of the fade, which leaves an
    // opacity of 0.25.
    h.advance(3);
    EXPECT_NEAR(part("oil").alpha(), 0.25f, 0.01f);  // quadratic ease-out, half way
    h.advance(3);
    EXPECT_FLOAT_EQ(part("oil").alpha(), 0);
}

TEST_F(FrypanObjTest, EachPopGrowsItsCornAndSoundsSevenTimesInTen) {
    for (int i = 0; i < 4; ++i) part("vCorn[" + std::to_string(i) + "]").setVisible(true);
    // Per corn: its size, whether it sounds, and which sound.
    h.rt().random().feed({0.5, 0.1, 0.2,     // 0.85, sound 19
                          0.0, 0.7,          // 0.65, silent
                          0.999, 0.69, 0.3,  // 1.0496, sound 20
                          0.25, 0.0, 0.7});  // 0.75, sound 21
    const double t = h.now();
    pan->act("popCorn");
    // Stopping before corn 4 matters, because its numbers are not fed and it could add a sound of
    // its own.
    h.advance(0.11);  // the pops of corns 0 to 3 (0, 0.03, 0.06, 0.09 s); corn 4 comes at 0.12 s
    EXPECT_EQ(gameSoundsBetween(t, h.now()), (std::vector<int>{19, 20, 21}));
    h.advance(0.6);
    const float sizes[4] = {0.85f, 0.65f, 1.0496f, 0.75f};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(part("vPopCorn[" + std::to_string(i) + "]").scaleX(), sizes[i], 1e-4) << i;
        EXPECT_FLOAT_EQ(part("vCorn[" + std::to_string(i) + "]").alpha(), 0) << i;
    }
    // The last corn pops at 77 * 0.03 = 2.31 s; by now 3.11 s have passed, so every corn has its
    // final size.
    h.advance(2.4);
    for (int i = 0; i < FrypanObj::CORNS; ++i) {
        float s = part("vPopCorn[" + std::to_string(i) + "]").scaleX();
        EXPECT_GE(s, 0.65f) << i;
        EXPECT_LT(s, 1.05f) << i;
    }
}

TEST_F(FrypanObjTest, OnlyEggAndOnionStartTheSteam) {
    struct Case {
        const char* food;
        bool steam;
    };
    for (Case c : {Case{"egg", true}, Case{"onion", true}, Case{"mushroom", false}, Case{"potato", false},
                   Case{"broccoli", false}}) {
        // The steam stays on once started, so each food needs a fresh run; destroying the pan
        // hides the fog left by the case before.
        pan->destroy();
        pan->init(h.inGame());
        pan->act(c.food);
        EXPECT_EQ(pan->fog().visible(), c.steam) << c.food;
    }
}

TEST_F(FrypanObjTest, HitTestCoversEveryPictureShownOrHidden) {
    struct Case {
        float x, y;
        bool over;
    };
    // The lid is hidden but counts; the handle reaches to y 670; the steam's last puff to x 429.
    for (Case c : {Case{100, 200, true}, Case{240, 600, true}, Case{420, 300, true}, Case{450, 300, false},
                   Case{10, 10, false}, Case{240, 690, false}}) {
        EXPECT_EQ(pan->hitTestPan(c.x, c.y), c.over) << c.x << "," << c.y;
    }
}

TEST_F(FrypanObjTest, InitResetsItsListAndLeavesWhatTheCommandsSet) {
    coatThePan();
    pan->act("boil");
    pan->act("corn");
    pan->act("salt");
    pan->act("potlid");
    h.advance(3);
    pan->act("popCorn");
    pan->act("potlid2");
    // Longer than the oil's six-second fade, so the opacities compared below are final and no
    // longer moving.
    h.advance(6.5);
    const float butterScale = butter().scaleX();
    pan->destroy();
    EXPECT_FALSE(pan->visible());
    EXPECT_FALSE(pan->fog().visible());

    // Starting again resets visibility, the butter's place and the marks, but not scale, opacity
    // or the lid's height. The commands depend on this split: the next run's oil, for one, starts
    // from the opacity left here.
    pan->init(h.inGame());
    EXPECT_TRUE(pan->visible());
    EXPECT_TRUE(pan->coatingPending());
    EXPECT_EQ(pan->markedCells(), 0);
    EXPECT_FALSE(butter().visible());
    EXPECT_FLOAT_EQ(butter().x(), 264);
    EXPECT_FLOAT_EQ(butter().y(), 260);
    for (const char* hidden :
         {"oil", "salt", "potlid", "vCorn[0]", "vCorn[77]", "vPopCorn[0]", "vPopCorn[77]", "vBoil[0]", "vBoil[1]"})
        EXPECT_FALSE(part<engine::DisplayObject>(hidden).visible()) << hidden;
    EXPECT_FALSE(part<engine::MovieClip>("vBoil[1]").isPlaying());
    // Left as the commands set them.
    EXPECT_FLOAT_EQ(butter().scaleX(), butterScale);
    EXPECT_FLOAT_EQ(butter().alpha(), 0);
    EXPECT_FLOAT_EQ(part("oil").alpha(), 0);
    EXPECT_FLOAT_EQ(part("vCorn[5]").alpha(), 0);
    EXPECT_GE(part("vPopCorn[5]").scaleX(), 0.65f);
    EXPECT_FLOAT_EQ(part("potlid").y(), 70);
    EXPECT_FLOAT_EQ(part("potlid").alpha(), 0);
}

TEST_F(FrypanObjTest, TheSecondPopcornRunFadesTheOilInOverOneSecond) {
    coatThePan();
    EXPECT_FLOAT_EQ(part("oil").alpha(), 1);
    pan->act("popCorn");
    h.advance(6.1);
    EXPECT_FLOAT_EQ(part("oil").alpha(), 0);

    pan->init(h.inGame());
    coatThePan();
    EXPECT_TRUE(part("oil").visible());
    // The popcorn left the film at opacity 0 and `init` kept it, so this time the film has to fade
    // in and is barely visible just after the coating completes.
    EXPECT_LT(part("oil").alpha(), 0.1f);
    h.advance(0.5);
    EXPECT_NEAR(part("oil").alpha(), 0.75f, 0.05f);  // quadratic ease-out, half way (the lift took a frame)
    h.advance(0.5);
    EXPECT_FLOAT_EQ(part("oil").alpha(), 1);
}

TEST_F(FrypanObjGpuTest, StampingOutsideTheGridMarksNothingButShowsOil) {
    pan->act("butter");
    grabButter();
    // Column-wise this point is over the grid, but y 240 is above its top at 250, so it marks no
    // cell while still leaving a stamp.
    moveButter({180, 240});
    moveButter({100, 220});  // left of and above the grid
    EXPECT_EQ(pan->markedCells(), 0);
    auto stamp = pan->renderButter().toBitmap();
    ASSERT_TRUE(stamp);
    // Where the butter's pivot was, less the masked oil's place (91, 213).
    EXPECT_GT(stamp->getPixel(100 - 91, 220 - 213) >> 24, 200u);
    EXPECT_GT(stamp->getPixel(180 - 91, 240 - 213) >> 24, 200u);
    EXPECT_EQ(stamp->getPixel(290, 220) >> 24, 0u);
    EXPECT_TRUE(part<engine::DisplayObject>("oilMask").visible());

    markCells(44);
    moveButter({cellCentre(43).x + 1, cellCentre(43).y});
    ASSERT_FALSE(pan->coatingPending());
    // Read the texture again, since the bitmap held so far was taken before the coating was
    // completed.
    stamp = pan->renderButter().toBitmap();
    EXPECT_EQ(stamp->getPixel(100 - 91, 220 - 213) >> 24, 0u) << "completing the coating clears the stamps";
}
