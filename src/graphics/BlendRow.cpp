#include "graphics/BlendRow.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace jigsaw {

void BlendRowScalar(TColor32* dst, const TColor32* src, int count, uint32_t master) noexcept {
    // Fully transparent and fully opaque pixels, which make up almost all of a piece sprite,
    // skip the arithmetic.
    if (master == 255) {
        for (int i = 0; i < count; ++i) {
            const TColor32 f = src[i];
            const uint32_t a = f >> 24;
            if (a == 0) continue;
            dst[i] = a == 255 ? f : BlendColorAlpha(f, dst[i], a);
        }
    } else if (master != 0) {
        for (int i = 0; i < count; ++i) {
            const TColor32 f = src[i];
            const uint32_t a = Div255((f >> 24) * master);
            if (a == 0) continue;
            dst[i] = BlendColorAlpha(f, dst[i], a);
        }
    }
}

void BlendColourWhereScalar(TColor32* dst, const TColor32* mask, int count, TColor32 colour,
                            uint32_t alpha) noexcept {
    for (int i = 0; i < count; ++i)
        if (mask[i] != 0) dst[i] = BlendColorAlpha(colour, dst[i], alpha);
}

void BlendColourScalar(TColor32* dst, int count, TColor32 colour, uint32_t alpha) noexcept {
    for (int i = 0; i < count; ++i) dst[i] = BlendColorAlpha(colour, dst[i], alpha);
}

#if defined(__SSE2__)

namespace {

// BlendColorAlpha on four pixels at once, two per register in 16-bit lanes: every lane holds
// f * a + b * (255 - a) + 128 <= 65153, and adding its high byte stays below 65536, so the
// unsigned 16-bit arithmetic gives exactly Div255 of the scalar form. `fa` holds f * a + 128
// per lane (with f's alpha taken as 255), `inv` 255 - a.
inline __m128i BlendLanes(__m128i fa, __m128i b, __m128i inv) {
    __m128i x = _mm_add_epi16(fa, _mm_mullo_epi16(b, inv));
    return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
}

// Four pixels f blended over b with one opacity, given in every 16-bit lane of `a`.
inline __m128i BlendFixed4(__m128i f, __m128i b, __m128i a) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i half = _mm_set1_epi16(128);
    const __m128i inv = _mm_sub_epi16(_mm_set1_epi16(255), a);
    f = _mm_or_si128(f, _mm_set1_epi32(static_cast<int>(0xFF000000u)));
    auto lanes = [&](__m128i f16, __m128i b16) {
        return BlendLanes(_mm_add_epi16(_mm_mullo_epi16(f16, a), half), b16, inv);
    };
    return _mm_packus_epi16(lanes(_mm_unpacklo_epi8(f, zero), _mm_unpacklo_epi8(b, zero)),
                            lanes(_mm_unpackhi_epi8(f, zero), _mm_unpackhi_epi8(b, zero)));
}

// Four pixels f blended over b, pixel k with the opacity in 32-bit lane k (0 to 255).
inline __m128i Blend4(__m128i f, __m128i b, __m128i alpha) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i full = _mm_set1_epi16(255);
    const __m128i half = _mm_set1_epi16(128);
    f = _mm_or_si128(f, _mm_set1_epi32(static_cast<int>(0xFF000000u)));
    // Each pixel's opacity into its four 16-bit lanes.
    __m128i a = _mm_packs_epi32(alpha, alpha);  // a0 a1 a2 a3 a0 a1 a2 a3
    a = _mm_unpacklo_epi16(a, a);               // a0 a0 a1 a1 a2 a2 a3 a3
    const __m128i aLo = _mm_unpacklo_epi32(a, a);
    const __m128i aHi = _mm_unpackhi_epi32(a, a);
    auto lanes = [&](__m128i f16, __m128i b16, __m128i a16) {
        return BlendLanes(_mm_add_epi16(_mm_mullo_epi16(f16, a16), half), b16,
                          _mm_sub_epi16(full, a16));
    };
    const __m128i lo = lanes(_mm_unpacklo_epi8(f, zero), _mm_unpacklo_epi8(b, zero), aLo);
    const __m128i hi = lanes(_mm_unpackhi_epi8(f, zero), _mm_unpackhi_epi8(b, zero), aHi);
    return _mm_packus_epi16(lo, hi);
}

inline __m128i Load(const TColor32* p) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}
inline void Store(TColor32* p, __m128i v) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v);
}
// The first n (1 to 3) pixels at p in the low lanes, the other lanes 0; and back.
inline __m128i LoadPart(const TColor32* p, int n) {
    if (n == 1) return _mm_cvtsi32_si128(static_cast<int>(p[0]));
    const __m128i two = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p));
    if (n == 2) return two;
    return _mm_unpacklo_epi64(two, _mm_cvtsi32_si128(static_cast<int>(p[2])));
}
inline void StorePart(TColor32* p, __m128i v, int n) {
    if (n == 1) {
        p[0] = static_cast<TColor32>(_mm_cvtsi128_si32(v));
        return;
    }
    _mm_storel_epi64(reinterpret_cast<__m128i*>(p), v);
    if (n == 3) p[2] = static_cast<TColor32>(_mm_cvtsi128_si32(_mm_srli_si128(v, 8)));
}

// Runs block(src, dst) over count pixels four at a time, the last one to three through
// registers filled in part. The blocks are lambdas that must be inlined into the loop, which
// the compiler's size heuristics would not always do on their own.
#define JIGSAW_INLINE __attribute__((always_inline))
template <typename TBlock>
inline void ForEachBlock(TColor32* dst, const TColor32* src, int count, TBlock&& block) {
    for (int i = 0; i < count; i += 4) {
        const int n = count - i;
        if (n >= 4) {
            Store(dst + i, block(Load(src + i), Load(dst + i)));
        } else {
            StorePart(dst + i, block(LoadPart(src + i, n), LoadPart(dst + i, n)), n);
        }
    }
}

}  // namespace

// Blending with opacity 0 gives the destination back and with opacity 255 the source, so the
// vector loops blend every pixel; they only skip the arithmetic for blocks that are all
// transparent or, at full master alpha, all opaque.
void BlendRow(TColor32* dst, const TColor32* src, int count, uint32_t master) noexcept {
    const __m128i zero = _mm_setzero_si128();
    if (master == 255) {
        // The visible pixels of a piece sprite are opaque, so a row of them is a plain copy.
        __m128i all = _mm_set1_epi32(-1);
        int i = 0;
        for (; i + 4 <= count; i += 4) all = _mm_and_si128(all, Load(src + i));
        TColor32 opaque = static_cast<TColor32>(_mm_cvtsi128_si32(all)) &
                          static_cast<TColor32>(_mm_cvtsi128_si32(_mm_srli_si128(all, 4))) &
                          static_cast<TColor32>(_mm_cvtsi128_si32(_mm_srli_si128(all, 8))) &
                          static_cast<TColor32>(_mm_cvtsi128_si32(_mm_srli_si128(all, 12)));
        for (; i < count; ++i) opaque &= src[i];
        if (opaque >> 24 == 255) {
            if (count > 0) std::memcpy(dst, src, static_cast<size_t>(count) * sizeof(TColor32));
            return;
        }
        const __m128i ones = _mm_set1_epi32(-1);
        ForEachBlock(dst, src, count, [&](__m128i f, __m128i b) JIGSAW_INLINE {
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_srai_epi32(f, 24), ones)) == 0xFFFF) return f;
            const __m128i a = _mm_srli_epi32(f, 24);
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, zero)) == 0xFFFF) return b;
            return Blend4(f, b, a);
        });
    } else if (master != 0) {
        const __m128i m = _mm_set1_epi32(static_cast<int>(master));
        const __m128i half = _mm_set1_epi32(128);
        const __m128i ones = _mm_set1_epi32(-1);
        // An opaque pixel's opacity is the master alpha itself (Div255(255 * master) = master),
        // as with a selected piece drawn half transparent.
        const __m128i opaque = _mm_set1_epi16(static_cast<short>(master));
        ForEachBlock(dst, src, count, [&](__m128i f, __m128i b) JIGSAW_INLINE {
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_srai_epi32(f, 24), ones)) == 0xFFFF)
                return BlendFixed4(f, b, opaque);
            // Div255(Fa * master), in 32-bit lanes.
            __m128i a = _mm_add_epi32(_mm_mullo_epi16(_mm_srli_epi32(f, 24), m), half);
            a = _mm_srli_epi32(_mm_add_epi32(a, _mm_srli_epi32(a, 8)), 8);
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, zero)) == 0xFFFF) return b;
            return Blend4(f, b, a);
        });
    }
}

namespace {

// A flat colour at a fixed opacity in the lanes BlendLanes takes: f * alpha + 128 (with the
// colour's alpha channel taken as 255) and 255 - alpha.
struct TFlatColour {
    __m128i Fa;
    __m128i Inv;
    TFlatColour(TColor32 colour, uint32_t alpha) {
        const __m128i f16 = _mm_unpacklo_epi8(
            _mm_set1_epi32(static_cast<int>(colour | 0xFF000000u)), _mm_setzero_si128());
        Fa = _mm_add_epi16(_mm_mullo_epi16(f16, _mm_set1_epi16(short(alpha))), _mm_set1_epi16(128));
        Inv = _mm_set1_epi16(short(255 - alpha));
    }
    [[nodiscard]] __m128i Over(__m128i b) const {
        const __m128i zero = _mm_setzero_si128();
        return _mm_packus_epi16(BlendLanes(Fa, _mm_unpacklo_epi8(b, zero), Inv),
                                BlendLanes(Fa, _mm_unpackhi_epi8(b, zero), Inv));
    }
};

}  // namespace

void BlendColourWhere(TColor32* dst, const TColor32* mask, int count, TColor32 colour,
                      uint32_t alpha) noexcept {
    const __m128i zero = _mm_setzero_si128();
    const TFlatColour flat(colour, alpha);
    ForEachBlock(dst, mask, count, [&](__m128i m, __m128i b) JIGSAW_INLINE {
        const __m128i empty = _mm_cmpeq_epi32(m, zero);
        if (_mm_movemask_epi8(empty) == 0xFFFF) return b;
        return _mm_or_si128(_mm_and_si128(empty, b), _mm_andnot_si128(empty, flat.Over(b)));
    });
}

void BlendColour(TColor32* dst, int count, TColor32 colour, uint32_t alpha) noexcept {
    const TFlatColour flat(colour, alpha);
    ForEachBlock(dst, dst, count, [&](__m128i, __m128i b) JIGSAW_INLINE { return flat.Over(b); });
}

#else

void BlendColour(TColor32* dst, int count, TColor32 colour, uint32_t alpha) noexcept {
    BlendColourScalar(dst, count, colour, alpha);
}

void BlendRow(TColor32* dst, const TColor32* src, int count, uint32_t master) noexcept {
    BlendRowScalar(dst, src, count, master);
}

void BlendColourWhere(TColor32* dst, const TColor32* mask, int count, TColor32 colour,
                      uint32_t alpha) noexcept {
    BlendColourWhereScalar(dst, mask, count, colour, alpha);
}

#endif

}  // namespace jigsaw
