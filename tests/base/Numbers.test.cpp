/*
 * Checks that Round sends halves to the even neighbour, saturates at the int32 limits and turns
 * NaN into 0, and that Div drops the fraction.
 */
#include "base/Numbers.h"

#include <gtest/gtest.h>

namespace jigsaw {
namespace {

TEST(Numbers, RoundHalvesToEven) {
    const std::pair<double, int> cases[] = {
        {7.5, 8},   {22.5, 22},         {-2.5, -2},          {0.5, 0},  {1.5, 2},
        {-1.5, -2}, {2.4999, 2},        {2.5001, 3},         {-0.4, 0}, {412.0, 412},
        {37.5, 38}, {1e300, INT32_MAX}, {-1e300, INT32_MIN}, {NAN, 0}};
    for (auto [value, expected] : cases) EXPECT_EQ(Round(value), expected) << value;
}

TEST(Numbers, IntegerDivisionTruncatesTowardZero) {
    EXPECT_EQ(Div(7, 2), 3);
    EXPECT_EQ(Div(-7, 2), -3);
    EXPECT_EQ(Div(7, -2), -3);
    // -11220 / 256 is about -43.8; rounding down would give -44.
    EXPECT_EQ(Div(int64_t{-44} * 255, int64_t{256}), -43);
}

}  // namespace
}  // namespace jigsaw
