/*
 * Follows touches from the processor's queue through the display tree to touch events and buttons.
 * A touch is tied to the object it began on until it ends, wherever the finger goes, and each
 * event carries the other fingers as well. The tests queue down, move, up or hover calls, run a
 * frame and compare what listeners heard. The button tests build on the same path and add
 * visibility, the enabled state and touches that vanish without an end.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/display/Button.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/Stage.h"
#include "engine/events/TouchEvent.h"
#include "support/RecordingPainter.h"

using namespace engine;

namespace {
// Records "<phase>@x,y" for every touch of `who` in each touch event it hears.
struct TouchLog {
    std::vector<std::string> lines;
    void listen(DisplayObject& who) {
        // The handler keeps the addresses of this log and of `who`, so neither may move or be
        // destroyed while touches are still being delivered.
        who.on<TouchEvent>(Event::TOUCH, [this, &who](TouchEvent& e) {
            // An event also carries fingers that belong to other objects; asking for `who` leaves
            // those out.
            for (const Touch* t : e.getTouches(&who)) {
                // A null space gives stage coordinates, so logged points match the numbers passed
                // to the processor.
                Point p = t->getLocation(nullptr);
                lines.push_back(std::string(touchPhaseName(t->phase)) + "#" + std::to_string(t->id) + "@" +
                                std::to_string(int(p.x)) + "," + std::to_string(int(p.y)));
            }
        });
    }
};
}  // namespace

TEST(Touch, TapWithinOneFrameGivesBeganThenEnded) {
    Stage stage(480, 800);
    auto* q = stage.make<Quad>(100, 100);
    TouchLog log;
    log.listen(*q);
    // All three phases of one finger wait in the same queue; each gets its own event, so none is
    // merged or lost within the frame.
    stage.touchProcessor().down(0, 10, 10);
    stage.touchProcessor().move(0, 12, 10);
    stage.touchProcessor().up(0, 14, 10);
    stage.advanceFrame(1.0 / 60);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"began#0@10,10", "moved#0@12,10", "ended#0@14,10"}));
    EXPECT_EQ(stage.touchProcessor().numActiveTouches(), 0);
}

TEST(Touch, TouchBelongsToWhereItBeganAndReportsMovementInLocalSpace) {
    Stage stage(480, 800);
    auto* a = stage.make<Quad>(100, 100);
    auto* b = stage.make<Quad>(100, 100);
    b->setPosition(200, 0);
    b->setScale(2);
    TouchLog la, lb;
    la.listen(*a);
    lb.listen(*b);
    Point movedInB{};
    b->on<TouchEvent>(Event::TOUCH, [&](TouchEvent& e) {
        // Stage movement from (250, 50) to (50, 60) is (-200, 10); dividing by b's scale of 2
        // gives (-100, 5).
        if (auto* t = e.getTouch(b, TouchPhase::Moved)) movedInB = t->getMovement(b);
    });

    auto& tp = stage.touchProcessor();
    tp.down(3, 250, 50);
    stage.advanceFrame(1.0 / 60);
    tp.move(3, 50, 60);  // over `a` now, still `b`'s touch
    stage.advanceFrame(1.0 / 60);
    tp.up(3, 50, 60);
    stage.advanceFrame(1.0 / 60);
    EXPECT_TRUE(la.lines.empty());
    EXPECT_EQ(lb.lines, (std::vector<std::string>{"began#3@250,50", "moved#3@50,60", "ended#3@50,60"}));
    EXPECT_FLOAT_EQ(movedInB.x, -100) << "200 stage units at scale 2";
    EXPECT_FLOAT_EQ(movedInB.y, 5);
}

TEST(Touch, MultiTouchMarksOtherFingersStationary) {
    Stage stage(480, 800);
    auto* a = stage.make<Quad>(100, 100);
    auto* b = stage.make<Quad>(100, 100);
    b->setPosition(200, 0);
    std::vector<std::string> seenByA;
    a->on<TouchEvent>(Event::TOUCH, [&](TouchEvent& e) {
        std::string s;
        // Reads the unfiltered list on purpose, to show b's finger inside an event that `a`
        // receives.
        for (auto& t : e.touches()) s += std::to_string(t.id) + touchPhaseName(t.phase) + " ";
        seenByA.push_back(s);
    });
    auto& tp = stage.touchProcessor();
    tp.down(1, 10, 10);
    tp.down(2, 210, 10);
    stage.advanceFrame(1.0 / 60);
    tp.move(2, 220, 10);  // only b's finger moves: a hears nothing
    stage.advanceFrame(1.0 / 60);
    tp.move(1, 20, 10);
    stage.advanceFrame(1.0 / 60);
    // Three frames give `a` two events: one when its finger begins and one when it moves. The
    // finger that did not change in the last frame is listed as stationary.
    EXPECT_EQ(seenByA, (std::vector<std::string>{"1began 2began ", "1moved 2stationary "}));
}

TEST(Touch, BubblesOnceToSharedParentsAndStopsOnUntouchableStage) {
    Stage stage(480, 800);
    auto* group = stage.make<Sprite>();
    group->make<Quad>(100, 100);
    group->make<Quad>(100, 100)->setPosition(200, 0);
    int groupEvents = 0;
    group->addEventListener(Event::TOUCH, [&](Event&) { ++groupEvents; });
    auto& tp = stage.touchProcessor();
    tp.down(1, 10, 10);
    tp.down(2, 210, 10);
    stage.advanceFrame(1.0 / 60);
    EXPECT_EQ(groupEvents, 1) << "two fingers on two children, one event for the parent";
    // Both fingers are lifted first so that no held touch carries over into the untouchable part.
    tp.up(1, 10, 10);
    tp.up(2, 210, 10);
    stage.advanceFrame(1.0 / 60);

    groupEvents = 0;
    stage.setTouchable(false);
    tp.down(1, 10, 10);
    tp.up(1, 10, 10);
    stage.advanceFrame(1.0 / 60);
    EXPECT_EQ(groupEvents, 0);
    // Queued input is used up even though nobody hears it, so no touch is left hanging.
    EXPECT_EQ(stage.touchProcessor().numActiveTouches(), 0);
}

TEST(Touch, DestroyedTargetIsDroppedMidTouch) {
    Stage stage(480, 800);
    auto* q = stage.make<Quad>(100, 100);
    int stageEvents = 0;
    stage.addEventListener(Event::TOUCH, [&](Event&) { ++stageEvents; });
    auto& tp = stage.touchProcessor();
    tp.down(0, 10, 10);
    stage.advanceFrame(1.0 / 60);
    EXPECT_EQ(stageEvents, 1);
    stage.removeChild(q);  // destroyed
    tp.move(0, 20, 20);
    // With its target gone the touch is dropped altogether: the stage, which heard the press, gets
    // neither the move nor the lift.
    tp.up(0, 20, 20);
    stage.advanceFrame(1.0 / 60);
    EXPECT_EQ(stageEvents, 1);
    EXPECT_EQ(tp.numActiveTouches(), 0);

    // Destroyed by its own handler: the parents still hear the event.
    auto* item = stage.make<Quad>(100, 100);
    item->addEventListener(Event::TOUCH, [&](Event&) { stage.removeChild(item); });
    tp.down(0, 10, 10);
    stage.advanceFrame(1.0 / 60);
    EXPECT_EQ(stageEvents, 2);
    EXPECT_EQ(stage.numChildren(), 0);
    // The press raised the count to 2 before the item's removal took effect on the touch; the lift
    // has no target any more and adds nothing.
    tp.up(0, 10, 10);
    stage.advanceFrame(1.0 / 60);
    EXPECT_EQ(stageEvents, 2);
}

TEST(Button, TriggersOnReleaseInsideOnly) {
    Stage stage(480, 800);
    // Two different textures let the test tell the up and down states apart by the image shown.
    auto up = displaytest::makeTexture(100, 50, "up"), down = displaytest::makeTexture(100, 50, "down");
    auto* btn = stage.make<Button>(Button::Def{.up = up, .down = down});
    btn->setPosition(100, 100);
    int triggered = 0;
    // Listening on the stage also proves that the event bubbles up from the button.
    stage.addEventListener(Event::TRIGGERED, [&](Event& e) {
        if (e.target() == btn) ++triggered;
    });
    auto& tp = stage.touchProcessor();
    auto frame = [&] { stage.advanceFrame(1.0 / 60); };

    tp.down(0, 150, 120);
    frame();
    EXPECT_TRUE(btn->isDown());
    EXPECT_EQ(btn->contentImage().texture(), down);
    tp.move(0, 300, 300);  // slides off: shows up state, still its touch
    frame();
    EXPECT_FALSE(btn->isDown());
    // The button covers (100..200, 100..150), so (190, 140) is inside and the same touch presses
    // it again.
    tp.move(0, 190, 140);  // back on
    frame();
    EXPECT_TRUE(btn->isDown());
    tp.up(0, 190, 140);
    frame();
    EXPECT_EQ(triggered, 1);
    EXPECT_FALSE(btn->isDown());

    tp.down(0, 150, 120);
    tp.up(0, 300, 120);  // released outside
    frame();
    EXPECT_EQ(triggered, 1);

    // Released inside, but x = 50 is left of the button; the touch never belonged to it.
    tp.down(0, 50, 120);  // began elsewhere, released on it
    tp.up(0, 150, 120);
    frame();
    EXPECT_EQ(triggered, 1);

    btn->setEnabled(false);
    tp.down(0, 150, 120);
    tp.up(0, 150, 120);
    frame();
    EXPECT_EQ(triggered, 1);
    btn->setEnabled(true);
    tp.down(0, 150, 120);
    tp.up(0, 150, 120);
    frame();
    EXPECT_EQ(triggered, 2) << "a tap in one frame triggers";
}

// A stage that stops running forgets held touches without an end; a button pressed then must not stay
// pressed, nor wait for that touch's id forever.
// Held while another finger swaps its row away, a button lifted over its hidden place does nothing; shown
// again, it works as before.
TEST(Button, HiddenWhileHeldDoesNotTriggerOnRelease) {
    Stage stage(480, 800);
    auto* row = stage.make<Sprite>();
    auto* btn = row->make<Button>(displaytest::makeTexture(100, 50, "up"));
    btn->setPosition(100, 100);
    int triggered = 0;
    btn->addEventListener(Event::TRIGGERED, [&](Event&) { ++triggered; });
    auto& tp = stage.touchProcessor();
    auto frame = [&] { stage.advanceFrame(1.0 / 60); };

    // The first pass hides the button itself, the second its parent: a button counts as hidden
    // when any container above it is. The casts give the list a single element type.
    for (DisplayObject* hidden : {static_cast<DisplayObject*>(btn), static_cast<DisplayObject*>(row)}) {
        tp.down(0, 150, 120);
        frame();
        hidden->setVisible(false);
        // The lift is within the button's area, so visibility is the one thing that can keep it
        // from triggering.
        tp.up(0, 150, 120);
        frame();
        EXPECT_EQ(triggered, 0);
        hidden->setVisible(true);
    }
    // An ordinary press and lift after both rounds shows that no stale press state was left
    // behind.
    tp.down(0, 150, 120);
    frame();
    tp.up(0, 150, 120);
    frame();
    EXPECT_EQ(triggered, 1);
}

TEST(Button, PressForgottenWithoutAnEndLeavesTheButtonUsable) {
    Stage stage(480, 800);
    auto* btn = stage.make<Button>(displaytest::makeTexture(100, 50, "up"));
    btn->setPosition(100, 100);
    int triggered = 0;
    btn->addEventListener(Event::TRIGGERED, [&](Event&) { ++triggered; });
    auto& tp = stage.touchProcessor();
    auto frame = [&] { stage.advanceFrame(1.0 / 60); };

    tp.down(1, 150, 120);
    frame();
    // Drops the touch without sending an end, so the button still believes finger 1 is pressing
    // it.
    tp.forgetAll();
    // A different id, so the button has to give up waiting for finger 1 before it can accept this
    // press.
    tp.down(2, 150, 120);  // another finger
    frame();
    EXPECT_TRUE(btn->isDown());
    tp.up(2, 150, 120);
    frame();
    EXPECT_EQ(triggered, 1);

    tp.down(0, 150, 120);
    frame();
    tp.forgetAll();
    // A hover means no button is held, which is enough to release the press left over from touch
    // 0.
    tp.hover(150, 120);  // the mouse comes back without its button
    frame();
    EXPECT_FALSE(btn->isDown());
    tp.down(0, 150, 120);  // the same id pressing again is a new press
    frame();
    EXPECT_TRUE(btn->isDown());
    tp.up(0, 150, 120);
    frame();
    EXPECT_EQ(triggered, 2);
}

TEST(Touch, HoverFollowsTheMouseAndTellsTheObjectItLeft) {
    Stage stage(480, 800);
    auto* a = stage.make<Quad>(100, 100);
    auto* b = stage.make<Quad>(100, 100);
    b->setPosition(200, 0);
    std::vector<std::string> log;
    // The loop variables change on each round, so the handler copies `o` and `who` instead of
    // referring to them.
    for (DisplayObject* o : {static_cast<DisplayObject*>(a), static_cast<DisplayObject*>(b)}) {
        const char* who = o == a ? "a" : "b";
        o->on<TouchEvent>(Event::TOUCH, [&log, o, who](TouchEvent& e) {
            // "left" stands for any touch event without a hover on this object, including ordinary
            // presses and lifts.
            log.push_back(std::string(who) + (e.getTouch(o, TouchPhase::Hover) ? ":hover" : ":left"));
        });
    }
    auto& tp = stage.touchProcessor();
    tp.hover(10, 10);
    stage.advanceFrame(1.0 / 60);
    tp.hover(210, 10);
    stage.advanceFrame(1.0 / 60);
    // The object being entered is told before the one being left, both in the same frame.
    EXPECT_EQ(log, (std::vector<std::string>{"a:hover", "b:hover", "a:left"}));
    EXPECT_EQ(tp.numActiveTouches(), 0) << "hovering holds no touch";

    // With the button held, the mouse is touch 0 moving; stray hovers are ignored.
    log.clear();
    tp.down(0, 210, 10);
    tp.hover(10, 10);
    // The lift is over `a`, but touch 0 began on `b`, so `a` hears nothing.
    tp.up(0, 10, 10);
    stage.advanceFrame(1.0 / 60);
    EXPECT_EQ(log, (std::vector<std::string>{"b:left", "b:left"})) << "b hears began and ended, no hover";
}
