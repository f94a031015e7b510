// The fast row loops and single-pixel blend against their scalar references, pixel for pixel.

#include "graphics/BlendRow.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace jigsaw {
namespace {

// Rows of every length up to 21 at every alignment, so the vector loops run with and without
// their part-filled last block; pixels drawn from a mix that hits the early-outs (all
// transparent, all opaque) as well as every alpha.
struct TRows {
    std::vector<TColor32> Src, Dst;
};

TColor32 RandomPixel(std::mt19937& random, unsigned kind) {
    const TColor32 colour = random() & 0x00FFFFFF;
    switch (kind % 4) {
        case 0:
            return 0;
        case 1:
            return colour | 0xFF000000;
        case 2:
            return colour;  // alpha 0 with a colour
        default:
            return colour | (random() << 24);
    }
}

// Source rows either all of one kind or mixed.
TRows RandomRows(std::mt19937& random, int count) {
    TRows rows;
    const unsigned kind = random() % 6;
    for (int i = 0; i < count; ++i) {
        rows.Src.push_back(RandomPixel(random, kind < 4 ? kind : unsigned(random())));
        rows.Dst.push_back(static_cast<TColor32>(random()));
    }
    return rows;
}

template <typename TFast, typename TReference>
void ExpectSameRows(TFast fast, TReference reference) {
    std::mt19937 random(77);
    for (int round = 0; round < 3000; ++round) {
        const int count = round % 22;
        const int offset = (round / 22) % 4;  // where in the buffer the row starts
        TRows rows = RandomRows(random, count + offset);
        std::vector<TColor32> expected = rows.Dst;
        fast(rows.Dst.data() + offset, rows.Src.data() + offset, count);
        reference(expected.data() + offset, rows.Src.data() + offset, count);
        ASSERT_EQ(rows.Dst, expected) << "round " << round << ", " << count << " pixels";
    }
}

TEST(BlendRow, BlendedRowsEqualTheScalarFormAtEveryMasterAlpha) {
    for (uint32_t master : {0u, 1u, 64u, 127u, 128u, 200u, 254u, 255u})
        ExpectSameRows(
            [master](TColor32* d, const TColor32* s, int n) { BlendRow(d, s, n, master); },
            [master](TColor32* d, const TColor32* s, int n) { BlendRowScalar(d, s, n, master); });
}

TEST(BlendRow, EveryOpacityAndMasterAlphaGiveTheScalarResult) {
    // One row per master alpha holding every source alpha over a fixed spread of backgrounds.
    std::mt19937 random(5);
    for (uint32_t master = 0; master < 256; ++master) {
        std::vector<TColor32> src(256), dst(256);
        for (uint32_t a = 0; a < 256; ++a) {
            src[a] = (a << 24) | (random() & 0x00FFFFFF);
            dst[a] = static_cast<TColor32>(random());
        }
        std::vector<TColor32> expected = dst;
        BlendRow(dst.data(), src.data(), 256, master);
        BlendRowScalar(expected.data(), src.data(), 256, master);
        ASSERT_EQ(dst, expected) << "master " << master;
    }
}

TEST(BlendRow, FlatColourRowsEqualTheScalarForm) {
    for (TColor32 colour : {0xFFC8C8C8u, 0x00C8C8C8u, 0x12345678u, 0xFFFFFFFFu, 0u})
        for (uint32_t alpha : {0u, 1u, 32u, 111u, 254u, 255u}) {
            ExpectSameRows([&](TColor32* d, const TColor32* mask,
                               int n) { BlendColourWhere(d, mask, n, colour, alpha); },
                           [&](TColor32* d, const TColor32* mask, int n) {
                               BlendColourWhereScalar(d, mask, n, colour, alpha);
                           });
            ExpectSameRows(
                [&](TColor32* d, const TColor32*, int n) { BlendColour(d, n, colour, alpha); },
                [&](TColor32* d, const TColor32*, int n) {
                    BlendColourScalar(d, n, colour, alpha);
                });
        }
}

TEST(BlendRow, SinglePixelBlendEqualsBlendColorAlphaOnEveryChannelValue) {
    // The channels are blended independently, so every colour value, background value and
    // opacity in one channel covers them all; every lane gets a different pair of values.
    for (uint32_t alpha = 0; alpha < 256; ++alpha)
        for (uint32_t f = 0; f < 256; ++f)
            for (uint32_t b = 0; b < 256; ++b) {
                const TColor32 colour = (f << 24) | (f << 16) | ((255 - f) << 8) | ((f * 7) & 255);
                const TColor32 pixel = (b << 24) | (((b * 3) & 255) << 16) | (b << 8) | (255 - b);
                if (BlendPixel(colour, pixel, alpha) != BlendColorAlpha(colour, pixel, alpha))
                    FAIL() << std::hex << colour << " over " << pixel << " at " << std::dec
                           << alpha;
            }
}

}  // namespace
}  // namespace jigsaw
