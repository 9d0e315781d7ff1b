#include <gtest/gtest.h>

#include "support/GameHarness.h"

// The harness takes a game into any recipe's first scene without a server or the title screen.
TEST(GameHarness, StartsEachKindAtItsFirstSceneOffline) {
    struct Case {
        int kind, scene;
    };
    for (Case c : {Case{0, 1}, Case{1, 3}, Case{2, 8}, Case{3, 11}}) {
        GameHarness h(GameHarness::offline());
        h.startScene(c.kind, c.scene);
        EXPECT_TRUE(h.inGame().visible());
        EXPECT_EQ(h.inGame().kind(), c.kind);
        EXPECT_EQ(h.trace("scene").back()["n"], c.scene);
        EXPECT_TRUE(h.trace("http").empty());
        EXPECT_TRUE(h.trace("popup").empty());
        EXPECT_EQ(&h.find("inGame"), &h.inGame());
    }
}
