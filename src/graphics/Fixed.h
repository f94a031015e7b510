#pragma once

#include <cstdint>

namespace jigsaw {

// 16.16 fixed-point numbers: the integer part in the upper 16 bits. Whole pixel coordinates
// are pixel centres, so (3 * FixedOne, 5 * FixedOne) is the middle of pixel (3, 5).
using TFixed = int32_t;

inline constexpr TFixed FixedOne = 0x10000;
inline constexpr TFixed FixedHalf = 0x8000;

[[nodiscard]] constexpr TFixed Fixed(int value) noexcept {
    return TFixed(uint32_t(value) << 16);
}
// The nearest whole number, halves rounded up (toward +infinity).
[[nodiscard]] constexpr int FixedRound(TFixed value) noexcept {
    return int((int64_t(value) + FixedHalf) >> 16);
}

struct TFixedPoint {
    TFixed X = 0;
    TFixed Y = 0;
    constexpr bool operator==(const TFixedPoint&) const = default;
};

}  // namespace jigsaw
