/*
 * Checks that the random functions repeat their sequence for a repeated seed and keep to their
 * ranges. The generator is shared state, so each test seeds it before drawing.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/random.h"

namespace {

TEST(RandomTest, TheSameSeedGivesTheSameSequence) {
    auto draw = [](std::uint64_t seed) {
        engine::setRandomSeed(seed);
        std::vector<double> values;
        for (int i = 0; i < 5; ++i) {
            // A double holds these integers and floats exactly, so equal vectors mean equal draws.
            values.push_back(static_cast<double>(engine::random()));
            values.push_back(engine::random(1.2f, 2.0f));
            values.push_back(static_cast<double>(engine::random(0, 2)));
        }
        return values;
    };
    EXPECT_EQ(draw(42), draw(42));
    EXPECT_NE(draw(42), draw(43));
}

TEST(RandomTest, ValuesStayInTheirRanges) {
    engine::setRandomSeed(7);
    bool sawLow = false;
    bool sawHigh = false;
    for (int i = 0; i < 2000; ++i) {
        long r = engine::random();
        ASSERT_GE(r, 0);
        ASSERT_LE(r, 0x7fffffffL);
        // The float range leaves out its upper end; the integer range below includes it.
        float delay = engine::random(1.2f, 2.0f);
        ASSERT_GE(delay, 1.2f);
        ASSERT_LT(delay, 2.0f);
        int pick = engine::random(0, 2);
        ASSERT_GE(pick, 0);
        ASSERT_LE(pick, 2);
        sawLow = sawLow || pick == 0;
        sawHigh = sawHigh || pick == 2;
        float unit = engine::rand_0_1();
        ASSERT_GE(unit, 0.0f);
        ASSERT_LT(unit, 1.0f);
    }
    EXPECT_TRUE(sawLow && sawHigh) << "both ends of an inclusive range come up";
    EXPECT_EQ(engine::random(5, 5), 5);
    // With the bounds reversed, the first one comes back.
    EXPECT_EQ(engine::random(5, 1), 5);
}

}  // namespace
