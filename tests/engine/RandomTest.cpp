// SPDX-License-Identifier: MIT
// The engine's random draws.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/random.h"

namespace {

// Checks the generator behind the engine's draws: seeding it repeats a sequence, whole-number
// ranges leave out their upper bound, and real ranges stay within both.
TEST(Random, TheSameSeedGivesTheSameDraws) {
    engine::Random azar;
    auto draws = [&azar](std::uint64_t seed) {
        azar.Seed(seed);
        std::vector<float> out;
        for (int i = 0; i < 50; ++i) out.push_back(azar.Range(0.0f, 1.0f) + static_cast<float>(azar.Range(0, 1000)));
        return out;
    };
    EXPECT_EQ(draws(7), draws(7));
    EXPECT_NE(draws(7), draws(8));
}

TEST(Random, IntegerDrawsExcludeTheUpperBound) {
    engine::Random azar;
    azar.Seed(3);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) seen.insert(azar.Range(1, 11));
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    // An empty or reversed range gives its first argument back.
    EXPECT_EQ(azar.Range(5, 5), 5);
    EXPECT_EQ(azar.Range(5, 2), 5);
}

TEST(Random, RealDrawsStayInsideBothBounds) {
    engine::Random azar;
    azar.Seed(4);
    float lo = 1e9f, hi = -1e9f;
    // The range is 7.6 wide, so about 26 of the 20000 draws should fall within 0.01 of each end,
    // enough to check that the draws come close to both bounds.
    for (int i = 0; i < 20000; ++i) {
        const float v = azar.Range(2.5f, 10.1f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    EXPECT_GE(lo, 2.5f);
    EXPECT_LE(hi, 10.1f);
    EXPECT_LT(lo, 2.51f);
    EXPECT_GT(hi, 10.09f);
    EXPECT_EQ(azar.Range(3.0f, 3.0f), 3.0f);
}

}  // namespace
