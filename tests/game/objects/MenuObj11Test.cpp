/*
 * These tests play the scene through simulated touches and frame-exact clock steps, then read back
 * its display objects, sounds and logged scene events. The fixture's helpers chain into a full
 * game: hold the knife, cut the onion in nine strokes, release, tap a taste, then cut that
 * vegetable, with the potato peeled first. Each step relies on the state left by the one before,
 * so the helpers must be called in that order. Time checks measure from the frame of the touch or
 * cut sound that set a delay going, which makes a shift of a single frame show up.
 */
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <numbers>

#include <gtest/gtest.h>

#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/image/Bitmap.h"
#include "engine/render/RenderTexture.h"
#include "manager/SoundMgr.h"
#include "objects/GuideObj.h"
#include "objects/MenuObj11.h"
#include "support/GameHarness.h"
#include "support/SceneTest.h"

namespace {

using objects::MenuObj11;

constexpr float kGrip = 30;  // the finger holds the knife this far below its pivot

// Scene 11 of a soup game, played by touches as a child would (public: the case tables call the helpers).
class MenuObj11Test : public SceneTest {
public:
    void start(GameHarness::Options o = GameHarness::offline()) {
        startScene({3, 11, "menuObj11"}, o);  // the change cover has faded and the line is in place
        // Looked up again on each call, because the table-driven tests call start() once per row.
        // Until then the pointer is null, so a test that calls startScene() itself has to go
        // through h->find().
        scene = &h->find<MenuObj11>("menuObj11");
    }
    // The arrows belong to inGame, not to the scene. Arrow 0 shows while the knife waits to be
    // picked up, and arrow 1 points at the work once a tool is in use or on offer.
    engine::DisplayObject& arrow(int type) { return h->find("inGame/arrow[" + std::to_string(type) + "]"); }

    /// When the touch given last came in (touches are stamped before the frame's clock step).
    double lastFrame() const { return h->now() - kFrame; }

    // The knife follows the finger that holds it.
    void gripKnife() {
        auto& k = obj("knife");
        // The press lands kGrip below the pivot, and knifeTo() adds the same offset. Arguments to
        // knifeTo() are therefore pivot positions: with the knife at rest at (415, 370) the finger
        // goes down at (415, 400).
        h->down(k.x(), k.y() + kGrip);
    }
    void knifeTo(float x, float y) { h->move(x, y + kGrip); }
    void releaseKnife() {
        auto& k = obj("knife");
        h->up(k.x(), k.y() + kGrip);
    }
    /// One stroke down through the line's middle: up above it, then down in moves of `step` units.
    void stroke(float step = 20) {
        auto& l = obj("line");
        // Both values are copied before the first move, since a cut shifts the line at once and
        // the stroke has to stay in its own column. The line is 40 wide, so adding 20 gives its
        // middle.
        const float x = l.x() + 20, top = l.y();
        knifeTo(x, top - 30);
        // With the default step the knife visits -10, 10, 30, 50, 70 and 90 relative to the line's
        // top. All of these moves go down, so one stroke yields at most one cut.
        for (float y = top - 30 + step; y <= top + 100; y += step) knifeTo(x, y);
    }
    /// Waits for the line, then `n` strokes.
    void cuts(int n) {
        for (int i = 0; i < n; ++i) {
            // The line hides for a while after the last slice, and a stroke made then would not
            // count.
            waitForLine();
            stroke();
        }
    }
    void waitForLine() {
        // Gives up after 120 frames without reporting anything. If the line stays hidden, the
        // caller's next expectation is what fails.
        for (int i = 0; i < 120 && !obj("line").visible(); ++i) h->frames(1);
    }
    /// Holding the knife: the onion sliced and chopped, and the pictures on offer.
    void cutOnion() {
        // The knife is still held on return, so callers release it before they tap a picture.
        gripKnife();
        cuts(5);  // slices
        cuts(4);  // chops
    }
    /// A clean tap on taste picture `i`.
    void chooseTaste(int i) {
        // The pictures show as soon as the last chop lands, but the tap waits for the guide that
        // asks for a choice.
        h->advance(0.5);  // the guide is up
        h->tapOn("menuObj11/vImg[" + std::to_string(i) + "]");
    }
    /// The peeler dragged down over the potato, column by column, until the check calls it peeled.
    /// Answers the time of the move that ended the peeling (-1 if none did).
    double peelPotato() {
        // Lets the potato's 0.3 s drop finish before the peeler touches it.
        h->advance(0.4);
        h->down(230, 450);  // on the peeler's handle, 40 units below its blade
        double peeled = -1;
        for (int col = 0; col < 6 && peeled < 0; ++col) {
            // Six columns, 22 apart, at x 170 to 280. The 70-wide eraser box overlaps from one
            // column to the next, so no strip of skin is left between them.
            const float x = 170 + 22 * float(col);
            // Going back to the top is an upward move and peels nothing; the ten downward moves
            // that can follow in each column do the work.
            h->move(x, 370);
            for (float y = 380; y <= 520 && peeled < 0; y += 15) {
                // The peeling state is checked after each move, so the returned time belongs to
                // the very move that ended it. Later delays are measured from there.
                h->move(x, y);
                if (!scene->peeling()) peeled = lastFrame();
            }
        }
        h->up(400, 500);
        return peeled;
    }
    int markedCells() {
        int n = 0;
        // Each peeled cell adds 1, as a bool converts to 0 or 1.
        for (int i = 0; i < MenuObj11::PEEL_CELLS; ++i) n += scene->cellPeeled(i);
        return n;
    }

    MenuObj11* scene = nullptr;
};

}  // namespace

TEST_F(MenuObj11Test, TheBoardTheToolsAndTheOnionAtTheStart) {
    start();
    struct Case {
        const char* label;
        float x, y;
        bool shown;
    };
    // The rows stand in drawing order, back to front; the loop below relies on this when it
    // compares child indexes.
    const Case cases[] = {{"cboard", 0, 295, true},       {"piecesImg", 0, 0, false}, {"mClip", 0, 0, true},
                          {"potatoObj", 150, 330, false}, {"line", 245, 345, true},   {"peeler", 230, 410, false},
                          {"knife", 415, 370, true},      {"sp", 45, 10, true}};
    // Child indexes start at 0, so -1 lets the first row pass. After that each index must be
    // greater than the one before it.
    int previous = -1;
    for (const auto& c : cases) {
        auto& o = obj(c.label);
        // The potato's position is left out here. The choice test checks it, once the potato has
        // dropped into place.
        if (std::string(c.label) != "potatoObj") {
            EXPECT_FLOAT_EQ(o.x(), c.x) << c.label;
            EXPECT_FLOAT_EQ(o.y(), c.y) << c.label;
        }
        EXPECT_EQ(o.visible(), c.shown) << c.label;
        EXPECT_GT(scene->getChildIndex(&o), previous) << c.label << " is drawn out of order";
        previous = scene->getChildIndex(&o);
    }
    for (const char* still : {"cboard", "piecesImg", "mClip", "potatoObj", "line"})
        EXPECT_FALSE(obj(still).touchable()) << still;
    EXPECT_EQ(obj<engine::MovieClip>("knife").currentFrame(), 0);
    EXPECT_FLOAT_EQ(obj("knife").pivotX(), 30);
    EXPECT_FLOAT_EQ(obj("knife").pivotY(), 80);
    EXPECT_FLOAT_EQ(obj("peeler").pivotX(), 73);
    EXPECT_FLOAT_EQ(obj("peeler").pivotY(), 10);
    EXPECT_EQ(scene->pieces().width(), 800);
    EXPECT_EQ(scene->pieces().height(), 480);

    for (const char* hidden : {"mushroom", "potato", "broccoli"}) EXPECT_FALSE(obj(hidden).visible()) << hidden;
    auto& onion = obj<engine::MovieClip>("onion");
    EXPECT_TRUE(onion.visible());
    EXPECT_EQ(onion.currentFrame(), 0);
    EXPECT_FLOAT_EQ(onion.x(), 223);
    EXPECT_FLOAT_EQ(onion.y(), 373);
    EXPECT_FLOAT_EQ(onion.alpha(), 1);
    // The pivot is the middle of the picture rounded down to a whole unit, so a width of 81 would
    // give 40.
    EXPECT_FLOAT_EQ(onion.pivotX(), std::floor(onion.imageWidth() / 2));
    EXPECT_FLOAT_EQ(onion.pivotY(), std::floor(onion.imageHeight() / 2));
    EXPECT_FLOAT_EQ(scene->clipLeft(), 0);
    auto& clip = *h->find<engine::Sprite>("menuObj11/mClip").clipRect();
    EXPECT_FLOAT_EQ(clip.y, 240);
    EXPECT_FLOAT_EQ(clip.width, 400);
    EXPECT_FLOAT_EQ(clip.height, 300);

    EXPECT_TRUE(arrow(0).visible());
    EXPECT_FLOAT_EQ(arrow(0).x(), 400);
    EXPECT_FLOAT_EQ(arrow(0).y(), 310);
    EXPECT_FALSE(arrow(1).visible());
    for (int i = 0; i < 3; ++i) {
        auto& picture = obj("vImg[" + std::to_string(i) + "]");
        EXPECT_FALSE(picture.visible());
        EXPECT_FLOAT_EQ(picture.x(), 135 * float(i));
    }
    // In rows of six, a step of 7 moves one column and one row at a time, so both formulas are
    // exercised. Cell 7, for example, sits at (15 + 20, 10 + 20) = (35, 30).
    for (int i = 0; i < MenuObj11::PEEL_CELLS; i += 7) {
        auto& cell = obj("vHit[" + std::to_string(i) + "]");
        EXPECT_FLOAT_EQ(cell.x(), 15 + 20 * float(i % 6));
        EXPECT_FLOAT_EQ(cell.y(), 10 + 20 * float(i / 6));
        EXPECT_FALSE(scene->cellPeeled(i));
    }
}

TEST_F(MenuObj11Test, TheOnionDropsInAndTheLineFollowsHalfASecondLater) {
    startScene({3, 11, "menuObj11", -1, 0});
    // The delays count from the logged change to scene 11, not from the moment the harness
    // returns.
    const double t0 = h->timeOf("scene", {{"n", 11}}, 0);
    auto& onion = h->find("menuObj11/onion");
    auto& line = h->find("menuObj11/line");
    // Caught in mid-drop: the onion is still above its resting place and not yet fully opaque.
    EXPECT_LT(onion.y(), 373);
    EXPECT_LT(onion.alpha(), 1);
    h->advance(0.3 + kFrame);
    EXPECT_FLOAT_EQ(onion.y(), 373);
    EXPECT_FLOAT_EQ(onion.alpha(), 1);
    while (!line.visible() && h->now() < t0 + 1) h->frames(1);
    // The loop above stops at the first frame that shows the line, or after one second, so a line
    // that stays hidden fails here instead of hanging the test.
    EXPECT_NEAR(h->now() - t0, 0.5, 1e-6) << "the frame that showed the line";
}

TEST_F(MenuObj11Test, PickingUpTheKnife) {
    start();
    const double before = h->now();
    gripKnife();
    EXPECT_EQ(obj<engine::MovieClip>("knife").currentFrame(), 1);
    // sound() gives the time of the first match from the given moment on, and a negative number
    // when there is none. The check after the second grip uses the negative case.
    EXPECT_GE(sound(0, before), 0);
    EXPECT_FALSE(arrow(0).visible());
    EXPECT_TRUE(arrow(1).visible());
    EXPECT_FLOAT_EQ(arrow(1).x(), 215);
    EXPECT_FLOAT_EQ(arrow(1).y(), 290);
    knifeTo(300, 200);
    EXPECT_FLOAT_EQ(obj("knife").x(), 300);
    EXPECT_FLOAT_EQ(obj("knife").y(), 200);
    releaseKnife();
    const double again = h->now();
    gripKnife();
    EXPECT_LT(sound(0, again), 0) << "a knife in the hand clicks no more";
    EXPECT_EQ(obj<engine::MovieClip>("knife").currentFrame(), 1);
}

TEST_F(MenuObj11Test, WhatMakesACut) {
    struct Case {
        const char* what;
        std::function<void(MenuObj11Test&)> play;
        int cuts;
    };
    // Returns a point by value, measured from the line's middle and top at the time of the call.
    // It does not follow the line when a cut moves it.
    const auto atLine = [](MenuObj11Test& t, float dx) {
        auto& l = t.obj("line");
        return engine::Point{l.x() + 20 + dx, l.y()};
    };
    const Case cases[] = {
        {"one stroke of several moves over the line", [&](MenuObj11Test& t) { t.stroke(15); }, 1},
        {"moves of 2 units down never cut",
         [&](MenuObj11Test& t) {
             // Together with the next case this pins the threshold: 2 units down in one move is
             // too little, 2.5 is enough.
             const auto p = atLine(t, 0);
             t.knifeTo(p.x, p.y - 10);
             for (float y = p.y - 8; y < p.y + 60; y += 2) t.knifeTo(p.x, y);
         },
         0},
        {"a move of 2.5 units down cuts",
         [&](MenuObj11Test& t) {
             const auto p = atLine(t, 0);
             // The knife rests at y 370 and the line's top is at 345, so this first move goes up
             // to 355 and cannot cut. Only the 2.5 units that follow can.
             t.knifeTo(p.x, p.y + 10);
             t.knifeTo(p.x, p.y + 12.5f);
         },
         1},
        {"beside the line nothing is cut",
         [&](MenuObj11Test& t) {
             // The line covers x 245 to 285 and this column is at 305, so the same downward moves
             // pass it by.
             const auto p = atLine(t, 40);  // the line's picture is 40 wide
             t.knifeTo(p.x, p.y - 30);
             for (float y = p.y - 10; y <= p.y + 100; y += 20) t.knifeTo(p.x, y);
         },
         0},
        {"down, sideways and down again: one cut",
         [&](MenuObj11Test& t) {
             t.stroke();
             // Read after the stroke, when the line has moved 23 to the left. The stroke ended at
             // y 435 and these moves go on to 445 and 465: without a move up the knife is not
             // re-armed.
             const auto p = atLine(t, 0);
             t.knifeTo(p.x - 5, p.y + 100);
             t.knifeTo(p.x - 5, p.y + 120);
         },
         1},
        // Left in the line's picture, so that the knife is still over it once the first cut moved the line.
        {"a stroke up re-arms the knife",
         [&](MenuObj11Test& t) {
             // This puts the knife at x 250. The line covers 245 to 285 at first and 222 to 262
             // after one cut, so a single column serves both cuts.
             const auto p = atLine(t, -15);
             t.knifeTo(p.x, p.y + 10);
             t.knifeTo(p.x, p.y + 30);
             // A single unit upwards is enough to re-arm.
             t.knifeTo(p.x, p.y + 29);
             t.knifeTo(p.x, p.y + 50);
         },
         2},
        {"lifting the finger and touching again re-arms it",
         [&](MenuObj11Test& t) {
             const auto p = atLine(t, -15);
             t.knifeTo(p.x, p.y + 10);
             t.knifeTo(p.x, p.y + 30);
             // The knife does not move between release and grip, so only the new touch can account
             // for the second cut.
             t.releaseKnife();
             t.gripKnife();
             t.knifeTo(p.x, p.y + 50);
         },
         2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        start();
        gripKnife();
        c.play(*this);
        // The onion's frame advances with the cut count, so the two checks must agree.
        EXPECT_EQ(scene->cutCount(), c.cuts);
        EXPECT_EQ(obj<engine::MovieClip>("onion").currentFrame(), c.cuts);
    }
}

TEST_F(MenuObj11Test, TheOnionIsSlicedTurnedAndChopped) {
    start();
    gripKnife();
    auto& onion = obj<engine::MovieClip>("onion");
    auto& line = obj("line");
    double sliced = -1;
    for (int c = 0; c < 5; ++c) {
        SCOPED_TRACE("slice " + std::to_string(c));
        // The line steps left by 23 per slice: 245, 222, 199, 176, 153.
        EXPECT_FLOAT_EQ(line.x(), 245 - 23 * float(c));
        EXPECT_FLOAT_EQ(line.y(), 345);
        const double before = h->now();
        stroke();
        sliced = sound(3, before);
        EXPECT_EQ(onion.currentFrame(), c + 1);
        // Exactly one cut sound, although the stroke keeps moving down after the cut.
        EXPECT_EQ(sounds(3, before), 1);
        EXPECT_FLOAT_EQ(scene->clipLeft(), 0) << "a slice makes no piece";
    }
    EXPECT_FALSE(line.visible());
    // On the fifth slice the line takes its usual step and then 100 more while hidden: 245 - 115 -
    // 100 = 30.
    EXPECT_FLOAT_EQ(line.x(), 245 - 23 * 5 - 100);
    EXPECT_EQ(scene->step(), 1);
    EXPECT_TRUE(arrow(1).visible());
    EXPECT_FLOAT_EQ(arrow(1).x(), 190);
    EXPECT_FLOAT_EQ(arrow(1).y(), 290);
    // Together with the check at 0.5 s this ties the line's return to one exact frame: still
    // hidden one frame earlier, shown on time.
    through(sliced, 0.5 - kFrame);
    EXPECT_FALSE(line.visible());
    through(sliced, 0.5);
    EXPECT_TRUE(line.visible());
    h->frames(1);
    EXPECT_FLOAT_EQ(onion.x(), 170);
    EXPECT_FLOAT_EQ(onion.y(), 400);
    // The onion has made a quarter turn, so the chops run across the slices.
    EXPECT_NEAR(onion.rotation(), -std::numbers::pi / 2, 1e-5);

    double chopped = -1;
    for (int c = 0; c < 4; ++c) {
        SCOPED_TRACE("chop " + std::to_string(c));
        waitForLine();
        EXPECT_FLOAT_EQ(line.x(), 224 - 32 * float(c));
        EXPECT_FLOAT_EQ(line.y(), 335);
        const double before = h->now();
        stroke();
        chopped = sound(3, before);
        if (c < 3) {
            // The clip is 400 wide, so its right edge falls on the line's middle. For the first
            // chop the left edge is 224 - 380 = -156 and the right edge 244, which is 224 + 20.
            // What lies right of the cut is hidden and the drawn pieces take its place.
            EXPECT_FLOAT_EQ(scene->clipLeft(), 224 - 32 * float(c) - 380);
        }
        EXPECT_FALSE(arrow(1).visible());
    }
    // The last chop breaks the pattern: from -500 the clip ends at -100, so nothing of the onion
    // shows on the stage although the object stays visible for another half second.
    EXPECT_FLOAT_EQ(scene->clipLeft(), -500);
    EXPECT_FALSE(line.visible());
    // The pictures to choose from and the guide asking for one.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(obj("vImg[" + std::to_string(i) + "]").visible());
    EXPECT_TRUE(h->find("guideObj").visible());
    EXPECT_EQ(h->find<objects::GuideObj>("guideObj").index(), 0);
    through(chopped, 0.5 - kFrame);
    EXPECT_TRUE(onion.visible());
    through(chopped, 0.5);
    EXPECT_FALSE(onion.visible());

    // Strokes after the last chop do nothing.
    const double after = h->now();
    // The line is hidden and stands where it was left, so this stroke crosses its place and still
    // must not cut.
    stroke();
    EXPECT_EQ(sounds(3, after), 0);
    EXPECT_EQ(h->inGame().currentScene(), 11);
}

TEST_F(MenuObj11Test, TheChoiceNamesTheTasteAndBringsItsVegetable) {
    struct Case {
        int taste;
        const char* food;
        float x, y;
        int kind;
    };
    for (auto c :
         {Case{0, "mushroom", 190, 350, MenuObj11::MUSHROOM}, Case{1, "potatoObj", 150, 330, MenuObj11::POTATO_SKIN},
          Case{2, "broccoli", 130, 325, MenuObj11::BROCCOLI}}) {
        SCOPED_TRACE(c.food);
        start();
        cutOnion();
        releaseKnife();
        chooseTaste(c.taste);
        // The tap came in one frame before the present clock time, and the sound is searched from
        // one frame earlier still.
        const double t = h->now() - kFrame;
        EXPECT_EQ(h->inGame().taste(), c.taste);
        EXPECT_GE(sound(4, t - kFrame), 0);
        EXPECT_EQ(scene->kind(), c.kind);
        for (int i = 0; i < 3; ++i) EXPECT_FALSE(obj("vImg[" + std::to_string(i) + "]").visible());
        auto& food = obj(c.food);
        EXPECT_TRUE(food.visible());
        EXPECT_FLOAT_EQ(food.x(), c.x);
        // Still above its resting place: the vegetable drops in as the onion did and lands within
        // 0.3 s.
        EXPECT_LT(food.y(), c.y);
        h->advance(0.3);
        EXPECT_FLOAT_EQ(food.y(), c.y);
        EXPECT_FLOAT_EQ(food.alpha(), 1);
        h->advance(0.5);
        EXPECT_FLOAT_EQ(h->find("guideObj/con").y(), objects::GuideObj::AWAY_Y);
        // Only the potato swaps the knife for the peeler and holds the line back. The other two
        // can be cut straight away.
        if (c.taste == 1) {
            EXPECT_FALSE(obj("knife").visible());
            EXPECT_TRUE(obj("peeler").visible());
            EXPECT_FALSE(obj("line").visible());
            EXPECT_TRUE(arrow(1).visible());
            EXPECT_FLOAT_EQ(arrow(1).x(), 210);
            EXPECT_FLOAT_EQ(arrow(1).y(), 310);
        } else {
            EXPECT_TRUE(obj("line").visible());
            EXPECT_EQ(obj<engine::MovieClip>("knife").currentFrame(), 1) << "the knife stays in the hand";
            EXPECT_FALSE(arrow(0).visible());
            EXPECT_FALSE(arrow(1).visible());
        }
    }
}

TEST_F(MenuObj11Test, ASlideOverAPictureChoosesNothing) {
    start();
    cutOnion();
    releaseKnife();
    h->advance(0.5);
    h->down(240, 70);  // picture 1
    h->move(243, 70);
    // The finger travels 5 units sideways in all, from 240 to 245. The second attempt below
    // travels 4, with 2 more downwards, and counts as a tap.
    h->up(245, 70);
    EXPECT_TRUE(obj("vImg[1]").visible()) << "5 units sideways is a slide";
    EXPECT_EQ(scene->kind(), MenuObj11::ONION);
    h->advance(0.2);  // the row, moved by the slide, has eased back
    h->down(240, 70);
    h->up(244, 72);
    EXPECT_FALSE(obj("vImg[1]").visible()) << "4 units is a tap";
    EXPECT_EQ(h->inGame().taste(), 1);
}

TEST_F(MenuObj11Test, TheMushroomAndTheBroccoliAreCutAndTheSceneClearsASecondLater) {
    struct Case {
        int taste;
        const char* piece;
        int cuts;
        float lineX, lineY, lineStep;
    };
    // The line's positions run 240, 224, 208, 192, 176 for the mushroom and 230, 198, 166, 134 for
    // the broccoli.
    for (auto c : {Case{0, "mushroom", 5, 240, 335, -16}, Case{2, "broccoli", 4, 230, 335, -32}}) {
        SCOPED_TRACE(c.piece);
        start();
        cutOnion();
        releaseKnife();
        chooseTaste(c.taste);
        gripKnife();
        auto& line = obj("line");
        const int n = c.cuts;
        double last = 0;
        for (int k = 0; k < n; ++k) {
            waitForLine();
            EXPECT_FLOAT_EQ(line.x(), c.lineX + c.lineStep * float(k));
            EXPECT_FLOAT_EQ(line.y(), c.lineY);
            const double before = h->now();
            stroke();
            last = sound(3, before);
            // The last cut is left out because it sends the clip to -500 instead of following the
            // line.
            if (k < n - 1) {
                EXPECT_FLOAT_EQ(scene->clipLeft(), c.lineX + c.lineStep * float(k) - 380);
            }
        }
        EXPECT_FLOAT_EQ(scene->clipLeft(), -500);
        EXPECT_TRUE(obj(c.piece).visible()) << "only clipped away";
        h->advance(4);
        EXPECT_NEAR(sound(manager::SoundMgr::C_POMI_LAUGH, last, "common") - last, 1, 1e-6) << "clearScene";
        // The laugh comes 1 s after the last cut and the next scene 2.2 s after that, so the 4 s
        // advance covers both.
        EXPECT_NEAR(h->timeOf("scene", {{"n", 12}}, last) - last, 1 + 2.2, 1e-6);
        EXPECT_FALSE(scene->visible());
    }
}

TEST_F(MenuObj11Test, PeelingCountsDownwardMovesOverHalfTheSkin) {
    start();
    cutOnion();
    releaseKnife();
    chooseTaste(1);
    h->advance(0.4);
    auto& peeler = obj("peeler");
    h->down(230, 450);
    EXPECT_FALSE(arrow(1).visible());
    // Sideways and upwards: the peeler moves but nothing peels.
    h->move(260, 450);
    h->move(260, 420);
    EXPECT_FLOAT_EQ(peeler.x(), 260);
    EXPECT_FLOAT_EQ(peeler.y(), 380);
    EXPECT_EQ(markedCells(), 0);
    // One move down: the eraser's 70 × 20 box around the blade marks the cells it overlaps.
    h->move(260, 421);
    // Blade at (260, 381) on the stage, (110, 51) in the potato: x 75..145, y 41..61.
    EXPECT_EQ(markedCells(), 6);
    // Cells 9 to 11 start at y 30 and cells 15 to 17 at y 50, in the columns that start at x 75,
    // 95 and 115. The column before them starts at 55 and stays unmarked, so a cell that merely
    // meets the box at x 75 does not count.
    for (int i : {9, 10, 11, 15, 16, 17}) EXPECT_TRUE(scene->cellPeeled(i)) << i;
    h->up(260, 421);
    // The six cells marked above still count towards the total, so this pass finishes the job
    // rather than starting over.
    const double peeledAt = peelPotato();
    ASSERT_GE(peeledAt, 0);
    EXPECT_FALSE(scene->peeling());
    EXPECT_GE(markedCells(), MenuObj11::PEELED_CELLS);

    // Two seconds later: the peeled potato on the board and the knife back in its place.
    through(peeledAt, 2 - kFrame);
    EXPECT_TRUE(obj("potatoObj").visible());
    through(peeledAt, 2);
    EXPECT_FALSE(obj("potatoObj").visible());
    EXPECT_FALSE(peeler.visible());
    auto& potato = obj<engine::MovieClip>("potato");
    EXPECT_TRUE(potato.visible());
    EXPECT_FLOAT_EQ(potato.x(), 225);
    EXPECT_FLOAT_EQ(potato.y(), 399);
    EXPECT_EQ(potato.currentFrame(), 0);
    EXPECT_FLOAT_EQ(potato.alpha(), 1);
    EXPECT_EQ(obj<engine::MovieClip>("knife").currentFrame(), 0);
    EXPECT_FLOAT_EQ(obj("knife").x(), 415);
    EXPECT_FLOAT_EQ(obj("knife").y(), 370);
    EXPECT_TRUE(arrow(0).visible());
    // The search starts at 1.5 s so that earlier arrow sounds are not picked up.
    EXPECT_NEAR(sound(14, peeledAt + 1.5) - peeledAt, 2, 1e-6) << "the arrow comes 2 s after the peeling ends";
    EXPECT_FALSE(obj("line").visible());
    through(peeledAt, 2.5);
    EXPECT_TRUE(obj("line").visible());
    EXPECT_FLOAT_EQ(obj("line").x(), 250);
    EXPECT_FLOAT_EQ(obj("line").y(), 340);
    // Shown by hand so that its visibility cannot be the reason why the drag has no effect.
    peeler.setVisible(true);  // even shown again it takes no strokes
    const float y = peeler.y();
    h->down(peeler.x(), y + 40);
    h->move(peeler.x(), y + 80);
    EXPECT_FLOAT_EQ(peeler.y(), y) << "the peeler no longer listens";
}

TEST_F(MenuObj11Test, ThePotatoIsSlicedTurnedAndChopped) {
    start();
    cutOnion();
    releaseKnife();
    chooseTaste(1);
    peelPotato();
    // The knife is back 2 s after the peeling, but the line takes another half second, which is
    // why the loop waits for it.
    h->advance(2.1);
    gripKnife();
    EXPECT_EQ(obj<engine::MovieClip>("knife").currentFrame(), 1);
    EXPECT_FLOAT_EQ(arrow(1).x(), 215);
    auto& potato = obj<engine::MovieClip>("potato");
    auto& line = obj("line");
    for (int c = 0; c < 5; ++c) {
        waitForLine();
        // The potato has its own spacing: slices at 250, 225, 200, 175, 150 and chops at 230, 202,
        // 174, 146, 118. It takes five chops where the onion took four.
        EXPECT_FLOAT_EQ(line.x(), 250 - 25 * float(c));
        EXPECT_FLOAT_EQ(line.y(), 340);
        stroke();
        EXPECT_EQ(potato.currentFrame(), c + 1);
    }
    EXPECT_FLOAT_EQ(arrow(1).x(), 190);
    h->advance(0.5 + kFrame);
    EXPECT_FLOAT_EQ(potato.x(), 205);
    EXPECT_FLOAT_EQ(potato.y(), 399);
    EXPECT_NEAR(potato.rotation(), -std::numbers::pi / 2, 1e-5);
    double last = 0;
    for (int c = 0; c < 5; ++c) {
        waitForLine();
        EXPECT_FLOAT_EQ(line.x(), 230 - 28 * float(c));
        const double before = h->now();
        stroke();
        last = sound(3, before);
    }
    h->advance(4);
    EXPECT_NEAR(sound(manager::SoundMgr::C_POMI_LAUGH, last, "common") - last, 1, 1e-6);
    EXPECT_EQ(h->inGame().currentScene(), 12);
    EXPECT_EQ(h->inGame().taste(), 1);
}

TEST_F(MenuObj11Test, ASecondSoupStartsFromTheResetState) {
    start();
    cutOnion();
    releaseKnife();
    chooseTaste(1);
    peelPotato();
    // Noted before the reset, because the peeler is the one tool expected to keep its place rather
    // than return to its starting point.
    const float peelerX = obj("peeler").x(), peelerY = obj("peeler").y();
    h->advance(2.1);
    gripKnife();
    // Five slices and five chops, the full count that finishes the potato.
    cuts(10);
    releaseKnife();
    h->advance(4);
    ASSERT_EQ(h->inGame().currentScene(), 12);

    // The game is reset in place, without a new start(), so the checks below read the same scene
    // object as before.
    h->inGame().disposeTemporarily();
    h->inGame().initialize();
    // Taste 1 was chosen above, so a 0 here can only come from the reset.
    EXPECT_EQ(h->inGame().taste(), 0);
    h->inGame().select(3);
    h->advance(0.5);
    ASSERT_EQ(h->inGame().currentScene(), 11);
    EXPECT_TRUE(scene->visible());
    EXPECT_EQ(scene->kind(), MenuObj11::ONION);
    EXPECT_EQ(scene->cutCount(), 0);
    EXPECT_TRUE(obj("onion").visible());
    EXPECT_EQ(obj<engine::MovieClip>("onion").currentFrame(), 0);
    EXPECT_FLOAT_EQ(obj("onion").rotation(), 0);
    for (const char* hidden : {"mushroom", "potato", "broccoli", "potatoObj", "peeler"})
        EXPECT_FALSE(obj(hidden).visible()) << hidden;
    EXPECT_EQ(markedCells(), 0);
    EXPECT_FLOAT_EQ(obj("peeler").x(), peelerX) << "the peeler stays where it was left";
    EXPECT_FLOAT_EQ(obj("peeler").y(), peelerY);
    EXPECT_EQ(obj<engine::MovieClip>("knife").currentFrame(), 0);
    EXPECT_FLOAT_EQ(obj("knife").x(), 415);
    EXPECT_FLOAT_EQ(obj("knife").y(), 370);
    EXPECT_FLOAT_EQ(scene->clipLeft(), 0);
    EXPECT_TRUE(arrow(0).visible());
    gripKnife();
    stroke();
    EXPECT_EQ(obj<engine::MovieClip>("onion").currentFrame(), 1);
}

// The pieces drawn on the board, the skin rubbed off the potato: what the canvases hold, on the GPU.
// POMI_SOUP_SHOTS=DIR keeps a screenshot of every step and plays the potato to its last chop.
TEST_F(MenuObj11Test, PiecesAndSkinOnTheGpu) {
    auto o = GameHarness::offline();
    o.gpu = true;
    start(o);
    const char* keep = std::getenv("POMI_SOUP_SHOTS");
    auto shot = [&](const char* name) {
        // Without the variable each shot does nothing, and the test leaves no files behind.
        if (!keep) return;
        std::filesystem::create_directories(keep);
        if (auto bitmap = h->rt().screenshot()) bitmap->savePNG(std::string(keep) + "/cut_" + name + ".png");
    };
    shot("01_onion");
    gripKnife();
    cuts(5);
    shot("02_sliced");
    cuts(3);
    shot("03_chopping");
    {
        auto pieces = scene->pieces().toBitmap();
        // The second chop's piece "pOnion0000" lies at (224, 340): opaque somewhere in its column.
        int opaque = 0;
        // Alpha is the top byte of a pixel, and the shift binds tighter than the comparison, so
        // each row with any opacity adds 1. More than half of the 100 rows must be covered.
        for (int y = 350; y < 450; ++y) opaque += pieces->getPixel(224 + 15, y) >> 24 > 0;
        EXPECT_GT(opaque, 50);
        EXPECT_EQ(pieces->getPixel(100, 100) >> 24, 0u);
    }
    cuts(1);
    h->advance(0.6);
    shot("04_tastes");
    {
        auto pieces = scene->pieces().toBitmap();
        int opaque = 0;
        // Reading every fourth pixel each way takes 24,000 samples instead of 384,000, yet still
        // catches any piece larger than a few pixels.
        for (int y = 0; y < 480; y += 4)
            for (int x = 0; x < 800; x += 4) opaque += pieces->getPixel(x, y) >> 24 > 0;
        EXPECT_EQ(opaque, 0) << "cleared after the onion";
    }
    releaseKnife();
    chooseTaste(1);
    h->advance(0.4);
    shot("05_potato_skin");
    // Reads the canvas back on each call, so every check sees the skin as it is after the latest
    // move.
    const auto skinAlpha = [&](int x, int y) { return scene->skinCanvas().toBitmap()->getPixel(x, y) >> 24; };
    EXPECT_GT(skinAlpha(75, 70), 200u) << "the whole skin shows";
    h->down(230, 450);
    h->move(230, 460);  // blade at (230, 420): (80, 90) in the skin
    EXPECT_EQ(skinAlpha(80, 90), 0u) << "rubbed off under the blade";
    // The eraser box is 20 high around the blade at y 90, so it covers 80 to 100 and leaves y 60
    // alone.
    EXPECT_GT(skinAlpha(80, 60), 200u) << "untouched above it";
    h->up(230, 460);
    peelPotato();
    shot("06_peeled");
    if (!keep) return;  // the rest is only to look at
    h->advance(2.1);
    gripKnife();
    // Five slices and two chops, which leaves three chops for the last call.
    cuts(7);
    shot("07_potato_chopping");
    cuts(3);
    h->advance(0.5);
    shot("08_potato_done");
}
