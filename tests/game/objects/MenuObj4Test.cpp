/*
 * Drives scene 4 with simulated touches and checks places, looks, sounds and times frame by frame.
 * A test starts the scene, takes hold of the sausage with grab(), and hands the offset it answers
 * to moveTo() or dipMoves(), which turn target points for the sausage into finger positions. The
 * number of moves over the bowl, read with spinCount(), drives the batter coat, the stirring
 * sounds and the end of the scene on move 149. Each simulated move runs one frame, so the time of
 * an event is read before the move, or as now() minus kFrame after it.
 */
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Texture.h"
#include "manager/SoundMgr.h"
#include "objects/BowlObj.h"
#include "objects/MenuObj4.h"
#include "support/GameHarness.h"
#include "support/SceneTest.h"

namespace {

using objects::MenuObj4;

// Scene 4 of a hotdog game: the sausage dipped in the batter by one finger.
class MenuObj4Test : public SceneTest {
protected:
    // Sets the scene pointer that the tests read, so it comes before grab() and the moves; the
    // test that needs the first frame of the slide-in calls startScene itself.
    void start() {
        startScene({1, 4, "menuObj4"});
        scene = &h->find<MenuObj4>("menuObj4");
    }
    /// A finger down on the sausage; answers where it is, relative to the sausage's point.
    engine::Point grab() {
        const auto c = h->centreOf("menuObj4/hotdog/sausage");
        auto& hotdog = obj("hotdog");
        h->down(c.x, c.y);
        // The sausage is placed by its pivot, not by its centre, so the offset has to be kept:
        // with it, moveTo(grip, 450, 400) brings the sausage to exactly (450, 400).
        return {c.x - hotdog.x(), c.y - hotdog.y()};
    }
    /// Moves the held sausage's point to (x, y).
    void moveTo(engine::Point grip, float x, float y) { h->move(x + grip.x, y + grip.y); }
    /// `n` moves of the held sausage that end over the bowl, around (240, 400).
    void dipMoves(engine::Point grip, int n) {
        // _wiggle belongs to the fixture, so x goes 270, 240, 270 across calls too: two calls of
        // one move each still aim at different points.
        for (int i = 0; i < n; ++i) moveTo(grip, 240 + float(++_wiggle % 2) * 30, 400);
    }
    // Sounds 6 and 7 are counted together because a stir plays either one, picked by a random
    // number.
    int stirSounds(double from) {
        int n = 0;
        for (const auto& e : h->trace("sound"))
            if (e["t"].get<double>() >= from && e["bank"] == "game" && (e["index"] == 6 || e["index"] == 7)) ++n;
        return n;
    }

    MenuObj4* scene = nullptr;
    int _wiggle = 0;
};

}  // namespace

TEST_F(MenuObj4Test, TheBowlOfBatterTheHintAndTheSausageOnItsStick) {
    startScene({1, 4, "menuObj4", -1, 0});
    scene = &h->find<MenuObj4>("menuObj4");
    auto& hotdog = h->find<engine::Sprite>("menuObj4/hotdog");
    auto& bowl = h->find<objects::BowlObj>("menuObj4/bowlObj");
    EXPECT_EQ(scene->getChildIndex(&bowl), 0);
    EXPECT_EQ(scene->getChildIndex(&obj("spin")), 1);
    EXPECT_EQ(scene->getChildIndex(&hotdog), 2);
    EXPECT_FLOAT_EQ(bowl.x(), 75);
    EXPECT_FLOAT_EQ(bowl.y(), 270);
    EXPECT_FALSE(bowl.touchable());
    auto& mixture = h->find<engine::MovieClip>("menuObj4/bowlObj/mixture");
    EXPECT_TRUE(mixture.visible()) << "the finished batter";
    EXPECT_EQ(mixture.currentFrame(), 2);
    EXPECT_EQ(mixture.filter(), nullptr) << "no blink";
    EXPECT_EQ(h->find<engine::MovieClip>("menuObj4/bowlObj/bowlB").currentFrame(), 0);
    auto& spin = obj("spin");
    EXPECT_TRUE(spin.visible());
    EXPECT_FALSE(spin.touchable());
    EXPECT_FLOAT_EQ(spin.x(), 185);
    EXPECT_FLOAT_EQ(spin.y(), 340);

    EXPECT_FLOAT_EQ(hotdog.pivotX(), 30);
    EXPECT_FLOAT_EQ(hotdog.pivotY(), 300);
    EXPECT_NEAR(hotdog.rotation(), std::numbers::pi / 4, 1e-6);
    ASSERT_EQ(hotdog.numChildren(), 2) << "no crumbs in the batter scene";
    struct Layer {
        const char* label;
        const char* frame;
        float x, y, pivotX, pivotY;
    };
    // The dough scales about its pivot (60, 136), which lies at (30, 226) on the sausage, so
    // growing from 0.8 to 1 leaves that point in place.
    const Layer layers[] = {{"sausage", "sausage0000", 0, 0, 0, 0}, {"dough", "dough0000", 30, 226, 60, 136}};
    for (int i = 0; i < 2; ++i) {
        const Layer& l = layers[i];
        auto* o = dynamic_cast<engine::Image*>(hotdog.getChildAt(i));
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->label(), l.label);
        EXPECT_EQ(o->texture()->name(), l.frame);
        EXPECT_FLOAT_EQ(o->x(), l.x) << l.label;
        EXPECT_FLOAT_EQ(o->y(), l.y) << l.label;
        EXPECT_FLOAT_EQ(o->pivotX(), l.pivotX) << l.label;
        EXPECT_FLOAT_EQ(o->pivotY(), l.pivotY) << l.label;
    }
    EXPECT_FALSE(obj("dough").visible());
    EXPECT_FLOAT_EQ(obj("dough").scaleX(), 0.8f);

    // Slid in from 300 to the right in 0.3 s; a touch before 0.2 s is not taken.
    const double eased = 1 - std::pow(1 - 1.0 / 18, 2);  // one frame of the 0.3-s slide, eased out
    // One frame of 18 gives 1 - (17/18)^2, about 0.108, so x is about 580 - 32.4 = 547.6.
    EXPECT_NEAR(hotdog.x(), 580 - 300 * eased, 1e-3);
    EXPECT_FLOAT_EQ(hotdog.y(), 400);
    // Together with the frame already run this is about 0.17 s into the slide. A touch that is
    // taken hides the spin, so its staying visible shows that this one was ignored.
    h->advance(0.15);
    auto c = h->centreOf("menuObj4/hotdog/sausage");
    h->down(c.x, c.y);
    EXPECT_TRUE(spin.visible()) << "not listening yet";
    h->up(c.x, c.y);
    h->advance(0.3);
    EXPECT_FLOAT_EQ(hotdog.x(), 280);
    EXPECT_FLOAT_EQ(hotdog.y(), 400);
    const double touched = h->now();
    c = h->centreOf("menuObj4/hotdog/sausage");
    h->down(c.x, c.y);
    EXPECT_FALSE(spin.visible());
    // sound() answers a negative number when the sound was not played from the given time on.
    EXPECT_LT(sound(0, touched), 0) << "no click";
}

TEST_F(MenuObj4Test, TheCoatThickensThenGrowsAndThe149thMoveEndsTheScene) {
    start();
    // Each stir sound uses up one of these numbers: 0.1 gives sound 6 on move 1, 0.9 gives 7 on
    // move 31, 0.3 gives 6 on move 61. Without them the sounds in the table below could not be
    // foretold.
    h->context().random.feed({0.1, 0.9, 0.3, 0.6, 0.2});
    auto& dough = obj("dough");
    auto& hotdog = obj("hotdog");
    const auto grip = grab();

    // Away from the bowl: the sausage follows the finger and nothing counts.
    const double began = h->now();
    moveTo(grip, 450, 400);
    EXPECT_FLOAT_EQ(hotdog.x(), 450);
    EXPECT_FLOAT_EQ(hotdog.y(), 400);
    for (int i = 0; i < 60; ++i) moveTo(grip, 420 + float(i % 2) * 40, 250 - float(i % 3) * 10);
    EXPECT_EQ(scene->spinCount(), 0);
    EXPECT_FALSE(dough.visible());
    EXPECT_EQ(stirSounds(began), 0);

    struct Step {
        int count;
        float alpha, scale;
        int sound;
    };
    // Up to move 99 the alpha is 0.5 + 0.005 per move, so move 31 gives 0.655. From move 100 it
    // holds at 0.995 and the scale grows by 0.004 a move instead: move 121 gives 0.8 + 22 * 0.004
    // = 0.888. A sound of -1 means that the row checks none.
    const Step steps[] = {{1, 0.505f, 0.8f, 6},     {2, 0.51f, 0.8f, -1},     {31, 0.655f, 0.8f, 7},
                          {61, 0.805f, 0.8f, 6},    {99, 0.995f, 0.8f, -1},   {100, 0.995f, 0.804f, -1},
                          {121, 0.995f, 0.888f, 6}, {148, 0.995f, 0.996f, -1}};
    int n = 0;
    for (const auto& s : steps) {
        // The rows hold running totals, so only the difference is played: going from 2 to 31 takes
        // 29 moves.
        dipMoves(grip, s.count - n);
        n = s.count;
        SCOPED_TRACE(s.count);
        EXPECT_EQ(scene->spinCount(), s.count);
        EXPECT_TRUE(dough.visible());
        EXPECT_NEAR(dough.alpha(), s.alpha, 1e-6);
        EXPECT_NEAR(dough.scaleX(), s.scale, 1e-6);
        EXPECT_FLOAT_EQ(dough.scaleY(), dough.scaleX());
        if (s.sound >= 0) {
            EXPECT_NEAR(sound(s.sound, h->now() - kFrame), h->now() - kFrame, 1e-9);
        }
    }
    EXPECT_EQ(stirSounds(began), 5) << "moves 1, 31, 61, 91, 121";

    dipMoves(grip, 1);
    // The frame that handled move 149 has already run, so its time lies one frame back; the ending
    // is measured from there.
    const double done = h->now() - kFrame;
    EXPECT_EQ(scene->spinCount(), 149);
    EXPECT_NEAR(dough.scaleX(), 1, 1e-6);
    EXPECT_FALSE(hotdog.touchable());
    const float x = hotdog.x(), y = hotdog.y();
    dipMoves(grip, 20);
    EXPECT_EQ(scene->spinCount(), 149) << "the sausage no longer listens";
    EXPECT_FLOAT_EQ(hotdog.x(), x) << "and stays where it is";
    EXPECT_FLOAT_EQ(hotdog.y(), y);
    h->up(240, 400);
    h->advance(1.0 + 2.2 + 0.1);
    EXPECT_NEAR(sound(manager::SoundMgr::C_POMI_LAUGH, done, "common") - done, 1.0, 1e-6) << "clearScene 1 s later";
    EXPECT_NEAR(h->timeOf("scene", {{"n", 5}}, done) - done, 3.2, 1e-6);
    EXPECT_EQ(h->inGame().currentScene(), 5);
    EXPECT_FALSE(scene->visible());
    // Counted over the whole trace, so a second ending set off by the 20 extra moves would show up
    // here.
    int clears = 0;
    for (const auto& e : h->trace("sound"))
        if (e["bank"] == "common" && e["index"] == manager::SoundMgr::C_POMI_LAUGH) ++clears;
    EXPECT_EQ(clears, 1);
}

TEST_F(MenuObj4Test, LiftingTheFingerKeepsTheCountAndTheCoat) {
    start();
    auto grip = grab();
    dipMoves(grip, 70);
    h->up(0, 0);
    // 70 moves give 0.5 + 70 * 0.005 = 0.85.
    const float alpha = obj("dough").alpha();
    h->advance(1);
    EXPECT_EQ(scene->spinCount(), 70);
    EXPECT_FLOAT_EQ(obj("dough").alpha(), alpha);
    grip = grab();
    EXPECT_FALSE(obj("spin").visible());
    // 70 + 79 = 149, so the scene ends here only if the moves of the first hold were kept.
    dipMoves(grip, 79);
    EXPECT_EQ(scene->spinCount(), 149);
    h->up(0, 0);
    h->advance(3.3);
    EXPECT_EQ(h->inGame().currentScene(), 5);
}

TEST_F(MenuObj4Test, AReplayStartsWithTheCoatHiddenAndSmallAgain) {
    start();
    const auto grip = grab();
    dipMoves(grip, 149);
    h->up(0, 0);
    h->advance(3.3);
    ASSERT_EQ(h->inGame().currentScene(), 5);
    // A new game through the snack cards, an egg dish in between.
    h->inGame().endScene(5);
    // The game is stepped by direct calls instead of touches. The same scene object serves both
    // games, as the pointer from start() is used again below, so the count and the coat have to be
    // reset on the way back in.
    h->inGame().initialize();
    h->inGame().select(2);
    h->advance(1);
    h->inGame().endScene(8);
    h->inGame().initialize();
    h->inGame().select(1);
    h->inGame().endScene(3);
    h->inGame().moveScene(4);
    h->advance(0.5);
    EXPECT_TRUE(scene->visible());
    EXPECT_EQ(scene->spinCount(), 0);
    EXPECT_FALSE(obj("dough").visible());
    EXPECT_FLOAT_EQ(obj("dough").scaleX(), 0.8f);
    EXPECT_TRUE(obj("spin").visible());
    EXPECT_TRUE(h->find("menuObj4/bowlObj/mixture").visible());
    EXPECT_FLOAT_EQ(obj("hotdog").x(), 280);
    EXPECT_FLOAT_EQ(obj("hotdog").y(), 400);
    const auto again = grab();
    // The second play takes the full 149 moves again, and the last of them stops the sausage from
    // listening.
    dipMoves(again, 148);
    EXPECT_EQ(h->inGame().currentScene(), 4);
    dipMoves(again, 1);
    EXPECT_FALSE(obj("hotdog").touchable());
}
