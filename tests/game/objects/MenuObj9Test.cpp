/*
 * Plays scene 9 with simulated touches: the stove knob brings the oil, the oil brings the bowl,
 * the bowl pours the egg and brings the paddle, and 140 paddle moves over the pan end the scene.
 * The props are checked through the display tree. The stirring is checked through the pan's
 * `GameWorld`, whose Box2D paddle body, pin, move counter and omelet pieces the tests read
 * directly. `upToThePaddle()` has to come before `stir()`, since the paddle does not exist for the
 * player until the egg is poured.
 */
#include <cmath>
#include <numbers>

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "manager/SoundMgr.h"
#include "objects/BowlObj.h"
#include "objects/FogObj.h"
#include "objects/FrypanObj.h"
#include "objects/GameWorld.h"
#include "objects/MenuObj9.h"
#include "support/GameHarness.h"
#include "support/SceneTest.h"

namespace {

using objects::GameWorld;
using objects::MenuObj9;

// Degrees to radians, the unit of `rotation()`.
constexpr double kDeg = std::numbers::pi / 180;

// Scene 9 of an egg game, played by touches as a child would.
class MenuObj9Test : public SceneTest {
protected:
    void start() {
        startScene({2, 9, "menuObj9"});
        scene = &h->find<MenuObj9>("menuObj9");
    }
    engine::DisplayObject& panPart(const std::string& label) { return h->find("menuObj9/frypanObj/" + label); }
    // The world belongs to the pan and the pan to the scene, so this works only after `start()`
    // has set `scene`.
    GameWorld& world() { return scene->pan().world(); }

    // The laugh marks the end of the scene's task. The answer is negative if it has not sounded
    // since `from`.
    double cleared(double from) { return sound(manager::SoundMgr::C_POMI_LAUGH, from, "common"); }
    /// Taps the prop and answers the game time of the touch.
    double tap(const std::string& label) {
        // The clock is read before the tap, so the answer is the moment of the touch. It is given
        // whether or not the prop took the touch; a test has to look at the effects to find out.
        const double t = h->now();
        h->tapOn("menuObj9/" + label);
        return t;
    }
    engine::Point paddlePoint() { return {obj("paddle").x(), obj("paddle").y()}; }

    struct Taps {
        double knob, oil, bowl;
    };
    /// Up to the paddle taking touches, each prop touched as soon as it takes touches.
    Taps upToThePaddle() {
        Taps t{};
        t.knob = tap("power");
        // The bottle appears 0.6 s after the knob is touched and slides in for 0.3 s. The bowl
        // below does the same at 2.9 s after the bottle's touch.
        through(t.knob, 0.6 + 0.3);
        t.oil = tap("oil");
        through(t.oil, 2.9 + 0.3);
        t.bowl = tap("bowlObj");
        through(t.bowl, 1.2 + 0.4 + kFrame);  // the paddle takes touches at 1.5 s and is home at 1.6 s
        return t;
    }
    /// Touches the paddle at its working point and drags it round the pan by `moves` movements, one a
    /// frame; the finger stays down.
    void stir(int moves) {
        const engine::Point p = paddlePoint();
        h->down(p.x, p.y - 100);  // on the handle, above the working point
        for (int i = 1; i <= moves; ++i) {
            // With 0.2 radians a move, one round takes about 31 moves, so 140 moves make roughly
            // four and a half rounds.
            const double a = i * 0.2;
            // The finger runs on an ellipse around (240, 200), and the working point, 100 units
            // lower, on the same ellipse around (240, 300), which stays over the pan so that each
            // move counts. The first move, at 0.2 radians, puts the finger at about (298.8,
            // 207.9).
            h->move(float(240 + 60 * std::cos(a)), float(200 + 40 * std::sin(a)));
        }
    }

    MenuObj9* scene = nullptr;
};

}  // namespace

TEST_F(MenuObj9Test, LayersAndTheStartOfTheScene) {
    start();
    expectLayers({{"gasRange", -2, 240, true},
                  {"grill", 83, 280, true},
                  {"burner", 78, 265, true},
                  {"power", 430, 610, true},
                  {"frypanObj", 0, 0, true},
                  {"spin", 185, 290, false},
                  {"oil", 350, 190, false},
                  {"bowlObj", 250, 30, false},
                  {"paddle", 240, 300, false},
                  {"dOil", 225, 187, false}});
    EXPECT_FLOAT_EQ(obj("oil").pivotX(), 20);
    EXPECT_FLOAT_EQ(obj("oil").pivotY(), 115);
    EXPECT_FLOAT_EQ(obj("paddle").pivotX(), 40);
    EXPECT_FLOAT_EQ(obj("paddle").pivotY(), 255);
    EXPECT_FLOAT_EQ(obj("bowlObj").scaleX(), 0.8f);
    EXPECT_EQ(obj<engine::Image>("oil").texture()->name(), "oil0000");
    // Both textures are named "oil0000", so the names cannot tell them apart. The addresses of the
    // texture objects are compared instead.
    EXPECT_NE(&*obj<engine::Image>("oil").texture(), &*h->find<engine::Image>("menuObj9/frypanObj/oil").texture())
        << "the bottle is the second atlas's oil0000, the film the main atlas's";
    EXPECT_FALSE(obj<engine::MovieClip>("dOil").loop());
    EXPECT_EQ(obj<engine::MovieClip>("burner").currentFrame(), 0);
    EXPECT_FALSE(obj("frypanObj").touchable());
    EXPECT_TRUE(scene->pan().visible());
    EXPECT_TRUE(world().stepping());
}

TEST_F(MenuObj9Test, TheOilBottleIgnoresATouchWhileItSlidesIn) {
    start();
    const double t = tap("power");
    // The bottle slides from 0.6 s to 0.9 s, so a touch at 0.85 s falls within the slide. It must
    // neither stop the bottle short of x 350 nor start the tilt.
    through(t, 0.6 + 0.25);
    tap("oil");
    through(t, 0.6 + 0.4 + kFrame);
    EXPECT_FLOAT_EQ(obj("oil").x(), 350);
    EXPECT_FLOAT_EQ(obj("oil").rotation(), 0) << "a touch during the slide does nothing";
}

TEST_F(MenuObj9Test, TheOilBottlePoursThreeStreamsAndThePanBoils) {
    start();
    through(tap("power"), 0.9);
    const double t = tap("oil");
    EXPECT_LT(sound(0, t), 0) << "the bottle is silent when touched";
    through(t, 0.3 + kFrame);
    EXPECT_NEAR(obj("oil").rotation(), -100 * kDeg, 1e-4);
    EXPECT_FALSE(obj("dOil").visible());
    // One clip serves for all three streams. At each start it is back at y 187 and on frame 0,
    // although the previous stream, which takes a second to fall, has not finished.
    for (double at : {0.6, 1.2, 1.8}) {
        through(t, at);
        EXPECT_TRUE(obj("dOil").visible()) << at;
        EXPECT_FLOAT_EQ(obj("dOil").y(), 187) << at;
        EXPECT_EQ(obj<engine::MovieClip>("dOil").currentFrame(), 0) << at;
        EXPECT_TRUE(obj<engine::MovieClip>("dOil").isPlaying()) << at;
        // The search begins half a frame before the expected time, so it skips the sound of the
        // stream before and still catches this one if its time is rounded down slightly.
        EXPECT_NEAR(sound(15, t + at - kFrame / 2) - t, at, 1e-6) << at;
    }
    EXPECT_EQ(sounds(15, t), 3);
    EXPECT_NEAR(sound(9, t) - t, 1, 1e-6);
    EXPECT_TRUE(panPart("oil").visible());
    EXPECT_LT(panPart("oil").scaleX(), 1) << "the film spreads over 2 s";
    through(t, 2.5 - kFrame);
    EXPECT_FALSE(panPart("vBoil[0]").visible());
    through(t, 2.5);
    EXPECT_TRUE(h->find<engine::MovieClip>("menuObj9/frypanObj/vBoil[1]").isPlaying());
    // The last stream starts at 1.8 s and falls 130 units in one second, from 187 to 317.
    through(t, 1.8 + 1 + kFrame);
    EXPECT_FLOAT_EQ(obj("dOil").y(), 317);
    EXPECT_NEAR(obj("oil").rotation(), 0, 1e-4) << "tilted back from 2.4 s";
    // The bottle leaves at 2.7 s and covers 300 units in 0.3 s, from x 350 to x 650.
    through(t, 2.7 + 0.3 + kFrame);
    EXPECT_FLOAT_EQ(obj("oil").x(), 650);
    EXPECT_FALSE(obj("oil").visible()) << "off the stage, no longer drawn";
    EXPECT_FLOAT_EQ(panPart("oil").scaleX(), 1);
    EXPECT_FALSE(panPart("fogObj").visible()) << "oil brings no steam";
}

TEST_F(MenuObj9Test, TheBowlComesAt2_9sAndPoursTheEggIntoThePan) {
    start();
    through(tap("power"), 0.9);
    const double oil = tap("oil");
    through(oil, 2.9 - kFrame);
    EXPECT_FALSE(obj("bowlObj").visible());
    through(oil, 2.9);
    auto& bowl = obj<objects::BowlObj>("bowlObj");
    EXPECT_TRUE(bowl.visible());
    EXPECT_FLOAT_EQ(bowl.x(), 550);
    EXPECT_TRUE(h->find("menuObj9/bowlObj/eMixture").visible()) << "it comes holding the finished mixture";
    // Frame 2 is the mixture's last stage, the one that whisking ends on in scene 8.
    EXPECT_EQ(h->find<engine::MovieClip>("menuObj9/bowlObj/eMixture").currentFrame(), 2);
    through(oil, 2.9 + 0.3 + kFrame);

    // The omelet's picture is made by the pouring, so before the touch the lookup must find
    // nothing.
    EXPECT_EQ(world().findByLabel("omeletImage"), nullptr);
    const double t = tap("bowlObj");
    EXPECT_LT(sound(0, t), 0) << "the bowl is silent when touched";
    // Read straight after the touch, while the frying sound is still the newest entry of the
    // trace. The entry also holds the number of loops, which `sound()` does not give.
    const auto loops = h->trace("sound").back();
    EXPECT_EQ(loops["index"], 9);
    EXPECT_EQ(loops["loops"], 2);
    EXPECT_NEAR(loops["t"].get<double>() - t, kFrame, 1e-6);
    EXPECT_NE(world().omelet(), nullptr);
    EXPECT_TRUE(scene->pan().fog().visible());
    through(t, 0.5);
    // The mixture fades out of the bowl over one second, so halfway it must be partly transparent.
    // The omelet's picture reaches its full size in the same second.
    const float mixture = h->find("menuObj9/bowlObj/eMixture").alpha();
    EXPECT_GT(mixture, 0);
    EXPECT_LT(mixture, 1);
    through(t, 1 + kFrame);
    EXPECT_FLOAT_EQ(h->find("menuObj9/bowlObj/eMixture").alpha(), 0);
    EXPECT_FLOAT_EQ(world().findByLabel("omeletImage")->scaleX(), 1);
    through(t, 1.2 - kFrame);
    EXPECT_FALSE(obj("paddle").visible());
    through(t, 1.2);
    EXPECT_TRUE(obj("paddle").visible());
    EXPECT_TRUE(obj("spin").visible());
    EXPECT_FLOAT_EQ(obj("paddle").x(), 540);
    // The bowl is out of the way at 1.3 s, before the paddle, which set off from x 540 at 1.2 s,
    // comes to rest at 1.6 s.
    through(t, 1.3 + kFrame);
    EXPECT_FLOAT_EQ(obj("bowlObj").x(), 550);
    through(t, 1.6 + kFrame);
    EXPECT_FLOAT_EQ(obj("paddle").x(), 240);
    EXPECT_FLOAT_EQ(obj("paddle").y(), 300);
}

TEST_F(MenuObj9Test, TheFirstPaddleTouchPinsTheBodyAndCountsNothing) {
    start();
    upToThePaddle();
    const double t = h->now();
    // The finger is 100 units above the working point at (240, 300). That distance is kept for the
    // whole drag, so below, a finger at (250, 210) means a working point at (250, 310).
    h->down(240, 200);  // on the paddle's handle
    EXPECT_LT(sound(0, t), 0) << "the paddle is silent when touched";
    EXPECT_FALSE(obj("spin").visible());
    b2Body* body = world().paddle();
    ASSERT_NE(body, nullptr);
    ASSERT_NE(world().hand(), nullptr);
    // Box2D counts in metres and the display in pixels, so the target is scaled before it is
    // compared. `hand()` is the joint that pulls the paddle's body towards the finger's drag.
    EXPECT_NEAR(world().hand()->GetTarget().x * GameWorld::PIXELS_PER_METRE, 240, 1e-3)
        << "at the working point, not the finger";
    EXPECT_NEAR(world().hand()->GetTarget().y * GameWorld::PIXELS_PER_METRE, 300, 1e-3);
    EXPECT_EQ(world().count(), 0);

    // Moves over the pan count; moves that end outside it only move the picture.
    h->move(250, 210);
    EXPECT_EQ(world().count(), 1);
    EXPECT_FLOAT_EQ(obj("paddle").x(), 250);
    EXPECT_FLOAT_EQ(obj("paddle").y(), 310);
    h->move(250, 700);  // the working point at (250, 800), far below the pan
    EXPECT_FLOAT_EQ(obj("paddle").y(), 800);
    EXPECT_EQ(world().count(), 1);
    h->move(260, 220);
    EXPECT_EQ(world().count(), 2) << "back over the pan, the count goes on";
    EXPECT_NEAR(world().hand()->GetTarget().x * GameWorld::PIXELS_PER_METRE, 260, 1e-3);

    // Letting go passes nothing on; a new touch rebinds the pin where the paddle's point is.
    h->up(260, 220);
    EXPECT_NE(world().hand(), nullptr) << "the pin stays";
    // With no finger down this must move nothing. The next touch finds the working point still at
    // (260, 320), 100 units below where the finger let go.
    h->move(100, 100);
    h->down(260, 220);
    EXPECT_NEAR(world().hand()->GetTarget().x * GameWorld::PIXELS_PER_METRE, 260, 1e-3);
    EXPECT_NEAR(world().hand()->GetTarget().y * GameWorld::PIXELS_PER_METRE, 320, 1e-3);
    h->move(265, 225);
    EXPECT_EQ(world().count(), 3);
    // The second touch takes the existing body again; a second body in the world would push the
    // omelet as well.
    EXPECT_EQ(world().paddle(), body);
}

TEST_F(MenuObj9Test, TheOmeletBreaksUpAndTheWorldClearsTheScene2sAfterStep140) {
    start();
    upToThePaddle();
    const double from = h->now();
    // One move short of the end: all pieces exist, but the omelet's picture must still be there.
    stir(139);
    EXPECT_EQ(world().count(), 139);
    EXPECT_EQ(world().pieces().size(), 19u);
    EXPECT_EQ(sounds(9, from), 3);
    EXPECT_GT(world().findByLabel("omeletImage")->scaleX(), 0);
    h->move(240, 190);
    // A move runs a frame, so the clock is already one frame past the moment when the 140th step
    // took effect.
    const double vanished = h->now() - kFrame;
    EXPECT_FLOAT_EQ(world().findByLabel("omeletImage")->scaleX(), 0);
    // Stirring goes on for 100 frames, about 1.7 s of the 2 s wait. The extra moves must not put
    // off the ending or cause a second one.
    for (int i = 0; i < 100; ++i) h->move(float(200 + i % 40), 200);
    h->up(240, 200);
    h->advance(2.5);
    EXPECT_NEAR(cleared(from) - vanished, 2, 1e-6);
    h->advance(2);
    EXPECT_NEAR(h->timeOf("scene", {{"n", 10}}, from) - vanished, 2 + 2.2, 1e-6);
    // Searching again from just after the first laugh must find no other.
    EXPECT_LT(cleared(cleared(from) + 0.01), 0) << "cleared once";
    EXPECT_EQ(h->inGame().currentScene(), 10);
    EXPECT_FALSE(scene->visible());
    // Once the scene is left, the world stands still and has given up its paddle body, so nothing
    // is simulated behind the next scene.
    EXPECT_FALSE(world().stepping());
    EXPECT_EQ(world().paddle(), nullptr);
    EXPECT_FALSE(obj("paddle").touchable());
}

TEST_F(MenuObj9Test, AChildWhoNeverStirsStaysInTheScene) {
    start();
    const Taps t = upToThePaddle();
    h->advance(30);
    EXPECT_LT(cleared(t.knob), 0);
    EXPECT_EQ(h->inGame().currentScene(), 9);
    EXPECT_TRUE(obj("paddle").touchable());
}

TEST_F(MenuObj9Test, ASecondPlayStartsFromTheResetState) {
    start();
    const Taps first = upToThePaddle();
    // Ten moves more than the 140 needed, so the play certainly ends.
    stir(150);
    h->up(240, 200);
    h->advance(2 + 2.2 + 1);
    ASSERT_EQ(h->inGame().currentScene(), 10);
    // As a child goes on: the decoration's next button, the ending, its replay button, another recipe,
    // then the egg again.
    replayFromTheEnding();
    h->inGame().select(0);
    h->advance(1);
    h->inGame().endScene(1);
    h->inGame().select(2);
    // Choosing the recipe opens it at its first scene; this goes straight on to scene 9, without
    // playing scene 8 again.
    h->inGame().moveScene(9);
    h->advance(0.5);
    ASSERT_EQ(h->inGame().currentScene(), 9);

    EXPECT_TRUE(scene->visible());
    EXPECT_FLOAT_EQ(obj("power").x(), 430);
    EXPECT_EQ(obj<engine::MovieClip>("burner").currentFrame(), 0);
    for (const char* hidden : {"spin", "oil", "bowlObj", "paddle", "dOil"})
        EXPECT_FALSE(obj(hidden).visible()) << hidden;
    EXPECT_FALSE(panPart("oil").visible());
    EXPECT_EQ(world().paddle(), nullptr) << "no leftover paddle";
    EXPECT_TRUE(h->find("inGame/arrow[1]").visible());
    for (int i = 0; i < GameWorld::EGG_PIECES; ++i)
        EXPECT_FALSE(world().findByLabel("vEgg[" + std::to_string(i) + "]")->visible());

    const Taps second = upToThePaddle();
    // The waits between touches must match the first play. Absolute times differ, because the
    // second play starts later.
    EXPECT_NEAR(second.oil - second.knob, first.oil - first.knob, 1e-6);
    EXPECT_NEAR(second.bowl - second.oil, first.bowl - first.oil, 1e-6);
    EXPECT_FLOAT_EQ(h->find("menuObj9/bowlObj/eMixture").alpha(), 0) << "poured again";
    EXPECT_TRUE(world().pieces().empty()) << "the last omelet's pieces are gone";
    EXPECT_FLOAT_EQ(world().findByLabel("omeletImage")->scaleX(), 1);
    const double from = h->now();
    // Exactly 140 moves from a fresh start must do again, and 2.5 s cover the 2 s before the
    // laugh.
    stir(140);
    h->advance(2.5);
    EXPECT_GE(cleared(from), 0);
}
