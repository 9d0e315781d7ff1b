/*
 * Plays scene 8 with simulated touches and checks what the player would see and hear, and when.
 * The props form a chain: three touches of the egg box bring the salt, the salt brings the whisk,
 * and 80 whisk moves over the bowl end the scene. A test therefore has to use them in that order.
 * The time of a touch serves as the zero point for the checks after it, often made one frame
 * before an event and again at it. The fixture's `scene` pointer is null until a test has opened
 * the scene.
 */
#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/particles/ParticleSystem.h"
#include "manager/SoundMgr.h"
#include "objects/BowlObj.h"
#include "objects/MenuObj8.h"
#include "support/GameHarness.h"
#include "support/SceneTest.h"

namespace {

using objects::MenuObj8;

// Degrees to radians, since `rotation()` is compared in radians: 17 * kDeg is about 0.297.
constexpr double kDeg = std::numbers::pi / 180;

// Scene 8 of an egg game, played by touches as a child would.
class MenuObj8Test : public SceneTest {
protected:
    // Has to run before anything that uses `scene`. The extra arguments let a test choose the
    // rendering mode, which decides whether the salt's particle system exists.
    void start(std::vector<std::string> args = {}) {
        startScene({2, 8, "menuObj8"}, std::move(args));
        scene = &h->find<MenuObj8>("menuObj8");
    }
    engine::DisplayObject& bowlPart(const std::string& label) { return h->find("menuObj8/bowlObj/" + label); }
    // Frame 0 shows from the first counted move, 1 from the 40th and 2 from the 80th.
    int mixtureFrame() { return h->find<engine::MovieClip>("menuObj8/bowlObj/eMixture").currentFrame(); }

    // This is the whisk's working point, which has to be over the bowl for a move to count. The
    // finger is put 100 units above it, on the handle.
    engine::Point whiskPoint() { return {obj("whisk").x(), obj("whisk").y()}; }

    struct Taps {
        double eggs[3], salt;
    };
    /// Up to the whisk taking touches, each prop touched as soon as it takes touches.
    Taps upToTheWhisk() {
        Taps t{};
        for (int i = 0; i < 3; ++i) {
            t.eggs[i] = tap("egg");
            // The box takes touches again 1.6 s after eggs one and two. After the third egg the
            // wait is for the salt instead, which appears at 2 s and takes touches 0.2 s later.
            through(t.eggs[i], i < 2 ? 1.6 : 2 + 0.2);
        }
        t.salt = tap("salt");
        // The whisk appears 2.7 s after the salt is touched and slides in for 0.3 s. The extra
        // frame makes sure the slide has ended, so that `whiskPoint()` gives the resting place.
        through(t.salt, 2.7 + 0.3 + kFrame);
        return t;
    }
    /// Touches the whisk's handle, makes `moves` small movements that keep its point in the bowl and lets go.
    void whisk(int moves) {
        const engine::Point p = whiskPoint();
        float x = p.x, y = p.y - 100;
        h->down(x, y);
        // The x alternates between 6 units right of the start and the start itself, so the whisk
        // does not drift out of the bowl however many moves are asked for. Each move counts once,
        // so `whisk(80)` from a count of zero finishes the scene.
        for (int i = 0; i < moves; ++i) {
            x += i % 2 ? -6.f : 6.f;
            h->move(x, y);
        }
        h->up(x, y);
    }

    MenuObj8* scene = nullptr;
};

}  // namespace

TEST_F(MenuObj8Test, LayersAndTheStartOfTheScene) {
    // The particle system "ps" is looked up below and exists with hardware rendering only, so the
    // mode is set here and not left to the default.
    start({"--hardware-gpu"});
    struct Case {
        const char* label;
        float x, y;
        bool shown;
    };
    const Case cases[] = {{"bowlObj", 75, 270, true}, {"spin", 185, 340, false},  {"egg", 200, 130, true},
                          {"salt", 310, 190, false},  {"whisk", 310, 355, false}, {"aEgg1", 60, 215, false},
                          {"aEgg2", 140, 215, false}, {"ps", 0, 0, true}};
    // Starts below index 0 so that the first layer passes. The rows must stay in drawing order,
    // because each index has to be greater than the one before; other children may lie between
    // them.
    int previous = -1;
    for (const auto& c : cases) {
        auto& o = obj(c.label);
        // `rfind` with position 0 can match only at the very start, so this tests for the prefix
        // "aEgg". Those two clips and the particle system are left out of the place check; the
        // clips are placed anew for each egg.
        if (std::string(c.label) != "ps" && std::string(c.label).rfind("aEgg", 0) != 0) {
            EXPECT_FLOAT_EQ(o.x(), c.x) << c.label;
            EXPECT_FLOAT_EQ(o.y(), c.y) << c.label;
        }
        if (std::string(c.label) != "ps") {
            EXPECT_EQ(o.visible(), c.shown) << c.label;
        }
        EXPECT_GT(scene->getChildIndex(&o), previous) << c.label << " is drawn out of order";
        previous = scene->getChildIndex(&o);
    }
    EXPECT_FLOAT_EQ(obj("salt").pivotX(), 46);
    EXPECT_FLOAT_EQ(obj("salt").pivotY(), 77);
    EXPECT_FLOAT_EQ(obj("whisk").pivotX(), 40);
    EXPECT_FLOAT_EQ(obj("whisk").pivotY(), 225);
    EXPECT_EQ(obj<engine::MovieClip>("egg").currentFrame(), 0);
    EXPECT_FALSE(obj<engine::MovieClip>("aEgg1").loop());
    EXPECT_FALSE(obj<engine::MovieClip>("aEgg2").loop());
    EXPECT_EQ(h->find<engine::MovieClip>("menuObj8/bowlObj/bowlB").currentFrame(), 1) << "bowl look 1";
    for (const char* layer : {"egg1", "egg2", "egg3", "salt", "eMixture"})
        EXPECT_FALSE(bowlPart(layer).visible()) << layer;
    EXPECT_FALSE(obj("bowlObj").touchable());
    auto& ps = obj<engine::ParticleSystem>("ps");
    EXPECT_FLOAT_EQ(ps.emitterX(), 260);
    EXPECT_FLOAT_EQ(ps.emitterY(), 234);
    EXPECT_FALSE(h->find("inGame/arrow[0]").visible());
    EXPECT_FALSE(h->find("inGame/arrow[1]").visible());
}

TEST_F(MenuObj8Test, TheEggHolderSlidesInAndTakesTouches0_2sLater) {
    // Opens the scene directly, because after `start()` the egg box has already arrived at x 200
    // and its slide could not be observed.
    startScene({2, 8, "menuObj8", -1, 0});
    const double t = h->timeOf("scene", {{"n", 8}});
    scene = &h->find<MenuObj8>("menuObj8");
    // The slide runs from x 500 to x 200. The limit of 460 leaves room for the little way covered
    // before this check.
    EXPECT_GT(obj("egg").x(), 460) << "from 300 units right of home";
    through(t, 0.15);
    EXPECT_FALSE(obj("egg").touchable());
    through(t, 0.3 + kFrame);
    EXPECT_FLOAT_EQ(obj("egg").x(), 200);
    EXPECT_TRUE(obj("egg").touchable());
}

TEST_F(MenuObj8Test, EachEggIsCarriedBrokenAndFilledInTurn) {
    start();
    struct Case {
        float toX, toY, breakX, breakY;
    };
    // The first pair is where the carried egg ends its flight, the second where the broken egg
    // appears. Egg 1 flies to (147, 175), and its broken clip is then shown at (140, 215).
    const Case cases[] = {{147, 175, 140, 215}, {197, 250, 180, 275}, {130, 260, 113, 285}};
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        const Case& c = cases[k - 1];
        const double t = tap("egg");
        // `tap` answers a negative time when the prop did not take the touch, so without this
        // check the later times would be measured from a meaningless zero.
        ASSERT_GE(t, 0);
        EXPECT_FALSE(obj("egg").touchable());
        auto& carried = obj<engine::MovieClip>("aEgg1");
        EXPECT_EQ(obj<engine::MovieClip>("egg").currentFrame(), k);
        EXPECT_TRUE(carried.visible());
        // The clip does not loop, so it may already have reached its end; either state shows that
        // it was started.
        EXPECT_TRUE(carried.isPlaying() || carried.isComplete());
        EXPECT_FLOAT_EQ(carried.x(), 60);
        EXPECT_FLOAT_EQ(carried.y(), 215);
        EXPECT_FLOAT_EQ(carried.rotation(), 0);
        through(t, 0.5);
        EXPECT_LT(tap("egg"), 0) << "the egg is still on its way";
        // The egg stays at its starting point for the first second and flies during the next 0.3
        // s. One frame before the end it is nearly there, hence the tolerance of 0.5 units below.
        through(t, 1 - kFrame);
        EXPECT_FLOAT_EQ(carried.x(), 60);
        through(t, 1.3 - kFrame);
        EXPECT_NEAR(carried.x(), c.toX, 0.5);
        EXPECT_NEAR(carried.y(), c.toY, 0.5);
        EXPECT_NEAR(carried.rotation(), 17 * kDeg, 1e-3);
        // From the second egg on, the broken clip has already been shown for the egg before, so it
        // can be expected hidden in the first round only.
        if (k == 1) {
            EXPECT_FALSE(obj("aEgg2").visible());
        }
        through(t, 1.3);
        EXPECT_FALSE(carried.visible());
        auto& broken = obj<engine::MovieClip>("aEgg2");
        EXPECT_TRUE(broken.visible());
        EXPECT_FLOAT_EQ(broken.x(), c.breakX);
        EXPECT_FLOAT_EQ(broken.y(), c.breakY);
        EXPECT_EQ(broken.currentFrame(), 0);
        EXPECT_TRUE(broken.isPlaying());
        // `sound(13, t)` gives the game time at which sound 13 was first played from `t` on, so
        // the difference is its delay after the touch.
        EXPECT_NEAR(sound(13, t) - t, 1.3, 1e-6);
        const std::string layer = "egg" + std::to_string(k);
        through(t, 1.6 - kFrame);
        EXPECT_FALSE(bowlPart(layer).visible());
        through(t, 1.6);
        EXPECT_TRUE(bowlPart(layer).visible());
        // After the third egg the box stays closed to touches, which keeps the egg count from
        // passing 3.
        EXPECT_EQ(obj("egg").touchable(), k < 3);
        if (k < 3) continue;
        // The box leaves at 1.9 s and needs 0.3 s for the 300 units from x 200 to x 500. By then
        // the salt, due at 2 s, is showing too.
        through(t, 1.9 + 0.3 + kFrame);
        EXPECT_FLOAT_EQ(obj("egg").x(), 500) << "the empty box leaves";
        EXPECT_TRUE(obj("salt").visible());
    }
    EXPECT_EQ(scene->eggCount(), 3);
}

TEST_F(MenuObj8Test, TheSaltComes2sAfterTheThirdEggAndShakesOverTheBowl) {
    start({"--hardware-gpu"});
    for (int i = 0; i < 2; ++i) through(tap("egg"), 1.6);
    const double third = tap("egg");
    through(third, 2 - kFrame);
    EXPECT_FALSE(obj("salt").visible());
    through(third, 2);
    EXPECT_TRUE(obj("salt").visible());
    EXPECT_FLOAT_EQ(obj("salt").x(), 610);
    through(third, 2.2 - kFrame);
    EXPECT_LT(tap("salt"), 0) << "not before 0.2 s";
    through(third, 2.3 + kFrame);
    EXPECT_FLOAT_EQ(obj("salt").x(), 310);

    const double t = tap("salt");
    ASSERT_GE(t, 0);
    auto& ps = obj<engine::ParticleSystem>("ps");
    through(t, 0.3 - kFrame);
    EXPECT_FALSE(ps.isEmitting());
    // The tilt takes 0.3 s, and the grains and the sound start only when it is complete. The frame
    // before this one must still be without particles.
    through(t, 0.3 + kFrame);
    EXPECT_NEAR(obj("salt").rotation(), -120 * kDeg, 1e-4);
    EXPECT_TRUE(ps.isEmitting());
    EXPECT_NEAR(sound(12, t) - t, 0.3, 1e-6);
    through(t, 1.3 - kFrame);
    EXPECT_FALSE(bowlPart("salt").visible());
    through(t, 1.3);
    EXPECT_TRUE(bowlPart("salt").visible());
    // The grains run from 0.3 s to 1.8 s, so 1.9 s is just past their end.
    through(t, 1.9);
    EXPECT_FALSE(ps.isEmitting()) << "1.5 s of salt";
    through(t, 2.6 + kFrame);
    EXPECT_FLOAT_EQ(obj("salt").rotation(), 0);
    through(t, 2.7 - kFrame);
    EXPECT_FALSE(obj("whisk").visible());
    // The whisk comes in while the salt is leaving: it starts 300 units right of its place at 2.7
    // s and is home at 3 s, whereas the salt is gone by 2.9 s.
    through(t, 2.7);
    EXPECT_TRUE(obj("whisk").visible());
    EXPECT_TRUE(obj("spin").visible());
    EXPECT_FLOAT_EQ(obj("whisk").x(), 610);
    EXPECT_FLOAT_EQ(obj("whisk").y(), 355);
    through(t, 2.9 + kFrame);
    EXPECT_FLOAT_EQ(obj("salt").x(), 610);
    through(t, 3 + kFrame);
    EXPECT_FLOAT_EQ(obj("whisk").x(), 310);
}

TEST_F(MenuObj8Test, WhiskingTurnsTheEggsIntoAMixtureIn80MovesOverTheBowl) {
    start();
    upToTheWhisk();
    for (const char* layer : {"egg1", "egg2", "egg3", "salt"}) EXPECT_TRUE(bowlPart(layer).visible()) << layer;
    const double from = h->now();
    const engine::Point p = whiskPoint();
    h->down(p.x, p.y - 100);
    EXPECT_NEAR(sound(0, from), from, 1e-9) << "the whisk clicks at each touch";
    EXPECT_FALSE(obj("spin").visible());
    EXPECT_EQ(scene->spinCount(), 0);
    // The touch itself counts nothing; counting begins with the first move that ends over the
    // bowl.
    h->move(p.x + 5, p.y - 100);
    EXPECT_EQ(scene->spinCount(), 1);
    EXPECT_TRUE(bowlPart("eMixture").visible()) << "the first counted move replaces the eggs and salt";
    for (const char* layer : {"egg1", "egg2", "egg3", "salt"}) EXPECT_FALSE(bowlPart(layer).visible()) << layer;
    EXPECT_EQ(mixtureFrame(), 0);

    // Out of the bowl the whisk moves but counts nothing.
    h->move(p.x + 140, p.y - 100);
    EXPECT_FLOAT_EQ(obj("whisk").x(), p.x + 140);
    EXPECT_EQ(scene->spinCount(), 1);
    h->up(p.x + 140, p.y - 100);
    // Let go and taken again: the count carries on, and the click sounds again.
    const double again = h->now();
    h->down(p.x + 140, p.y - 100);
    EXPECT_GE(sound(0, again), 0);
    // This move starts outside the bowl but ends inside, and it counts: the end point decides.
    h->move(p.x, p.y - 100);
    EXPECT_EQ(scene->spinCount(), 2);

    float x = p.x;
    double stage1 = -1, finished = -1;
    while (scene->spinCount() < 79) {
        // The parity of the count picks the direction, so x swings between two points 6 units
        // apart. The loop relies on each of these moves being counted, which takes it from 2 to
        // 79.
        x += scene->spinCount() % 2 ? -6.f : 6.f;
        h->move(x, p.y - 100);
        if (scene->spinCount() == 39) {
            EXPECT_EQ(mixtureFrame(), 0);
        }
        if (scene->spinCount() == 40 && stage1 < 0) {
            stage1 = h->now();
            EXPECT_EQ(mixtureFrame(), 1);
        }
    }
    EXPECT_EQ(mixtureFrame(), 1);
    EXPECT_TRUE(obj("whisk").touchable());
    // Read before the move, because a move runs a frame and the clock would be one frame late
    // afterwards. The sound and the scene change are measured from this moment.
    const double last = h->now();
    h->move(x + 6, p.y - 100);
    finished = last;
    EXPECT_EQ(scene->spinCount(), 80);
    EXPECT_EQ(mixtureFrame(), 2);
    EXPECT_FALSE(obj("whisk").touchable()) << "slides away under the finger";
    EXPECT_NEAR(sound(2, last) - finished, 0, 1e-9);
    // The finger is still down while the whisk slides away, so these moves check that the finished
    // count stays at 80 and the ending is not set off again.
    for (int i = 0; i < 30; ++i) h->move(x + float(i % 2) * 6, p.y - 100);
    EXPECT_EQ(scene->spinCount(), 80) << "no more counting";
    h->up(x, p.y - 100);
    through(finished, 0.3 + kFrame);
    EXPECT_FLOAT_EQ(obj("whisk").x(), 610);

    // A whisking sound may be number 6 or 7, so only their sum is certain. One is due every 30
    // counts from count 1; the next after 61 would be 91, beyond the 80 of a play.
    int whiskSounds = sounds(6, from) + sounds(7, from);
    EXPECT_EQ(whiskSounds, 3) << "counts 1, 31 and 61";
    // About 0.3 s have passed since the last counted move, so 3 s more reach just beyond the scene
    // change at 1 + 2.2 = 3.2 s.
    h->advance(3);
    EXPECT_NEAR(h->timeOf("sound", {{"bank", "common"}, {"index", manager::SoundMgr::C_POMI_LAUGH}}, from) - finished,
                1, 1e-6);
    EXPECT_NEAR(h->timeOf("scene", {{"n", 9}}, from) - finished, 1 + 2.2, 1e-6);
    EXPECT_FALSE(scene->visible());
    EXPECT_EQ(h->inGame().currentScene(), 9);
}

TEST_F(MenuObj8Test, ASoftwareDriverCompletesTheSceneWithoutParticles) {
    start({"--software-gpu"});
    EXPECT_FALSE(scene->isHardwareRendering());
    // Without hardware rendering the particle system is not created at all, so the lookup must
    // yield null. The rest of the test shows that the salt and the ending do not depend on it.
    EXPECT_EQ(scene->findByLabel("ps"), nullptr);
    const Taps t = upToTheWhisk();
    EXPECT_NEAR(sound(12, t.salt) - t.salt, 0.3, 1e-6) << "the salt still sounds";
    whisk(80);
    h->advance(1 + 2.2 + 0.1);
    EXPECT_EQ(h->inGame().currentScene(), 9);
}

TEST_F(MenuObj8Test, ASecondPlayStartsFromTheResetState) {
    start();
    const Taps first = upToTheWhisk();
    whisk(80);
    h->advance(1 + 2.2 + 0.5);
    ASSERT_EQ(h->inGame().currentScene(), 9);
    // Another recipe in between, then the egg again from its first scene.
    h->inGame().endScene(9);
    h->inGame().moveScene(0);
    h->inGame().select(0);
    h->advance(1);
    h->inGame().endScene(1);
    h->inGame().moveScene(0);
    h->inGame().select(2);
    // Long enough for the egg box to slide in, which takes 0.3 s, so it is expected at home and
    // ready for `upToTheWhisk()`.
    h->advance(0.5);
    ASSERT_EQ(h->inGame().currentScene(), 8);
    EXPECT_TRUE(scene->visible());
    EXPECT_EQ(scene->eggCount(), 0);
    EXPECT_EQ(scene->spinCount(), 0);
    EXPECT_EQ(obj<engine::MovieClip>("egg").currentFrame(), 0);
    EXPECT_FLOAT_EQ(obj("egg").x(), 200);
    for (const char* hidden : {"spin", "salt", "whisk", "aEgg1", "aEgg2"})
        EXPECT_FALSE(obj(hidden).visible()) << hidden;
    for (const char* layer : {"egg1", "egg2", "egg3", "salt", "eMixture"})
        EXPECT_FALSE(bowlPart(layer).visible()) << layer;

    const Taps second = upToTheWhisk();
    // Intervals are compared, not absolute times, because the plays begin at different moments. A
    // delayed call left over from the first play could show up here as a prop arriving early.
    for (int i = 1; i < 3; ++i) EXPECT_NEAR(second.eggs[i] - second.eggs[0], first.eggs[i] - first.eggs[0], 1e-6);
    EXPECT_NEAR(second.salt - second.eggs[2], first.salt - first.eggs[2], 1e-6);
    const double from = h->now();
    whisk(80);
    EXPECT_EQ(scene->spinCount(), 80);
    // Three sounds again, at counts 1, 31 and 61, which holds only if the count restarted from
    // zero.
    EXPECT_EQ(sounds(6, from) + sounds(7, from), 3);
}
