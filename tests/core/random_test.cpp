#include "core/random.h"

#include <gtest/gtest.h>

#include <vector>

// The draws depend on nothing but the seed: the generator's output is fixed
// by the C++ standard, and the mapping to a range is the program's own.

TEST(Random, TheTenThousandthDrawIsTheStandardsFixedOutputModuloTheRange)
{
    // The standard fixes the 10000th output of std::mt19937_64 seeded with
    // its default seed, 5489, at 9981545732273789042; 2^64 mod 400 = 16 such
    // outputs would be skipped and none is met here.
    SeedRandomWith(5489);
    int draw = -1;
    for (int i = 0; i < 10000; ++i)
        draw = Random(400);
    EXPECT_EQ(draw, int(9981545732273789042u % 400));
}

TEST(Random, ASeedGivesTheSameDrawsEverywhere)
{
    SeedRandomWith(1);
    std::vector<int> draws;
    for (int i = 0; i < 8; ++i)
        draws.push_back(Random(400));
    EXPECT_EQ(draws, (std::vector<int>{328, 62, 330, 46, 184, 9, 228, 265}));

    SeedRandomWith(5);
    draws.clear();
    for (int i = 0; i < 6; ++i)
        draws.push_back(Random(26));
    EXPECT_EQ(draws, (std::vector<int>{14, 24, 6, 10, 4, 17}));
}

TEST(Random, StaysInRange)
{
    SeedRandomWith(3);
    for (int n : {1, 2, 3, 26, 400, 1 << 30}) {
        for (int i = 0; i < 1000; ++i) {
            const int r = Random(n);
            ASSERT_GE(r, 0) << n;
            ASSERT_LT(r, n) << n;
        }
    }
}
