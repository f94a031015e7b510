#pragma once

#include <algorithm>

namespace jigsaw {

// A whole pixel position.
struct TPoint {
    int X = 0;
    int Y = 0;
    constexpr bool operator==(const TPoint&) const = default;
};

// A size in pixels.
struct TSize {
    int Width = 0;
    int Height = 0;
    constexpr bool operator==(const TSize&) const = default;
};

// A pixel rectangle; Right and Bottom are excluded, so the width is Right - Left.
struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    [[nodiscard]] constexpr int Width() const noexcept { return Right - Left; }
    [[nodiscard]] constexpr int Height() const noexcept { return Bottom - Top; }
    [[nodiscard]] constexpr bool Empty() const noexcept { return Right <= Left || Bottom <= Top; }
    [[nodiscard]] constexpr bool Contains(int x, int y) const noexcept {
        return x >= Left && x < Right && y >= Top && y < Bottom;
    }
    // The same rectangle with its corners ordered, for rectangles spanned by two points
    // dragged in any direction.
    [[nodiscard]] constexpr TRect Normalized() const noexcept {
        return {std::min(Left, Right), std::min(Top, Bottom), std::max(Left, Right),
                std::max(Top, Bottom)};
    }
    [[nodiscard]] constexpr TRect Intersect(const TRect& o) const noexcept {
        return {std::max(Left, o.Left), std::max(Top, o.Top), std::min(Right, o.Right),
                std::min(Bottom, o.Bottom)};
    }
    constexpr bool operator==(const TRect&) const = default;
};

[[nodiscard]] constexpr TRect MakeRect(int left, int top, int right, int bottom) noexcept {
    return {left, top, right, bottom};
}

}  // namespace jigsaw
