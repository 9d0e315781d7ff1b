#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "com/oru/util/ScrollSprite.h"
#include "engine/display/Quad.h"
#include "engine/display/Stage.h"
#include "engine/runtime/RuntimeCore.h"
#include "engine/runtime/TestRuntime.h"

using com::oru::util::ScrollSprite;

namespace {

// The default size equals the 125 spacing used by Strip, so the items lie edge to edge in a row.
std::vector<std::unique_ptr<engine::DisplayObject>> quads(int n, float w = 125, float h = 150) {
    std::vector<std::unique_ptr<engine::DisplayObject>> out;
    for (int i = 0; i < n; ++i) out.push_back(std::make_unique<engine::Quad>(w, h, 0x8080FF));
    return out;
}

// A strip at (10, 10) with a 465 × 150 viewport and n items 125 apart, as the decoration scenes use it; the
// items touch each other, so a finger at x = 240 is always on one of them.
struct Strip {
    engine::TestRuntime rt;
    ScrollSprite* sp;
    // A column swaps both the viewport sides and the item sides, which keeps its scrolling length
    // the same as a row's: six items give -285 either way. Clipping is off in both.
    explicit Strip(int n, int direction = ScrollSprite::ROW) {
        sp = rt.stage().make<ScrollSprite>();
        sp->setPosition(10, 10);
        auto r = direction == ScrollSprite::ROW ? engine::Rect{0, 0, 465, 150} : engine::Rect{0, 0, 150, 465};
        auto items = direction == ScrollSprite::ROW ? quads(n) : quads(n, 150, 125);
        sp->initData(std::move(items), r, direction, 125, false);
        sp->init();
        rt.frames(1);
    }
    float fx() const { return 240; }
    void down(float x, float y = 60) { rt.down(0, x, y); }
    void move(float x, float y = 60) { rt.move(0, x, y); }
    void up(float x, float y = 60) { rt.up(0, x, y); }
    // Finger on the first item dragged by `dx`, held still one frame (no momentum) and lifted.
    void pull(float dx) {
        float x = fx();
        down(x);
        move(x + dx);
        move(x + dx);
        up(x + dx);
    }
    // Runs one frame and returns the signed distance moved in it; negative means towards
    // dragMin().
    double step() {
        double before = sp->position();
        rt.frames(1);
        return sp->position() - before;
    }
};

}  // namespace

TEST(ScrollSprite, LaysItemsOutAlongTheAxis) {
    struct Case {
        int direction;
        float spacing;
        std::vector<float> along;
    };
    // A spacing of 0 or more is the fixed distance from one item to the next, so 0 stacks them all
    // at 20. With -1 each item starts where the previous one ends: 100 wide gives 20, 120, 220 in
    // a row, and 150 high gives 20, 170, 320 in a column.
    for (const Case& c : {Case{ScrollSprite::ROW, 125, {20, 145, 270}}, Case{ScrollSprite::ROW, -1, {20, 120, 220}},
                          Case{ScrollSprite::ROW, 0, {20, 20, 20}}, Case{ScrollSprite::COL, 125, {20, 145, 270}},
                          Case{ScrollSprite::COL, -1, {20, 170, 320}}}) {
        engine::TestRuntime rt;
        auto* sp = rt.stage().make<ScrollSprite>();
        auto items = quads(3, 100);
        for (auto& i : items) i->setPosition(7, 7);
        items[0]->setPosition(20, 20);  // item 0 keeps its place; the others only move along the axis
        sp->initData(std::move(items), {0, 0, 465, 150}, c.direction, c.spacing, false);
        ASSERT_EQ(sp->items().size(), 3u);
        for (int i = 0; i < 3; ++i) {
            auto* item = sp->items()[size_t(i)];
            EXPECT_EQ(item->parent(), &sp->content());
            EXPECT_FLOAT_EQ(c.direction == ScrollSprite::ROW ? item->x() : item->y(), c.along[size_t(i)]);
            if (i > 0) {
                EXPECT_FLOAT_EQ(c.direction == ScrollSprite::ROW ? item->y() : item->x(), 7);
            }
        }
    }
}

TEST(ScrollSprite, BoundsFollowContentAndViewport) {
    struct Case {
        int items;
        double min;
    };
    // 6 items are 750 wide in a 465 viewport; 3 items (375) fit, so both bounds are 0.
    for (Case c : {Case{6, -285}, Case{3, 0}, Case{4, -35}}) {
        Strip s(c.items);
        // The lower bound is viewport minus content, never above 0: 465 - 750 = -285, 465 - 500 =
        // -35, and 465 - 375 = 90 becomes 0.
        EXPECT_DOUBLE_EQ(s.sp->dragMin(), c.min) << c.items;
        EXPECT_DOUBLE_EQ(s.sp->dragMax(), 0);
    }
}

TEST(ScrollSprite, ClipsToTheViewportOnlyWhenAsked) {
    engine::TestRuntime rt;
    auto* sp = rt.stage().make<ScrollSprite>();
    // Clipping is on by default. The second call turns it off on the same strip, so an earlier
    // clip must be removed and not just left unset.
    sp->initData(quads(2), {0, 0, 465, 150});
    ASSERT_TRUE(sp->clipRect().has_value());
    EXPECT_FLOAT_EQ(sp->clipRect()->width, 465);
    sp->initData(quads(2), {0, 0, 465, 150}, ScrollSprite::ROW, 125, false);
    EXPECT_FALSE(sp->clipRect().has_value());
}

TEST(ScrollSprite, FollowsTheFingerExactlyAlsoPastTheEnds) {
    Strip s(6);
    float x = s.fx();
    s.down(x);
    EXPECT_TRUE(s.sp->drag());
    s.move(x + 3);
    EXPECT_DOUBLE_EQ(s.sp->position(), 3) << "no dead zone";
    s.move(x + 43, 300);
    EXPECT_DOUBLE_EQ(s.sp->position(), 43) << "past the right end, only the sideways part counts";
    s.move(x - 400);
    EXPECT_DOUBLE_EQ(s.sp->position(), -400) << "past the left end";
    s.up(x - 400);
    EXPECT_FALSE(s.sp->drag());
}

TEST(ScrollSprite, NarrowContentEasesBackToZeroEitherWay) {
    for (float dx : {30.f, -30.f}) {
        Strip s(3);
        s.pull(dx);
        // The release frame already closed a fifth of the gap.
        EXPECT_NEAR(s.sp->position(), dx * 0.8, 1e-9);
        // Each frame takes a fifth of what remains: released at 30, the strip is at 24 after the
        // release frame and the next step is -4.8.
        EXPECT_NEAR(s.step(), -dx * 0.8 * 0.2, 1e-9);
        s.rt.frames(30);
        EXPECT_DOUBLE_EQ(s.sp->position(), 0);
        EXPECT_DOUBLE_EQ(s.sp->dragSpeed(), 0);
    }
}

TEST(ScrollSprite, ReleasedPastTheLeftEndReturnsByAFifthOfTheGap) {
    Strip s(6);
    s.pull(-385);  // 100 past dragMin = -285
    std::vector<double> gaps = {s.sp->position() - s.sp->dragMin()};
    // The limit of 100 entries keeps the loop from running forever if the strip never reaches the
    // bound.
    while (s.sp->position() != s.sp->dragMin() && gaps.size() < 100) {
        s.rt.frames(1);
        gaps.push_back(s.sp->position() - s.sp->dragMin());
    }
    ASSERT_GE(gaps.size(), 3u);
    // Pulled to -385 the gap is -100; the release frame leaves -80, and four fifths of that are
    // -64, then -51.2.
    EXPECT_NEAR(gaps[0], -80, 1e-9);
    EXPECT_NEAR(gaps[1], -64, 1e-9);
    EXPECT_NEAR(gaps[2], -51.2, 1e-9);
    // It snaps once the gap would fall under 1 unit: the frame before the snap left a gap in [1, 1.25).
    EXPECT_EQ(gaps.back(), 0);
    EXPECT_LE(gaps[gaps.size() - 2], -1);
    // A gap of 1.25 or more would still be at least 1 after losing a fifth, so the snap could not
    // have come next.
    EXPECT_GT(gaps[gaps.size() - 2], -1.25);
    EXPECT_DOUBLE_EQ(s.sp->dragSpeed(), 0);
}

TEST(ScrollSprite, AFlickGlidesOnByNineteenTwentiethsEachFrame) {
    // From a speed of 19 the glide adds up to less than 19 / 0.05 = 380 units, so it ends before
    // -70 - 380 = -450, well short of the bound.
    Strip s(10);  // dragMin = -785, far enough for the whole glide
    float x = s.fx();
    s.down(x);
    s.move(x - 50);
    s.move(x - 70);  // the last dragged frame moved 20 units
    // The stored speed is already decayed once: 20 * 0.95 = 19. The release frame then moves by
    // that amount, from -70 to -89, and the next step is 19 * 0.95 = 18.05.
    EXPECT_DOUBLE_EQ(s.sp->dragSpeed(), -19);
    s.up(x - 70);
    EXPECT_NEAR(s.sp->position(), -89, 1e-9);
    EXPECT_NEAR(s.step(), -18.05, 1e-9);
    EXPECT_NEAR(s.step(), -17.1475, 1e-9);
    double last = 0;
    // Decay from 19 to under 1 takes fewer than 60 frames, so 200 leaves ample room and the break
    // normally ends the loop.
    for (int i = 0; i < 200; ++i) {
        double d = s.step();
        if (d == 0) break;
        last = d;
    }
    EXPECT_LE(last, -1) << "no step under 1 unit";
    EXPECT_GT(last * 0.95, -1) << "the glide stopped as soon as the next step would be under 1";
    EXPECT_DOUBLE_EQ(s.step(), 0);
}

TEST(ScrollSprite, AGlideThatReachesAnEndStopsOnItAndRebounds) {
    Strip s(6);  // dragMin = -285
    float x = s.fx();
    s.down(x);
    s.move(x - 200);
    s.move(x - 250);  // speed 47.5 left, 35 units from the end
    s.up(x - 250);
    // The glide would reach -250 - 47.5 = -297.5, so it is held at -285. The speed turns round at
    // a fifth, 9.5, and after decay 9.025 is left for the next step.
    EXPECT_DOUBLE_EQ(s.sp->position(), -285);
    EXPECT_NEAR(s.sp->dragSpeed(), 47.5 * 0.2 * 0.95, 1e-9) << "reversed at a fifth, then decayed";
    EXPECT_NEAR(s.step(), 9.025, 1e-9);
}

TEST(ScrollSprite, ATapLeavesMomentumOnlyWhenItsLastFrameMovedAtLeastOneOverPointNineFive) {
    struct Case {
        std::vector<float> moves;  // per frame
        double glide;              // first step after the release
    };
    // Every case moves 3 units in total, but only the last frame decides. Its move times 0.95 must
    // reach 1: 0.75 gives 0.7125 and 1 gives 0.95, so both stop, while 1.25 glides 1.1875 and 3
    // glides 2.85.
    for (const Case& c : {Case{{0.75f, 0.75f, 0.75f, 0.75f}, 0}, Case{{2.f, 1.f}, 0}, Case{{1.75f, 1.25f}, 1.1875},
                          Case{{3.f}, 2.85}}) {
        Strip s(6);
        s.rt.frames(1);
        // Start from the middle of the row so the glide stays inside the bounds.
        s.pull(-100);
        s.rt.frames(10);
        // Ten idle frames without drift show that the strip is at rest, so the later glide can
        // come only from the tap.
        ASSERT_DOUBLE_EQ(s.sp->position(), -100);
        float x = s.fx();
        s.down(x);
        float at = x;
        // The finger position is lowered first and then sent, one frame for each move.
        for (float m : c.moves) s.move(at -= m);
        EXPECT_NEAR(s.sp->position(), -103, 1e-5) << "the tap moved the row by its 3 units";
        s.up(at);
        EXPECT_NEAR(s.sp->position(), -103 - c.glide, 1e-5);
    }
}

TEST(ScrollSprite, ATouchBetweenTwoFramesStopsTheRow) {
    Strip s(10);
    float x = s.fx();
    s.down(x);
    s.move(x - 60);
    s.up(x - 60);
    // The strip has to be gliding here, or the touch below would have nothing to stop.
    ASSERT_LT(s.sp->dragSpeed(), 0);
    // Down and up queued for the same frame: the began zeroes the speed, the tick sees no drag.
    float at = s.fx();
    s.rt.core().stageTouch(engine::TouchPhase::Began, 0, at, 60);
    s.rt.core().stageTouch(engine::TouchPhase::Ended, 0, at, 60);
    double before = s.sp->position();
    s.rt.frames(1);
    EXPECT_DOUBLE_EQ(s.sp->position(), before);
    EXPECT_DOUBLE_EQ(s.sp->dragSpeed(), 0);
    EXPECT_DOUBLE_EQ(s.step(), 0);
}

// The first tick of a drag measures from where the row was when the finger came down, not from where an
// earlier drag left it: a still tap after a fling, or on a strip started again, does not throw the row.
TEST(ScrollSprite, AStillTapAfterAFlingOrARestartLeavesTheRowWhereItIs) {
    for (bool restart : {false, true}) {
        Strip s(10);
        float x = s.fx();
        s.down(x);
        s.move(x - 30);
        s.up(x - 30);  // a fling: the row glides on well past where the finger left it
        s.rt.frames(120);
        if (restart) {
            s.sp->destroy();
            s.sp->init();
        }
        const double at = s.sp->position();
        ASSERT_LT(at, -100);
        s.down(x);
        s.up(x);
        EXPECT_DOUBLE_EQ(s.sp->dragSpeed(), 0) << (restart ? "after init" : "after the glide");
        s.rt.frames(30);
        EXPECT_DOUBLE_EQ(s.sp->position(), at);
    }
}

TEST(ScrollSprite, SecondInitDataKeepsThePositionAndEasesIntoNarrowerBounds) {
    Strip s(10);
    s.pull(-300);
    s.rt.frames(5);
    ASSERT_DOUBLE_EQ(s.sp->position(), -300);
    // These raw pointers stay usable after the exchange only because ownership of the old items
    // moves to the returned list.
    std::vector<engine::DisplayObject*> old = s.sp->items();
    auto back = s.sp->initData(quads(6), {0, 0, 465, 150}, ScrollSprite::ROW, 125, false);
    ASSERT_EQ(back.size(), 10u) << "the previous items are handed back, not released";
    EXPECT_EQ(back[0].get(), old[0]);
    EXPECT_EQ(back[0]->parent(), nullptr);
    EXPECT_EQ(s.sp->content().numChildren(), 6);
    EXPECT_DOUBLE_EQ(s.sp->position(), -300);
    EXPECT_DOUBLE_EQ(s.sp->dragMin(), -285);
    // With 10 items -300 was inside the bounds (465 - 1250 = -785); with 6 it is 15 past -285. The
    // first frame closes a fifth of that, 3 units.
    EXPECT_NEAR(s.step(), 3, 1e-9);
    s.rt.frames(40);
    EXPECT_DOUBLE_EQ(s.sp->position(), -285);
}

TEST(ScrollSprite, DestroyStopsTouchesAndFrames) {
    Strip s(6);
    s.pull(-385);
    // The strip is still 80 units beyond its end at this point, so a running tick would be sure to
    // move it.
    s.sp->destroy();
    double at = s.sp->position();
    s.rt.frames(5);
    EXPECT_DOUBLE_EQ(s.sp->position(), at) << "no easing back without the frame tick";
    float x = s.fx();
    s.down(x);
    s.move(x + 50);
    EXPECT_DOUBLE_EQ(s.sp->position(), at);
    EXPECT_FALSE(s.sp->drag());
    s.up(x + 50);
}

TEST(ScrollSprite, ColumnKeepsItsSpeedPastAnEndAndStopsDeadOnOne) {
    {
        Strip s(6, ScrollSprite::COL);  // dragMin = -285 along y
        float y = 10 + 50;
        s.down(60, y);
        s.move(60, y + 20);
        s.move(60, y + 40);  // past the top end, speed 19 downwards
        s.up(60, y + 40);
        // Two moves of 20 put the strip 40 past the start, and the release frame eases it to 32.
        // The speed of 19 decays to 18.05 in the same frame but is kept, while a row ends its
        // easing with speed 0.
        EXPECT_NEAR(s.sp->position(), 40 * 0.8, 1e-9);
        EXPECT_NEAR(s.sp->dragSpeed(), 19 * 0.95, 1e-9) << "not dropped while easing back";
    }
    {
        Strip s(6, ScrollSprite::COL);
        float y = 60;
        s.down(60, y);
        s.move(60, y - 200);
        s.move(60, y - 250);
        s.up(60, y - 250);
        // Same distances as the row's rebound test: the step of 47.5 from -250 would pass -285 and
        // is cut off there. A column then clears its speed, where a row turns it round.
        EXPECT_DOUBLE_EQ(s.sp->position(), -285);
        EXPECT_DOUBLE_EQ(s.sp->dragSpeed(), 0) << "no rebound";
    }
}

TEST(ScrollSprite, DragIsMeasuredInTheStripsOwnSpace) {
    Strip s(10);
    s.sp->setScale(2);
    float x = 240;
    s.down(x);
    s.move(x - 40);
    // At scale 2 a finger path of 40 stage units is 20 units inside the strip; using stage units
    // directly would make the items run ahead of the finger.
    EXPECT_DOUBLE_EQ(s.sp->position(), -20);
    s.up(x - 40);
}
