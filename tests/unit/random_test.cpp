// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/random.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

TEST(Random, ReproducesTheClassicSequenceFromSeedZero) {
    RandomSeed = 0;
    std::vector<std::int32_t> drawn;
    for (int i = 0; i < 5; ++i) {
        drawn.push_back(RandomBelow(100));
    }
    EXPECT_EQ(drawn, (std::vector<std::int32_t>{0, 3, 86, 20, 27}));
}

TEST(Random, StateAdvancesByTheLinearCongruence) {
    RandomSeed = 0xFFFFFFFFu;
    RandomBelow(10);
    EXPECT_EQ(RandomSeed, 0xFFFFFFFFu * 134775813u + 1u);
}

TEST(Random, ResultStaysBelowTheBound) {
    RandomSeed = 12345;
    for (std::int32_t n : {1, 2, 3, 4, 1000, 0x7FFFFFFF}) {
        for (int i = 0; i < 1000; ++i) {
            const std::int32_t value = RandomBelow(n);
            ASSERT_GE(value, 0);
            ASSERT_LT(value, n);
        }
    }
}

TEST(Random, SeedIsTheUtcTimeOfDayInMilliseconds) {
    using namespace std::chrono;
    constexpr long long day = 24LL * 60 * 60 * 1000;
    const auto now = [] {
        return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count() % day;
    };
    const long long before = now();
    SeedRandom();
    const long long after = now();
    const long long seed = RandomSeed;
    if (before <= after) {
        EXPECT_GE(seed, before);
        EXPECT_LE(seed, after);
    } else { // midnight passed in between
        EXPECT_TRUE(seed >= before || seed <= after);
    }
    EXPECT_LT(seed, day);
}
