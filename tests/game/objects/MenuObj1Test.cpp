/*
 * Plays the popcorn game's first scene through simulated touches and checks what is shown, where
 * it stands and when each sound comes. A tap answers the time at which the touch was taken, or a
 * negative number when it was refused, and through then runs the clock to an offset from that
 * time, so the tests read as timelines. The props have to be worked in order, from knob to butter,
 * coating, corn and salt, because each step brings in the next. Many steps are checked twice, one
 * frame before they are due and again when due, which pins them to a single frame.
 */
#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/particles/ParticleSystem.h"
#include "manager/SoundMgr.h"
#include "objects/FogObj.h"
#include "objects/FrypanObj.h"
#include "objects/MenuObj1.h"
#include "objects/StarObj.h"
#include "support/GameHarness.h"
#include "support/SceneTest.h"

namespace {

using objects::FrypanObj;
using objects::MenuObj1;

// Scene 1 of a popcorn game, played by touches as a child would.
class MenuObj1Test : public SceneTest {
protected:
    void start(std::vector<std::string> args = {}) {
        startScene({0, 1, "menuObj1"}, std::move(args));
        // Looked up after the scene has started, so a test must call start before it uses the
        // pointer, which is null until then.
        scene = &h->find<MenuObj1>("menuObj1");
    }
    engine::DisplayObject& panPart(const std::string& label) { return h->find("menuObj1/frypanObj/" + label); }

    // Drags the butter over 44 grid cells, each 30 wide and 20 high, in one unbroken touch. This
    // is what lets the corn come, so it must follow the butter's drop.
    void coat() {
        h->down(264, 260);  // on the butter's pivot
        // Aims at cell centres, row by row with eight to a row: i = 43 gives column 3, row 5. That
        // makes five full rows and four cells of the sixth.
        for (int i = 0; i < 44; ++i)
            h->move(FrypanObj::CELL_LEFT + 30 * float(i % 8) + 15, FrypanObj::CELL_TOP + 20 * float(i / 8) + 10);
        // One pixel right of the last centre, so still in column 3, row 5: a further move that
        // reaches no new cell.
        h->move(FrypanObj::CELL_LEFT + 30 * 3 + 16, FrypanObj::CELL_TOP + 20 * 5 + 10);
        h->up(FrypanObj::CELL_LEFT + 30 * 3 + 16, FrypanObj::CELL_TOP + 20 * 5 + 10);
    }

    struct Taps {
        // Times of the accepted taps in seconds; a negative value means that the prop refused its
        // touch, which callers check with ASSERT_GE.
        double knob, butter, corn, salt;
    };
    /// The whole scene, each prop tapped as soon as it takes touches.
    Taps playThrough() {
        Taps t{};
        t.knob = tap("power");
        // The pack appears 0.6 s after the knob and takes touches 0.3 s later; a tap any sooner
        // would be refused and the rest of the play would stall.
        through(t.knob, 0.6 + 0.3);
        t.butter = tap("butter");
        through(t.butter, 0.65);
        coat();
        // The corn's slide starts when the coating ends, not at a fixed time after a tap, so the
        // wait is counted from here.
        h->advance(0.35);
        t.corn = tap("corn");
        through(t.corn, 2.3 + 0.3);
        t.salt = tap("salt");
        // Long enough for the change of scene, which comes 11.7 s after the salt tap, so callers
        // find scene 2 already current.
        through(t.salt, 12);
        return t;
    }

    MenuObj1* scene = nullptr;
};

}  // namespace

TEST_F(MenuObj1Test, LayersAndTheStartOfTheScene) {
    start();
    expectLayers({{"gasRange", -2, 240, true},
                  {"grill", 83, 280, true},
                  {"burner", 78, 265, true},
                  {"power", 430, 610, true},
                  {"frypanObj", 0, 0, true},
                  {"butter", 280, 45, false},
                  {"corn", 376, 153, false},
                  {"salt", 330, 130, false},
                  {"starObj", 100, 300, false},
                  {"aButter", 190, 62, false},
                  {"vCorn[0]", 240, 175, false},
                  {"vCorn[4]", 240, 175, false}});
    EXPECT_FLOAT_EQ(obj("corn").pivotX(), 96);
    EXPECT_FLOAT_EQ(obj("corn").pivotY(), 108);
    EXPECT_FLOAT_EQ(obj("salt").pivotX(), 46);
    EXPECT_FLOAT_EQ(obj("salt").pivotY(), 77);
    EXPECT_EQ(obj<engine::MovieClip>("burner").currentFrame(), 0);
    EXPECT_FALSE(obj<engine::MovieClip>("aButter").loop());
    EXPECT_TRUE(scene->pan().visible());

    // Searches from time 0, so it only asks that sound 14 has been played at some moment since the
    // start.
    EXPECT_GE(sound(14, 0), 0);
}

TEST_F(MenuObj1Test, TheButterPackSlidesInWithItsFallingButter) {
    start();
    const double t = tap("power");
    through(t, 0.6);
    EXPECT_TRUE(obj("aButter").visible());
    // Starts 300 to the right of its resting x: 190 + 300 = 490. The pack and its falling butter
    // travel together, and both are at rest 0.4 s later.
    EXPECT_FLOAT_EQ(obj("aButter").x(), 490);
    EXPECT_FLOAT_EQ(obj("aButter").y(), 62);
    through(t, 0.6 + 0.4 + kFrame);  // a tween started by a step moves from the next frame on
    EXPECT_FLOAT_EQ(obj("butter").x(), 280);
    EXPECT_FLOAT_EQ(obj("aButter").x(), 190);
}

TEST_F(MenuObj1Test, APropTakesNoTouchInItsFirstSlideAndOnlyOneTap) {
    start();
    const double knob = tap("power");
    EXPECT_LT(tap("power"), 0) << "a second touch on the knob";
    // Falls 0.05 s short of the moment at which the pack begins to listen, so the tap below must
    // be refused.
    through(knob, 0.6 + 0.25);
    EXPECT_LT(tap("butter"), 0) << "the pack is still sliding in";
    through(knob, 0.6 + 0.3);
    const double butter = tap("butter");
    EXPECT_GE(butter, 0);
    h->advance(0.1);
    EXPECT_LT(tap("butter"), 0) << "a second touch on the pack";
}

TEST_F(MenuObj1Test, TheButterDropsIntoThePan) {
    start();
    through(tap("power"), 0.9);
    const double t = tap("butter");
    EXPECT_NEAR(sound(6, t) - t, kFrame, 1e-6) << "the 0 s step runs on the next frame";
    EXPECT_TRUE(obj<engine::MovieClip>("aButter").isPlaying());
    through(t, 0.6 - kFrame);
    // One frame before the drop ends the butter is within a pixel of y 200, having started at 62;
    // the pan's own butter takes over on the next frame.
    EXPECT_NEAR(obj("aButter").y(), 200, 1);
    EXPECT_FALSE(panPart("butter").visible());
    through(t, 0.6);
    EXPECT_NEAR(sound(9, t) - t, 0.6, kFrame / 2);
    EXPECT_FALSE(obj("aButter").visible());
    EXPECT_FLOAT_EQ(obj("aButter").alpha(), 1);
    EXPECT_TRUE(panPart("butter").visible());
    auto& arrow = h->find("inGame/arrow[0]");
    EXPECT_TRUE(arrow.visible());
    EXPECT_FLOAT_EQ(arrow.x(), 240);
    EXPECT_FLOAT_EQ(arrow.y(), 180);
    through(t, 0.9 + kFrame);
    // The emptied pack leaves by the same distance it came in: 280 + 300 = 580.
    EXPECT_FLOAT_EQ(obj("butter").x(), 580);
}

TEST_F(MenuObj1Test, TheCornComesOnlyAfterTheCoatingHoweverLongTheChildWaits) {
    start();
    through(tap("power"), 0.9);
    through(tap("butter"), 0.65);
    // Waits far longer than any timed step of the scene, which shows that the corn hangs on the
    // coating and not on a timer.
    h->advance(30);
    EXPECT_FALSE(obj("corn").visible());
    EXPECT_FALSE(panPart("vBoil[0]").visible());
    coat();
    EXPECT_TRUE(obj("corn").visible());
    EXPECT_TRUE(h->find<engine::MovieClip>("menuObj1/frypanObj/vBoil[1]").isPlaying());
    EXPECT_FALSE(h->find("inGame/arrow[0]").visible()) << "the butter's first touch hid the arrow";
    // Still far from its resting x of 376, so the slide has only just begun when the coating ends.
    EXPECT_GT(obj("corn").x(), 600);
    h->advance(0.4);
    EXPECT_FLOAT_EQ(obj("corn").x(), 376);
}

TEST_F(MenuObj1Test, CornPoursAStreamAndTheSaltFollows2_3sAfterTheTap) {
    start();
    through(tap("power"), 0.9);
    through(tap("butter"), 0.65);
    coat();
    h->advance(0.35);
    const double t = tap("corn");
    ASSERT_GE(t, 0);
    through(t, 0.3 - kFrame);
    EXPECT_FALSE(obj("vCorn[0]").visible());
    through(t, 0.3);
    EXPECT_TRUE(obj("vCorn[0]").visible());
    EXPECT_TRUE(panPart("vCorn[40]").visible());
    EXPECT_NEAR(sound(12, t) - t, 0.3, 1e-6);
    through(t, 0.3 + kFrame);
    EXPECT_NEAR(obj("corn").rotation(), -60 * std::numbers::pi / 180, 1e-4);

    h->frames(30);  // the stream has built up: three or four kernels between 175 and 320, all on x 240
    int falling = 0;
    for (int i = 0; i < MenuObj1::FALLING_CORNS; ++i) {
        auto& k = obj("vCorn[" + std::to_string(i) + "]");
        if (!k.visible()) continue;
        ++falling;
        EXPECT_FLOAT_EQ(k.x(), 240);
        EXPECT_GE(k.y(), 175);
        EXPECT_LE(k.y(), 320);
    }
    EXPECT_GE(falling, 3);
    EXPECT_LE(falling, 4);

    through(t, 2.3 - kFrame);
    EXPECT_FALSE(obj("salt").visible());
    // At least one of the first three kernels is still falling just before the stop, so the check
    // that they are hidden at 2.3 s cannot pass on an empty stream.
    EXPECT_TRUE(obj("vCorn[0]").visible() || obj("vCorn[1]").visible() || obj("vCorn[2]").visible());
    through(t, 2.3);
    EXPECT_TRUE(obj("salt").visible());
    for (int i = 0; i < MenuObj1::FALLING_CORNS; ++i) EXPECT_FALSE(obj("vCorn[" + std::to_string(i) + "]").visible());
    // Remembered while the kernels are hidden: if they were still being moved, y would have
    // changed when it is compared 0.3 s later.
    const float stoppedAt = obj("vCorn[0]").y();
    through(t, 2.6 + kFrame);
    EXPECT_FLOAT_EQ(obj("corn").rotation(), 0);
    EXPECT_FLOAT_EQ(obj("corn").x(), 676);
    EXPECT_FLOAT_EQ(obj("vCorn[0]").y(), stoppedAt) << "the per-frame handler stopped";
}

TEST_F(MenuObj1Test, SaltLidPoppingSparklesAndTheClear9_5sAfterTheSaltTap) {
    start({"--hardware-gpu"});
    const Taps taps = playThrough();
    const double t = taps.salt;
    ASSERT_GE(t, 0);
    EXPECT_NEAR(taps.salt - taps.corn, 2.3 + 0.3, 1e-6) << "the shaker takes touches 0.3 s after it came";
    EXPECT_NEAR(sound(12, t) - t, 0.3, 1e-6);
    EXPECT_NEAR(sound(10, t) - t, 3.5, 1e-6);
    // Starts the search 4 s after the tap to step over the first sound 10 at 3.5 s and find the
    // second one.
    EXPECT_NEAR(sound(10, t + 4) - t, 8.5, 1e-6);
    // A sound that was never played answers a negative time, which would become the minimum, so
    // the lower bound also requires that all three popping sounds were heard.
    const double firstPop = std::min({sound(19, t), sound(20, t), sound(21, t)});
    EXPECT_GE(firstPop - t, 4.5 - kFrame / 2);
    EXPECT_LT(firstPop - t, 4.5 + 0.3);
    EXPECT_NEAR(sound(manager::SoundMgr::C_POMI_LAUGH, t, "common") - t, 9.5, 1e-6) << "clearScene";
    EXPECT_NEAR(h->timeOf("scene", {{"n", 2}}, t) - t, 9.5 + 2.2, 1e-6);
    EXPECT_EQ(h->inGame().currentScene(), 2);
    EXPECT_FALSE(scene->visible());
}

TEST_F(MenuObj1Test, SaltStepsInOrder) {
    start({"--hardware-gpu"});
    through(tap("power"), 0.9);
    through(tap("butter"), 0.65);
    coat();
    h->advance(0.35);
    through(tap("corn"), 2.6);
    const double t = tap("salt");
    auto& ps = obj<engine::ParticleSystem>("ps");
    // The emitter is already in place at the tap, although it gives out nothing until the shaker
    // has tilted at 0.3 s.
    EXPECT_FLOAT_EQ(ps.emitterX(), 280);
    EXPECT_FLOAT_EQ(ps.emitterY(), 174);
    through(t, 0.3 - kFrame);
    EXPECT_FALSE(ps.isEmitting());
    through(t, 0.3 + kFrame);
    EXPECT_TRUE(ps.isEmitting());
    EXPECT_NEAR(obj("salt").rotation(), -120 * std::numbers::pi / 180, 1e-4);
    through(t, 0.5);
    EXPECT_GT(ps.numParticles(), 0);
    through(t, 1.3 - kFrame);
    EXPECT_FALSE(panPart("salt").visible());
    through(t, 1.3);
    EXPECT_TRUE(panPart("salt").visible());
    // Emission starts at 0.3 s and lasts 1.5 s, so it ends at 1.8 s; looking at 1.9 s leaves a
    // small margin.
    through(t, 1.9);
    EXPECT_FALSE(ps.isEmitting()) << "1.5 s of salt";
    through(t, 2.6 + kFrame);
    EXPECT_FLOAT_EQ(obj("salt").rotation(), 0);
    through(t, 2.9 + kFrame);
    EXPECT_FLOAT_EQ(obj("salt").x(), 630);
    through(t, 3.5 - kFrame);
    EXPECT_FALSE(panPart("potlid").visible());
    through(t, 3.5);
    EXPECT_TRUE(panPart("potlid").visible());
    EXPECT_TRUE(scene->pan().fog().visible());
    through(t, 4.5 - kFrame);
    EXPECT_TRUE(panPart("salt").visible());
    through(t, 4.5);
    // The pan's salt goes in the same step that brings the popcorn, hence the check that it was
    // still there one frame earlier.
    EXPECT_FALSE(panPart("salt").visible());
    EXPECT_TRUE(panPart("vPopCorn[77]").visible());
    through(t, 8.5 - kFrame);
    EXPECT_FALSE(obj("starObj").visible());
    through(t, 8.5);
    EXPECT_TRUE(obj("starObj").visible());
    through(t, 9.0 + kFrame);
    EXPECT_FLOAT_EQ(panPart("potlid").alpha(), 0);
}

TEST_F(MenuObj1Test, ASoftwareDriverCompletesTheSceneWithoutParticles) {
    start({"--software-gpu"});
    EXPECT_FALSE(scene->isHardwareRendering());
    // Without a hardware driver the emitter is not created at all, so a lookup by label answers
    // null instead of an idle object.
    EXPECT_EQ(scene->findByLabel("ps"), nullptr);
    const Taps taps = playThrough();
    EXPECT_NEAR(sound(12, taps.salt) - taps.salt, 0.3, 1e-6) << "the salt still sounds";
    EXPECT_NEAR(h->timeOf("scene", {{"n", 2}}, taps.salt) - taps.salt, 11.7, 1e-6);
}

TEST_F(MenuObj1Test, ASecondPlayStartsFromTheResetState) {
    start();
    const Taps first = playThrough();
    // As a child goes on: the decoration's next button, the ending, its replay button, the popcorn card.
    h->advance(1);
    replayFromTheEnding();
    h->inGame().select(0);
    h->advance(0.5);
    ASSERT_EQ(h->inGame().currentScene(), 1);
    EXPECT_TRUE(scene->visible());
    EXPECT_FLOAT_EQ(obj("power").x(), 430);
    EXPECT_EQ(obj<engine::MovieClip>("burner").currentFrame(), 0);
    for (const char* hidden : {"butter", "aButter", "corn", "salt", "starObj"})
        EXPECT_FALSE(obj(hidden).visible()) << hidden;
    for (int i = 0; i < MenuObj1::FALLING_CORNS; ++i) {
        auto& k = obj("vCorn[" + std::to_string(i) + "]");
        EXPECT_FALSE(k.visible());
        // Opacity and height are checked on hidden kernels too, since a leftover value would show
        // once the next pour makes them visible.
        EXPECT_FLOAT_EQ(k.alpha(), 1);
        EXPECT_FLOAT_EQ(k.y(), 175);
    }
    // The pan must forget the first coating: with cells still marked, the second play could bring
    // the corn too early or not at all.
    EXPECT_TRUE(scene->pan().coatingPending());
    EXPECT_EQ(scene->pan().markedCells(), 0);
    EXPECT_FALSE(panPart("vPopCorn[3]").visible());
    EXPECT_TRUE(h->find("inGame/arrow[1]").visible());

    const Taps second = playThrough();
    ASSERT_GE(second.salt, 0);
    // Compares intervals and not clock times, because the second play runs later on the same
    // clock.
    EXPECT_NEAR(second.butter - second.knob, first.butter - first.knob, 1e-6);
    EXPECT_NEAR(second.salt - second.corn, first.salt - first.corn, 1e-6);
    for (int s : {6, 9, 12})
        EXPECT_NEAR(sound(s, second.knob) - second.knob, sound(s, first.knob) - first.knob, 1e-6) << "sound " << s;
    EXPECT_NEAR(sound(10, second.salt) - second.salt, 3.5, 1e-6);
    EXPECT_NEAR(h->timeOf("scene", {{"n", 2}}, second.salt) - second.salt, 11.7, 1e-6);
}
