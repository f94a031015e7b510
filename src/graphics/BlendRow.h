#pragma once

#include <cstdint>

#include "graphics/Color32.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace jigsaw {

// The row loops behind blended drawing, which is where a dragged frame spends its time. Each
// has a plain scalar form, the reference, and a fast form that gives exactly the same pixels
// (on x86-64 it works on four pixels at a time with SSE2; elsewhere it is the scalar form).

// dst[i] := src[i] blended over dst[i] with src's alpha scaled by the master alpha
// (BlendColorMaster), for i < count. Pixels whose opacity comes to 0 are left alone.
void BlendRow(TColor32* dst, const TColor32* src, int count, uint32_t master) noexcept;
void BlendRowScalar(TColor32* dst, const TColor32* src, int count, uint32_t master) noexcept;

// dst[i] := colour blended over dst[i] with opacity alpha (BlendColorAlpha) wherever
// mask[i] != 0, for i < count: a flat colour laid through the shape of a sprite.
void BlendColourWhere(TColor32* dst, const TColor32* mask, int count, TColor32 colour,
                      uint32_t alpha) noexcept;
void BlendColourWhereScalar(TColor32* dst, const TColor32* mask, int count, TColor32 colour,
                            uint32_t alpha) noexcept;

// BlendColorAlpha(colour, pixel, alpha) for the scattered single pixels of anti-aliased lines,
// with the four channels in the 16-bit lanes of one register where SSE2 is there. Every lane
// holds colour * alpha + pixel * (255 - alpha) + 128 <= 65153, and adding its high byte stays
// below 65536, so unsigned 16-bit arithmetic gives exactly the scalar result.
[[nodiscard]] inline TColor32 BlendPixel(TColor32 colour, TColor32 pixel, uint32_t alpha) noexcept {
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i a = _mm_set1_epi16(static_cast<short>(alpha));
    const __m128i f =
        _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(colour | 0xFF000000u)), zero);
    const __m128i b = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(pixel)), zero);
    __m128i x = _mm_add_epi16(_mm_mullo_epi16(f, a),
                              _mm_mullo_epi16(b, _mm_sub_epi16(_mm_set1_epi16(255), a)));
    x = _mm_add_epi16(x, _mm_set1_epi16(128));
    x = _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
    return static_cast<TColor32>(_mm_cvtsi128_si32(_mm_packus_epi16(x, x)));
#else
    return BlendColorAlpha(colour, pixel, alpha);
#endif
}

// dst[i] := colour blended over dst[i] with opacity alpha, for i < count.
void BlendColour(TColor32* dst, int count, TColor32 colour, uint32_t alpha) noexcept;
void BlendColourScalar(TColor32* dst, int count, TColor32 colour, uint32_t alpha) noexcept;

}  // namespace jigsaw
