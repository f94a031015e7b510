/*
 * Checks that equal seeds repeat a sequence, that results stay in [0, n), and that JIGSAW_SEED can
 * supply the seed. The generator's state is global, so each test seeds it before drawing.
 */
#include "base/Random.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <vector>

namespace jigsaw {
namespace {

std::vector<int32_t> Draws(int count, int32_t n) {
    std::vector<int32_t> v;
    for (int i = 0; i < count; ++i) v.push_back(Random(n));
    return v;
}

TEST(Random, SameSeedRepeatsTheSequence) {
    RandSeed(42);
    auto first = Draws(100, 1000);
    RandSeed(42);
    EXPECT_EQ(Draws(100, 1000), first);
    RandSeed(43);
    EXPECT_NE(Draws(100, 1000), first);
}

TEST(Random, StaysInRangeAndCoversIt) {
    RandSeed(7);
    std::array<int, 4> counts{};
    for (int i = 0; i < 4000; ++i) {
        int32_t r = Random(4);
        ASSERT_GE(r, 0);
        ASSERT_LT(r, 4);
        ++counts[static_cast<size_t>(r)];
    }
    // An even spread gives about 1000 per value, and the fixed seed makes the counts repeatable.
    for (int c : counts) EXPECT_GT(c, 800);
    for (int i = 0; i < 1000; ++i) ASSERT_LT(Random(2147483647), 2147483647);
}

TEST(Random, NonPositiveRangeAnswersZeroAndStillCountsAsADraw) {
    RandSeed(5);
    (void)Random(10);
    int32_t second = Random(1000);
    RandSeed(5);
    EXPECT_EQ(Random(0), 0);
    EXPECT_EQ(Random(-3), 0);
    RandSeed(5);
    EXPECT_EQ(Random(-1), 0);
    // Matches only if Random(-1) advanced the generator just as Random(10) did above.
    EXPECT_EQ(Random(1000), second);
}

TEST(Random, SeedComesFromTheEnvironmentWhenSet) {
    setenv("JIGSAW_SEED", "123456", 1);
    EXPECT_EQ(Randomize(), 123456u);
    EXPECT_EQ(CurrentRandSeed(), 123456u);
    auto a = Draws(10, 100);
    RandSeed(123456);
    EXPECT_EQ(Draws(10, 100), a);
    // The environment outlives the test, so the variable is removed for whatever runs next.
    unsetenv("JIGSAW_SEED");

    EXPECT_EQ(ParseSeed("0"), 0u);
    EXPECT_EQ(ParseSeed("18446744073709551615"), UINT64_MAX);
    // The fourth text is UINT64_MAX + 1, which must be refused, not wrapped to 0.
    for (const char* bad : {"", "12a", "-1", "18446744073709551616", " 1"})
        EXPECT_FALSE(ParseSeed(bad).has_value()) << bad;
}

}  // namespace
}  // namespace jigsaw
