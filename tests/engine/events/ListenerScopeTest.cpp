/*
 * Tests a scope that owns listeners placed on other dispatchers, and the gesture helpers built on
 * it: tap, press, drag and single-phase touch handlers. Input goes in through the stage's touch
 * processor, which queues it until advanceFrame delivers it, so the grouping of calls into frames
 * is part of each test. The last tests cover touches that end as cancelled instead of being
 * lifted.
 */
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "engine/display/Quad.h"
#include "engine/display/Stage.h"
#include "engine/events/ListenerScope.h"

using namespace engine;

namespace {
constexpr double kFrame = 1.0 / 60;

// A released object whose handlers were put on a dispatcher that outlives it.
struct Prop : Quad {
    Prop() : Quad(100, 100) {}
    // Goes away with the object and takes its listeners off their dispatchers; the handlers
    // capture a raw pointer to the Prop, so none of them may outlive it.
    ListenerScope input;
    int heard = 0;
};
}  // namespace

TEST(ListenerScope, ListenersOnOtherDispatchersLeaveWithTheObject) {
    Stage stage(480, 800);
    EventDispatcher app;
    auto* prop = stage.make<Prop>();
    prop->input.on(app, "deactivate", [prop](Event&) { ++prop->heard; });
    prop->input.onEnterFrame(stage, [prop](double) { ++prop->heard; });
    app.dispatchEventWith("deactivate");
    stage.advanceFrame(kFrame);
    EXPECT_EQ(prop->heard, 2);

    stage.removeChild(prop);  // destroyed: both listeners go with it
    EXPECT_FALSE(app.hasEventListener("deactivate"));
    EXPECT_FALSE(stage.hasEventListener(Event::ENTER_FRAME));
    // A listener left behind would now write to `heard` in a destroyed object, so both sources
    // fire once more.
    app.dispatchEventWith("deactivate");
    stage.advanceFrame(kFrame);
}

TEST(ListenerScope, ClearRemoveAndADispatcherThatDiesFirst) {
    ListenerScope scope;
    int a = 0, b = 0;
    // Held by pointer so that it can be destroyed while the scope still has a listener registered
    // on it.
    auto early = std::make_unique<EventDispatcher>();
    EventDispatcher late;
    scope.on(*early, "x", [&](Event&) { ++a; });
    auto id = scope.on(late, "x", [&](Event&) { ++b; });
    scope.on(late, "y", [&](Event&) { ++b; });
    early.reset();  // the scope must not touch it any more
    scope.remove(id);
    late.dispatchEventWith("x");
    // "x" was removed by its id and "y" was not, so the two dispatches raise b to 1 in total.
    late.dispatchEventWith("y");
    EXPECT_EQ(b, 1);
    // Needed before the test ends too: `late` is declared after `scope` and so is destroyed before
    // it.
    scope.clear();
    EXPECT_TRUE(scope.empty());
    late.dispatchEventWith("y");
    EXPECT_EQ(b, 1);
    EXPECT_EQ(a, 0);
}

TEST(EventDispatcher, RemoveByIdAloneFindsItsType) {
    EventDispatcher d;
    int calls = 0;
    d.addEventListener("a", [&](Event&) { ++calls; });
    auto id = d.addEventListener("b", [&](Event&) { ++calls; });
    // No event type is given, so an id has to identify one listener across all types of the
    // dispatcher; "a" keeps its listener and accounts for the single call.
    d.removeEventListener(id);
    d.dispatchEventWith("a");
    d.dispatchEventWith("b");
    EXPECT_EQ(calls, 1);
}

TEST(Gesture, TapNeedsTheSameFingerPressedAndLiftedOverTheObject) {
    struct Case {
        const char* name;
        float upX, upY;
        int expected;
    };
    // The object covers 0 to 100 on both axes. Both cases press at (10, 10) and differ in where
    // the finger goes up: x = 50 is inside, x = 150 is not.
    for (Case c : {Case{"lifted inside", 50, 60, 1}, Case{"lifted outside", 150, 60, 0}}) {
        Stage stage(480, 800);
        auto* q = stage.make<Quad>(100, 100);
        ListenerScope scope;
        int taps = 0;
        scope.onTap(*q, [&] { ++taps; });
        auto& tp = stage.touchProcessor();
        tp.down(0, 10, 10);
        stage.advanceFrame(kFrame);
        tp.move(0, c.upX, c.upY);
        stage.advanceFrame(kFrame);
        tp.up(0, c.upX, c.upY);
        stage.advanceFrame(kFrame);
        EXPECT_EQ(taps, c.expected) << c.name;
    }
}

TEST(Gesture, TapOfAFingerThatBeganElsewhereDoesNotCount) {
    Stage stage(480, 800);
    auto* q = stage.make<Quad>(100, 100);
    ListenerScope scope;
    int taps = 0;
    auto& tp = stage.touchProcessor();
    tp.down(0, 10, 10);
    stage.advanceFrame(kFrame);
    scope.onTap(*q, [&] { ++taps; });  // listening starts while the finger is down
    // The lift is over the object, but the tap listener never saw this finger begin, so it does
    // not count.
    tp.up(0, 10, 10);
    stage.advanceFrame(kFrame);
    EXPECT_EQ(taps, 0);
    tp.down(0, 10, 10);
    tp.up(0, 10, 10);  // a tap inside one frame counts
    stage.advanceFrame(kFrame);
    EXPECT_EQ(taps, 1);
}

TEST(Gesture, DragFollowsTheFirstFingerInTheChosenSpace) {
    Stage stage(480, 800);
    auto* prop = stage.make<Quad>(50, 50);
    prop->setPosition(100, 100);
    auto* pan = stage.make<Sprite>();
    pan->setPosition(64, 170);
    pan->setScale(2);
    ListenerScope scope;
    std::vector<std::string> log;
    // Locations and movements are given in the space of `pan`, which is neither the prop nor its
    // parent. Stage point (110, 110) becomes (110 − 64) / 2 = 23 and (110 − 170) / 2 = -30.
    scope.onDrag(*prop, pan, [&](const Drag& d) {
        log.push_back(std::string(touchPhaseName(d.phase)) + "#" + std::to_string(d.touch.id) + " " +
                      std::to_string(int(d.location.x)) + "," + std::to_string(int(d.location.y)) + " d" +
                      std::to_string(int(d.movement.x)) + "," + std::to_string(int(d.movement.y)));
    });
    auto& tp = stage.touchProcessor();
    tp.down(0, 110, 110);
    stage.advanceFrame(kFrame);
    tp.down(1, 120, 120);  // a second finger on the prop is ignored
    tp.move(0, 130, 210);
    stage.advanceFrame(kFrame);
    // Only the ignored finger moves in this frame, so the drag reports nothing, not even that its
    // own finger stands still.
    tp.move(1, 300, 300);
    stage.advanceFrame(kFrame);
    // Movement is measured from the last reported location: (400 − 64) / 2 = 168, less 33, is 135,
    // and (700 − 170) / 2 = 265, less 20, is 245.
    tp.up(0, 400, 700);  // lifted anywhere
    stage.advanceFrame(kFrame);
    // The drag does not pass to the finger still down once the first one lifts; this adds no line
    // to the log.
    tp.up(1, 300, 300);
    stage.advanceFrame(kFrame);
    EXPECT_EQ(log,
              (std::vector<std::string>{"began#0 23,-30 d0,0", "moved#0 33,20 d10,50", "ended#0 168,265 d135,245"}));
}

TEST(Gesture, HandlerThatReleasesItsObjectStopsTheRest) {
    Stage stage(480, 800);
    auto* q = stage.make<Quad>(100, 100);
    ListenerScope scope;
    int calls = 0;
    scope.onTouch(*q, TouchPhase::Began, [&](const Touch&) {
        ++calls;
        // The returned owner is dropped, so `q` is destroyed here. A second call for the other
        // finger would use a dangling pointer, which is why the remaining touches of the event
        // must be skipped.
        stage.removeChild(q);
    });
    auto& tp = stage.touchProcessor();
    tp.down(0, 10, 10);
    tp.down(1, 20, 20);  // both begin in the same frame
    stage.advanceFrame(kFrame);
    EXPECT_EQ(calls, 1);
}

TEST(Gesture, PressRunsOncePerEventThatBeginsATouchOnTheObject) {
    // Each step is one frame: fingers put down, moved or lifted in it. The object covers (0..100, 0..100)
    // with a child at (50..70, 50..70); another object covers (200..300, 0..100).
    struct Step {
        std::vector<std::tuple<char, int, float, float>> fingers;  // 'd'own, 'm'ove, 'u'p
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        int expected;
    };
    // Presses are counted per event, not per finger: two fingers put down in one frame give 1, in
    // two frames 2. Fingers held elsewhere neither add to the count nor block it, and a finger
    // that slides onto the object did not begin there and gives 0.
    const std::vector<Case> cases = {
        {"a press, then its lift", {{{{'d', 0, 10, 10}}}, {{{'u', 0, 10, 10}}}}, 1},
        {"two fingers in one event", {{{{'d', 0, 10, 10}, {'d', 1, 40, 40}}}}, 1},
        {"two fingers in two events", {{{{'d', 0, 10, 10}}}, {{{'d', 1, 40, 40}}}}, 2},
        {"a finger held elsewhere", {{{{'d', 0, 250, 50}}}, {{{'d', 1, 10, 10}, {'m', 0, 260, 60}}}}, 1},
        {"a finger held on the stage", {{{{'d', 0, 400, 400}}}, {{{'d', 1, 10, 10}}}}, 1},
        {"begun on a child", {{{{'d', 0, 60, 60}}}}, 1},
        {"begun elsewhere, moved on", {{{{'d', 0, 250, 50}}}, {{{'m', 0, 10, 10}}}, {{{'u', 0, 10, 10}}}}, 0},
        {"a still finger on it when another moves",
         {{{{'d', 0, 10, 10}}}, {{{'d', 1, 250, 50}}}, {{{'m', 1, 260, 60}}}},
         1},
    };
    for (const Case& c : cases) {
        Stage stage(480, 800);
        // Lies under everything else, so the finger at (400, 400) has an object to land on.
        auto* background = stage.make<Quad>(480, 800);
        background->setTouchable(true);
        // A container has its touches begin on its children, so every press here reaches `q` from
        // below.
        auto* q = stage.make<Sprite>();
        q->make<Quad>(100, 100);
        q->make<Quad>(20, 20)->setPosition(50, 50);
        stage.make<Quad>(100, 100)->setPosition(200, 0);
        ListenerScope scope;
        int presses = 0;
        scope.onPress(*q, [&] { ++presses; });
        auto& tp = stage.touchProcessor();
        for (const Step& s : c.steps) {
            for (auto [kind, id, x, y] : s.fingers) {
                if (kind == 'd')
                    tp.down(id, x, y);
                else if (kind == 'm')
                    tp.move(id, x, y);
                else
                    tp.up(id, x, y);
            }
            // Everything queued by the step is delivered here; running it per finger instead would
            // split the two-finger event and change the expected counts.
            stage.advanceFrame(kFrame);
        }
        EXPECT_EQ(presses, c.expected) << c.name;
    }
}

// Leaving the app ends held touches as cancelled: a drag ends and the same id's next press is a new drag;
// presses, taps and buttons do not act on a finger that never lifted.
TEST(Gesture, ACancelledTouchEndsTheDragAndActsAsNoRelease) {
    Stage stage(480, 800);
    auto* prop = stage.make<Quad>(100, 100);
    ListenerScope scope;
    std::vector<std::string> drag;
    int taps = 0, ends = 0;
    scope.onDrag(*prop, nullptr, [&](const Drag& d) {
        drag.push_back(std::string(touchPhaseName(d.phase)) + (d.touch.cancelled ? "(cancelled)" : ""));
    });
    scope.onTap(*prop, [&] { ++taps; });
    // Counts real lifts only; the drag handler above hears a cancelled end, this one does not.
    scope.onTouch(*prop, TouchPhase::Ended, [&](const Touch&) { ++ends; });
    auto& tp = stage.touchProcessor();

    tp.down(0, 50, 50);
    stage.advanceFrame(kFrame);
    tp.move(0, 55, 50);
    tp.cancelAll();  // the queued move is dropped with the touch
    // Outside a delivery cancelAll works at once: no frame has run since, and the touch is already
    // gone.
    EXPECT_EQ(tp.numActiveTouches(), 0);
    tp.down(0, 50, 50);
    stage.advanceFrame(kFrame);
    tp.up(0, 50, 50);
    stage.advanceFrame(kFrame);
    // No "moved" appears, and the second "began" shows that id 0 is free for a new drag after the
    // cancellation.
    EXPECT_EQ(drag, (std::vector<std::string>{"began", "ended(cancelled)", "began", "ended"}));
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(ends, 1);
}

// A handler that takes the stage's input away while its own event is out: the other fingers end as
// cancelled once that delivery is over, within the same frame, and their queued moves never arrive.
TEST(Gesture, CancellingFromAHandlerEndsTheOtherFingersAfterItsEvent) {
    Stage stage(480, 800);
    auto* tool = stage.make<Quad>(100, 100);
    auto* button = stage.make<Quad>(100, 100);
    button->setPosition(200, 0);
    ListenerScope scope;
    std::vector<std::string> log;
    scope.onDrag(*tool, nullptr, [&](const Drag& d) {
        log.push_back(std::string("tool ") + touchPhaseName(d.phase) + (d.touch.cancelled ? "(cancelled)" : ""));
    });
    scope.onTouch(*button, TouchPhase::Began, [&](const Touch&) {
        log.push_back("button");
        // Called during a delivery, this returns before the tool's drag has ended, so "asked" is
        // logged ahead of the cancelled end.
        stage.touchProcessor().cancelAll();
        log.push_back("asked");
    });
    auto& tp = stage.touchProcessor();
    tp.down(0, 50, 50);
    stage.advanceFrame(kFrame);
    // Queue order shapes the log: the move to 60 is delivered before the button's press, while the
    // moves to 255 and 70 come after it and are dropped.
    tp.move(0, 60, 50);
    tp.down(1, 250, 50);
    tp.move(1, 255, 50);
    tp.move(0, 70, 50);
    stage.advanceFrame(kFrame);
    EXPECT_EQ(log, (std::vector<std::string>{"tool began", "tool moved", "button", "asked", "tool ended(cancelled)"}));
    EXPECT_EQ(tp.numActiveTouches(), 0);
}

// A page put over the whole stage (the stage made untouchable) ends the drag it interrupts at the next frame.
TEST(Gesture, AStageMadeUntouchableEndsItsHeldTouches) {
    Stage stage(480, 800);
    auto* tool = stage.make<Quad>(100, 100);
    ListenerScope scope;
    std::vector<std::string> log;
    scope.onDrag(*tool, nullptr, [&](const Drag& d) {
        log.push_back(std::string(touchPhaseName(d.phase)) + (d.touch.cancelled ? "(cancelled)" : ""));
    });
    auto& tp = stage.touchProcessor();
    tp.down(0, 50, 50);
    stage.advanceFrame(kFrame);
    stage.setTouchable(false);
    // Queued while the stage takes no input, so the drag gets its cancelled end and no "moved".
    tp.move(0, 60, 50);
    stage.advanceFrame(kFrame);
    stage.setTouchable(true);
    // The finger is no longer held as far as the stage knows; a move without a new press does not
    // revive the drag.
    tp.move(0, 70, 50);
    stage.advanceFrame(kFrame);
    EXPECT_EQ(log, (std::vector<std::string>{"began", "ended(cancelled)"}));
}
