#include <algorithm>
#include <cstdlib>

#include "graphics/Bitmap32.h"
#include "graphics/WideInt.h"

namespace jigsaw {

// Wu's method in fixed point: the line is walked one whole pixel at a time along its major
// axis; at each step the exact minor coordinate lies between two pixel centres, and the
// colour's alpha is shared between those two pixels in proportion to the distance. A line
// along a pixel row or column therefore covers its pixels with the full alpha.
void TBitmap32::LineAA(TFixed x1, TFixed y1, TFixed x2, TFixed y2, TColor32 color,
                       TLineEnd end) noexcept {
    if (Empty()) return;
    const uint32_t alpha = color >> 24;
    const int64_t dx = int64_t(x2) - x1;
    const int64_t dy = int64_t(y2) - y1;
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    // Along the major axis a is the coordinate walked, b the one interpolated.
    const int64_t a1 = xMajor ? x1 : y1, b1 = xMajor ? y1 : x1;
    const int64_t da = xMajor ? dx : dy, db = xMajor ? dy : dx;
    const int first = FixedRound(TFixed(a1));
    const int last = FixedRound(xMajor ? x2 : y2);
    if (da == 0) {
        // Both ends in one point: it is one pixel, drawn only when the end pixel is.
        if (end == leDrawLast) BlendPixelS(FixedRound(x1), FixedRound(y1), color);
        return;
    }
    int lo = std::min(first, last), hi = std::max(first, last);
    if (end == leSkipLast) {
        if (first == last) return;
        if (last > first)
            hi = last - 1;
        else
            lo = last + 1;
    }
    const int limitA = (xMajor ? FWidth : FHeight) - 1;
    const int limitB = xMajor ? FHeight : FWidth;
    lo = std::max(lo, 0);
    hi = std::min(hi, limitA);
    // The minor coordinate is computed exactly (floored to 1/65536 of a pixel) at every step,
    // so long lines do not drift; 128-bit products hold every coordinate a TFixed can take.
    const TWide sign = da < 0 ? -1 : 1;
    for (int a = lo; a <= hi; ++a) {
        const int64_t b =
            b1 + FloorDiv(TWide((int64_t(a) << 16) - a1) * db * sign, TWide(da) * sign);
        const int64_t bi = b >> 16;  // floor: the pixel centre at or before b
        const uint32_t frac = uint32_t(b & 0xFFFF);
        const uint32_t nearAlpha = (alpha * (FixedOne - frac) + FixedHalf) >> 16;
        const uint32_t farAlpha = (alpha * frac + FixedHalf) >> 16;
        for (int k = 0; k < 2; ++k) {
            const int64_t p = bi + k;
            const uint32_t w = k == 0 ? nearAlpha : farAlpha;
            if (w == 0 || p < 0 || p >= limitB) continue;
            TColor32& pixel =
                xMajor ? FBits[size_t(p) * FWidth + a] : FBits[size_t(a) * FWidth + p];
            pixel = BlendColorAlpha(color, pixel, w);
        }
    }
}

}  // namespace jigsaw
