#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "graphics/Bitmap32.h"
#include "graphics/WideInt.h"

namespace jigsaw {

// The pixels of TBitmap32::LineAA, for callers that record or replay them: calls
// plot(x, y, weight) for every pixel inside `clip` (right and bottom excluded) that the line
// from (x1, y1) to (x2, y2) gives a weight above 0, in the order LineAA blends them, weight
// being the share (0 to 255) of the colour's opacity `alpha` that pixel takes.
//
// Wu's method in fixed point: the line is walked one whole pixel at a time along its major
// axis; at each step the exact minor coordinate lies between two pixel centres, and the
// opacity is shared between those two pixels in proportion to the distance. A line along a
// pixel row or column therefore covers its pixels with the full opacity. Moving a line by
// whole pixels moves its pixels by as much, weights unchanged.
template <typename TPlot>
void WalkLineAA(TFixed x1, TFixed y1, TFixed x2, TFixed y2, uint32_t alpha, TLineEnd end,
                const TRect& clip, TPlot&& plot) {
    if (clip.Empty()) return;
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
        const int x = FixedRound(x1), y = FixedRound(y1);
        if (end == leDrawLast && alpha != 0 && clip.Contains(x, y)) plot(x, y, alpha);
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
    lo = std::max(lo, xMajor ? clip.Left : clip.Top);
    hi = std::min(hi, (xMajor ? clip.Right : clip.Bottom) - 1);
    if (lo > hi) return;
    const int64_t minB = xMajor ? clip.Top : clip.Left;
    const int64_t limitB = xMajor ? clip.Bottom : clip.Right;
    // The minor coordinate at step a is b1 + floor(((a << 16) - a1) * db / da), exact (floored
    // to 1/65536 of a pixel) at every step, so long lines do not drift. It is walked as a
    // quotient and a remainder: one division at the first step, then each step adds the fixed
    // increment 65536 * db / da with a carry. Far-off coordinates need 128 bits for the first
    // product; anything on a screen fits in 64.
    const int64_t sign = da < 0 ? -1 : 1;
    const int64_t denominator = da * sign;  // > 0, below 2^33
    const int64_t along = ((int64_t(lo) << 16) - a1) * sign;
    int64_t quotient = 0, remainder = 0;
    if (std::llabs(along) < (int64_t(1) << 31) && std::llabs(db) < (int64_t(1) << 31)) {
        const int64_t product = along * db;
        quotient = FloorDiv64(product, denominator);
        remainder = product - quotient * denominator;
    } else {
        const TWide product = TWide(along) * db;
        quotient = FloorDiv(product, TWide(denominator));
        remainder = int64_t(product - TWide(quotient) * denominator);
    }
    const int64_t increment = db * sign * FixedOne;  // |db| <= |da| < 2^33: below 2^49
    const int64_t stepQuotient = FloorDiv64(increment, denominator);
    const int64_t stepRemainder = increment - stepQuotient * denominator;
    for (int a = lo; a <= hi; ++a) {
        const int64_t b = b1 + quotient;
        quotient += stepQuotient;
        remainder += stepRemainder;
        if (remainder >= denominator) {
            remainder -= denominator;
            ++quotient;
        }
        const int64_t bi = b >> 16;  // floor: the pixel centre at or before b
        const uint32_t frac = uint32_t(b & 0xFFFF);
        const uint32_t nearAlpha = (alpha * (FixedOne - frac) + FixedHalf) >> 16;
        const uint32_t farAlpha = (alpha * frac + FixedHalf) >> 16;
        for (int k = 0; k < 2; ++k) {
            const int64_t p = bi + k;
            const uint32_t w = k == 0 ? nearAlpha : farAlpha;
            if (w == 0 || p < minB || p >= limitB) continue;
            if (xMajor)
                plot(a, int(p), w);
            else
                plot(int(p), a, w);
        }
    }
}

}  // namespace jigsaw
