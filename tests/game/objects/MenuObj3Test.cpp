/*
 * Plays the hotdog game's third scene by touches: five ingredients and two eggs go into a bowl,
 * then a paddle stirs them until the scene is cleared. Each ingredient is tapped, tilts, fills its
 * part of the bowl and slides away while the next one comes in, so the tests follow one chain of
 * tap times and offsets from them. The stirring tests count paddle moves instead of seconds and
 * need pourAll first, because the paddle comes only after the second egg. Other tests compare the
 * timing with and without particle emitters, and check that a replay begins from a clean state.
 */
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Texture.h"
#include "engine/particles/ParticleSystem.h"
#include "manager/SoundMgr.h"
#include "objects/BowlObj.h"
#include "objects/BrightFilter.h"
#include "objects/MenuObj3.h"
#include "support/GameHarness.h"
#include "support/SceneTest.h"

namespace {

using objects::MenuObj3;

// Turns degrees into radians, the unit in which rotation is compared: -30 degrees becomes about
// -0.524.
constexpr double kRad = std::numbers::pi / 180;

// Scene 3 of a hotdog game, played by touches as a child would.
class MenuObj3Test : public SceneTest {
protected:
    // Runs without emitters unless told otherwise; the one test that looks at them passes its own
    // driver argument.
    void start(std::vector<std::string> args = {"--software-gpu"}) {
        startScene({1, 3, "menuObj3"}, std::move(args));
        scene = &h->find<MenuObj3>("menuObj3");
    }
    engine::DisplayObject& bowl(const std::string& label) { return h->find("menuObj3/bowlObj/" + label); }

    /// Each item tapped as soon as it takes touches; answers the times of the taps, milk to second egg.
    std::vector<double> pourAll() {
        struct Step {
            const char* label;
            double next;
        };  // when the next item takes touches, after this tap
        // Each wait is the moment the next item appears plus the 0.2 s before it listens: the
        // wheat comes 2.7 s after the milk tap, which gives 2.9. The first egg's 1.6 is when the
        // same holder listens again.
        const Step steps[] = {{"milk", 2.9},   {"wheat", 3.4}, {"corn", 3.4},     {"sugar", 2.9},
                              {"pepper", 2.4}, {"egg", 1.6},   {"egg", 2.0 + 0.3}};  // the paddle at home
        std::vector<double> taps;
        through(h->now(), 0.2);  // the milk takes touches
        for (const auto& s : steps) {
            taps.push_back(tap(s.label));
            through(taps.back(), s.next);
        }
        // One more frame, because a tween started by a step moves only from the following frame
        // and so may end a frame after its nominal time.
        h->frames(1);
        return taps;
    }
    /// One finger on the paddle, `moves` moves of it that end over the bowl, then lifted.
    void stir(int moves) {
        // Reads where the paddle is now, so a second call works from wherever the first one left
        // it.
        auto& p = obj("paddle");
        const float fx = p.x(), fy = p.y() - 100;  // a point of the paddle's handle
        h->down(fx, fy);
        // Alternates between 6 to the right and the starting point, so that each move changes the
        // finger's position. A count of 119 leaves the stirring one short of its 120.
        for (int i = 0; i < moves; ++i) h->move(fx + float(i % 2 ? 0 : 6), fy);
        h->up(fx, fy);
    }

    MenuObj3* scene = nullptr;
};

}  // namespace

TEST_F(MenuObj3Test, LayersInOrderAndTheMilkComingIn) {
    start();
    struct Case {
        const char* label;
        const char* frame;
        float x, y, pivotX, pivotY;
        bool shown;
    };
    const Case cases[] = {
        {"bowlObj", nullptr, 75, 270, 0, 0, true},          {"spin", "spin0000", 185, 340, 0, 0, false},
        {"milk", "milk0000", 430, 155, 125, 60, true},      {"wheat", "wheat0000", 385, 200, 95, 140, false},
        {"corn", "pCorn0000", 415, 200, 95, 140, false},    {"sugar", "sugar0000", 328, 177, 40, 80, false},
        {"pepper", "pepper0000", 300, 205, 55, 55, false},  {"egg", "egg0001", 200, 130, 0, 0, false},
        {"paddle", "paddle0000", 310, 355, 40, 225, false}, {"aMilk", "aMilk0000", 140, 156, 0, 0, false},
        {"aPepper", "aPepper0000", 210, 260, 0, 0, false},  {"aEgg1", "aEgg0000", 0, 0, 0, 0, false},
        {"aEgg2", "bEgg0000", 0, 0, 0, 0, false},
    };
    // Below any valid child index, so the first object may be at 0. After that the indices must
    // rise strictly, though gaps between them are allowed.
    int previous = -1;
    for (const auto& c : cases) {
        auto& o = obj(c.label);
        EXPECT_FLOAT_EQ(o.x(), c.x) << c.label;
        EXPECT_FLOAT_EQ(o.y(), c.y) << c.label;
        EXPECT_FLOAT_EQ(o.pivotX(), c.pivotX) << c.label;
        EXPECT_FLOAT_EQ(o.pivotY(), c.pivotY) << c.label;
        EXPECT_EQ(o.visible(), c.shown) << c.label;
        // The bowl has no frame name because it is not checked as an image; the cast to a
        // reference below throws on an object of another type.
        if (c.frame) {
            EXPECT_EQ(dynamic_cast<engine::Image&>(o).texture()->name(), c.frame) << c.label;
        }
        EXPECT_GT(scene->getChildIndex(&o), previous) << c.label << " is drawn out of order";
        previous = scene->getChildIndex(&o);
    }
    EXPECT_FALSE(obj("bowlObj").touchable());
    EXPECT_FALSE(obj("spin").touchable());
    for (const char* e : {"aMilk", "aPepper", "aEgg1", "aEgg2"}) {
        EXPECT_FALSE(obj(e).touchable()) << e;
        EXPECT_FLOAT_EQ(obj<engine::MovieClip>(e).fps(), 24) << e;
    }
    // Milk and pepper loop because they are shown for as long as the pouring lasts, while the two
    // egg clips play through once per crack.
    EXPECT_TRUE(obj<engine::MovieClip>("aMilk").loop());
    EXPECT_TRUE(obj<engine::MovieClip>("aPepper").loop());
    EXPECT_FALSE(obj<engine::MovieClip>("aEgg1").loop());
    EXPECT_FALSE(obj<engine::MovieClip>("aEgg2").loop());
    EXPECT_EQ(obj<engine::MovieClip>("egg").currentFrame(), 1);
    // An empty bowl of look 0.
    EXPECT_EQ(h->find<engine::MovieClip>("menuObj3/bowlObj/bowlB").currentFrame(), 0);
    for (const char* l : {"milk", "wheat", "corn", "sugar", "pepper", "egg1", "egg2", "mixture"})
        EXPECT_FALSE(bowl(l).visible()) << l;
}

TEST_F(MenuObj3Test, ItemsSlideInAndTakeOneTouch0_2sAfterTheSlideStarts) {
    // Bypasses start so that the checks can begin while the milk is still sliding in and not yet
    // touchable.
    startScene({1, 3, "menuObj3", -1, 0}, {"--software-gpu"});
    auto& milk = h->find("menuObj3/milk");
    EXPECT_FALSE(milk.touchable());
    h->advance(0.3 + kFrame);
    EXPECT_FLOAT_EQ(milk.x(), 430);
    EXPECT_FLOAT_EQ(milk.y(), 155);

    scene = &h->find<MenuObj3>("menuObj3");
    const double t = tap("milk");
    ASSERT_GE(t, 0);
    EXPECT_LT(tap("milk"), 0) << "a second touch on the milk being poured";
    // The wheat comes 2.7 s after the tap and listens 0.2 s later.
    through(t, 2.7 - kFrame);
    EXPECT_FALSE(obj("wheat").visible());
    through(t, 2.7);
    EXPECT_TRUE(obj("wheat").visible());
    // Enters from 300 to the right of its resting place: 385 + 300 = 685.
    EXPECT_FLOAT_EQ(obj("wheat").x(), 685);
    through(t, 2.85);
    EXPECT_LT(tap("wheat"), 0) << "still 0.05 s before it listens";
    through(t, 2.9);
    const double w = tap("wheat");
    EXPECT_NEAR(w - t, 2.9, 1e-6);
    EXPECT_LT(tap("wheat"), 0);
}

TEST_F(MenuObj3Test, EachIngredientsTimeline) {
    // Times are seconds after the item's own tap and tilt is in degrees. In the milk row, sound
    // and filling both come at 0.3, the tilt goes back at 2.3, the slide out starts at 2.6 and the
    // wheat comes at 2.7.
    struct Case {
        const char* label;
        float tx, tilt;
        int sound;
        double soundAt;
        const char* fill;
        double fillAt, tiltBackAt, slideOutAt;
        const char* next;
        double nextAt;
    };
    const Case cases[] = {
        {"milk", 430, -30, 5, 0.3, "milk", 0.3, 2.3, 2.6, "wheat", 2.7},
        {"wheat", 385, -65, 12, 0.3, "wheat", 1.3, 2.4, 2.7, "corn", 3.2},
        {"corn", 415, -65, 12, 0.3, "corn", 1.3, 2.4, 2.7, "sugar", 3.2},
        {"sugar", 328, -120, 12, 0.3, "sugar", 1.0, 2.3, 2.6, "pepper", 2.7},
        {"pepper", 300, -110, 12, 0.3, "pepper", 0.3, 1.8, 2.1, "egg", 2.2},
    };
    start();
    through(h->now(), 0.2);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        auto& item = obj(c.label);
        const float tx = c.tx;
        const double t = tap(c.label);
        ASSERT_GE(t, 0);
        through(t, c.soundAt - kFrame);
        EXPECT_LT(sound(c.sound, t), 0);
        through(t, c.fillAt - kFrame);
        EXPECT_FALSE(bowl(c.fill).visible());
        through(t, c.fillAt);
        EXPECT_TRUE(bowl(c.fill).visible());
        // For the milk this is the first frame after the tilt is complete. The wheat is already at
        // 1.3 s from the filling check, so there it reads a tilt that is being held.
        through(t, 0.3 + kFrame);
        EXPECT_NEAR(item.rotation(), c.tilt * kRad, 1e-4);
        EXPECT_NEAR(sound(c.sound, t) - t, c.soundAt, 1e-6);
        // The turn back starts in this step but moves from the next frame on, so the full tilt is
        // still expected here.
        through(t, c.tiltBackAt);
        EXPECT_NEAR(item.rotation(), c.tilt * kRad, 1e-4);
        through(t, c.slideOutAt);
        EXPECT_FLOAT_EQ(item.x(), tx);
        through(t, c.slideOutAt + kFrame);
        EXPECT_NEAR(item.rotation(), 0, 1e-5) << "turned back in 0.3 s, as it slides out";
        through(t, c.nextAt - kFrame);
        EXPECT_FALSE(obj(c.next).visible());
        through(t, c.nextAt);
        EXPECT_TRUE(obj(c.next).visible());
        // Takes the later of two events: for the milk the slide ends at 2.9 s and a frame, after
        // the wheat came at 2.7, while for the wheat the corn's arrival at 3.2 is later than the
        // slide's end.
        through(t, std::max(c.nextAt, c.slideOutAt + 0.3 + kFrame));
        EXPECT_FLOAT_EQ(item.x(), tx + 300) << "slid out in 0.3 s";
        // Lets the next item start listening, since the following round taps it at once.
        through(t, c.nextAt + 0.2);
    }
}

TEST_F(MenuObj3Test, MilkStreamAndPepperShaker) {
    start();
    through(h->now(), 0.2);
    const double t = tap("milk");
    auto& aMilk = obj<engine::MovieClip>("aMilk");
    through(t, 0.3 - kFrame);
    EXPECT_FALSE(aMilk.visible());
    through(t, 0.3);
    EXPECT_TRUE(aMilk.visible());
    EXPECT_TRUE(aMilk.isPlaying());
    EXPECT_FLOAT_EQ(aMilk.alpha(), 1);
    EXPECT_FLOAT_EQ(bowl("milk").y(), 68 + 50) << "the milk rises from 50 below";
    // Inside the fade at the end of the pour: partly transparent here and hidden at 2.3 s.
    through(t, 2.15);
    EXPECT_GT(aMilk.alpha(), 0);
    EXPECT_LT(aMilk.alpha(), 1);
    through(t, 2.3 - kFrame);
    EXPECT_TRUE(aMilk.visible());
    through(t, 2.3);
    EXPECT_FALSE(aMilk.visible());
    through(t, 2.9);

    // The first element is spelled out as a pair to fix the type of the list; the other braces
    // then convert to it.
    for (auto [label, next] : {std::pair{"wheat", 3.4}, {"corn", 3.4}, {"sugar", 2.9}}) through(tap(label), next);
    const double p = tap("pepper");
    auto& aPepper = obj<engine::MovieClip>("aPepper");
    through(p, 0.3);
    EXPECT_TRUE(aPepper.visible());
    EXPECT_TRUE(aPepper.isPlaying());
    // Already playing but still fully transparent, as the pepper fades in over the next 0.5 s; the
    // milk, in contrast, starts opaque.
    EXPECT_FLOAT_EQ(aPepper.alpha(), 0);
    through(p, 0.8 + kFrame);
    EXPECT_FLOAT_EQ(aPepper.alpha(), 1);
    through(p, 1.5 + 0.3);
    EXPECT_FALSE(aPepper.visible());
}

TEST_F(MenuObj3Test, TwoEggsFromTheHolderAndThePaddleComes) {
    start();
    const auto taps = pourAll();
    // Guards the indexing below: entries 5 and 6 are the two taps on the egg holder.
    ASSERT_EQ(taps.size(), 7u);
    for (double t : taps) ASSERT_GE(t, 0);
    const double first = taps[5], second = taps[6];
    EXPECT_NEAR(second - first, 1.6, 1e-6) << "the holder listens again 1.6 s after the first crack";
    EXPECT_NEAR(sound(13, first) - first, 1.3, 1e-6);
    EXPECT_NEAR(sound(13, second) - second, 1.3, 1e-6);
    EXPECT_TRUE(bowl("egg1").visible());
    EXPECT_TRUE(bowl("egg2").visible());
    // The holder starts on frame 1 and each egg taken moves it on by one, so two eggs leave it on
    // 3.
    EXPECT_EQ(obj<engine::MovieClip>("egg").currentFrame(), 3);
    EXPECT_FLOAT_EQ(obj("egg").x(), 500) << "slid out at 1.8 s";
    EXPECT_TRUE(obj("paddle").visible());
    EXPECT_TRUE(obj("spin").visible());
    EXPECT_TRUE(obj("paddle").touchable());
    EXPECT_EQ(scene->spinCount(), 0);
}

TEST_F(MenuObj3Test, EachCrackOfTheEgg) {
    // The cracking egg moves to toX, toY, and the falling egg then appears at fallX, fallY. The
    // frame is the holder's after the tap.
    struct Case {
        int frame;
        float toX, toY, fallX, fallY;
        const char* fill;
    };
    const Case cases[] = {{2, 147, 175, 140, 215, "egg1"}, {3, 197, 250, 180, 275, "egg2"}};
    start();
    through(h->now(), 0.2);
    for (auto [label, next] : {std::pair{"milk", 2.9}, {"wheat", 3.4}, {"corn", 3.4}, {"sugar", 2.9}, {"pepper", 2.4}})
        through(tap(label), next);
    auto& holder = obj<engine::MovieClip>("egg");
    auto& aEgg1 = obj<engine::MovieClip>("aEgg1");
    auto& aEgg2 = obj<engine::MovieClip>("aEgg2");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fill);
        const double t = tap("egg");
        ASSERT_GE(t, 0);
        EXPECT_EQ(holder.currentFrame(), c.frame);
        EXPECT_TRUE(aEgg1.visible());
        EXPECT_TRUE(aEgg1.isPlaying());
        // Both eggs start from the same point without rotation. On the second round this proves a
        // reset, as the first one ended at 147, 175 and turned by 17 degrees.
        EXPECT_FLOAT_EQ(aEgg1.x(), 60);
        EXPECT_FLOAT_EQ(aEgg1.y(), 215);
        EXPECT_FLOAT_EQ(aEgg1.rotation(), 0);
        // A clip that does not loop would stay on its last frame, so the second egg needs it
        // rewound. Frame 1 is allowed because time may already have passed since the tap.
        EXPECT_LE(aEgg1.currentFrame(), 1) << "restarted";
        through(t, 0.8);
        EXPECT_LT(tap("egg"), 0) << "the holder does not listen while the egg cracks";
        through(t, 1.3 + kFrame);
        EXPECT_FLOAT_EQ(aEgg1.x(), c.toX);
        EXPECT_FLOAT_EQ(aEgg1.y(), c.toY);
        EXPECT_NEAR(aEgg1.rotation(), 17 * kRad, 1e-4);
        // The two clips change places in one step: the cracking egg goes as the falling one
        // appears, 0.3 s before the bowl shows the egg.
        EXPECT_FALSE(aEgg1.visible());
        EXPECT_TRUE(aEgg2.visible());
        EXPECT_FLOAT_EQ(aEgg2.x(), c.fallX);
        EXPECT_FLOAT_EQ(aEgg2.y(), c.fallY);
        EXPECT_LE(aEgg2.currentFrame(), 1) << "restarted";
        through(t, 1.6 - kFrame);
        EXPECT_FALSE(bowl(c.fill).visible());
        through(t, 1.6);
        EXPECT_TRUE(bowl(c.fill).visible());
        h->frames(1);
    }
    EXPECT_FALSE(obj("egg").touchable()) << "the second egg leaves the holder alone";
}

TEST_F(MenuObj3Test, StirringCountsOnlyMovesOverTheBowl) {
    start();
    pourAll();
    // Fixes the choice between the two stirring sounds, one number for each: 0.2 and 0.49 give
    // sound 6, while 0.7 and 0.5 give sound 7. Fed after the pouring, so nothing earlier can use
    // the numbers up.
    h->context().random.feed({0.2, 0.7, 0.49, 0.5});
    auto& paddle = obj("paddle");
    auto& mixture = h->find<engine::MovieClip>("menuObj3/bowlObj/mixture");

    // Away to the right of the bowl: moves there count nothing.
    h->down(310, 255);
    EXPECT_FALSE(obj("spin").visible());
    const double began = h->now();
    h->move(460, 255);
    // The paddle keeps its distance from the finger: held 100 above the paddle's y of 355, a
    // finger at 460, 255 puts it at 460, 355.
    EXPECT_FLOAT_EQ(paddle.x(), 460);
    EXPECT_FLOAT_EQ(paddle.y(), 355);
    // More moves than the 120 that finish the stirring, so the scene would have been completed if
    // they counted.
    for (int i = 0; i < 150; ++i) h->move(460 + float(i % 3), 255 - float(i % 5));
    h->move(460, 255);
    EXPECT_EQ(scene->spinCount(), 0);
    EXPECT_FALSE(mixture.visible());
    EXPECT_LT(sound(6, began), 0);
    EXPECT_LT(sound(7, began), 0);
    h->up(460, 255);

    // A new touch keeps the count; each counted move makes one step, however far it goes.
    struct Step {
        // A sound of -1 means that none is checked for that row, and the frame is compared only
        // where the mixture is shown.
        int count;
        int sound;
        bool mixShown;
        int frame;
    };
    // Rows sit on both sides of the changes at 40 and 80 moves, where the mixture appears and then
    // thickens by a frame. Stirring sounds come every 30 moves, starting with the first.
    const Step checks[] = {{1, 6, false, 0},  {31, 7, false, 0}, {39, -1, false, 0},
                           {40, -1, true, 0}, {61, 6, true, 0},  {79, -1, true, 0},
                           {80, -1, true, 1}, {91, 7, true, 1},  {119, -1, true, 1}};
    const double second = h->now();
    h->down(460, 255);
    EXPECT_GE(sound(0, second), 0) << "every touch start on the paddle clicks";
    h->move(240, 300);  // the paddle's point to (240, 400)
    // The move onto the bowl was already counted. From here n follows the number of moves made,
    // and its parity swings the finger between x 240 and 280.
    int n = 1;
    for (const auto& c : checks) {
        while (n < c.count) {
            h->move(240 + float(n % 2) * 40, 300);
            ++n;
        }
        SCOPED_TRACE(c.count);
        EXPECT_EQ(scene->spinCount(), c.count);
        if (c.sound >= 0) {
            // A move takes one frame of the clock, so a sound it caused is stamped one frame
            // before the present time.
            EXPECT_NEAR(sound(c.sound, h->now() - kFrame), h->now() - kFrame, 1e-9);
        }
        EXPECT_EQ(mixture.visible(), c.mixShown);
        if (c.mixShown) {
            EXPECT_EQ(mixture.currentFrame(), c.frame);
        }
        // The mixture replaces the separate ingredients, which have to vanish in the same step.
        if (c.count == 40) {
            EXPECT_FALSE(h->find("menuObj3/bowlObj/milk").visible());
            EXPECT_FALSE(h->find("menuObj3/bowlObj/egg2").visible());
        }
    }
    int stirSounds = 0;
    // Filters by bank, since index numbers are only unique within one, and starts at the second
    // touch. Counting catches extra sounds that the row checks would miss.
    for (const auto& e : h->trace("sound"))
        if (e["t"].get<double>() >= second && e["bank"] == "game" && (e["index"] == 6 || e["index"] == 7)) ++stirSounds;
    EXPECT_EQ(stirSounds, 4) << "moves 1, 31, 61 and 91";

    h->move(280, 300);  // the 120th
    const double done = h->now() - kFrame;
    EXPECT_EQ(scene->spinCount(), 120);
    EXPECT_EQ(mixture.currentFrame(), 2);
    // Compares pointers: the mixture must carry the very filter that the bowl owns.
    EXPECT_EQ(mixture.filter(), h->find<objects::BowlObj>("menuObj3/bowlObj").brightFilter()) << "the white blink";
    EXPECT_NEAR(sound(2, done), done, 1e-9);
    EXPECT_FALSE(paddle.touchable());
    // The paddle was at 280 a moment ago. It is put back to x 310 and slides out from there to 310
    // + 300 = 610, while y stays at the stirring height of 400.
    EXPECT_GT(paddle.x(), 310) << "from its home x";
    EXPECT_LT(paddle.x(), 400);
    // These moves do two jobs: they offer the finished paddle more stirring, and the frames they
    // take let its slide come to an end.
    for (int i = 0; i < 18; ++i) h->move(240 + float(i), 300);
    EXPECT_EQ(scene->spinCount(), 120) << "the paddle no longer listens";
    EXPECT_FLOAT_EQ(paddle.x(), 610);
    EXPECT_FLOAT_EQ(paddle.y(), 400);
    h->up(240, 300);
    h->advance(1.0 + 2.2);
    EXPECT_NEAR(sound(manager::SoundMgr::C_POMI_LAUGH, done, "common") - done, 1.0, 1e-6) << "clearScene 1 s later";
    EXPECT_NEAR(h->timeOf("scene", {{"n", 4}}, done) - done, 1.0 + 2.2, 1e-6);
    EXPECT_EQ(h->inGame().currentScene(), 4);
    EXPECT_FALSE(scene->visible());
    int clears = 0;
    for (const auto& e : h->trace("sound"))
        if (e["bank"] == "common" && e["index"] == manager::SoundMgr::C_POMI_LAUGH) ++clears;
    // Clearing must happen once, even though the finger went on moving after the 120th stir.
    EXPECT_EQ(clears, 1);
}

TEST_F(MenuObj3Test, EmittersOnlyOnAHardwareDriverAndTheSceneTheSameWithout) {
    struct Case {
        const char* label;
        float x, y;
        const char* item;
    };
    const Case cases[] = {{"ps", 224, 220, "wheat"}, {"ps2", 254, 220, "corn"}, {"ps3", 275, 220, "sugar"}};
    // Indexed by the driver flag, so element 0 holds the software run and element 1 the hardware
    // run.
    std::vector<double> times[2];
    for (bool hardware : {true, false}) {
        SCOPED_TRACE(hardware ? "hardware" : "software");
        start({hardware ? "--hardware-gpu" : "--software-gpu"});
        EXPECT_EQ(scene->isHardwareRendering(), hardware);
        for (const auto& c : cases) {
            if (!hardware) {
                EXPECT_EQ(scene->findByLabel(c.label), nullptr);
                continue;
            }
            auto& p = obj<engine::ParticleSystem>(c.label);
            EXPECT_FLOAT_EQ(p.emitterX(), c.x);
            EXPECT_FLOAT_EQ(p.emitterY(), c.y);
            EXPECT_FALSE(p.touchable());
            EXPECT_FALSE(p.isEmitting());
        }
        through(h->now(), 0.2);
        through(tap("milk"), 2.9);
        for (const auto& c : cases) {
            const double t = tap(c.item);
            times[hardware].push_back(t);
            through(t, 0.3 - kFrame);
            if (hardware) {
                EXPECT_FALSE(obj<engine::ParticleSystem>(c.label).isEmitting()) << c.label;
            }
            through(t, 0.3 + kFrame);
            if (hardware) {
                EXPECT_TRUE(obj<engine::ParticleSystem>(c.label).isEmitting()) << c.label;
            }
            EXPECT_NEAR(sound(12, t) - t, 0.3, 1e-6) << c.label;
            // Emission begins at 0.3 s and lasts 2 s, so by one frame after 2.3 s it has stopped.
            through(t, 2.3 + kFrame);
            if (hardware) {
                EXPECT_FALSE(obj<engine::ParticleSystem>(c.label).isEmitting()) << c.label << ": 2 s";
            }
            // The pepper follows the sugar after 2.9 s, the other two waits are 3.4. Wrapping the
            // label in a string compares its text and not its address.
            through(t, std::string(c.item) == "sugar" ? 2.9 : 3.4);
        }
        times[hardware].push_back(tap("pepper"));
    }
    ASSERT_EQ(times[0].size(), times[1].size());
    // Intervals from the first tap are compared, because the clocks of the two runs need not
    // agree.
    for (size_t i = 1; i < times[0].size(); ++i)
        EXPECT_NEAR(times[0][i] - times[0][0], times[1][i] - times[1][0], 1e-6);
}

TEST_F(MenuObj3Test, AReplayStartsFromTheResetStateAndAPopcornGameLeavesNothing) {
    start();
    pourAll();
    // Ten moves more than are needed; the surplus is ignored once the paddle has stopped
    // listening.
    stir(130);
    h->advance(3.5);
    ASSERT_EQ(h->inGame().currentScene(), 4);

    // A new game, popcorn this time, then the hotdog again (the ending's replay button, as far as the panels go).
    h->inGame().endScene(4);
    h->inGame().initialize();
    h->inGame().select(0);
    h->advance(2);
    // A popcorn game plays other scenes, so this one has to stay hidden all through it.
    EXPECT_FALSE(scene->visible());
    h->inGame().endScene(1);
    h->inGame().initialize();
    h->inGame().select(1);
    h->advance(0.5);
    ASSERT_EQ(h->inGame().currentScene(), 3);
    EXPECT_TRUE(scene->visible());
    EXPECT_TRUE(obj("milk").visible());
    EXPECT_FLOAT_EQ(obj("milk").x(), 430);
    for (const char* hidden :
         {"wheat", "corn", "sugar", "pepper", "egg", "paddle", "spin", "aMilk", "aPepper", "aEgg1", "aEgg2"})
        EXPECT_FALSE(obj(hidden).visible()) << hidden;
    // Back from frame 3, where the two eggs of the first play had left the holder.
    EXPECT_EQ(obj<engine::MovieClip>("egg").currentFrame(), 1);
    EXPECT_FALSE(obj<engine::MovieClip>("aPepper").isPlaying());
    EXPECT_EQ(obj<engine::MovieClip>("aEgg1").currentFrame(), 0);
    for (const char* l : {"milk", "wheat", "corn", "sugar", "pepper", "egg1", "egg2", "mixture"})
        EXPECT_FALSE(bowl(l).visible()) << l;

    // Looks back just one second, so it finds the arrival in the replay and not the one in the
    // first play.
    const double scene3 = h->timeOf("scene", {{"n", 3}}, h->now() - 1);
    const auto taps = pourAll();
    for (double t : taps) ASSERT_GE(t, 0);
    EXPECT_EQ(scene->spinCount(), 0);
    // Stops one move short to show that the count began again from 0; the single move in a new
    // touch then completes it.
    stir(119);
    EXPECT_EQ(scene->spinCount(), 119);
    EXPECT_EQ(h->inGame().currentScene(), 3);
    stir(1);
    h->advance(3.3);
    // Searching from the replay's arrival skips the first play's scene 4, and a missing event
    // would answer a negative time and fail.
    EXPECT_GT(h->timeOf("scene", {{"n", 4}}, scene3), scene3);
}
