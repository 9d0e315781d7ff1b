/*
 * Checks scene 5 by simulated touches: moves of the held sausage over the tray raise the alpha of
 * the crumb coat until it is full and the scene ends. grab() answers the offset between the finger
 * and the sausage's point, and moveTo() and rollMoves() need it for every later move of that hold.
 * Two kinds of progress must be kept apart: the coat starts again with each play, while
 * spinCount(), which paces the sounds, runs on from one play to the next.
 */
#include <cmath>
#include <numbers>
#include <string>

#include <gtest/gtest.h>

#include "engine/display/Image.h"
#include "engine/display/Texture.h"
#include "manager/SoundMgr.h"
#include "objects/MenuObj5.h"
#include "support/GameHarness.h"
#include "support/SceneTest.h"

namespace {

using objects::MenuObj5;

// Scene 5 of a hotdog game: the battered sausage rolled in the crumbs by one finger.
class MenuObj5Test : public SceneTest {
protected:
    void start() {
        startScene({1, 5, "menuObj5"});
        scene = &h->find<MenuObj5>("menuObj5");
    }
    // Called again after each release, since the offset holds for one grip only and the sausage
    // has been moved in the meantime.
    engine::Point grab() {
        const auto c = h->centreOf("menuObj5/hotdog/sausage");
        auto& hotdog = obj("hotdog");
        h->down(c.x, c.y);
        return {c.x - hotdog.x(), c.y - hotdog.y()};
    }
    void moveTo(engine::Point grip, float x, float y) { h->move(x + grip.x, y + grip.y); }
    /// `n` moves of the held sausage that end over the tray, around (230, 380).
    void rollMoves(engine::Point grip, int n) {
        // The first target is x 260, away from the sausage's home at 230; after that the two
        // alternate, and the next call carries on where this one stopped.
        for (int i = 0; i < n; ++i) moveTo(grip, 230 + float(++_wiggle % 2) * 30, 380);
    }
    int stirSounds(double from) {
        int n = 0;
        for (const auto& e : h->trace("sound"))
            if (e["t"].get<double>() >= from && e["bank"] == "game" && (e["index"] == 6 || e["index"] == 7)) ++n;
        return n;
    }
    /// Plays the scene to its end and into the next game's scene 5.
    void playAgain() {
        // Uses direct calls, not touches: select(1) is the hotdog card, and moveScene(5) goes
        // straight to the crumbs without playing the batter scene. The 0.5 s at the end lets the
        // change of scene pass before a test touches the sausage.
        h->inGame().endScene(5);
        h->inGame().initialize();
        h->inGame().select(1);
        h->inGame().endScene(3);
        h->inGame().moveScene(5);
        h->advance(0.5);
    }

    MenuObj5* scene = nullptr;
    int _wiggle = 0;
};

}  // namespace

TEST_F(MenuObj5Test, TheTrayAndTheBatteredSausageWaitingAtHome) {
    startScene({1, 5, "menuObj5", -1, 0});
    scene = &h->find<MenuObj5>("menuObj5");
    auto& tray = h->find<engine::Image>("menuObj5/tray");
    auto& hotdog = h->find<engine::Sprite>("menuObj5/hotdog");
    EXPECT_EQ(scene->getChildIndex(&tray), 0);
    EXPECT_EQ(scene->getChildIndex(&hotdog), 1);
    EXPECT_EQ(tray.texture()->name(), "tray0000");
    EXPECT_FLOAT_EQ(tray.x(), 40);
    EXPECT_FLOAT_EQ(tray.y(), 270);
    EXPECT_FALSE(tray.touchable());
    EXPECT_FLOAT_EQ(hotdog.x(), 230) << "no slide-in";
    EXPECT_FLOAT_EQ(hotdog.y(), 380);
    EXPECT_FLOAT_EQ(hotdog.pivotX(), 30);
    EXPECT_FLOAT_EQ(hotdog.pivotY(), 300);
    EXPECT_NEAR(hotdog.rotation(), std::numbers::pi / 4, 1e-6);
    EXPECT_TRUE(hotdog.touchable());
    struct Layer {
        const char* label;
        const char* frame;
        float x, y, pivotX, pivotY, alpha;
    };
    // The crumb layer is visible from the start but has alpha 0, so the coat appears through alpha
    // alone; the dough is already at full size.
    const Layer layers[] = {{"sausage", "sausage0000", 0, 0, 0, 0, 1},
                            {"dough", "dough0000", 30, 226, 60, 136, 1},
                            {"crumb", "crumb0000", 36, 230, 92, 172, 0}};
    ASSERT_EQ(hotdog.numChildren(), 3);
    for (int i = 0; i < 3; ++i) {
        const Layer& l = layers[i];
        auto* o = dynamic_cast<engine::Image*>(hotdog.getChildAt(i));
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->label(), l.label);
        EXPECT_EQ(o->texture()->name(), l.frame);
        EXPECT_FLOAT_EQ(o->x(), l.x) << l.label;
        EXPECT_FLOAT_EQ(o->y(), l.y) << l.label;
        EXPECT_FLOAT_EQ(o->pivotX(), l.pivotX) << l.label;
        EXPECT_FLOAT_EQ(o->pivotY(), l.pivotY) << l.label;
        EXPECT_FLOAT_EQ(o->alpha(), l.alpha) << l.label;
        EXPECT_FLOAT_EQ(o->scaleX(), 1) << l.label;
        EXPECT_TRUE(o->visible()) << l.label;
    }

    // It listens at once (past the scene's change cover); touches that begin or end do nothing, not even a click.
    h->advance(0.3);
    const double before = h->now();
    const auto c = h->centreOf("menuObj5/hotdog/sausage");
    // A press and lift without a move in between leaves the count at 0, because only moves count.
    h->tap(c.x, c.y);
    EXPECT_LT(sound(0, before), 0);
    EXPECT_EQ(scene->spinCount(), 0);
    h->down(c.x, c.y);
    // The sausage waits at 230, already over the tray, so a shift of 10 units is enough to count.
    h->move(c.x + 10, c.y);
    EXPECT_FLOAT_EQ(hotdog.x(), 240) << "the first move already rolls it";
    EXPECT_EQ(scene->spinCount(), 1);
}

TEST_F(MenuObj5Test, TwoHundredMovesOverTheTrayCoverTheSausage) {
    start();
    // Each stir sound uses up one number: 0.7 gives sound 7 on move 1, and 0.1 gives sound 6 on
    // move 31.
    h->context().random.feed({0.7, 0.1});
    auto& crumb = obj("crumb");
    auto& hotdog = obj("hotdog");
    const auto grip = grab();

    const double began = h->now();
    moveTo(grip, 460, 380);  // past the tray's right edge (440)
    // x swings between 445 and 465, both past the edge at 440, while y runs from 200 to 500, so
    // points level with the tray are tried as well as points above it.
    for (int i = 0; i < 50; ++i) moveTo(grip, 445 + float(i % 2) * 20, 200 + float(i % 4) * 100);
    moveTo(grip, 300, 560);  // below it (520)
    EXPECT_EQ(scene->spinCount(), 0);
    EXPECT_FLOAT_EQ(crumb.alpha(), 0);

    rollMoves(grip, 1);
    EXPECT_NEAR(sound(7, h->now() - kFrame), h->now() - kFrame, 1e-9);
    EXPECT_NEAR(crumb.alpha(), 0.005, 1e-6);
    rollMoves(grip, 30);
    EXPECT_NEAR(sound(6, h->now() - kFrame), h->now() - kFrame, 1e-9) << "the 31st";
    // 1 + 30 + 168 = 199 moves at 0.005 each, which leaves the coat one step short of full.
    rollMoves(grip, 168);
    EXPECT_EQ(scene->spinCount(), 199);
    EXPECT_NEAR(crumb.alpha(), 0.995, 1e-6);
    EXPECT_TRUE(hotdog.touchable());
    EXPECT_EQ(stirSounds(began), 7) << "moves 1, 31, ..., 181";

    rollMoves(grip, 1);
    // Taken before the 40 idle moves below, as each of them uses up a frame of the 3.2 s until the
    // next scene.
    const double done = h->now() - kFrame;
    EXPECT_FLOAT_EQ(crumb.alpha(), 1);
    EXPECT_FALSE(hotdog.touchable());
    const float x = hotdog.x();
    rollMoves(grip, 40);
    EXPECT_EQ(scene->spinCount(), 200) << "no longer listening";
    EXPECT_FLOAT_EQ(hotdog.x(), x);
    h->up(0, 0);
    h->advance(3.3);
    EXPECT_NEAR(sound(manager::SoundMgr::C_POMI_LAUGH, done, "common") - done, 1.0, 1e-6) << "clearScene 1 s later";
    EXPECT_NEAR(h->timeOf("scene", {{"n", 6}}, done) - done, 3.2, 1e-6);
    EXPECT_EQ(h->inGame().currentScene(), 6);
    EXPECT_FALSE(scene->visible());
}

TEST_F(MenuObj5Test, LiftingTheFingerKeepsTheCoat) {
    start();
    auto grip = grab();
    rollMoves(grip, 120);
    h->up(0, 0);
    h->advance(2);
    // 120 * 0.005 = 0.6, so the 80 moves of the second hold supply exactly the missing 0.4.
    EXPECT_NEAR(obj("crumb").alpha(), 0.6, 1e-6);
    grip = grab();
    rollMoves(grip, 80);
    EXPECT_FLOAT_EQ(obj("crumb").alpha(), 1);
    EXPECT_FALSE(obj("hotdog").touchable());
}

TEST_F(MenuObj5Test, AReplayStartsTransparentAtHomeButTheSoundsKeepTheirPace) {
    start();
    auto grip = grab();
    rollMoves(grip, 200);
    h->up(0, 0);
    h->advance(3.3);
    ASSERT_EQ(h->inGame().currentScene(), 6);
    playAgain();
    EXPECT_TRUE(scene->visible());
    EXPECT_FLOAT_EQ(obj("crumb").alpha(), 0);
    EXPECT_FLOAT_EQ(obj("hotdog").x(), 230);
    EXPECT_FLOAT_EQ(obj("hotdog").y(), 380);
    EXPECT_TRUE(obj("hotdog").touchable());
    // Unlike the coat, the count is not set back: the second play begins at 200.
    EXPECT_EQ(scene->spinCount(), 200);

    const double began = h->now();
    grip = grab();
    // A sound comes whenever the count leaves a remainder of 1 when divided by 30. The last one
    // was at 181, so the next is due at 211, the 11th move of this play.
    rollMoves(grip, 10);
    EXPECT_EQ(stirSounds(began), 0) << "moves 201 to 210";
    rollMoves(grip, 1);
    EXPECT_EQ(stirSounds(began), 1) << "move 211";
    // 10 + 1 + 188 = 199 moves in this play, and one more fills the coat. The end therefore hangs
    // on the coat and not on the count, which went past 200 with the first move.
    rollMoves(grip, 188);
    EXPECT_EQ(h->inGame().currentScene(), 5);
    rollMoves(grip, 1);
    EXPECT_FLOAT_EQ(obj("crumb").alpha(), 1);
    EXPECT_FALSE(obj("hotdog").touchable());
}
