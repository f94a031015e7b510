#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace jigsaw {

// Rounds to the nearest integer, halves to the even neighbour (7.5 -> 8, 22.5 -> 22, -2.5 -> -2).
// Values beyond the range of int saturate and NaN gives 0, so hostile input never invokes
// undefined behaviour.
[[nodiscard]] inline int Round(double value) noexcept {
    if (std::isnan(value)) return 0;
    double lower = std::floor(value);
    double fraction = value - lower;
    double result = lower;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(lower, 2.0) != 0.0)) result = lower + 1.0;
    if (result >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (result <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(result);
}

// Integer division truncating toward zero (-7 div 2 = -3), which is what C++'s / does for
// integers; the name makes the intent visible where the rule matters.
[[nodiscard]] constexpr int64_t Div(int64_t a, int64_t b) noexcept {
    return a / b;
}
[[nodiscard]] constexpr int Div(int a, int b) noexcept {
    return a / b;
}

}  // namespace jigsaw
