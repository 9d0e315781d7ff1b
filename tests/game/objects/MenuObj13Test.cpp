/*
 * Plays the soup pot scene by touches and checks what shows, sounds and counts at exact times. The
 * order is fixed by the scene: knob, butter, water, cream and ladle each bring the next prop, 120
 * stirring moves bring the dish, and two touches on the dish bring the lid and then scene 14. The
 * fixture's helpers carry a test to a given point, with finger and stirs remembering the ladle's
 * finger between calls. A last test, outside the fixture, draws the same play on the GPU and
 * compares colours of single pixels.
 */
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <numbers>
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/FakeAudioDevice.h"
#include "engine/display/MovieClip.h"
#include "engine/image/Bitmap.h"
#include "manager/SoundMgr.h"
#include "objects/BrightFilter.h"
#include "objects/FogObj.h"
#include "objects/MenuObj13.h"
#include "objects/PotObj.h"
#include "support/GameHarness.h"
#include "support/SceneTest.h"

namespace {

using objects::MenuObj13;

// Rotations are read in radians while the tilt is given in degrees: -35 * kDeg is about -0.611.
constexpr double kDeg = std::numbers::pi / 180;

// Scene 13 of a soup game, played by touches as a child would.
class MenuObj13Test : public SceneTest {
protected:
    // `args` go on to the harness with the scene and are empty by default. Calling this again
    // inside a test, as the taste loop does, starts over with a new scene pointer.
    void start(int taste = 0, std::vector<std::string> args = {}) {
        startScene({3, 13, "menuObj13", taste}, std::move(args));
        scene = &h->find<MenuObj13>("menuObj13");
    }

    /// Taps the prop; answers the time of the frame the finger came down in, sound or not.
    double touch(const std::string& label) {
        // The time is read before the tap, since the tap moves the clock on. It says nothing about
        // whether the prop took the finger, so callers have to check what happened in the scene.
        const double t = h->now();
        h->tapOn("menuObj13/" + label);
        return t;
    }

    // Times of the touches, -1 for a prop not touched yet.
    struct Taps {
        double knob = -1, butter = -1, water = -1, cream = -1;
    };
    /// Knob, butter, water and cream, each touched as soon as it listens; the ladle has come home.
    Taps toLadle() {
        // Uses touch and not tap, so that it also works with the volume at 0. The first three
        // waits end 0.2 s into the next prop's slide, when it begins to listen. The last one lasts
        // the whole 0.3 s, because grabLadle aims at the ladle's centre and later checks count on
        // x 310.
        Taps t;
        t.knob = touch("power");
        through(t.knob, 0.6 + 0.2);
        t.butter = touch("butter");
        through(t.butter, 1.0 + 0.2);
        t.water = touch("water");
        through(t.water, 2.7 + 0.2);
        t.cream = touch("cream");
        through(t.cream, 2.7 + 0.3);
        return t;
    }
    /// A finger on the ladle; answers where it came down.
    engine::Point grabLadle() {
        // The centre is looked up anew each time, since the ladle stays where an earlier drag left
        // it. The finger is kept for stirMoves, which goes on from there.
        finger = h->centreOf("menuObj13/ladle");
        h->down(finger.x, finger.y);
        return finger;
    }
    /// `n` moves of the finger on the ladle, to and fro by 6 units.
    void stirMoves(int n) {
        for (int i = 0; i < n; ++i) {
            // stirs is not reset between calls, so the direction keeps alternating: 119 moves end
            // 6 units to one side and the 120th brings the finger back. The finger never drifts
            // more than 6 units from where it was put down, which keeps the ladle in the pot.
            finger.x += stirs++ % 2 == 0 ? 6 : -6;
            h->move(finger.x, finger.y);
        }
    }
    /// The stirring to its end; answers the time of the 120th move.
    double stirToTheEnd() {
        grabLadle();
        stirMoves(MenuObj13::SOUP_DONE - 1);
        // Read just before the last move, because the move is handled in the frame that starts
        // now. The waits after the stirring are measured from here, not from the lift.
        const double t = h->now();
        stirMoves(1);
        h->up(finger.x, finger.y);
        return t;
    }

    MenuObj13* scene = nullptr;
    engine::Point finger{};
    int stirs = 0;
};

}  // namespace

TEST_F(MenuObj13Test, LayersAndTheStartOfTheScene) {
    start(2);
    // Props that are still hidden stand at their home places; they come in from 300 units to the
    // right, so the butter plate at 280 starts its slide at 580 and the ladle at 310 starts at
    // 610.
    expectLayers({{"gasRange", -2, 240, true, false, engine::Point{0, 0}},
                  {"grill", 65, 300, true, false, engine::Point{0, 0}},
                  {"burner", 54, 275, true, false, engine::Point{0, 0}},
                  {"power", 430, 610, true, true, engine::Point{0, 0}},
                  {"potObj", 0, 0, true, true, engine::Point{0, 0}},
                  {"spin", 185, 230, false, false, engine::Point{0, 0}},
                  {"butter", 280, 110, false, false, engine::Point{0, 0}},
                  {"water", 420, 95, false, false, engine::Point{120, 65}},
                  {"cream", 386, 65, false, false, engine::Point{100, 20}},
                  {"ladle", 310, 270, false, false, engine::Point{60, 240}},
                  {"dish", 250, 40, false, false, engine::Point{0, 0}},
                  {"vegetable", 275, 55, false, false, engine::Point{0, 0}},
                  {"aButter", 190, 127, false, false, engine::Point{0, 0}},
                  {"aWater", 160, 92, false, false, engine::Point{0, 0}},
                  {"aCream", 150, 95, false, false, engine::Point{0, 0}},
                  {"cover", 23, 230, true, false, engine::Point{0, 0}},
                  {"potlid", 70, 185, false, false, engine::Point{0, 0}},
                  {"fogObj", 100, 100, false, false, engine::Point{0, 0}}});
    struct Clip {
        const char* label;
        float fps;
        bool loop;
    };
    // The falling butter plays once, while the two streams loop, as their pictures have to fill a
    // pour of 2 s.
    for (const Clip& c : {Clip{"aButter", 24, false}, Clip{"aWater", 24, true}, Clip{"aCream", 24, true}}) {
        EXPECT_FLOAT_EQ(obj<engine::MovieClip>(c.label).fps(), c.fps) << c.label;
        EXPECT_EQ(obj<engine::MovieClip>(c.label).loop(), c.loop) << c.label;
    }
    EXPECT_FALSE(obj<engine::MovieClip>("aButter").isPlaying());
    EXPECT_EQ(obj<engine::MovieClip>("burner").currentFrame(), 0);
    EXPECT_EQ(scene->taste(), 2);
    EXPECT_EQ(scene->step(), 0);
    // A fresh pot is empty: neither melted nor solid butter, no soup, no bubble.
    EXPECT_EQ(scene->spinCount(), 0);
    for (const char* empty : {"potObj/lButter", "potObj/butter", "potObj/soup", "potObj/vBubble[0]"})
        EXPECT_FALSE(obj(empty).visible()) << empty;
}

TEST_F(MenuObj13Test, TheButterPlateComesAfterTheKnobAndDropsItsButter) {
    start();
    const double knob = tap("power");
    ASSERT_GE(knob, 0);
    // The butter picture is a layer of its own and slides in with the plate, from 490 to 190,
    // resting at frame 0 until the plate is touched.
    through(knob, 0.6);
    EXPECT_TRUE(obj("aButter").visible());
    EXPECT_FLOAT_EQ(obj("aButter").x(), 490);
    EXPECT_EQ(obj<engine::MovieClip>("aButter").currentFrame(), 0);
    // 0.7 s after the knob is 0.1 s into the slide, too early for a touch. The plate is home at
    // 0.9 s.
    through(knob, 0.7);
    EXPECT_LT(tap("butter"), 0) << "the plate takes no touch in the first 0.2 s of its slide";
    through(knob, 0.9);
    EXPECT_FLOAT_EQ(obj("butter").x(), 280);
    EXPECT_FLOAT_EQ(obj("aButter").x(), 190);

    const double t = tap("butter");
    ASSERT_GE(t, 0);
    EXPECT_NEAR(sound(6, t) - t, 0, 1e-9);
    EXPECT_TRUE(obj<engine::MovieClip>("aButter").isPlaying());
    // The butter falls from y 127 to 257 in 0.6 s. On the last frame the falling picture is
    // swapped for the butter in the pot, and sound 9 starts at that same moment.
    through(t, 0.6 - kFrame);
    EXPECT_GT(obj("aButter").y(), 250);
    EXPECT_FALSE(obj("potObj/butter").visible());
    through(t, 0.6);
    EXPECT_FLOAT_EQ(obj("aButter").y(), 257);
    EXPECT_FALSE(obj("aButter").visible());
    // The picture is hidden but keeps full alpha, so it will not come back faded when it is next
    // shown.
    EXPECT_FLOAT_EQ(obj("aButter").alpha(), 1);
    EXPECT_TRUE(obj("potObj/butter").visible());
    EXPECT_TRUE(obj("potObj/lButter").visible());
    EXPECT_NEAR(sound(9, t) - t, 0.6, 1e-9);
    through(t, 0.9);
    EXPECT_FLOAT_EQ(obj("butter").x(), 580) << "the plate slid out";
    through(t, 1.0 - kFrame);
    EXPECT_FALSE(obj("water").visible());
    // The next prop is due 1.0 s after the touch, 0.1 s after the plate is gone, and starts at 420
    // + 300.
    through(t, 1.0);
    EXPECT_TRUE(obj("water").visible());
    EXPECT_FLOAT_EQ(obj("water").x(), 720);
}

TEST_F(MenuObj13Test, WaterAndCreamPourForTwoSecondsEach) {
    start();
    const double knob = tap("power");
    through(knob, 0.8);
    const double butter = tap("butter");
    through(butter, 1.2);
    // Held across both pours: the sound has to run until the water starts and stay silent during
    // the cream.
    auto sizzle = channel(9);
    ASSERT_TRUE(sizzle);
    struct Case {
        const char* prop;
        const char* stream;
        const char* content;
        float tx;
        const char* next;
        float nextX;
    };
    // The order of the cases matters, since the cream slides in only after the water has been
    // poured. Each `nextX` is the next prop's home plus 300, such as 386 + 300 = 686.
    for (const Case& c : {Case{"water", "aWater", "potObj/water", 420, "cream", 686},
                          Case{"cream", "aCream", "potObj/cream", 386, "ladle", 610}}) {
        SCOPED_TRACE(c.prop);
        const double t = tap(c.prop);
        ASSERT_GE(t, 0);
        through(t, 0.3 - kFrame);
        EXPECT_FALSE(obj(c.stream).visible());
        // By the cream's turn the sound has already been stopped by the water, so just the water
        // case can demand that it still plays.
        EXPECT_TRUE(sizzle->playing() || std::string(c.prop) == "cream");
        through(t, 0.3);
        EXPECT_NEAR(obj(c.prop).rotation(), -35 * kDeg, 1e-4);
        EXPECT_TRUE(obj(c.stream).visible());
        EXPECT_TRUE(obj<engine::MovieClip>(c.stream).isPlaying());
        EXPECT_TRUE(obj(c.content).visible());
        EXPECT_NEAR(sound(5, t) - t, 0.3, 1e-9);
        EXPECT_FALSE(sizzle->playing()) << "the butter's sound ends with the water";
        // The stream runs from 0.3 s to 2.3 s. It is at full strength at 2.0 s and fades during
        // the last 0.3 s.
        through(t, 2.0);
        EXPECT_FLOAT_EQ(obj(c.stream).alpha(), 1);
        through(t, 2.3 - kFrame);
        EXPECT_LT(obj(c.stream).alpha(), 0.1);
        through(t, 2.3);
        EXPECT_FALSE(obj(c.stream).visible());
        // At 2.6 s the prop is upright and still at home; it is 300 units away at 2.9 s. The next
        // prop appears at 2.7 s, so the two slides overlap.
        through(t, 2.6);
        EXPECT_FLOAT_EQ(obj(c.prop).rotation(), 0);
        EXPECT_FLOAT_EQ(obj(c.prop).x(), c.tx);
        through(t, 2.7 - kFrame);
        EXPECT_FALSE(obj(c.next).visible());
        through(t, 2.7);
        EXPECT_TRUE(obj(c.next).visible());
        EXPECT_FLOAT_EQ(obj(c.next).x(), c.nextX);
        through(t, 2.9);
        EXPECT_FLOAT_EQ(obj(c.prop).x(), c.tx + 300) << "slid out";
    }
    EXPECT_TRUE(obj("spin").visible()) << "the stir hint comes with the ladle";
    EXPECT_EQ(scene->spinCount(), 0);
}

TEST_F(MenuObj13Test, OnlyLadleMovesEndingInThePotCount) {
    start();
    toLadle();
    const engine::Point p = grabLadle();
    EXPECT_FALSE(obj("spin").visible());
    // The grab used up one frame, so the touch itself lies one frame back.
    const double grab = h->now() - kFrame;
    EXPECT_NEAR(sound(0, grab) - grab, 0, 1e-9) << "a touch on the ladle clicks";

    // Up out of the pot (its pivot above y 192) and back in.
    finger = {p.x, p.y - 100};
    h->move(finger.x, finger.y);
    EXPECT_FLOAT_EQ(obj("ladle").y(), 170);
    EXPECT_FLOAT_EQ(obj("ladle").x(), 310);
    // The finger moves and the ladle follows it, but at y 170 it is above the pot's limit of 192.
    stirMoves(10);
    EXPECT_EQ(scene->spinCount(), 0) << "moves outside the pot count nothing";
    finger.y += 100;
    h->move(finger.x, finger.y);
    // A move is judged by where it ends: the one that brings the ladle back from outside counts,
    // and the one that takes it out does not.
    EXPECT_EQ(scene->spinCount(), 1);
    EXPECT_FLOAT_EQ(obj("ladle").y(), 270);
    // Off to the right of the pot.
    finger.x += 200;
    h->move(finger.x, finger.y);
    EXPECT_EQ(scene->spinCount(), 1);
    finger.x -= 200;
    h->move(finger.x, finger.y);
    EXPECT_EQ(scene->spinCount(), 2);
    h->up(finger.x, finger.y);

    // A new touch keeps the count and clicks again.
    const double again = h->now();
    grabLadle();
    EXPECT_NEAR(sound(0, again) - again, 0, 1e-9);
    stirMoves(3);
    // The two moves from before the lift plus these three make 5; putting the finger down adds
    // nothing.
    EXPECT_EQ(scene->spinCount(), 5);
}

TEST_F(MenuObj13Test, StirringSoundsEveryThirtyMovesAndTheSoupFormsAt40_80And120) {
    start();
    toLadle();
    grabLadle();
    const double grab = h->now() - kFrame;
    // Drawn on moves 1, 31, 61 and 91: below 0.5 is sound 6.
    h->context().random.feed({0.2, 0.7, 0.5, 0.49});
    const int expected[] = {6, 7, 7, 6};
    int heard = 0;
    for (int move = 1; move <= MenuObj13::SOUP_DONE; ++move) {
        const double t = h->now();
        stirMoves(1);
        EXPECT_EQ(scene->spinCount(), move);
        // Both searches start at this move and nothing later has happened yet, so a time found
        // here belongs to this very move. A negative answer means silence.
        const double six = sound(6, t), seven = sound(7, t);
        // True for moves 1, 31, 61 and 91. The next would be 121, but the stirring ends at 120,
        // which is why four sounds are heard.
        if (move % 30 == 1) {
            EXPECT_NEAR(expected[heard] == 6 ? six : seven, t, 1e-9) << "move " << move;
            EXPECT_LT(expected[heard] == 6 ? seven : six, 0) << "move " << move;
            ++heard;
        } else {
            // The larger of the two is negative only if neither sound was played.
            EXPECT_LT(std::max(six, seven), 0) << "move " << move;
        }
        if (move == MenuObj13::SOUP_FORMS - 1) {
            EXPECT_FALSE(obj("fogObj").visible());
            EXPECT_FALSE(obj("potObj/soup").visible());
        }
        // The soup takes the place of the water in a single move: it shows at frame 0 while the
        // water disappears and the steam starts.
        if (move == MenuObj13::SOUP_FORMS) {
            EXPECT_TRUE(obj("fogObj").visible()) << "the steam rises with the soup";
            EXPECT_TRUE(obj("potObj/soup").visible());
            EXPECT_EQ(obj<engine::MovieClip>("potObj/soup").currentFrame(), 0);
            EXPECT_FALSE(obj("potObj/water").visible());
            EXPECT_EQ(obj("potObj/vBubble[1]").color(), 0xFFE0AEu);
        }
        if (move == MenuObj13::SOUP_THICKENS - 1) {
            EXPECT_EQ(obj<engine::MovieClip>("potObj/soup").currentFrame(), 0);
        }
        // The soup's picture goes from frame 0 to 1 at move 80 and from 1 to 2 at move 120.
        if (move == MenuObj13::SOUP_THICKENS) {
            EXPECT_EQ(obj<engine::MovieClip>("potObj/soup").currentFrame(), 1);
        }
        if (move == MenuObj13::SOUP_DONE - 1) {
            EXPECT_EQ(obj<engine::MovieClip>("potObj/soup").currentFrame(), 1);
            // Searching from the grab covers the whole stirring, so an early finishing sound at
            // any move up to 119 would be found.
            EXPECT_LT(sound(2, grab), 0);
        }
    }
    EXPECT_EQ(heard, 4);
    const double done = h->now() - kFrame;
    EXPECT_EQ(obj<engine::MovieClip>("potObj/soup").currentFrame(), 2);
    EXPECT_NE(obj("potObj/soup").filter(), nullptr) << "the finished soup blinks white";
    EXPECT_NEAR(sound(2, done) - done, 0, 1e-9);
    // The last entry of the trace is the sound started last, so the boiling has to begin after
    // sound 2. Its 999 loops keep it going until the lid stops it.
    const auto boil = h->trace("sound").back();
    EXPECT_EQ(boil["index"], 18);
    EXPECT_EQ(boil["loops"], 999);
    EXPECT_FALSE(obj("ladle").touchable());

    // The finger is still down, so these five moves would drag the ladle and raise the count if it
    // were still listening.
    const float ladleY = obj("ladle").y();
    stirMoves(5);
    EXPECT_EQ(scene->spinCount(), MenuObj13::SOUP_DONE) << "the ladle stopped listening";
    h->up(finger.x, finger.y);
    // Within 0.3 s the ladle is off at 310 + 300 and the white blink is over, its filter taken off
    // the soup.
    through(done, 0.3);
    EXPECT_FLOAT_EQ(obj("ladle").x(), 610);
    EXPECT_FLOAT_EQ(obj("ladle").y(), ladleY) << "its y stays where it was dragged";
    EXPECT_EQ(obj("potObj/soup").filter(), nullptr);
    through(done, 0.5 - kFrame);
    EXPECT_FALSE(obj("dish").visible());
    through(done, 0.5);
    EXPECT_TRUE(obj("dish").visible());
    EXPECT_FLOAT_EQ(obj("dish").x(), 550);
    EXPECT_TRUE(obj("fogObj").visible());
}

TEST_F(MenuObj13Test, TheDishTipsTheOnionThenTheTasteVegetableAndTheLidCloses) {
    for (int taste : {0, 1, 2}) {
        SCOPED_TRACE("taste " + std::to_string(taste));
        start(taste);
        toLadle();
        const double done = stirToTheEnd();
        // Fetched while the boiling runs and kept, so that the same channel can be asked again
        // when the lid closes.
        auto boil = channel(18);
        ASSERT_TRUE(boil);
        through(done, 0.5);
        auto& veg = obj<engine::MovieClip>("vegetable");
        EXPECT_TRUE(veg.visible());
        EXPECT_EQ(veg.currentFrame(), 1) << "the fried onion";
        EXPECT_FLOAT_EQ(veg.x(), 575);
        EXPECT_FLOAT_EQ(veg.alpha(), 1);
        through(done, 0.8);
        EXPECT_FLOAT_EQ(veg.x(), 275);
        EXPECT_FLOAT_EQ(obj("dish").x(), 250);

        const double first = tap("dish");
        ASSERT_GE(first, 0);
        EXPECT_LT(tap("dish"), 0) << "a second touch while the onion goes in";
        through(first, 0.5 - kFrame);
        EXPECT_EQ(scene->step(), 0);
        EXPECT_GT(veg.alpha(), 0);
        // When the onion has faded from the dish, the same dish goes straight back to the right
        // with the second filling at full alpha. That is why x is 550 again while the step has
        // just become 1.
        through(first, 0.5);
        EXPECT_EQ(scene->step(), 1);
        EXPECT_TRUE(obj("potObj/onion").visible());
        EXPECT_FLOAT_EQ(obj("dish").x(), 550) << "brought in again";
        // Fried pictures are the odd frames: 1 for the onion, then 2 * taste + 3, so taste 2 gives
        // frame 7.
        constexpr std::array kFriedFrame{3, 5, 7};
        EXPECT_EQ(veg.currentFrame(), kFriedFrame[size_t(taste)]) << "the fried taste vegetable";
        EXPECT_FLOAT_EQ(veg.alpha(), 1);
        EXPECT_FLOAT_EQ(veg.x(), 575);
        through(first, 0.6);
        EXPECT_LT(tap("dish"), 0) << "0.1 s into its slide";
        through(first, 0.8 + kFrame);

        const double second = tap("dish");
        ASSERT_GE(second, 0);
        through(second, 0.5 - kFrame);
        EXPECT_FALSE(obj("potObj/material").visible());
        through(second, 0.5);
        EXPECT_EQ(scene->step(), 2);
        EXPECT_TRUE(obj("potObj/material").visible());
        // In the pot the frame is the taste itself, unlike the dish's picture: taste 2 is frame 7
        // in the dish and frame 2 here.
        EXPECT_EQ(obj<engine::MovieClip>("potObj/material").currentFrame(), taste);
        // After the second tipping the dish stays put for now; it slides out and is gone by 1.0 s.
        EXPECT_FLOAT_EQ(obj("dish").x(), 250);
        through(second, 1.0 - kFrame);
        EXPECT_FALSE(obj("potlid").visible());
        EXPECT_TRUE(boil->playing()) << "the boiling runs until the lid closes";
        // At this one moment the lid appears at y 85, the boiling stops and sound 10 plays. The
        // lid then comes down 100 units in 0.3 s.
        through(second, 1.0);
        EXPECT_FLOAT_EQ(obj("dish").x(), 550);
        EXPECT_TRUE(obj("potlid").visible());
        EXPECT_FLOAT_EQ(obj("potlid").y(), 85);
        EXPECT_FALSE(boil->playing());
        EXPECT_NEAR(sound(10, second) - second, 1.0, 1e-9);
        through(second, 1.3);
        EXPECT_FLOAT_EQ(obj("potlid").y(), 185);
        through(second, 2.0 - kFrame);
        EXPECT_LT(sound(manager::SoundMgr::C_POMI_LAUGH, second, "common"), 0);
        // The end of the scene is timed from the second dish touch: the laugh at 2.0 s, scene 14
        // another 2.2 s later at 4.2 s.
        through(second, 2.0);
        EXPECT_NEAR(sound(manager::SoundMgr::C_POMI_LAUGH, second, "common") - second, 2.0, 1e-9) << "clearScene";
        through(second, 4.2);
        EXPECT_NEAR(h->timeOf("scene", {{"n", 14}}, second) - second, 4.2, 1e-9);
        EXPECT_FALSE(scene->visible());
        EXPECT_FALSE(obj("fogObj").visible()) << "destroy hides the steam";
        // The chosen taste has to outlast the scene, since it is kept by the game and not just by
        // the scene.
        EXPECT_EQ(h->inGame().taste(), taste);
    }
}

TEST_F(MenuObj13Test, WithSoundOffTheSceneRunsTheSame) {
    start(1);
    // The volume goes to 0 before the first touch, so the whole play runs without channels.
    // Nothing in the scene may wait for a sound or need one to exist.
    manager::SoundMgr::getInstance().setVolume(0);
    toLadle();
    const double done = stirToTheEnd();
    EXPECT_EQ(channel(18), nullptr);
    // Waits one frame beyond the slide's end, so that the dish is surely home before a touch that
    // gives no answer.
    through(done, 0.8 + kFrame);
    const double first = touch("dish");
    through(first, 0.8 + kFrame);
    const double second = touch("dish");
    through(second, 2.0);
    // Step 2 is the proof that both dish touches were taken, as touch itself could not tell.
    EXPECT_EQ(scene->step(), 2);
    EXPECT_FLOAT_EQ(obj("potlid").y(), 185);
    through(second, 4.2);
    EXPECT_EQ(h->inGame().currentScene(), 14);
}

TEST_F(MenuObj13Test, ASecondPlayStartsFromTheResetState) {
    start(2);
    toLadle();
    const double done = stirToTheEnd();
    through(done, 0.8 + kFrame);
    const double first = tap("dish");
    through(first, 0.8 + kFrame);
    const double second = tap("dish");
    through(second, 4.2);
    ASSERT_EQ(h->inGame().currentScene(), 14);
    // As a child goes on: the decoration's next button, the ending, its replay button; then the soup again
    // with another vegetable.
    h->advance(1);
    replayFromTheEnding();
    h->inGame().select(3);
    // Taste 0 after taste 2, so frames left from the first play, 7 in the dish and 2 in the pot,
    // would be noticed below.
    h->inGame().setTaste(0);
    h->inGame().endScene(11);
    // Goes straight from scene 11 to 13: what counts here is the state this scene resets by
    // itself, not the frying in between.
    h->inGame().moveScene(13);
    h->advance(0.5);
    EXPECT_TRUE(scene->visible());
    EXPECT_EQ(scene->taste(), 0);
    EXPECT_EQ(scene->step(), 0);
    EXPECT_EQ(scene->spinCount(), 0);
    EXPECT_FLOAT_EQ(obj("power").x(), 430);
    EXPECT_EQ(obj<engine::MovieClip>("burner").currentFrame(), 0);
    for (const char* hidden :
         {"potlid", "fogObj", "spin", "butter", "water", "cream", "ladle", "dish", "vegetable", "aButter", "aWater",
          "aCream", "potObj/soup", "potObj/onion", "potObj/material", "potObj/lButter", "potObj/vBubble[2]"})
        EXPECT_FALSE(obj(hidden).visible()) << hidden;
    EXPECT_TRUE(h->find("inGame/arrow[1]").visible());

    toLadle();
    EXPECT_FLOAT_EQ(obj("ladle").x(), 310);
    // The first play left the ladle slid out to the right, at the y where it was dragged, so both
    // coordinates have to be set back.
    EXPECT_FLOAT_EQ(obj("ladle").y(), 270) << "the ladle is home again";
    const double done2 = stirToTheEnd();
    through(done2, 0.8 + kFrame);
    EXPECT_EQ(obj<engine::MovieClip>("vegetable").currentFrame(), 1);
    const double first2 = tap("dish");
    through(first2, 0.5);
    EXPECT_EQ(obj<engine::MovieClip>("vegetable").currentFrame(), 3) << "the mushroom this time";
    through(first2, 0.8 + kFrame);
    const double second2 = tap("dish");
    through(second2, 0.5);
    EXPECT_EQ(obj<engine::MovieClip>("potObj/material").currentFrame(), 0);
    through(second2, 4.2);
    EXPECT_EQ(h->inGame().currentScene(), 14);
}

// The scene as the child sees it, on the GPU. POMI_SCENE_SHOTS=DIR keeps a picture of every step, for each
// taste (without it one taste is played, to keep the suite fast).
TEST(MenuObj13Look, EveryStepDrawnWhereItBelongs) {
    // Colours of the pictures where the checks below look.
    constexpr std::uint32_t kPotInside = 0x5D4E58, kWaterStream = 0x8FD3FF, kWaterInPot = 0xBDE3F2, kCream = 0xFFF7F0,
                            kLadleBowl = 0xC4CFDA, kLadleHandle = 0xFF9B73, kLid = 0xFFD7B1;
    // Largest difference allowed in each of red, green and blue, on a scale of 0 to 255.
    constexpr int kColourSlack = 24;
    const char* dir = std::getenv("POMI_SCENE_SHOTS");
    for (int taste : dir ? std::vector<int>{0, 1, 2} : std::vector<int>{2}) {
        SCOPED_TRACE("taste " + std::to_string(taste));
        auto o = GameHarness::offline();
        // Pictures can be read back only with real drawing, so this test builds its own harness in
        // place of the fixture's.
        o.gpu = true;
        GameHarness h(o);
        h.startScene(3, 13, taste);
        h.advance(0.5);  // the scene's change cover has faded
        const std::string name = "soup13-" + std::to_string(taste) + "-";
        // Runs one frame first so that the picture shows the present state; every shot therefore
        // moves the scene on by a frame. The picture is returned in any case but written to disk
        // just when a directory was given.
        auto shot = [&](const std::string& what) {
            h.frames(1);
            auto b = h.rt().screenshot();
            if (b && dir) b->savePNG(std::string(dir) + "/" + name + what + ".png");
            return b;
        };
        // Whether the picture shows `rgb` at stage point (x, y), give or take the renderer's rounding.
        auto shows = [](const engine::Bitmap& b, float x, float y, std::uint32_t rgb) {
            // Stage units, 480 by 800, are scaled to the picture's size: in a picture of 960 by
            // 1600 the point (243, 250) is pixel (486, 500). The loop then compares the three
            // lower bytes, leaving the top one out.
            const std::uint32_t p = b.getPixel(int(x * float(b.width()) / 480), int(y * float(b.height()) / 800));
            for (int shift : {0, 8, 16})
                if (std::abs(int((p >> shift) & 0xFF) - int((rgb >> shift) & 0xFF)) > kColourSlack) return false;
            return true;
        };
        auto start = shot("01_start");
        // Without a first picture there is nothing to compare, so the test stops here.
        ASSERT_TRUE(start);
        h.tapOn("menuObj13/power");
        h.advance(1.0);
        shot("02_butter");
        h.tapOn("menuObj13/butter");
        // Halfway through the fall of 0.6 s, so the butter is caught in the air.
        h.advance(0.3);
        shot("03_butter_falling");
        h.advance(1.0);
        h.tapOn("menuObj13/water");
        h.advance(1.2);
        auto water = shot("04_water");
        // The same point is checked before and during the pour, which shows that the colour comes
        // from the stream and was not there already.
        EXPECT_TRUE(shows(*start, 243, 250, kPotInside));
        EXPECT_TRUE(shows(*water, 243, 250, kWaterStream)) << "the water stream over the pot";
        // 1.2 s and 1.8 s make 3.0 s since the water was touched, enough for the cream to be home
        // and listening.
        h.advance(1.8);
        h.tapOn("menuObj13/cream");
        h.advance(1.2);
        auto cream = shot("05_cream");
        EXPECT_TRUE(shows(*water, 240, 300, kWaterInPot));
        EXPECT_TRUE(shows(*cream, 240, 300, kCream)) << "the cream over the water";
        // Together with the 1.2 s before, this passes the 3.0 s after which the ladle stands at
        // home, so its bowl and handle can be looked for at fixed points.
        h.advance(1.9);
        auto ladle = shot("06_ladle");
        EXPECT_TRUE(shows(*cream, 310, 275, kCream));
        EXPECT_TRUE(shows(*ladle, 310, 275, kLadleBowl)) << "the ladle's bowl in the cream";
        EXPECT_TRUE(shows(*ladle, 315, 80, kLadleHandle)) << "the ladle's handle";
        auto p = h.centreOf("menuObj13/ladle");
        h.down(p.x, p.y);
        // 60 moves lie between 40 and 80, so the soup has formed and steams but has not thickened.
        // The next 60 make 120 and finish it.
        for (int i = 0; i < 60; ++i) h.move(p.x + float(i % 2 == 0 ? 30 : 0), p.y);
        shot("07_soup_steam");
        for (int i = 0; i < 60; ++i) h.move(p.x + float(i % 2 == 0 ? 30 : 0), p.y);
        h.up(p.x, p.y);
        h.advance(1.0);
        shot("08_onion_dish");
        h.tapOn("menuObj13/dish");
        h.advance(1.0);
        shot("09_taste_dish");
        h.tapOn("menuObj13/dish");
        // Falls between the vegetable's arrival at 0.5 s and the lid's at 1.0 s; the further 0.6 s
        // reach past 1.3 s, when the lid has come to rest.
        h.advance(0.9);
        auto vegetable = shot("10_vegetable_in");
        h.advance(0.6);
        auto lid = shot("11_lid");
        EXPECT_FALSE(shows(*vegetable, 240, 260, kLid));
        EXPECT_TRUE(shows(*lid, 240, 260, kLid)) << "the lid on the pot";
        h.advance(1.0);
        shot("12_clear");
        // Brings the time since the last dish touch to about 4.7 s, beyond the 4.2 s at which
        // scene 14 takes over.
        h.advance(2.2);
        shot("13_decoration");
    }
}
