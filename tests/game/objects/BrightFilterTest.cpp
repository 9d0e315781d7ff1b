/*
 * Checks that a brightness value becomes equal red, green and blue offsets in a colour matrix,
 * both when set directly and when driven by a juggler tween.
 */
#include <gtest/gtest.h>

#include "engine/anim/Juggler.h"
#include "objects/BrightFilter.h"

namespace {
engine::ColorMatrix expected(float b) {
    // In the row-major 4 by 5 matrix, entries 4, 9 and 14 are the offsets of red, green and blue.
    auto m = engine::ColorMatrixFilter::identity();
    m[4] = m[9] = m[14] = b;
    return m;
}
}  // namespace

TEST(BrightFilter, EachValueRebuildsTheMatrixFromTheIdentity) {
    objects::BrightFilter f;
    EXPECT_EQ(f.brightness(), 0);
    EXPECT_EQ(f.matrix(), engine::ColorMatrixFilter::identity());
    // The repeated 0.5 catches accumulation: adding to the old matrix would give 1.
    for (double v : {0.5, 0.5, 1.0, 0.25, 0.0}) {
        f.setBrightness(v);
        EXPECT_EQ(f.brightness(), v);
        EXPECT_EQ(f.matrix(), expected(float(v))) << "after " << v;
    }
    // Opacity never moves: the alpha row stays (0 0 0 1 0).
    f.setBrightness(1);
    for (int i = 15; i < 20; ++i) EXPECT_EQ(f.matrix()[size_t(i)], i == 18 ? 1.f : 0.f);
}

TEST(BrightFilter, TweenedFromWhiteBackToNormal) {
    engine::Juggler juggler;
    auto f = std::make_shared<objects::BrightFilter>();
    f->setBrightness(1);
    juggler.tween(f, 0.3).animate(
        "brightness", [f] { return float(f->brightness()); }, [f](float v) { f->setBrightness(v); }, 0);
    // Nine frames make 0.15 s, half the tween; ten more pass its 0.3 s end.
    for (int i = 0; i < 9; ++i) juggler.advanceTime(1.0 / 60);
    EXPECT_GT(f->brightness(), 0);
    EXPECT_LT(f->brightness(), 1);
    EXPECT_EQ(f->matrix(), expected(float(f->brightness())));
    for (int i = 0; i < 10; ++i) juggler.advanceTime(1.0 / 60);
    EXPECT_EQ(f->brightness(), 0);
    EXPECT_EQ(f->matrix(), engine::ColorMatrixFilter::identity());
}
