/*
 * Plays the frying scene through a harness that feeds it touches and frames, then checks layers,
 * sounds and the pan's pieces at exact moments. Each test calls start first, because it sets the
 * scene pointer that world() goes through. A full play runs knob, oil, dish, stirring, then dish
 * and stirring once more; toOnion covers the way to the first stirring. Times are measured from
 * the touch or move that set things going, and many checks come in pairs, one frame before a
 * change and on it.
 */
#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "manager/SoundMgr.h"
#include "objects/FogObj.h"
#include "objects/FrypanObj.h"
#include "objects/GameWorld.h"
#include "objects/MenuObj12.h"
#include "support/GameHarness.h"
#include "support/SceneTest.h"

namespace {

using objects::GameWorld;
using objects::MenuObj12;

// Both gripPaddle and paddleTo take this off the y, so a finger at (240, 230) means the paddle at
// (240, 330). Gripping at the paddle's own y less 100 therefore leaves it where it stands.
constexpr float kGrip = 100;  // the finger holds the paddle this far above its working point

// Scene 12 of a soup game, played by touches as a child would.
class MenuObj12Test : public SceneTest {
protected:
    /// Scene 12 with `taste` chosen in the cutting scene before it.
    void start(int taste) {
        startScene({3, 12, "menuObj12", taste});
        scene = &h->find<MenuObj12>("menuObj12");
    }
    GameWorld& world() { return scene->pan().world(); }

    // Answers how often the game sound `index` that began at time `at` is to repeat. Times are
    // doubles, hence the slack of 1e-6 s; -1 means that no such sound began then, so a wrong time
    // fails the check on the loops as well.
    int loopsOf(int index, double at) {
        for (const auto& e : h->trace("sound"))
            if (e["bank"] == "game" && e["index"] == index && std::abs(e["t"].get<double>() - at) < 1e-6)
                return e["loops"].get<int>();
        return -1;
    }
    // A move uses up one frame, so by the time it returns now() is one frame past the moment the
    // move was handled.
    double lastFrame() const { return h->now() - kFrame; }

    /// Knob, oil and the onion's dish, each touched as soon as it takes touches; answers the dish's touch.
    double toOnion() {
        // Each wait is the time until the next prop appears plus a slide of 0.3 s: the oil appears
        // 0.6 s after the knob, the dish 2.9 s after the oil. Shorter waits would touch a prop
        // that does not listen yet.
        through(tap("power"), 0.6 + 0.3);
        through(tap("oil"), 2.9 + 0.3);
        const double t = tap("dish");
        through(t, 0.5 + 0.4 + kFrame);  // the paddle has slid home
        return t;
    }
    // The paddle follows the finger that holds it.
    void gripPaddle() {
        auto& p = obj("paddle");
        h->down(p.x(), p.y() - kGrip);
    }
    void paddleTo(float x, float y) { h->move(x, y - kGrip); }
    /// `n` moves of the paddle around a circle over the pan's floor; answers the time of the last.
    double stir(int n) {
        // _turn runs on from call to call, so stir(179) followed by stir(1) is one unbroken circle
        // of about 18 moves a round. The paddle stays within x 150 to 330 and y 250 to 390, which
        // is inside the pan, so that every move counts.
        for (int i = 0; i < n; ++i) {
            const double a = 0.35 * (_turn++);
            paddleTo(float(240 + 90 * std::cos(a)), float(320 + 70 * std::sin(a)));
        }
        return lastFrame();
    }
    // Reads one piece's picture by its path, such as vOnion[0]; in these tests frame 0 is raw and
    // frame 1 is fried.
    int shownFrame(const char* pictures, int i) {
        return h
            ->find<engine::MovieClip>("menuObj12/frypanObj/gameWorld/" + std::string(pictures) + "[" +
                                      std::to_string(i) + "]")
            .currentFrame();
    }

    // Null until start has run; a second start in the same test points it at the new scene.
    MenuObj12* scene = nullptr;
    int _turn = 0;
};

}  // namespace

TEST_F(MenuObj12Test, TheRangeAndTheEmptyPanAtTheStart) {
    start(0);
    // Hidden props already stand at their home places here. The slides start from or end at a
    // point 300 units away, as with the oil bottle, home at 350 and gone at 650.
    expectLayers({{"gasRange", -2, 240, true, false, engine::Point{0, 0}},
                  {"grill", 83, 280, true, false, engine::Point{0, 0}},
                  {"burner", 78, 265, true, false, engine::Point{0, 0}},
                  {"power", 430, 610, true, true, engine::Point{0, 0}},
                  {"frypanObj", 0, 0, true, false, engine::Point{0, 0}},
                  {"spin", 185, 290, false, false, engine::Point{0, 0}},
                  {"oil", 350, 190, false, false, engine::Point{20, 115}},
                  {"paddle", 240, 300, false, false, engine::Point{40, 255}},
                  {"dish", -50, 40, false, false, engine::Point{0, 0}},
                  {"vegetable", -25, 55, false, false, engine::Point{0, 0}},
                  {"dOil", 225, 187, false, false, engine::Point{0, 0}}});
    EXPECT_EQ(obj<engine::MovieClip>("burner").currentFrame(), 0);
    EXPECT_FLOAT_EQ(obj<engine::MovieClip>("dOil").fps(), 24);
    EXPECT_FALSE(obj<engine::MovieClip>("dOil").loop());
    EXPECT_EQ(scene->taste(), 0);
    EXPECT_EQ(scene->step(), 0);
    EXPECT_TRUE(world().stepping());
    EXPECT_TRUE(world().pieces().empty());
    EXPECT_FALSE(h->find("menuObj12/frypanObj/oil").visible());
    EXPECT_FALSE(h->find("menuObj12/frypanObj/vBoil[0]").visible());
}

TEST_F(MenuObj12Test, TheOilBottleTakesTouchesBeforeItIsHome) {
    start(0);
    const double t = tap("power");
    // The bottle starts its slide at 0.6 s. A touch 0.25 s into it is refused, one at 0.3 s is
    // taken although the bottle still has a little way to go.
    through(t, 0.6 + 0.25);
    EXPECT_LT(tap("oil"), 0) << "still sliding in";
    through(t, 0.6 + 0.3);
    EXPECT_GT(obj("oil").x(), 350);
    const double oil = tap("oil");
    EXPECT_GE(oil, 0) << "it takes touches before it is home";
    EXPECT_NEAR(oil - t, 0.6 + 0.3, 1e-6);
}

TEST_F(MenuObj12Test, TheOilPoursThreeDropsAndTheDishComesFromTheLeft) {
    start(1);
    through(tap("power"), 0.9);
    const double t = tap("oil");
    ASSERT_GE(t, 0);
    through(t, 0.3 + kFrame);
    EXPECT_NEAR(obj("oil").rotation(), -100 * std::numbers::pi / 180, 1e-4);
    through(t, 0.6);
    auto& dOil = obj<engine::MovieClip>("dOil");
    EXPECT_TRUE(dOil.visible());
    EXPECT_FLOAT_EQ(dOil.y(), 187);
    EXPECT_EQ(dOil.currentFrame(), 0);
    // The tilt is done well before the oil shows: the bottle is tipped after 0.3 s, the first drop
    // falls at 0.6 s and the pan's oil appears at 1.0 s together with sound 9.
    through(t, 1.0 - kFrame);
    EXPECT_FALSE(h->find("menuObj12/frypanObj/oil").visible());
    through(t, 1.0);
    EXPECT_TRUE(h->find("menuObj12/frypanObj/oil").visible());
    EXPECT_NEAR(sound(9, t) - t, 1.0, 1e-6);
    EXPECT_EQ(loopsOf(9, sound(9, t)), 3);
    through(t, 2.5 - kFrame);
    EXPECT_FALSE(h->find("menuObj12/frypanObj/vBoil[0]").visible());
    through(t, 2.5);
    EXPECT_TRUE(h->find<engine::MovieClip>("menuObj12/frypanObj/vBoil[1]").isPlaying());
    through(t, 2.8);
    EXPECT_FLOAT_EQ(dOil.y(), 317);
    // Each search starts half a frame after the drop found last, otherwise it would find that same
    // sound again. From 0.6 s it goes on to 1.2 s and then to 1.8 s.
    double drop = t;
    for (double at : {0.6, 1.2, 1.8}) {
        SCOPED_TRACE(at);
        drop = sound(15, drop + kFrame / 2);
        EXPECT_NEAR(drop - t, at, 1e-6);
    }
    EXPECT_FLOAT_EQ(obj("oil").rotation(), 0);
    through(t, 2.9 - kFrame);
    EXPECT_FALSE(obj("dish").visible());
    through(t, 2.9);
    EXPECT_TRUE(obj("dish").visible());
    // Dish and onion both start 300 units left of home, -50 - 300 and -25 - 300, so they travel as
    // one.
    EXPECT_FLOAT_EQ(obj("dish").x(), -350);
    EXPECT_FLOAT_EQ(obj("dish").y(), 40);
    EXPECT_TRUE(obj("vegetable").visible());
    EXPECT_EQ(obj<engine::MovieClip>("vegetable").currentFrame(), 0) << "the chopped onion";
    EXPECT_FLOAT_EQ(obj("vegetable").x(), -325);
    through(t, 3.0 + kFrame);
    EXPECT_FLOAT_EQ(obj("oil").x(), 650) << "slid out to the right";
    EXPECT_FLOAT_EQ(h->find("menuObj12/frypanObj/oil").scaleX(), 1);
    through(t, 2.9 + 0.4 + kFrame);
    EXPECT_FLOAT_EQ(obj("dish").x(), -50);
    EXPECT_FLOAT_EQ(obj("vegetable").x(), -25);
    EXPECT_FLOAT_EQ(obj("vegetable").y(), 55);
}

TEST_F(MenuObj12Test, TippingTheOnionBringsThePaddle) {
    start(2);
    through(tap("power"), 0.9);
    through(tap("oil"), 3.2);
    const double t = tap("dish");
    ASSERT_GE(t, 0);
    // This touch comes while the onion is still going in. Were it taken, the pan could be filled
    // twice.
    EXPECT_LT(tap("dish"), 0) << "the dish takes one touch";
    // The onion in the dish fades out over this half second, and the step moves on and the pieces
    // appear in the pan only when the fade is over.
    through(t, 0.5 - kFrame);
    EXPECT_EQ(scene->step(), 0);
    EXPECT_NEAR(obj("vegetable").alpha(), 0, 0.02);
    EXPECT_FALSE(scene->pan().fog().visible());
    through(t, 0.5);
    EXPECT_EQ(scene->step(), 1);
    EXPECT_EQ(world().pieces().size(), size_t(GameWorld::ONION_PIECES));
    EXPECT_TRUE(scene->pan().fog().visible()) << "the onion steams";
    EXPECT_NEAR(sound(9, t) - t, 0.5, 1e-6);
    EXPECT_EQ(loopsOf(9, t + 0.5), 2);
    EXPECT_TRUE(obj("paddle").visible());
    EXPECT_FLOAT_EQ(obj("paddle").x(), 540);
    EXPECT_TRUE(obj("spin").visible());
    through(t, 0.5 + 0.3 + kFrame);
    EXPECT_FLOAT_EQ(obj("dish").x(), -350) << "slid out to the left";
    through(t, 0.5 + 0.4 + kFrame);
    EXPECT_FLOAT_EQ(obj("paddle").x(), 240);
    EXPECT_FLOAT_EQ(obj("paddle").y(), 300);
}

TEST_F(MenuObj12Test, StirringCountsOnlyMovesOverThePan) {
    start(0);
    toOnion();
    // Taken before the grip so that the search for the click starts no later than the touch
    // itself.
    const double before = h->now();
    gripPaddle();
    EXPECT_GE(sound(0, before), 0);
    EXPECT_FALSE(obj("spin").visible());
    ASSERT_NE(world().hand(), nullptr) << "the paddle's body is gripped";
    ASSERT_NE(world().paddle(), nullptr);
    paddleTo(240, 330);
    paddleTo(250, 330);
    EXPECT_EQ(world().count(), 2);
    // Out past the right of the pan (its pictures reach x 416): the paddle moves, nothing counts.
    paddleTo(450, 330);
    paddleTo(450, 360);
    EXPECT_FLOAT_EQ(obj("paddle").x(), 450);
    EXPECT_FLOAT_EQ(obj("paddle").y(), 360);
    EXPECT_EQ(world().count(), 2);
    // The count picks up again as soon as a move ends over the pan, without a new touch: 2 becomes
    // 3.
    paddleTo(300, 330);
    EXPECT_EQ(world().count(), 3);

    // A new touch grips the body again wherever the paddle is; it clicks again.
    h->up(300, 330 - kGrip);
    const double again = h->now();
    gripPaddle();
    EXPECT_GE(sound(0, again), 0);
    EXPECT_EQ(world().count(), 3) << "a touch start is no stirring move";
}

TEST_F(MenuObj12Test, EachTasteFriesOnionThenItsVegetableAndClears) {
    struct Case {
        int taste;
        const char* pictures;
        size_t pieces;
        int dishFrame;
    };
    // The dish shows the raw vegetable at frame 2 * taste + 2, so taste 1 gives frame 4; frame 0
    // is the onion that all tastes share.
    for (auto c : {Case{0, "vMushroom", 8, 2}, Case{1, "vPotato", 15, 4}, Case{2, "vBroccoli", 10, 6}}) {
        SCOPED_TRACE(c.pictures);
        start(c.taste);
        toOnion();
        gripPaddle();
        // The pieces turn on the 180th move, so 179 moves must leave them raw and one more must
        // change them all at once.
        stir(179);
        EXPECT_EQ(shownFrame("vOnion", 0), 0);
        const double fried = stir(1);
        EXPECT_EQ(shownFrame("vOnion", 0), 1);
        EXPECT_EQ(shownFrame("vOnion", 59), 1);
        stir(20);  // stirring on changes nothing
        EXPECT_EQ(world().count(), 200);
        h->up(240, 320 - kGrip);
        // The 2 s run from the 180th move, not from the last one. The 20 extra moves have already
        // used some of that time, and they must not start the wait afresh.
        through(fried, 2 - kFrame);
        EXPECT_FLOAT_EQ(obj("vegetable").alpha(), 0) << "not before 2 s";
        through(fried, 2);
        EXPECT_FLOAT_EQ(obj("dish").x(), -350);
        EXPECT_EQ(obj<engine::MovieClip>("vegetable").currentFrame(), c.dishFrame);
        EXPECT_FLOAT_EQ(obj("vegetable").alpha(), 1);
        EXPECT_EQ(h->inGame().currentScene(), 12);
        through(fried, 2 + 0.3 + kFrame);

        const double tipped = tap("dish");
        ASSERT_GE(tipped, 0);
        // Tipping the second dish replaces the onion with the vegetable's pieces and sets the
        // count back to 0, so the next frying needs its own 180 moves.
        through(tipped, 0.5);
        EXPECT_EQ(scene->step(), 2);
        EXPECT_EQ(world().pieces().size(), c.pieces);
        EXPECT_EQ(world().count(), 0);
        EXPECT_TRUE(obj("paddle").touchable()) << "the paddle is still there and listening";
        gripPaddle();
        stir(179);
        EXPECT_EQ(shownFrame(c.pictures, 0), 0);
        const double done = stir(1);
        EXPECT_EQ(shownFrame(c.pictures, int(c.pieces) - 1), 1);
        // The laugh comes 2 s after the last frying move and scene 13 another 2.2 s later, at 4.2
        // s.
        through(done, 2 + 2.2);
        EXPECT_NEAR(sound(manager::SoundMgr::C_POMI_LAUGH, done, "common") - done, 2, 1e-6) << "clearScene";
        EXPECT_NEAR(h->timeOf("scene", {{"n", 13}}, done) - done, 2 + 2.2, 1e-6);
        EXPECT_FALSE(scene->visible());
        EXPECT_FALSE(world().stepping());
        EXPECT_FALSE(obj("paddle").touchable());
    }
}

TEST_F(MenuObj12Test, ASecondSoupStartsWithTheKnobOffAndAnEmptyPan) {
    start(1);
    toOnion();
    gripPaddle();
    // 150 moves stop short of the 180 that fry the onion, so the first game is left with raw
    // pieces, a count and a paddle body in the world.
    stir(150);
    h->up(240, 320 - kGrip);
    h->inGame().endScene(12);  // as leaving the scene does
    h->inGame().disposeTemporarily();
    h->inGame().initialize();
    h->inGame().select(3);
    // A different taste from the first game's 1, so a value left over from it would show. The
    // scene pointer is still the one from start, so this relies on the same scene object being
    // played again.
    h->inGame().setTaste(2);
    h->inGame().moveScene(12);
    h->advance(0.5);
    EXPECT_TRUE(scene->visible());
    EXPECT_EQ(scene->taste(), 2);
    EXPECT_EQ(scene->step(), 0);
    EXPECT_FLOAT_EQ(obj("power").x(), 430);
    EXPECT_EQ(obj<engine::MovieClip>("burner").currentFrame(), 0);
    for (const char* hidden : {"spin", "oil", "paddle", "dish", "vegetable", "dOil"})
        EXPECT_FALSE(obj(hidden).visible()) << hidden;
    EXPECT_FALSE(h->find("menuObj12/frypanObj/oil").visible());
    EXPECT_FALSE(h->find("menuObj12/frypanObj/vOnion[0]").visible()) << "the first game's onion is out of sight";
    EXPECT_EQ(world().paddle(), nullptr) << "no paddle left from the first game";
    EXPECT_TRUE(world().stepping());
    EXPECT_TRUE(h->find("inGame/arrow[1]").visible());
    // The knob has to work as it did the first time: its touch is taken and the bottle follows.
    through(tap("power"), 0.9);
    EXPECT_TRUE(obj("oil").visible());
}
