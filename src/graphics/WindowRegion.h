#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "graphics/Bitmap32.h"
#include "graphics/Rect.h"

namespace jigsaw {

// A window's shape as the rectangles it is the union of, in the order they were found.
using TWindowRegion = std::vector<TRect>;

// A colour as the system stores it, blue x 65536 + green x 256 + red; black is 0.
[[nodiscard]] constexpr uint32_t WinColorOf(TColor32 pixel) noexcept {
    return (uint32_t(BlueComponent(pixel)) << 16) | (uint32_t(GreenComponent(pixel)) << 8) |
           RedComponent(pixel);
}

// The region covering every pixel whose colour is not exactly `transparentColor` (alpha plays
// no part: a skin is an opaque picture). Each row is scanned from the left, and every run of
// opaque pixels becomes one rectangle one pixel high, so a 4 x 3 picture whose two middle
// pixels of row 1 are transparent gives (0, 0)-(4, 1), (0, 1)-(1, 2), (3, 1)-(4, 2) and
// (0, 2)-(4, 3). Nothing when the bitmap is empty or every pixel is transparent: the window
// then keeps its rectangular shape.
[[nodiscard]] std::optional<TWindowRegion> CreateRegionFromBitmap(const TBitmap32& bitmap,
                                                                  uint32_t transparentColor);

}  // namespace jigsaw
