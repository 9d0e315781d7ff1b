/*
 * Plays the frying scene by touches and checks its chain of steps: knob, oil bottle, sausage,
 * drop, frying, and the change to scene 7. tap() answers the time at which a touch began, and
 * through(start, seconds) runs the game to a moment counted from it, so each step is timed from
 * the touch or drop that set it off. The order matters, since a prop ignores touches until its
 * turn: toSausage() comes before grab(), and grab() before the move that drops the sausage. The
 * last test draws the same chain on the GPU and compares colours at chosen points.
 */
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
#include "objects/MenuObj6.h"
#include "objects/PotObj.h"
#include "support/GameHarness.h"
#include "support/SceneTest.h"

namespace {

using objects::MenuObj6;

// The engine's rotations are in radians; the tests multiply their degrees by this.
constexpr double kDeg = std::numbers::pi / 180;

// Scene 6 of a hotdog game, played by touches as a child would.
class MenuObj6Test : public SceneTest {
protected:
    void start(std::vector<std::string> args = {}) {
        startScene({1, 6, "menuObj6"}, std::move(args));
        scene = &h->find<MenuObj6>("menuObj6");
    }

    /// Taps the prop; answers the time of the frame the finger came down in.
    double tap(const std::string& label) {
        // Read before the touch, because handling it runs the clock on; a sound set off by the
        // touch itself carries exactly this time.
        const double t = h->now();
        h->tapOn("menuObj6/" + label);
        return t;
    }
    /// The knob and the oil bottle, each touched as soon as it listens; answers the bottle's touch time.
    double toSausage() {
        // The bottle appears 0.6 s after the knob's touch and listens 0.2 s into its slide. The
        // sausage appears 3.0 s after the bottle's touch and needs 0.3 s to reach its home. A
        // touch that comes too early is ignored, so a test cannot skip these waits.
        knob = tap("power");
        through(knob, 0.6 + 0.2);
        bottle = tap("oil");
        through(bottle, 3.0 + 0.3);
        return bottle;
    }
    /// Puts a finger on the sausage; answers where, so that moves can follow from there.
    engine::Point grab() {
        const engine::Point p = h->centreOf("menuObj6/hotdog");
        h->down(p.x, p.y);
        return p;
    }

    MenuObj6* scene = nullptr;
    // Times of the latest touches on the two props, -1 until toSausage() or a test sets them.
    double knob = -1, bottle = -1;
};

}  // namespace

TEST_F(MenuObj6Test, LayersAndTheStartOfTheScene) {
    start();
    // The two flags are visible and touchable. The sausage is listed between potObj and cover, so
    // the cover can hide the part of it that is in the pot.
    expectLayers({{"gasRange", -2, 240, true, false, engine::Point{0, 0}},
                  {"grill", 65, 300, true, false, engine::Point{0, 0}},
                  {"burner", 54, 275, true, false, engine::Point{0, 0}},
                  {"power", 430, 610, true, true, engine::Point{0, 0}},
                  {"potObj", 0, 0, true, true, engine::Point{0, 0}},
                  {"oil", 375, 110, false, false, engine::Point{50, 90}},
                  {"hotdog", 180, 240, false, false, engine::Point{30, 300}},
                  {"aOil", 150, 130, false, false, engine::Point{0, 0}},
                  {"cover", 23, 230, true, false, engine::Point{0, 0}}});
    EXPECT_NEAR(obj("hotdog").rotation(), 45 * kDeg, 1e-6) << "turned clockwise";
    auto& hotdog = h->find<engine::Sprite>("menuObj6/hotdog");
    ASSERT_EQ(hotdog.numChildren(), 3);
    // The raw coat lies on top of crumb2, so crumb2 comes into view as the frying takes the upper
    // layer's alpha down to 0.
    EXPECT_EQ(hotdog.getChildAt(1), &obj("crumb2"));
    EXPECT_EQ(hotdog.getChildAt(2), &obj("crumb"));
    EXPECT_FLOAT_EQ(obj("crumb2").x(), -39);
    EXPECT_FLOAT_EQ(obj("crumb2").y(), 75);
    EXPECT_FLOAT_EQ(obj("crumb").x(), -56);
    EXPECT_FLOAT_EQ(obj("crumb").y(), 58);
    EXPECT_FLOAT_EQ(obj("crumb").alpha(), 1);
    EXPECT_EQ(obj<engine::MovieClip>("burner").currentFrame(), 0);
    EXPECT_FLOAT_EQ(obj<engine::MovieClip>("aOil").fps(), 24);
    EXPECT_TRUE(obj<engine::MovieClip>("aOil").loop());
    EXPECT_FALSE(obj<engine::MovieClip>("aOil").isPlaying());
    EXPECT_FALSE(obj("potObj/oil").visible()) << "the pot starts empty";
    EXPECT_FALSE(obj("potObj/vBubble[0]").visible());
}

TEST_F(MenuObj6Test, TheOilBottleSlidesHomeAfterTheKnob) {
    start();
    const double t = tap("power");
    // 0.6 s until the bottle sets off plus 0.3 s of sliding.
    through(t, 0.9);
    EXPECT_FLOAT_EQ(obj("oil").x(), 375);
}

TEST_F(MenuObj6Test, EachPropTakesOnlyItsFirstTouchAndNoneBeforeItListens) {
    start();
    const double t = tap("power");
    h->advance(0.1);
    const double again = tap("power");
    EXPECT_LT(sound(0, again), 0) << "a second touch on the knob";
    // The bottle is now 0.1 s into its slide, too early for a touch to count.
    through(t, 0.6 + 0.1);
    tap("oil");
    h->advance(0.2);
    // Had the early touch been taken, the bottle would be partway through its 0.3-s tilt by now.
    EXPECT_FLOAT_EQ(obj("oil").rotation(), 0) << "the bottle took a touch in the first 0.2 s of its slide";
    const double pour = tap("oil");
    through(pour, 0.3);
    EXPECT_NEAR(obj("oil").rotation(), -100 * kDeg, 1e-4);
    EXPECT_NEAR(sound(5, pour) - pour, 0.3, 1e-9);
    tap("oil");
    through(pour, 3.0 + 0.1);
    // A second pour would sound 0.3 s after the second touch, about 0.6 s after the first.
    // Searching from 0.5 s catches that one and leaves out the first pour's own sound at 0.3 s.
    EXPECT_LT(sound(5, pour + 0.5), 0) << "a second touch on the bottle poured again";
    EXPECT_NEAR(sound(18, pour) - pour, 2.0, 1e-9);

    // The sausage is 0.1 s into its slide: a finger on it does nothing yet.
    const engine::Point p = grab();
    h->move(p.x, p.y + 5);
    h->up(p.x, p.y + 5);
    // A touch that the sausage takes hides this arrow, so its staying visible shows that the press
    // was ignored.
    EXPECT_TRUE(h->find("inGame/arrow[1]").visible());
    h->advance(0.3);
    EXPECT_FLOAT_EQ(obj("hotdog").x(), 180);
    EXPECT_FLOAT_EQ(obj("hotdog").y(), 240);
    EXPECT_LT(sound(9, pour), 0);
}

TEST_F(MenuObj6Test, TheOilPoursForTwoSecondsAndTheSausageFollows) {
    start();
    knob = tap("power");
    through(knob, 0.8);
    const double t = tap("oil");
    EXPECT_LT(sound(0, t), 0) << "no click on the bottle";
    // through() also runs the frame at the given moment. Stopping one frame short shows the state
    // just before, so pairs of checks like this one and the next tie a change to a single frame.
    through(t, 0.3 - kFrame);
    EXPECT_FALSE(obj("aOil").visible());
    EXPECT_FALSE(obj("potObj/oil").visible());
    through(t, 0.3);
    EXPECT_NEAR(obj("oil").rotation(), -100 * kDeg, 1e-4);
    EXPECT_TRUE(obj("aOil").visible());
    EXPECT_FLOAT_EQ(obj("aOil").alpha(), 1);
    EXPECT_TRUE(obj<engine::MovieClip>("aOil").isPlaying());
    EXPECT_TRUE(obj("potObj/oil").visible());
    EXPECT_TRUE(obj<engine::MovieClip>("potObj/vBubble[3]").isPlaying());
    EXPECT_EQ(obj("potObj/vBubble[3]").color(), 0xFBEB62u);
    EXPECT_NEAR(sound(5, t) - t, 0.3, 1e-9);
    through(t, 2.0 - kFrame);
    EXPECT_FLOAT_EQ(obj("aOil").alpha(), 1);
    through(t, 2.0);
    // The trace is kept in a variable of its own because oilSound refers to an entry inside it.
    // The last entry must be sound 18, so no other sound may start after it in this frame.
    const auto pours = h->trace("sound");
    const auto& oilSound = pours.back();
    EXPECT_EQ(oilSound["index"], 18);
    EXPECT_EQ(oilSound["loops"], 3);
    EXPECT_NEAR(oilSound["t"].get<double>() - t, 2.0, 1e-9);
    through(t, 2.3 - kFrame);
    EXPECT_TRUE(obj("aOil").visible());
    // The stream fades from 2.0 s to 2.3 s, which is 18 frames; with one frame to go, even a
    // linear fade would be down to 1/18, about 0.06.
    EXPECT_LT(obj("aOil").alpha(), 0.1);
    through(t, 2.3);
    EXPECT_FALSE(obj("aOil").visible());
    through(t, 2.6);
    // The bottle is upright again before it leaves; only then does it slide 300 units to the
    // right, from 375 to 675.
    EXPECT_FLOAT_EQ(obj("oil").rotation(), 0);
    EXPECT_FLOAT_EQ(obj("oil").x(), 375);
    through(t, 2.9);
    EXPECT_FLOAT_EQ(obj("oil").x(), 675);
    through(t, 3.0 - kFrame);
    EXPECT_FALSE(obj("hotdog").visible());
    through(t, 3.0);
    EXPECT_TRUE(obj("hotdog").visible());
    // This is the first frame of the slide-in, which starts 300 units to the right of the home at
    // 180.
    EXPECT_FLOAT_EQ(obj("hotdog").x(), 480);
    EXPECT_FLOAT_EQ(obj("hotdog").y(), 240);
    // The search starts 1 s after the touch, so a sound 14 from before that cannot stand in for
    // the sausage's.
    EXPECT_NEAR(sound(14, t + 1) - t, 3.0, 1e-9);
    auto& arrow = h->find("inGame/arrow[1]");
    EXPECT_TRUE(arrow.visible());
    EXPECT_FLOAT_EQ(arrow.x(), 240);
    EXPECT_FLOAT_EQ(arrow.y(), 130);
    EXPECT_FLOAT_EQ(arrow.rotation(), 0);
    through(t, 3.3);
    EXPECT_FLOAT_EQ(obj("hotdog").x(), 180);
}

TEST_F(MenuObj6Test, TheSausageDropsOnTheFirstMoveThatLeavesItBelowTheLine) {
    struct Case {
        const char* what;
        std::vector<engine::Point> moves;  // each from where the finger was
        int dropsOn;                       // the move (from 1) that drops it
    };
    // The line is at y 220, and y grows downwards from there. From the home at 240 a lift of 19
    // leaves the sausage at 221, so it drops; a lift of 20 leaves it at 220, which still holds,
    // and 5 down brings it to 225, which drops it. In the last case y runs 215, 205, 235, so the
    // third move drops it and the fourth has no effect.
    const Case cases[] = {
        {"a move straight down", {{0, 1}}, 1},
        {"a finger that does not move", {{0, 0}}, 1},
        {"a lift of 19 units", {{0, -19}}, 1},
        {"a lift of 20, then 5 down", {{0, -20}, {0, 5}}, 2},
        {"sideways and up, then down past the line", {{15, -25}, {-5, -10}, {0, 30}, {0, 50}}, 3},
    };
    for (const Case& c : cases) {
        // A dropped sausage takes no more touches, so each case needs a newly started scene.
        start();
        const double pour = toSausage();
        engine::Point p = grab();
        EXPECT_FALSE(h->find("inGame/arrow[1]").visible()) << c.what << ": the touch hides the arrow";
        double drop = -1;
        for (int i = 0; i < int(c.moves.size()); ++i) {
            p = {p.x + c.moves[size_t(i)].x, p.y + c.moves[size_t(i)].y};
            // Read before the move, because the move runs the frame in which the drop and its
            // sound take place.
            const double t = h->now();
            const float xBefore = obj("hotdog").x(), yBefore = obj("hotdog").y();
            h->move(p.x, p.y);
            if (i + 1 < c.dropsOn) {
                EXPECT_LT(sound(9, pour), 0) << c.what << ": dropped on move " << i + 1;
                // While it is held the sausage copies the finger's step in both directions. After
                // the drop it slides back to x 180 whatever the sideways shift; in the last case
                // it comes from 190.
                EXPECT_FLOAT_EQ(obj("hotdog").x(), xBefore + c.moves[size_t(i)].x) << c.what;
                EXPECT_FLOAT_EQ(obj("hotdog").y(), yBefore + c.moves[size_t(i)].y) << c.what;
            } else if (i + 1 == c.dropsOn) {
                drop = t;
                EXPECT_NEAR(sound(9, pour), t, 1e-9) << c.what << ": sound 9 at the drop";
            }
        }
        h->up(p.x, p.y);
        // drop keeps its -1 if a case names a move beyond the end of its list, and the times below
        // would then have no starting point.
        ASSERT_GE(drop, 0) << c.what;
        through(drop, 0.3);
        EXPECT_FLOAT_EQ(obj("hotdog").x(), 180) << c.what;
        EXPECT_FLOAT_EQ(obj("hotdog").y(), 340) << c.what << ": slid into the pot";
        EXPECT_FALSE(obj("hotdog").touchable()) << c.what;
    }
}

TEST_F(MenuObj6Test, ItFriesThreeSecondsBobsUpAndTheSceneClearsAt3_5s) {
    start();
    const double pour = toSausage();
    const engine::Point p = grab();
    const double drop = h->now();
    h->move(p.x, p.y + 2);
    h->move(p.x, p.y + 60);  // moves after the drop do nothing
    h->up(p.x, p.y + 60);
    through(drop, 0.3);
    EXPECT_FLOAT_EQ(obj("hotdog").y(), 340);
    through(drop, 1.5);
    // Halfway through the 3-s fade (1 - 0.5)^2 = 0.25 is left, where a linear fade would leave
    // 0.5.
    EXPECT_NEAR(obj("crumb").alpha(), 0.25, 0.01) << "eased out";
    // Both channels are fetched while their sounds play, so the same two can be asked again after
    // the scene has stopped them.
    auto oil = channel(18), fry = channel(9);
    ASSERT_TRUE(oil && fry);
    EXPECT_TRUE(oil->playing());
    EXPECT_TRUE(fry->playing());
    through(drop, 3.0 - kFrame);
    EXPECT_TRUE(fry->playing());
    EXPECT_GT(obj("crumb").alpha(), 0);
    through(drop, 3.0);
    EXPECT_FALSE(oil->playing()) << "the oil's three rounds are cut";
    EXPECT_FALSE(fry->playing());
    EXPECT_FLOAT_EQ(obj("crumb").alpha(), 0);
    // The highest point is the smallest y, hence std::min below. It is gathered frame by frame
    // over the 18 frames of the bob, because the overshoot is gone again by the last one, where y
    // is back at 260.
    float highest = 340;
    for (int i = 0; i < 18; ++i) {
        h->frames(1);
        highest = std::min(highest, obj("hotdog").y());
    }
    EXPECT_LT(highest, 259) << "backs out past 260";
    EXPECT_FLOAT_EQ(obj("hotdog").y(), 260);
    EXPECT_FLOAT_EQ(obj("hotdog").x(), 180);
    through(drop, 3.5 - kFrame);
    EXPECT_EQ(h->inGame().currentScene(), 6);
    EXPECT_LT(sound(manager::SoundMgr::C_POMI_LAUGH, pour, "common"), 0);
    through(drop, 3.5);
    EXPECT_NEAR(sound(manager::SoundMgr::C_POMI_LAUGH, pour, "common") - drop, 3.5, 1e-9) << "clearScene";
    // The laugh comes 0.5 s after the 3 s of frying, and the change to scene 7 another 2.2 s
    // later, 5.7 s after the drop.
    through(drop, 3.5 + 2.2);
    EXPECT_NEAR(h->timeOf("scene", {{"n", 7}}, drop) - drop, 3.5 + 2.2, 1e-9);
    EXPECT_EQ(h->inGame().currentScene(), 7);
    EXPECT_FALSE(scene->visible());
}

TEST_F(MenuObj6Test, WithSoundOffTheSceneRunsTheSame) {
    start();
    // Set before the first touch, so it covers the pouring and frying sounds of the whole run.
    manager::SoundMgr::getInstance().setVolume(0);
    const double pour = toSausage();
    // Sound 18 was due 2.0 s after the bottle's touch and toSausage() has run to 3.3 s, yet there
    // is no channel. The end of the frying, which stops this sound, has to work without one and
    // keep its times.
    EXPECT_EQ(channel(18), nullptr);
    const engine::Point p = grab();
    const double drop = h->now();
    h->move(p.x, p.y + 2);
    h->up(p.x, p.y + 2);
    through(drop, 3.5);
    EXPECT_FLOAT_EQ(obj("crumb").alpha(), 0);
    EXPECT_GE(pour, 0);
    through(drop, 5.7);
    EXPECT_EQ(h->inGame().currentScene(), 7);
}

TEST_F(MenuObj6Test, TheHotdogGoesOnToItsDecorationAndASecondPlayStartsFromTheResetState) {
    start();
    toSausage();
    const engine::Point p = grab();
    const double drop = h->now();
    h->move(p.x, p.y + 2);
    h->up(p.x, p.y + 2);
    through(drop, 5.7);
    ASSERT_EQ(h->inGame().currentScene(), 7);
    EXPECT_TRUE(h->find("menuObj7").visible());
    EXPECT_TRUE(h->find("hotdogObj").visible());

    // As a child goes on: the decoration's next button, the ending, its replay button, the hotdog card;
    // then straight to the frying.
    h->advance(1);
    replayFromTheEnding();
    h->inGame().select(1);
    h->inGame().endScene(3);
    h->inGame().moveScene(6);
    h->advance(0.5);
    ASSERT_EQ(h->inGame().currentScene(), 6);
    EXPECT_TRUE(scene->visible());
    EXPECT_FLOAT_EQ(obj("power").x(), 430);
    EXPECT_TRUE(obj("power").touchable());
    EXPECT_EQ(obj<engine::MovieClip>("burner").currentFrame(), 0);
    // The first play made the bottle, the sausage, the stream and the pot's oil visible. The same
    // scene object is entered again, so they have to be hidden anew.
    for (const char* hidden : {"oil", "hotdog", "aOil", "potObj/oil", "potObj/vBubble[0]", "potObj/vBubble[4]"})
        EXPECT_FALSE(obj(hidden).visible()) << hidden;
    EXPECT_FLOAT_EQ(obj("crumb").alpha(), 1) << "the raw crumb coat is back";
    EXPECT_FALSE(obj<engine::MovieClip>("aOil").isPlaying());
    EXPECT_TRUE(h->find("inGame/arrow[1]").visible());

    // The first play left the sausage at y 260 and deaf to touches, so a second run to the drop
    // works only if its place and its touch have both been restored.
    const double pour = toSausage();
    EXPECT_NEAR(sound(5, pour) - pour, 0.3, 1e-9);
    EXPECT_FLOAT_EQ(obj("hotdog").x(), 180);
    EXPECT_FLOAT_EQ(obj("hotdog").y(), 240) << "the sausage came back to its home";
    const engine::Point q = grab();
    const double drop2 = h->now();
    h->move(q.x, q.y + 2);
    h->up(q.x, q.y + 2);
    EXPECT_NEAR(sound(9, pour) - drop2, 0, 1e-9);
    through(drop2, 5.7);
    EXPECT_NEAR(h->timeOf("scene", {{"n", 7}}, drop2) - drop2, 5.7, 1e-9);
}

// The scene as the child sees it, on the GPU; POMI_SCENE_SHOTS=DIR keeps a picture of every step.
TEST(MenuObj6Look, EveryStepDrawnWhereItBelongs) {
    // Colours of the pictures where the checks below look.
    constexpr std::uint32_t kKnobRed = 0xFF7664, kBottleOil = 0xFFD447, kPotInside = 0x5D4E58, kOilStream = 0xE7C86D;
    // Largest difference allowed in each colour channel: for the knob's green of 0x76, which is
    // 118, values from 94 to 142 pass.
    constexpr int kColourSlack = 24;
    auto o = GameHarness::offline();
    // The checks read pixels, so this run has to draw.
    o.gpu = true;
    GameHarness h(o);
    h.startScene(1, 6);
    h.advance(0.5);
    auto shot = [&](const std::string& what) {
        // Runs one more frame so that the picture shows the state after the latest touch or wait;
        // each picture therefore adds a frame to the times below.
        h.frames(1);
        // The screenshot may come back empty, so it is tested before saving; a file is written
        // only when the directory is set as well.
        auto b = h.rt().screenshot();
        if (const char* dir = std::getenv("POMI_SCENE_SHOTS"); b && dir)
            b->savePNG(std::string(dir) + "/hotdog6-" + what + ".png");
        return b;
    };
    auto at = [](const engine::Bitmap& b, float x, float y) {
        // Stage points lie on a grid of 480 by 800 and are scaled to the bitmap: at a width of
        // 960, x 470 reads column 940. The mask keeps the 24 bits of colour and drops the byte
        // above them.
        return b.getPixel(int(x * float(b.width()) / 480), int(y * float(b.height()) / 800)) & 0xFFFFFF;
    };
    // Whether the picture shows `rgb` at stage point (x, y), give or take the renderer's rounding.
    auto shows = [&](const engine::Bitmap& b, float x, float y, std::uint32_t rgb) {
        // The channels are compared one by one as signed numbers, since an unsigned difference
        // would wrap round where the picture is darker than rgb.
        const std::uint32_t p = at(b, x, y);
        for (int shift : {0, 8, 16})
            if (std::abs(int((p >> shift) & 0xFF) - int((rgb >> shift) & 0xFF)) > kColourSlack) return false;
        return true;
    };
    auto start = shot("01_start");
    ASSERT_TRUE(start);
    h.tapOn("menuObj6/power");
    // Beyond the 0.9 s that the bottle needs to reach its home.
    h.advance(1.0);
    auto bottle = shot("02_bottle");
    EXPECT_TRUE(shows(*start, 470, 668, kKnobRed));
    EXPECT_FALSE(shows(*bottle, 470, 668, kKnobRed)) << "the knob left its off place";
    EXPECT_TRUE(shows(*bottle, 372, 668, kKnobRed)) << "the knob at its on place";
    // The same point is read before and after, so the background alone cannot pass for the bottle.
    EXPECT_FALSE(shows(*start, 375, 190, kBottleOil));
    EXPECT_TRUE(shows(*bottle, 375, 190, kBottleOil)) << "the bottle at its home";
    h.tapOn("menuObj6/oil");
    // Falls between 0.3 s and 2.0 s after the touch, while the stream runs at full alpha.
    h.advance(1.2);
    auto pouring = shot("03_pouring");
    EXPECT_TRUE(shows(*bottle, 240, 250, kPotInside));
    EXPECT_TRUE(shows(*pouring, 240, 250, kOilStream)) << "the oil stream into the pot";
    // 1.2 + 2.2 = 3.4 s after the bottle's touch, just after the sausage has come to rest at 3.3
    // s.
    h.advance(2.2);
    auto sausage = shot("04_sausage");
    const engine::Point p = h.centreOf("menuObj6/hotdog");
    h.down(p.x, p.y);
    h.move(p.x, p.y + 2);
    h.up(p.x, p.y + 2);
    h.advance(1.5);
    auto frying = shot("05_frying");
    // Compared exactly, without slack: the sausage is at y 240 in one picture and 340 in the
    // other, so it must be hidden at this point for the pixel to stay the same.
    EXPECT_EQ(at(*sausage, 240, 520), at(*frying, 240, 520)) << "the pot's front covers the sausage";
    h.advance(1.6);
    // From here on the pictures are only for looking at. They fall a little after 3.1 s, 3.7 s and
    // 5.9 s from the drop: during the bob, after the clear at 3.5 s, and after the change of scene
    // at 5.7 s.
    shot("06_bobbed");
    h.advance(0.6);
    shot("07_clear");
    h.advance(2.2);
    shot("08_decoration");
}
