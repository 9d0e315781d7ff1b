/*
 * Checks that equal seeds replay equal sequences, and that values queued with feed are served
 * before the generator, without advancing it.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.h"

using engine::Random;

TEST(Random, SameSeedReplaysAndStaysInRange) {
    Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 1000; ++i) {
        double x = a.next();
        ASSERT_GE(x, 0.0);
        ASSERT_LT(x, 1.0);
        EXPECT_EQ(x, b.next());
        differs |= x != c.next();
    }
    EXPECT_TRUE(differs);
    a.seed(42);
    b.seed(42);
    EXPECT_EQ(a.next(), b.next());
}

TEST(Random, FedValuesComeFirstThenTheGenerator) {
    Random r(7), reference(7);
    r.feed({0.5, 0.0, 0.999});
    EXPECT_EQ(r.next(), 0.5);
    // Integers come from scaling and truncating: 0.0 * 2 gives 0, and 0.999 * 2 = 1.998 gives 1. A
    // fed 1.0 would give 2, outside the range, hence its rejection below.
    EXPECT_EQ(r.nextInt(2), 0);
    EXPECT_EQ(r.nextInt(2), 1);
    EXPECT_EQ(r.queued(), 0u);
    // The generator did not advance while fed values were drawn.
    EXPECT_EQ(r.next(), reference.next());
    EXPECT_THROW(r.feed({1.0}), std::invalid_argument);
    EXPECT_EQ(r.nextInt(0), 0);
}
