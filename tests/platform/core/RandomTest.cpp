// Tests of the seedable random source: repeatable sequences and the bounds of each range.
#include "platform/core/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

namespace fry {
namespace {

// A mixed draw so that every kind of call is covered by the sequence checks.
std::vector<double> Draw(Random& r, int n) {
    std::vector<double> out;
    // Each round adds three entries, and the order of the calls matters because they all advance
    // the same generator. A double holds these ints and floats exactly, so sequences can be
    // compared with ==.
    for (int i = 0; i < n; ++i) {
        out.push_back(r.Range(0, 1000));
        out.push_back(r.Range(-2.5f, 9.f));
        out.push_back(r.Value());
    }
    return out;
}

TEST(RandomSequence, SameSeedSameSequence) {
    Random a(1234), b(1234);
    EXPECT_EQ(Draw(a, 200), Draw(b, 200));
}

TEST(RandomSequence, DifferentSeedsDiffer) {
    Random a(1), b(2);
    EXPECT_NE(Draw(a, 50), Draw(b, 50));
}

TEST(RandomSequence, SeedingAgainRestartsTheSequence) {
    Random r(77);
    const auto first = Draw(r, 30);
    // Moves the generator further on, so that the match below can only come from seeding again.
    Draw(r, 5);
    r.Seed(77);
    EXPECT_EQ(r.GetSeed(), 77u);
    EXPECT_EQ(Draw(r, 30), first);
}

TEST(RandomSequence, DefaultSeedIsFixed) {
    // The default seed is spelled out for b, so changing the default fails here.
    Random a, b(0x5eed);
    EXPECT_EQ(a.GetSeed(), 0x5eedu);
    EXPECT_EQ(Draw(a, 20), Draw(b, 20));
}

TEST(RandomSequence, IsTheSameOnEveryBuild) {
    // Seeded draws decide game content; a change of generator or of the mapping to ranges shows up here.
    Random r(42);
    std::vector<int> ints;
    for (int i = 0; i < 6; ++i)
        ints.push_back(r.Range(0, 1000));
    // These are recorded results. If they have to change, content generated from existing seeds
    // changes with them.
    EXPECT_EQ(ints, (std::vector<int>{406, 824, 450, 662, 381, 428}));
}

struct IntRangeCase {
    int min;
    int max;
};

class RandomIntRange : public testing::TestWithParam<IntRangeCase> {};

TEST_P(RandomIntRange, StaysInHalfOpenRangeAndReachesBothEnds) {
    const auto [lo, hi] = GetParam();
    Random r(9);
    std::set<int> seen;
    // With the seed fixed the outcome is repeatable, and 4000 draws are ample to hit each value of
    // a range of 20 or fewer.
    for (int i = 0; i < 4000; ++i) {
        const int v = r.Range(lo, hi);
        ASSERT_GE(v, lo);
        ASSERT_LT(v, hi);
        seen.insert(v);
    }
    // The width is computed in long long because INT_MAX - INT_MIN does not fit an int. Wide
    // ranges are only checked for their bounds, as 4000 draws cannot cover them.
    if (static_cast<long long>(hi) - lo <= 20) {
        EXPECT_EQ(static_cast<long long>(seen.size()), static_cast<long long>(hi) - lo);
    }
}

// The table includes a range with a single possible value (3 to 4) and ranges touching the limits
// of int, where careless arithmetic would overflow.
INSTANTIATE_TEST_SUITE_P(Table, RandomIntRange,
                         testing::Values(IntRangeCase{0, 10}, IntRangeCase{-5, 5}, IntRangeCase{3, 4},
                                         IntRangeCase{-20, -1}, IntRangeCase{INT_MIN, INT_MAX},
                                         IntRangeCase{INT_MAX - 3, INT_MAX},
                                         IntRangeCase{INT_MIN, INT_MIN + 2}));

TEST(RandomIntRange, EmptyOrReversedRangeGivesTheMinimum) {
    Random r(5);
    EXPECT_EQ(r.Range(5, 5), 5);
    EXPECT_EQ(r.Range(7, 3), 7);
}

TEST(RandomFloatRange, StaysWithinTheBoundsInEitherOrder) {
    Random r(11);
    for (int i = 0; i < 4000; ++i) {
        const float v = r.Range(3.f, 7.f);
        // Unlike the int overload, the float one may return its upper bound, so the check is LE
        // rather than LT.
        ASSERT_GE(v, 3.f);
        ASSERT_LE(v, 7.f);
        const float w = r.Range(7.f, 3.f);
        ASSERT_GE(w, 3.f);
        ASSERT_LE(w, 7.f);
    }
    EXPECT_EQ(r.Range(2.f, 2.f), 2.f);
}

TEST(RandomValue, CoversZeroToOneWithoutReachingOne) {
    Random r(13);
    // Both trackers start at the opposite end, so they take their values from the draws.
    float lo = 1.f, hi = 0.f;
    for (int i = 0; i < 10000; ++i) {
        const float v = r.Value();
        ASSERT_GE(v, 0.f);
        ASSERT_LT(v, 1.f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    // About 100 of 10000 even draws fall below 0.01 and as many above 0.99, so both ends should be
    // reached easily.
    EXPECT_LT(lo, 0.01f);
    EXPECT_GT(hi, 0.99f);
}

}  // namespace
}  // namespace fry
