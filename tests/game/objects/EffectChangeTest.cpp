/*
 * Checks a black quad that covers the whole screen when init is called and then fades away. While
 * shown it also catches touches, which the hit tests at the middle and near two corners confirm. A
 * later init starts over from full black.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/anim/Ease.h"
#include "engine/display/Quad.h"
#include "objects/EffectChange.h"
#include "support/GameHarness.h"

TEST(EffectChangeTest, ABlackCoverFadesOutInAThirdOfASecond) {
    GameHarness h(GameHarness::offline());
    h.startScene(0, 1);
    h.advance(0.5);
    auto& effect = h.find<objects::EffectChange>("effectChange");
    auto& cover = h.find<engine::Quad>("effectChange/cover");
    EXPECT_FALSE(effect.visible());
    EXPECT_FLOAT_EQ(cover.quadWidth(), 480);
    EXPECT_FLOAT_EQ(cover.quadHeight(), 800);
    EXPECT_EQ(cover.color(), 0x000000u);

    effect.init();
    EXPECT_TRUE(effect.visible());
    EXPECT_FLOAT_EQ(cover.alpha(), 1);
    EXPECT_EQ(h.rt().stage().hitTest({240, 400}), &cover);
    EXPECT_EQ(h.rt().stage().hitTest({5, 5}), &cover);
    EXPECT_EQ(h.rt().stage().hitTest({475, 700}), &cover);
    h.advance(0.15);  // slow at first
    // Half of the 0.3 s fade: circIn(0.5) is about 0.134, so the cover is still about 0.866
    // opaque.
    EXPECT_NEAR(cover.alpha(), 1 - engine::Ease::circIn(0.5f), 1e-4);
    h.advance(0.14);
    EXPECT_TRUE(effect.visible());
    h.advance(1.0 / 60);
    EXPECT_FALSE(effect.visible());
    EXPECT_NE(h.rt().stage().hitTest({240, 400}), &cover);

    effect.init();  // again, from full black
    EXPECT_FLOAT_EQ(cover.alpha(), 1);
    EXPECT_TRUE(effect.visible());
}
