#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "objects/GameWorld.h"
#include "support/GameHarness.h"

namespace {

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
    ASSERT_EQ(w.GetBodyCount(), 1);
    const b2Body* wall = w.GetBodyList();
    EXPECT_EQ(wall->GetType(), b2_staticBody);
    int circles = 0;
    for (const b2Fixture* f = wall->GetFixtureList(); f; f = f->GetNext()) {
        ASSERT_EQ(f->GetType(), b2Shape::e_circle);
        auto* c = static_cast<const b2CircleShape*>(f->GetShape());
        EXPECT_FLOAT_EQ(c->m_radius * objects::GameWorld::PIXELS_PER_METRE, 20);
        ++circles;
    }
    EXPECT_EQ(circles, 25);
}

TEST_F(GameWorldTest, PiecePicturesBuiltOnceCentredAndHidden) {
    struct Case { const char* list; int count; };
    for (Case c : {Case{"vEgg", 20}, Case{"vOnion", 60}, Case{"vMushroom", 8}, Case{"vPotato", 15}, Case{"vBroccoli", 10}}) {
        for (int i = 0; i < c.count; ++i) {
            auto* p = world->findByLabel<engine::Image>(std::string(c.list) + "[" + std::to_string(i) + "]");
            ASSERT_NE(p, nullptr) << c.list << i;
            EXPECT_FALSE(p->visible());
            EXPECT_FLOAT_EQ(p->pivotX(), std::floor(p->width() / 2));
            EXPECT_FLOAT_EQ(p->pivotY(), std::floor(p->height() / 2));
        }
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
