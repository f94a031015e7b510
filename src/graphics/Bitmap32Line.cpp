/*
 * Draws an anti-aliased line by blending in the pixels and opacities WalkLineAA hands over.
 */
#include "graphics/Bitmap32.h"
#include "graphics/BlendRow.h"
#include "graphics/LineAA.h"

namespace jigsaw {

void TBitmap32::LineAA(TFixed x1, TFixed y1, TFixed x2, TFixed y2, TColor32 color,
                       TLineEnd end) noexcept {
    WalkLineAA(x1, y1, x2, y2, color >> 24, end, BoundsRect(), [&](int x, int y, uint32_t w) {
        // This index is unchecked, so the bounds passed above must hold.
        TColor32& pixel = FBits[size_t(y) * FWidth + x];
        pixel = BlendPixel(color, pixel, w);
    });
}

}  // namespace jigsaw
