#pragma once

#include <cstdint>

namespace jigsaw {

// 128-bit integers for the exact products of far-off coordinates in the rasterisers.
__extension__ typedef __int128 TWide;

// floor(n / d) for d > 0.
[[nodiscard]] constexpr int64_t FloorDiv(TWide n, TWide d) noexcept {
    TWide q = n / d;
    if (n % d != 0 && n < 0) --q;
    return int64_t(q);
}

// The same in 64 bits, for callers that know their numbers fit: a hardware division instead of
// a 128-bit one.
[[nodiscard]] constexpr int64_t FloorDiv64(int64_t n, int64_t d) noexcept {
    int64_t q = n / d;
    if (n % d != 0 && n < 0) --q;
    return q;
}

}  // namespace jigsaw
