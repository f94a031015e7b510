/*
 * Stretches small bitmaps and checks the resulting pixels for the nearest, linear and spline
 * filters. One-row grey images pass through Row, Stretched and Greys, so a table can state input
 * and result as lists of numbers. Other tests compare two ways of drawing the same thing, such as
 * a clipped target with an unclipped one, or StretchNearest with StretchDraw. Filter and draw mode
 * belong to the source bitmap.
 */
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "graphics/Bitmap32.h"

namespace jigsaw {
namespace {

TBitmap32 Row(const std::vector<uint8_t>& greys) {
    TBitmap32 b(int(greys.size()), 1);
    for (size_t i = 0; i < greys.size(); ++i)
        b.SetPixel(int(i), 0, Color32(greys[i], greys[i], greys[i]));
    return b;
}

std::vector<int> Greys(const TBitmap32& b) {
    std::vector<int> v;
    for (int x = 0; x < b.Width(); ++x) v.push_back(BlueComponent(b.Pixel(x, 0)));
    return v;
}

std::vector<int> Stretched(const std::vector<uint8_t>& greys, int width, TStretchFilter filter) {
    TBitmap32 src = Row(greys);
    src.SetStretchFilter(filter);
    TBitmap32 dst(width, 1);
    dst.StretchDraw(dst.BoundsRect(), src);
    return Greys(dst);
}

TEST(Bitmap32StretchTest, KnownRowsPerFilter) {
    struct Case {
        std::vector<uint8_t> src;
        int width;
        TStretchFilter filter;
        std::vector<int> expected;
    };
    // Target centres are mapped back to the source. Shrinking four linear pixels to two gives
    // weights of 1/8, 3/8, 3/8 and 1/8, with the edge pixel repeated beyond the end: 255 * 3 / 8 =
    // 95.6 becomes 96, and 255 * 5 / 8 = 159.4 becomes 159.
    const Case cases[] = {
        {{10, 20}, 4, sfNearest, {10, 10, 20, 20}},
        {{10, 20, 30, 40}, 2, sfNearest, {20, 40}},  // the pixels under the centres 1 and 3
        {{1, 2, 3}, 7, sfNearest, {1, 1, 2, 2, 2, 3, 3}},
        {{0, 255}, 4, sfLinear, {0, 64, 191, 255}},  // bilinear between pixel centres
        {{0, 255, 0, 255}, 2, sfLinear, {96, 159}},  // shrinking averages
        {{0, 255}, 1, sfLinear, {128}},
        {{50, 50, 50}, 8, sfSpline, {50, 50, 50, 50, 50, 50, 50, 50}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Stretched(c.src, c.width, c.filter), c.expected)
            << "filter " << int(c.filter) << " width " << c.width;
}

TEST(Bitmap32StretchTest, FlatAreasStayExactlyFlat) {
    const int sizes[] = {1, 2, 3, 7, 16, 33, 100};
    for (TStretchFilter filter : {sfNearest, sfLinear, sfSpline})
        for (int sw : sizes)
            for (int dw : sizes) {
                TBitmap32 src(sw, 3);
                // The four bytes differ and the alpha is partial, so filter weights that do not
                // add up to one would show.
                src.Clear(0x80C0A070);
                src.SetStretchFilter(filter);
                TBitmap32 dst(dw, 5);
                dst.StretchDraw(dst.BoundsRect(), src);
                for (int i = 0; i < dw * 5; ++i)
                    ASSERT_EQ(dst.Bits()[i], 0x80C0A070u) << int(filter) << " " << sw << "->" << dw;
            }
}

TEST(Bitmap32StretchTest, SmoothingFiltersAreMonotoneAndSymmetric) {
    for (TStretchFilter filter : {sfLinear, sfSpline}) {
        const std::vector<int> up = Stretched({0, 0, 255, 255}, 13, filter);
        for (size_t i = 1; i < up.size(); ++i) EXPECT_GE(up[i], up[i - 1]) << int(filter);
        // The middle pixel, 6 of 13, is paired with itself: 127 or 128 doubled is 254 or 256,
        // hence the tolerance of 1.
        for (size_t i = 0; i < up.size(); ++i)
            EXPECT_NEAR(up[i] + up[up.size() - 1 - i], 255, 1) << int(filter) << " at " << i;
    }
    // The spline smooths more than the tent: a lone bright pixel spreads wider and lower.
    const std::vector<int> tent = Stretched({0, 0, 255, 0, 0}, 15, sfLinear);
    const std::vector<int> spline = Stretched({0, 0, 255, 0, 0}, 15, sfSpline);
    // Target pixel 7 is centred on the bright one. Pixel 3 maps to 3.5 / 3 = 1.17, which is 1.33
    // from the bright centre at 2.5: beyond the tent's reach of one source pixel but within the
    // spline's.
    EXPECT_LT(spline[7], tent[7]);
    EXPECT_GT(spline[3], tent[3]);
}

TEST(Bitmap32StretchTest, ClippedStretchMatchesTheUnclippedOne) {
    const TRect targets[] = {{-7, -3, 20, 12}, {5, 4, 40, 30}, {-30, -30, 9, 9}, {2, 1, 6, 5}};
    for (TStretchFilter filter : {sfNearest, sfLinear, sfSpline})
        for (const TRect& r : targets) {
            TBitmap32 src(6, 5);
            for (int i = 0; i < 30; ++i) src.Bits()[i] = 0xFF000000 | uint32_t(i * 0x070B0D);
            src.SetStretchFilter(filter);
            TBitmap32 small(12, 10), large(100, 100);
            small.StretchDraw(r, src);
            // Moving by 40 keeps the size and puts each target between 10 and 80, so nothing is
            // clipped. Pixels off the target are compared too and must stay zero in both.
            large.StretchDraw({r.Left + 40, r.Top + 40, r.Right + 40, r.Bottom + 40}, src);
            for (int y = 0; y < 10; ++y)
                for (int x = 0; x < 12; ++x)
                    ASSERT_EQ(small.Pixel(x, y), large.Pixel(x + 40, y + 40))
                        << int(filter) << " rect " << r.Left << "," << r.Top << " at " << x << ","
                        << y;
        }
}

TEST(Bitmap32StretchTest, SourceRectDrawModeAndDegenerateRects) {
    TBitmap32 src(4, 4);
    src.FillRect({2, 2, 4, 4}, 0xFFFF0000);
    TBitmap32 dst(4, 4);
    dst.StretchDraw(dst.BoundsRect(), {2, 2, 4, 4}, src);  // the red quarter fills everything
    for (int i = 0; i < 16; ++i) EXPECT_EQ(dst.Bits()[i], 0xFFFF0000u);
    src.SetDrawMode(dmBlend);
    dst.Clear(0xFF00FF00);
    dst.StretchDraw(dst.BoundsRect(), {0, 0, 2, 2}, src);  // transparent quarter: no change
    for (int i = 0; i < 16; ++i) EXPECT_EQ(dst.Bits()[i], 0xFF00FF00u);
    // A target without width and a source rectangle wholly off the source must draw nothing; the
    // final loop covers both, and the self-draw.
    dst.StretchDraw({3, 3, 3, 9}, src);
    dst.StretchDraw(dst.BoundsRect(), {5, 5, 9, 9}, src);
    dst.StretchDraw(dst.BoundsRect(), dst);  // itself, same size: unchanged
    for (int i = 0; i < 16; ++i) EXPECT_EQ(dst.Bits()[i], 0xFF00FF00u);
}

// StretchNearest takes the pixels StretchDraw with nearest neighbour draws opaquely, for
// enlarging, shrinking, the same size, and source rectangles reaching off the source.
TEST(Bitmap32StretchTest, StretchNearestPicksWhatStretchDrawPicks) {
    TBitmap32 src(13, 9);
    for (int i = 0; i < 13 * 9; ++i) src.Bits()[i] = uint32_t(i * 0x01070B0D);  // any alpha
    const TRect parts[] = {{0, 0, 13, 9}, {2, 1, 7, 8}, {3, 3, 4, 4}, {-4, 5, 20, 30}};
    const TSize sizes[] = {{13, 9}, {5, 7}, {6, 8}, {40, 3}, {1, 1}};
    for (const TRect& part : parts)
        for (const TSize& size : sizes) {
            TBitmap32 expected(size.Width, size.Height);
            // No filter is set on src, so the comparison holds only while the default is nearest
            // neighbour.
            expected.StretchDraw(expected.BoundsRect(), part, src);
            // StretchDraw copies the source's alpha, while StretchNearest must also set the bits
            // of its last argument, so they are added to the expected pixels here.
            for (TColor32& p : std::span(expected.Bits(), size_t(size.Width * size.Height)))
                p |= clBlack32;
            TBitmap32 nearest(size.Width, size.Height);
            StretchNearest(nearest, part, src, clBlack32);
            EXPECT_TRUE(nearest.SamePixels(expected))
                << part.Left << "," << part.Top << " to " << size.Width << "x" << size.Height;
        }
    TBitmap32 untouched(3, 3);
    untouched.Clear(0x12345678);
    StretchNearest(untouched, {20, 20, 30, 30}, src, clBlack32);  // nothing of src left
    EXPECT_EQ(untouched.Pixel(1, 1), 0x12345678u);
}

}  // namespace
}  // namespace jigsaw
