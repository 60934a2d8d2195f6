/*
 * Covers seeded random draws, shuffling, reading a stream to its end and 32-bit addition that
 * stops at its limits. Seed sets a generator that Next and Shuffle both draw from, so each random
 * test seeds first and its results depend on which draws came before.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <numeric>
#include <random>
#include <set>
#include <sstream>
#include <vector>

#include "core/Saturating.h"
#include "core/Util.h"

TEST(Util, NextStaysInRangeAndZeroRangeGivesZero) {
    Util::Seed(1);
    EXPECT_EQ(Util::Next(0), 0);
    EXPECT_EQ(Util::Next(-3), 0);
    for (int i = 0; i < 1000; ++i) {
        int v = Util::Next(7);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 7);
    }
}

// A seed must deal the same board wherever the game runs, so the draw is the game's own and not
// the standard library's (whose algorithm differs between libraries); pinned values hold it on
// every library, and on this one it still draws what the uniform distribution drew before.
TEST(Util, NextDrawsTheSameOnEveryLibrary) {
    // The pinned values belong to this seed and this order of ranges, since the draws come from
    // one stream.
    Util::Seed(20261230);
    std::vector<int32_t> drawn;
    for (int32_t range : {1, 2, 3, 7, 21, 24, 100, 1000, std::numeric_limits<int32_t>::max()})
        drawn.push_back(Util::Next(range));
    EXPECT_EQ(drawn, (std::vector<int32_t>{0, 0, 1, 5, 9, 13, 29, 226, 1709926086}));
#if defined(__GLIBCXX__)
    for (uint64_t seed : {1u, 7u, 99u}) {
        Util::Seed(seed);
        std::mt19937_64 reference(seed);
        for (int i = 0; i < 2000; ++i) {
            // Ranges stay within 1 to 5000: i = 0 gives 1, and i = 1 gives 1 + 4729 = 4730. The
            // distribution's upper bound is inclusive, hence range - 1 below.
            const int32_t range = 1 + i * 104729 % 5000;
            std::uniform_int_distribution<int32_t> dist(0, range - 1);
            ASSERT_EQ(Util::Next(range), dist(reference)) << "seed " << seed << " draw " << i;
        }
    }
#endif
}

TEST(Util, ShuffleOfOneDrawsNothingAndSameSeedReplays) {
    Util::Seed(42);
    int32_t expected = Util::Next(1000);
    Util::Seed(42);
    std::vector<int> one{5};
    Util::Shuffle(one);
    EXPECT_EQ(one, std::vector<int>{5});
    EXPECT_EQ(Util::Next(1000), expected);  // the one-element shuffle left the stream untouched

    std::vector<int> a(20), b(20);
    std::iota(a.begin(), a.end(), 0);
    b = a;
    Util::Seed(9);
    Util::Shuffle(a);
    Util::Seed(9);
    Util::Shuffle(b);
    EXPECT_EQ(a, b);
    EXPECT_TRUE(std::is_permutation(a.begin(), a.end(), b.begin()));
}

TEST(Util, ShuffleReachesEveryPermutationOfThree) {
    Util::Seed(3);
    std::set<std::vector<int>> seen;
    // Six orders over 600 shuffles is about 100 each if they are even, and the fixed seed makes
    // each run the same.
    for (int i = 0; i < 600; ++i) {
        std::vector<int> v{1, 2, 3};
        Util::Shuffle(v);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 6u);
}

TEST(Util, CopyStreamReadsPastOneChunk) {
    std::string text(10000, 'x');
    text[9999] = 'y';
    std::istringstream in(text);
    auto bytes = Util::CopyStream(in);
    ASSERT_EQ(bytes.size(), 10000u);
    EXPECT_EQ(bytes.back(), 'y');
}

TEST(Saturating, BalancesStopAtTheTopOfTheirBitsInsteadOfWrapping) {
    constexpr int32_t MAX = std::numeric_limits<int32_t>::max(), MIN = std::numeric_limits<int32_t>::min();
    struct Case {
        int32_t value;
        int64_t amount;
        int32_t sum, stock;
    };
    // The amount is 64 bits wide: 1 << 40 cut to 32 bits would be 0, yet the sum must be MAX. In
    // the last row a 32-bit sum would wrap to -49. The stock column has a floor of 0, so 300 - 500
    // is -200 as a sum but 0 as stock.
    const Case cases[] = {
        {300, 20, 320, 320},
        {MAX, 1, MAX, MAX},
        {MAX - 5, MAX, MAX, MAX},
        {300, -500, -200, 0},
        {MIN, -1, MIN, 0},
        {0, int64_t{1} << 40, MAX, MAX},
        {2147483600, 2147483647, MAX, MAX},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Saturating::Add(c.value, c.amount), c.sum) << c.value << " + " << c.amount;
        EXPECT_EQ(Saturating::AddToStock(c.value, c.amount), c.stock) << c.value << " + " << c.amount;
    }
}
