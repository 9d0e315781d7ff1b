/*
 * Checks a gravity-free Box2D world in which a paddle stirs an omelet or vegetable pieces inside a
 * ring of circles. One fixture only builds the world on the harness's stage; the second also
 * starts it and adds helpers for touches, sounds and positions. The usual path is `init`, `add`
 * with a food, then `act` with a touch: a beginning touch makes the paddle and its hand joint,
 * moves count as stirring steps, and an ending touch drops the joint. Physics and timers advance
 * only when the harness's clock does. Results are read from the bodies, their pictures and the
 * sound trace.
 */
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/events/Touch.h"
#include "manager/SoundMgr.h"
#include "objects/GameWorld.h"
#include "support/GameHarness.h"

namespace {

// Makes a world of its own directly on the stage, apart from the running scene. It is deliberately
// not started, so tests can look at the state right after construction.
class GameWorldTest : public ::testing::Test {
protected:
    void SetUp() override {
        h.startScene(0, 1);
        world = h.rt().stage().make<objects::GameWorld>(engine::Label("world"), h.context());
    }
    GameHarness h{GameHarness::offline()};
    objects::GameWorld* world = nullptr;
};

}  // namespace

TEST_F(GameWorldTest, BuiltHiddenWithoutGravityInsideAClosedWall) {
    EXPECT_FALSE(world->visible());
    EXPECT_FALSE(world->stepping());
    auto& w = world->world();
    EXPECT_EQ(w.GetGravity().x, 0);
    EXPECT_EQ(w.GetGravity().y, 0);
    // With exactly one body in the world, the head of the body list must be the wall.
    ASSERT_EQ(w.GetBodyCount(), 1);
    const b2Body* wall = w.GetBodyList();
    EXPECT_EQ(wall->GetType(), b2_staticBody);
    int circles = 0;
    for (const b2Fixture* f = wall->GetFixtureList(); f; f = f->GetNext()) {
        // Asserted, not just expected, because the cast on the next line is valid only for a
        // circle.
        ASSERT_EQ(f->GetType(), b2Shape::e_circle);
        auto* c = static_cast<const b2CircleShape*>(f->GetShape());
        // Box2D holds lengths in metres, so radii are turned into pixels before they are compared.
        EXPECT_FLOAT_EQ(c->m_radius * objects::GameWorld::PIXELS_PER_METRE, 20);
        ++circles;
    }
    EXPECT_EQ(circles, 25);
}

TEST_F(GameWorldTest, PiecePicturesBuiltOnceCentredAndHidden) {
    struct Case {
        const char* list;
        int count;
    };
    for (Case c :
         {Case{"vEgg", 20}, Case{"vOnion", 60}, Case{"vMushroom", 8}, Case{"vPotato", 15}, Case{"vBroccoli", 10}}) {
        for (int i = 0; i < c.count; ++i) {
            auto* p = world->findByLabel<engine::Image>(std::string(c.list) + "[" + std::to_string(i) + "]");
            ASSERT_NE(p, nullptr) << c.list << i;
            EXPECT_FALSE(p->visible());
            // The pivot is rounded down to a whole pixel, so a picture 25 wide turns about 12, not
            // 12.5.
            EXPECT_FLOAT_EQ(p->pivotX(), std::floor(p->width() / 2));
            EXPECT_FLOAT_EQ(p->pivotY(), std::floor(p->height() / 2));
        }
        // The index one past the end must not exist, which pins the exact number of pictures and
        // not just a minimum.
        EXPECT_EQ(world->findByLabel(std::string(c.list) + "[" + std::to_string(c.count) + "]"), nullptr);
    }
    EXPECT_EQ(world->findByLabel<engine::Image>("vEgg[7]")->texture()->name(), "pOmelet30000");
    EXPECT_EQ(world->findByLabel<engine::MovieClip>("vOnion[4]")->frameTexture(1)->name(), "ppOnion10001");
}

TEST_F(GameWorldTest, InitStepsEachFrameAndDestroyStops) {
    world->init(h.inGame());
    EXPECT_TRUE(world->visible());
    EXPECT_TRUE(world->stepping());
    world->destroy();
    EXPECT_FALSE(world->stepping());
    world->init(h.inGame());
    EXPECT_TRUE(world->stepping());
}

namespace {

using objects::GameWorld;
constexpr double kFrame = 1.0 / 60;

// Only the phase is filled in; the tests hand the position to `act` separately as x and y.
engine::Touch touchIn(engine::TouchPhase phase) {
    engine::Touch t;
    t.phase = phase;
    return t;
}

float px(float metres) { return metres * GameWorld::PIXELS_PER_METRE; }
// Reads the first fixture only, which is enough for the round bodies measured here.
float radiusOf(const b2Body* body) { return px(body->GetFixtureList()->GetShape()->m_radius); }
// A piece's user data holds the address of its picture. Use this on vegetable pieces only: their
// pictures are clips, while the paddle's user data is 0 and would be followed as a null pointer.
int frameOf(b2Body* piece) {
    return reinterpret_cast<engine::MovieClip*>(piece->GetUserData().pointer)->currentFrame();
}

// A world stirred the way the pan scenes stir it: a touch begins, then moves, each move a step.
class StirredWorld : public GameWorldTest {
protected:
    void SetUp() override {
        GameWorldTest::SetUp();
        world->init(h.inGame());
    }
    void begin(int x, int y, const char* command = "egg2") {
        auto t = touchIn(engine::TouchPhase::Began);
        world->act(command, &t, x, y);
    }
    void move(int x, int y, const char* command = "egg2") {
        auto t = touchIn(engine::TouchPhase::Moved);
        world->act(command, &t, x, y);
    }
    void end(int x, int y, const char* command = "egg2") {
        auto t = touchIn(engine::TouchPhase::Ended);
        world->act(command, &t, x, y);
    }
    /// `n` moved steps, one a frame, circling the pan's middle.
    void stir(int n, const char* command = "egg2") {
        for (int i = 0; i < n; ++i) {
            const double a = i * 0.15;
            move(int(240 + 70 * std::cos(a)), int(315 + 50 * std::sin(a)), command);
            h.frames(1);
        }
    }
    // Gives the time of the first matching sound from `from` on. A negative result means there was
    // none, which is how the tests check that something did not happen.
    double sound(int index, double from, const char* bank = "game") {
        return h.timeOf("sound", {{"bank", bank}, {"index", index}}, from);
    }
    int sounds(int index, double from) {
        int n = 0;
        for (const auto& e : h.trace("sound"))
            if (e["t"].get<double>() >= from - 1e-9 && e["bank"] == "game" && e["index"] == index) ++n;
        return n;
    }
    /// When `InGame.clearScene()` ran: the celebration laughs at once.
    double cleared(double from) { return sound(manager::SoundMgr::C_POMI_LAUGH, from, "common"); }
    int eggPiecesShown() {
        int n = 0;
        for (int i = 0; i < GameWorld::EGG_PIECES; ++i)
            n += world->findByLabel("vEgg[" + std::to_string(i) + "]")->visible();
        return n;
    }
    b2Vec2 at(const b2Body* body) { return {px(body->GetPosition().x), px(body->GetPosition().y)}; }
    /// Inside the polygon through the wall circles' centres.
    static bool insideWall(b2Vec2 p) {
        static constexpr float ring[GameWorld::WALL_CIRCLES][2] = {
            {60, 310},  {70, 270},  {90, 232},  {120, 200}, {160, 180}, {200, 170}, {240, 168}, {280, 170}, {320, 180},
            {355, 200}, {385, 230}, {410, 265}, {420, 310}, {413, 350}, {395, 390}, {363, 420}, {328, 443}, {288, 457},
            {248, 460}, {210, 460}, {170, 453}, {135, 433}, {100, 408}, {75, 375},  {65, 340}};
        bool in = false;
        // Starting `j` at the last corner closes the polygon.
        for (int i = 0, j = GameWorld::WALL_CIRCLES - 1; i < GameWorld::WALL_CIRCLES; j = i++) {
            const float xi = ring[i][0], yi = ring[i][1], xj = ring[j][0], yj = ring[j][1];
            // The first test also skips level edges, such as the one from (248, 460) to (210,
            // 460), so the division never meets a zero height.
            if ((yi > p.y) != (yj > p.y) && p.x < (xj - xi) * (p.y - yi) / (yj - yi) + xi) in = !in;
        }
        return in;
    }
};

}  // namespace

TEST_F(StirredWorld, TheEggPutsAnOmeletThatGrowsAboveEveryPiece) {
    world->add("egg");
    b2Body* omelet = world->omelet();
    ASSERT_NE(omelet, nullptr);
    EXPECT_EQ(omelet->GetType(), b2_dynamicBody);
    EXPECT_TRUE(omelet->IsFixedRotation());
    EXPECT_FLOAT_EQ(radiusOf(omelet), 120);
    EXPECT_NEAR(at(omelet).x, 239, 1e-3);
    EXPECT_NEAR(at(omelet).y, 320, 1e-3);
    EXPECT_FLOAT_EQ(omelet->GetLinearDamping(), 10);
    auto* image = world->findByLabel<engine::Image>("omeletImage");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->texture()->name(), "omelet00000");
    // The last child is drawn last, so it covers all the others.
    EXPECT_EQ(world->getChildIndex(image), world->numChildren() - 1) << "drawn above every piece";
    EXPECT_FLOAT_EQ(image->pivotX(), 120) << "centred on its 240-pixel frame";
    EXPECT_TRUE(image->visible());
    EXPECT_FLOAT_EQ(image->scaleX(), 0.3f);
    h.advance(0.5);
    EXPECT_GT(image->scaleX(), 0.3f);
    EXPECT_LT(image->scaleX(), 1.f);
    // The picture grows from 0.3 to 1 over one second while the body has its full radius from the
    // start. The extra frame makes sure that the growth has ended.
    h.advance(0.5 + kFrame);
    EXPECT_FLOAT_EQ(image->scaleX(), 1);
    EXPECT_NEAR(image->x(), 239, 0.5);
    EXPECT_TRUE(world->pieces().empty());
    EXPECT_EQ(world->count(), 0);
}

TEST_F(StirredWorld, TheFirstTouchMakesThePaddleWhereItIsWithoutPull) {
    world->add("egg");
    // Waits out the omelet's one-second growth, so the touch meets a settled pan.
    h.advance(1.1);
    begin(250, 210);
    b2Body* paddle = world->paddle();
    ASSERT_NE(paddle, nullptr);
    EXPECT_FLOAT_EQ(paddle->GetMass(), 10);
    EXPECT_TRUE(paddle->IsFixedRotation());
    EXPECT_FLOAT_EQ(radiusOf(paddle), 20);
    EXPECT_NEAR(at(paddle).x, 250, 1e-3);
    EXPECT_NEAR(at(paddle).y, 210, 1e-3);
    ASSERT_NE(world->hand(), nullptr);
    // The joint pulls its anchor on the body toward its target. With both at the touched point the
    // pull is zero, so the paddle does not jump when it is created.
    EXPECT_NEAR(px(world->hand()->GetTarget().x), 250, 1e-3);
    EXPECT_NEAR(px(world->hand()->GetAnchorB().x), 250, 1e-3);
    EXPECT_GT(world->hand()->GetStiffness(), 0) << "a soft joint, not a rigid pin";
    EXPECT_EQ(world->count(), 0) << "a touch beginning is no stirring step";
    EXPECT_EQ(paddle->GetUserData().pointer, 0u) << "the scene draws the paddle";
    // A second touch on the same world makes no second paddle.
    end(250, 210);
    begin(250, 210);
    EXPECT_EQ(world->paddle(), paddle);
}

TEST_F(StirredWorld, ThePaddleFollowsTheFingerAndShovesTheOmelet) {
    world->add("egg");
    h.advance(1.1);
    const b2Vec2 before = at(world->omelet());
    begin(240, 200);
    // Four pixels a frame gives the soft joint time to drag the paddle along and push, where one
    // big jump would test only the spring.
    for (int y = 200; y <= 300; y += 4) {
        move(240, y);
        h.frames(1);
    }
    h.advance(0.5);
    EXPECT_GT(at(world->omelet()).y - before.y, 10) << "pushed down by the paddle coming from above";
    EXPECT_TRUE(insideWall(at(world->omelet())));

    // In an empty pan the paddle settles on the finger.
    world->add("");
    // The grip from the earlier touch is still held, because adding food leaves paddle and joint
    // alone, so a move is enough here.
    move(300, 330);
    h.advance(1.5);
    EXPECT_NEAR(at(world->paddle()).x, 300, 2);
    EXPECT_NEAR(at(world->paddle()).y, 330, 2);
}

TEST_F(StirredWorld, AMoveBeforeAnyTouchBeganDoesNothing) {
    world->add("egg");
    h.advance(1.1);
    for (int i = 0; i < 10; ++i) move(240, 300);
    EXPECT_EQ(world->count(), 0);
    EXPECT_EQ(world->paddle(), nullptr);
    EXPECT_FLOAT_EQ(world->findByLabel("omeletImage")->scaleX(), 1);
    // Once let go, moves count no more until a touch begins again, which rebinds the pin at the touched point.
    begin(240, 300);
    stir(3);
    end(240, 300);
    EXPECT_EQ(world->hand(), nullptr);
    stir(4);
    // Only the three steps made while holding count. The total is kept across grips, so the two
    // steps after the next touch bring it to 5.
    EXPECT_EQ(world->count(), 3);
    h.advance(1);
    begin(200, 330);
    EXPECT_NEAR(px(world->hand()->GetAnchorB().x), 200, 1e-3) << "the pin holds the paddle at the touched point";
    EXPECT_NEAR(at(world->paddle()).x, 200, 1e-3) << "the body is there too: rebinding pulls nothing";
    stir(2);
    EXPECT_EQ(world->count(), 5);
}

TEST_F(StirredWorld, The140thStepMakesTheOmeletVanishAndClearsOnce2sLater) {
    world->add("egg");
    h.advance(1.1);
    const double from = h.now();
    begin(240, 300);
    std::vector<int> pieceSteps;
    for (int step = 1; step <= 139; ++step) {
        // Compares the list before and after a single step to learn which step added a piece: 5,
        // 10 and so on up to 95, which makes 19 pieces.
        const size_t had = world->pieces().size();
        stir(1);
        if (world->pieces().size() > had) pieceSteps.push_back(step);
    }
    std::vector<int> every5;
    for (int s = 5; s <= 95; s += 5) every5.push_back(s);
    EXPECT_EQ(pieceSteps, every5);
    EXPECT_EQ(eggPiecesShown(), 19);
    EXPECT_FALSE(world->findByLabel("vEgg[0]")->visible()) << "egg picture 0 is never used";
    EXPECT_EQ(sounds(9, from), 3);
    auto* image = world->findByLabel("omeletImage");
    // The picture and the body shrink by different rules. The picture loses 0.005 a step, so 1 -
    // 139 * 0.005 = 0.305; the radius is multiplied by 0.992 a step, which leaves about 39.3 of
    // 120 pixels.
    EXPECT_NEAR(image->scaleX(), 0.305, 1e-6);
    EXPECT_NEAR(radiusOf(world->omelet()), 120 * std::pow(0.992, 139), 1e-3);
    EXPECT_LT(cleared(from), 0);

    // A bare move, without the frame that `stir` adds, so the time read next is exactly that of
    // the 140th step.
    move(240, 300);
    const double vanished = h.now();
    EXPECT_FLOAT_EQ(image->scaleX(), 0);
    EXPECT_FLOAT_EQ(radiusOf(world->omelet()), 0);
    // Stirring on must neither bring the omelet back, add pieces, nor start the two-second wait
    // again.
    stir(200);
    EXPECT_FLOAT_EQ(image->scaleX(), 0);
    EXPECT_EQ(world->pieces().size(), 19u);
    h.advance(3);
    EXPECT_NEAR(cleared(from) - vanished, 2, 1e-6);
    // Searches from just after the first clear; a negative time means that no second one followed.
    EXPECT_LT(cleared(cleared(from) + 0.01), 0) << "reported once";
}

TEST_F(StirredWorld, AVanishedOmeletTakesNoRoom) {
    world->add("egg");
    h.advance(1.1);
    begin(240, 300);
    // With a piece every 5 steps this is 5 * 19 + 45 = 140 steps, the one on which the omelet
    // vanishes.
    stir(GameWorld::EGG_PIECE_EVERY * 19 + 45);
    ASSERT_FLOAT_EQ(world->findByLabel("omeletImage")->scaleX(), 0);
    // The paddle rests on the omelet's middle, among the pieces, and nothing meets the omelet any more.
    move(239, 320);
    h.advance(1);
    // Box2D lists a contact as soon as two bounding boxes overlap, so entries may remain. Only
    // shapes that really touch would push the paddle.
    for (const b2ContactEdge* e = world->omelet()->GetContactList(); e; e = e->next)
        EXPECT_FALSE(e->contact->IsTouching());
    EXPECT_NEAR(at(world->paddle()).x, 239, 25);
    EXPECT_NEAR(at(world->paddle()).y, 320, 25);
}

TEST_F(StirredWorld, EachVegetableGoesInAtOnePointAndSpreadsInsideTheWall) {
    struct Case {
        const char* food;
        const char* list;
        int count;
        float radius;
    };
    const Case cases[] = {{"onion", "vOnion", 60, 9},
                          {"mushroom", "vMushroom", 8, 30},
                          {"potato", "vPotato", 15, 15},
                          {"broccoli", "vBroccoli", 10, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.food);
        world->add(c.food);
        const auto& pieces = world->pieces();
        ASSERT_EQ(int(pieces.size()), c.count);
        for (int i = 0; i < c.count; ++i) {
            b2Body* body = pieces[size_t(i)];
            auto* picture = world->findByLabel<engine::MovieClip>(std::string(c.list) + "[" + std::to_string(i) + "]");
            EXPECT_EQ(body->GetUserData().pointer, reinterpret_cast<uintptr_t>(picture))
                << "piece " << i << " in index order";
            EXPECT_TRUE(picture->visible());
            EXPECT_EQ(picture->currentFrame(), 0);
            EXPECT_FLOAT_EQ(radiusOf(body), c.radius);
            EXPECT_FALSE(body->IsFixedRotation());
            // The pieces start almost on top of each other, each within a small offset of the
            // middle, and the solver then pushes them apart.
            EXPECT_NEAR(at(body).x, 240, GameWorld::SPREAD + 1e-3);
            EXPECT_NEAR(at(body).y, 320, GameWorld::SPREAD + 1e-3);
        }
        h.advance(3);
        float worstOverlap = 0;
        for (size_t i = 0; i < pieces.size(); ++i) {
            EXPECT_TRUE(insideWall(at(pieces[i]))) << "piece " << i;
            for (size_t j = i + 1; j < pieces.size(); ++j) {
                const b2Vec2 d = at(pieces[i]) - at(pieces[j]);
                // Two equal circles overlap by twice the radius less the distance between their
                // centres. Gaps come out negative, and starting from 0 ignores them. Two potato
                // pieces 29 pixels apart, for example, overlap by 30 - 29 = 1.
                worstOverlap = std::max(worstOverlap, 2 * c.radius - d.Length());
            }
        }
        EXPECT_LT(worstOverlap, 2) << "pushed apart";
        const auto* picture = world->findByLabel(std::string(c.list) + "[0]");
        // A body that falls asleep in a step keeps the picture where the step before left it.
        EXPECT_NEAR(picture->x(), at(pieces[0]).x, 0.05) << "the picture follows its body";
    }
}

// Pins the hand joint's fixed frame being the wall's body: without collideConnected the paddle went
// through the wall.
TEST_F(StirredWorld, HardStirringKeepsEveryPieceInThePan) {
    for (const char* food : {"onion", "egg"}) {
        SCOPED_TRACE(food);
        const std::string command = std::string(food) + "2";
        world->add(food);
        h.advance(1.1);
        begin(240, 320, command.c_str());
        for (int i = 0; i < 240; ++i) {
            // Swings far past the rim and back, a few frames apart.
            const int x = i % 20 < 10 ? 20 : 460, y = i % 14 < 7 ? 140 : 500;
            move(x, y, command.c_str());
            h.frames(2);
        }
        h.advance(1);
        for (const b2Body* piece : world->pieces()) EXPECT_TRUE(insideWall(at(piece)));
        // Only the egg round has an omelet body; for onions the pointer is null.
        if (world->omelet()) {
            EXPECT_TRUE(insideWall(at(world->omelet())));
        }
        EXPECT_TRUE(insideWall(at(world->paddle()))) << at(world->paddle()).x << "," << at(world->paddle()).y;
        end(240, 320, command.c_str());
    }
}

TEST_F(StirredWorld, VegetablesFryTogetherOnThe180thStepAndReport2sLater) {
    struct Case {
        const char* food;
        const char* stir;
        bool clears;
    };
    for (Case c : {Case{"onion", "onion2", false}, Case{"mushroom", "mushroom2", true}, Case{"potato", "potato2", true},
                   Case{"broccoli", "broccoli2", true}}) {
        SCOPED_TRACE(c.stir);
        world->add(c.food);
        const double from = h.now();
        begin(240, 320, c.stir);
        std::vector<double> stepTimes;
        for (int step = 1; step <= 179; ++step) {
            stir(1, c.stir);
            // `stir` moves first and then runs one frame, so the step itself happened a frame
            // before now.
            stepTimes.push_back(h.now() - kFrame);
        }
        for (b2Body* piece : world->pieces()) EXPECT_EQ(frameOf(piece), 0);
        // The 180th step, made without a frame after it, so `fried` is its exact time. All pieces
        // change picture together on this step, not one by one.
        move(240, 320, c.stir);
        const double fried = h.now();
        for (b2Body* piece : world->pieces()) EXPECT_EQ(frameOf(piece), 1);
        stir(60, c.stir);
        // The sound comes on steps 50, 100 and 150. The 60 further steps pass 200 as well and add
        // none, so frying ends the sounds too.
        EXPECT_EQ(sounds(9, from), 3);
        for (int s : {50, 100, 150}) EXPECT_GE(sound(9, stepTimes[size_t(s - 1)] - 1e-6), 0);
        // The list counts from zero, so entry 49 is step 50. The check above allows a later sound;
        // this one fixes the first to its exact step.
        EXPECT_NEAR(sound(9, from), stepTimes[49], 1e-6);
        h.advance(2.5);
        if (c.clears) {
            EXPECT_NEAR(cleared(from) - fried, 2, 1e-6);
        } else
            EXPECT_LT(cleared(from), 0) << "the onions ready the next vegetable instead";
        end(240, 320, c.stir);
        h.advance(2.3);  // past the clear's move to the next scene
    }
}

TEST_F(StirredWorld, AddingEmptiesThePanAndRestartsTheCount) {
    world->add("onion");
    begin(240, 320, "onion2");
    stir(30, "onion2");
    auto& w = world->world();
    // Neither is food, so both stay in the world when the pan is emptied, and the body counts
    // below start from 2.
    const int paddleAndWall = 2;
    EXPECT_EQ(w.GetBodyCount(), 60 + paddleAndWall);
    b2Body* paddle = world->paddle();
    world->add("potato");
    EXPECT_EQ(world->count(), 0);
    EXPECT_EQ(w.GetBodyCount(), 15 + paddleAndWall);
    EXPECT_EQ(world->paddle(), paddle) << "the paddle stays across adds";
    EXPECT_NE(world->hand(), nullptr);
    for (int i = 0; i < 60; ++i) EXPECT_FALSE(world->findByLabel("vOnion[" + std::to_string(i) + "]")->visible());
    world->add("egg");
    EXPECT_EQ(w.GetBodyCount(), 1 + paddleAndWall);
    world->add("carrot");
    EXPECT_EQ(w.GetBodyCount(), paddleAndWall) << "not a food: only emptied";
    EXPECT_EQ(world->findByLabel("omeletImage"), nullptr) << "the omelet picture is gone for good";
    EXPECT_EQ(world->omelet(), nullptr);
    // The joint is still held, so these moves do reach the world; they go uncounted because the
    // omelet they would stir is gone.
    stir(10, "egg2");
    EXPECT_EQ(world->count(), 0) << "no omelet, no omelet steps";
}

TEST_F(StirredWorld, ASecondRunStartsWithAnEmptyPanAndNoPaddle) {
    world->add("egg");
    h.advance(1.1);
    begin(240, 300);
    stir(60);
    // Stopping drops the paddle and joint but leaves the food bodies in place, so the list still
    // holds 60 / 5 = 12 pieces after the restart. Only their pictures are hidden by then.
    world->destroy();
    EXPECT_EQ(world->paddle(), nullptr);
    EXPECT_EQ(world->hand(), nullptr);
    world->init(h.inGame());
    EXPECT_EQ(eggPiecesShown(), 0) << "pieces of the last run hidden, their bodies kept until the next add";
    EXPECT_EQ(int(world->pieces().size()), 12);
    world->add("egg");
    EXPECT_TRUE(world->pieces().empty());
    // The wall and the new omelet: the twelve old pieces and the old paddle have left the world.
    EXPECT_EQ(world->world().GetBodyCount(), 2);
    h.advance(1.1);
    begin(240, 300);
    stir(5);
    EXPECT_EQ(world->pieces().size(), 1u);
    EXPECT_EQ(eggPiecesShown(), 1);

    // Fried vegetables come back raw.
    world->add("broccoli");
    begin(240, 320, "broccoli2");
    // Exactly enough steps to fry the pieces, so their clips stand on frame 1 and the reset to
    // frame 0 below has something to undo.
    stir(180, "broccoli2");
    world->destroy();
    world->init(h.inGame());
    for (int i = 0; i < GameWorld::BROCCOLI_PIECES; ++i) {
        auto* clip = world->findByLabel<engine::MovieClip>("vBroccoli[" + std::to_string(i) + "]");
        EXPECT_EQ(clip->currentFrame(), 0);
        EXPECT_FALSE(clip->visible());
    }
}

// Let go against the rim or out of the pan and taken again elsewhere: the body starts the new grip under
// the paddle's point, standing still, so food is pushed where the paddle is drawn; a point outside the pan
// puts it at the rim on the way there, never outside the wall.
TEST_F(StirredWorld, AReGripPutsTheBodyUnderThePaddleStandingStill) {
    struct Case {
        int x, y;
        bool inPan;
    };
    for (const Case& c : {Case{300, 330, true}, Case{180, 260, true}, Case{240, 700, false}, Case{-50, 300, false}}) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        world->add("");
        begin(240, 315);
        for (int i = 0; i < 20; ++i) {
            // Builds up a strong pull and presses the body to the wall, far from the finger, so
            // the next grip starts with body and finger apart.
            move(470, 120);  // hard against the rim, the finger far outside
            h.frames(1);
        }
        end(470, 120);
        h.frames(2);
        begin(c.x, c.y);
        const b2Vec2 p = at(world->paddle());
        if (c.inPan) {
            EXPECT_NEAR(p.x, c.x, 1e-3);
            EXPECT_NEAR(p.y, c.y, 1e-3);
        } else {
            EXPECT_TRUE(insideWall(p));
            // On the line from the pan's middle toward the finger, near the rim.
            const float dx = float(c.x) - GameWorld::PAN_X, dy = float(c.y) - GameWorld::PAN_Y;
            // The cross product divided by the length of (dx, dy) is the point's distance in
            // pixels from the line through the pan's middle and the finger. It is 0 when the body
            // sits exactly on that line.
            const float cross = (p.x - GameWorld::PAN_X) * dy - (p.y - GameWorld::PAN_Y) * dx;
            EXPECT_NEAR(cross / std::hypot(dx, dy), 0, 0.5);
            EXPECT_GT(std::hypot(p.x - GameWorld::PAN_X, p.y - GameWorld::PAN_Y), 80);
        }
        // Any speed left from the hard pull would carry the body away from the new grip, so it has
        // to start at rest.
        EXPECT_FLOAT_EQ(world->paddle()->GetLinearVelocity().Length(), 0);
        EXPECT_NEAR(px(world->hand()->GetAnchorB().x), p.x, 1e-3) << "bound where the body is: no pull yet";
        // No move is sent during these frames. If the joint's anchor and target differed, the
        // spring would shift the body by more than the half pixel allowed.
        h.frames(10);
        EXPECT_NEAR(at(world->paddle()).x, p.x, 0.5) << "nothing moves it while the finger holds still";
        end(c.x, c.y);
    }
}
