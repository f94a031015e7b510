/*
 * Holds the 32-bit colour arithmetic and the bitmap built on it to exact expected values. The
 * colour tests compare the blend functions with a rounded division written out in integers, over
 * tables and pseudo-random input. The bitmap tests then build on those functions: ReferenceDraw
 * applies them pixel by pixel, and Draw must give the same pixels after clipping. Picture turns
 * small results into text that a table can state. Draw mode, master alpha and combiner are set on
 * the source bitmap, not on the target.
 */
#include "graphics/Bitmap32.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "graphics/ImageError.h"

namespace jigsaw {
namespace {

// A bitmap whose every pixel differs, so a misplaced pixel shows.
TBitmap32 Numbered(int w, int h, uint32_t alpha = 0xFF) {
    TBitmap32 b(w, h);
    // The steps 37 and 11 share no factor, so two pixels get the same number only when they lie 37
    // columns and 11 rows apart, further than the small bitmaps here reach. The odd multiplier
    // keeps different numbers different within 24 bits.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b.SetPixel(x, y, (alpha << 24) | uint32_t((y * 37 + x * 11 + 5) * 0x010203 & 0xFFFFFF));
    return b;
}

TEST(Color32Test, Div255RoundsToNearestOverTheWholeRange) {
    // 255 * 255 is the largest sum a channel blend can produce, because its two weights add up to
    // 255. No value lies exactly halfway: 127 gives 509 / 510 = 0 and 128 gives 511 / 510 = 1.
    for (uint32_t x = 0; x <= 255 * 255; ++x) {
        const uint32_t expected = (2 * x + 255) / 510;  // floor(x / 255 + 1/2)
        ASSERT_EQ(Div255(x), expected) << x;
    }
}

TEST(Color32Test, BlendColorAlphaTable) {
    struct Case {
        TColor32 f, b;
        uint32_t alpha;
        TColor32 expected;
    };
    const Case cases[] = {
        {0xFF123456, 0xFF654321, 0, 0xFF654321},    // alpha 0: background untouched
        {0x00123456, 0x80654321, 255, 0xFF123456},  // alpha 255: the colour exactly, opaque
        {0xFFFFFFFF, 0xFF000000, 128, 0xFF808080},  // 255 * 128 / 255 = 128
        {0xFFFFFFFF, 0xFF000000, 0x6F, 0xFF6F6F6F},
        {0xFF000000, 0xFFFFFFFF, 0x6F, 0xFF909090},  // 255 * 144 / 255 = 144
        {0xFFC8C8C8, 0xFF000000, 32, 0xFF191919},    // 200 * 32 / 255 = 25.1
        {0xFFC8C8C8, 0xFF646464, 32, 0xFF717171},    // (6400 + 22300) / 255 = 112.55
        {0xFF102030, 0x00000000, 100, 0x64060D13},   // transparent ground takes the opacity
    };
    for (const Case& c : cases) {
        const uint32_t r = BlendColorAlpha(c.f, c.b, c.alpha);
        // Recompute the expectation channel by channel from the documented formula too, so
        // the table cannot drift from it.
        auto ch = [&](int shift) {
            const uint32_t fv = (c.f >> shift) & 0xFF, bv = (c.b >> shift) & 0xFF;
            return (2 * (fv * c.alpha + bv * (255 - c.alpha)) + 255) / 510;
        };
        // The result's alpha is the opacity plus what it leaves of the ground's alpha, so an
        // opaque ground stays opaque: 32 + 255 * 223 / 255 = 255.
        const uint32_t a = c.alpha + (2 * (c.b >> 24) * (255 - c.alpha) + 255) / 510;
        const uint32_t formula = (a << 24) | (ch(16) << 16) | (ch(8) << 8) | ch(0);
        EXPECT_EQ(r, formula) << std::hex << c.f << " over " << c.b;
        EXPECT_EQ(r, c.expected) << std::hex << r;
    }
    // BlendColor takes the opacity from the colour's own alpha byte; BlendColorMaster scales that
    // byte by the master first: 255 * 127 / 255 = 127 = 0x7F.
    EXPECT_EQ(BlendColor(0x6FFFFFFF, 0xFF000000), 0xFF6F6F6Fu);
    EXPECT_EQ(BlendColorMaster(0xFFFFFFFF, 0xFF000000, 127), 0xFF7F7F7Fu);
    EXPECT_EQ(BlendColorMaster(0x80FFFFFF, 0xFF000000, 0), 0xFF000000u);
}

TEST(Color32Test, BlendColorAlphaMatchesTheChannelFormulaEverywhere) {
    uint32_t seed = 1;
    auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
    for (int i = 0; i < 200000; ++i) {
        const TColor32 f = next(), b = next();
        // The opacity comes from the top byte because the low bits of a generator modulo 2^32
        // repeat after short periods.
        const uint32_t alpha = next() >> 24;
        auto ch = [&](int shift) {
            const uint32_t fv = (f >> shift) & 0xFF, bv = (b >> shift) & 0xFF;
            return (2 * (fv * alpha + bv * (255 - alpha)) + 255) / 510;
        };
        const uint32_t a = alpha + (2 * (b >> 24) * (255 - alpha) + 255) / 510;
        ASSERT_EQ(BlendColorAlpha(f, b, alpha), (a << 24) | (ch(16) << 16) | (ch(8) << 8) | ch(0))
            << std::hex << f << " " << b << " " << alpha;
    }
}

TEST(Bitmap32Test, SetSizeKeepsPixelsOnlyWhenTheSizeIsKept) {
    TBitmap32 b(3, 2);
    EXPECT_EQ(b.Width(), 3);
    EXPECT_EQ(b.Height(), 2);
    b.Clear(0xFF0000FF);
    b.SetSize(3, 2);
    EXPECT_EQ(b.Pixel(2, 1), 0xFF0000FFu);
    // Six pixels before and after, so the buffer would fit as it stands; a change of shape alone
    // must still clear it.
    b.SetSize(2, 3);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(b.Bits()[i], 0u);
    EXPECT_EQ(b.ScanLine(1), b.Bits() + 2);  // rows are contiguous, no padding
    b.SetSize(-4, 5);
    EXPECT_TRUE(b.Empty());
    EXPECT_EQ(b.Width(), 0);
    // With a colour, every pixel takes it, whether the size changes or not.
    for (int w : {5, 5}) {
        // The first pass changes the size from empty to 5 x 2, the second keeps it. The pixel
        // zeroed at the end of the first pass makes the second fail unless SetSize fills again.
        b.SetSize(w, 2, 0xFF00FF00);
        EXPECT_EQ(std::count(b.Bits(), b.Bits() + 10, 0xFF00FF00u), 10) << w;
        b.SetPixel(4, 1, 0);
    }
}

TEST(Bitmap32Test, AbsurdSizesAreRefusedAndLeaveTheBitmap) {
    // One side over 30000 is refused, and so is 20000 x 20000, where each side is allowed but the
    // area of 400 million pixels is not.
    const std::pair<int, int> sizes[] = {{30001, 1}, {1, 30001}, {20000, 20000}};
    for (auto [w, h] : sizes) {
        TBitmap32 b(4, 4);
        EXPECT_THROW(b.SetSize(w, h), EImageError) << w << " x " << h;
        EXPECT_THROW(b.SetSize(w, h, 0xFF000000), EImageError) << w << " x " << h;
        EXPECT_EQ(b.Width(), 4);
    }
    TBitmap32 edge;
    EXPECT_NO_THROW(edge.SetSize(30000, 1));
}

TEST(Bitmap32Test, CheckedPixelAccessIgnoresOutside) {
    TBitmap32 b(2, 2);
    b.SetPixelS(-1, 0, 1);
    // Rows are contiguous, so an unchecked write here would land on (0, 1) and make the sum at the
    // end of the test 1.
    b.SetPixelS(2, 0, 1);
    b.SetPixelS(0, 2, 1);
    b.BlendPixelS(5, 5, 0xFFFFFFFF);
    b.SetPixelS(1, 1, 7);
    EXPECT_EQ(b.PixelS(1, 1), 7u);
    EXPECT_EQ(b.PixelS(-1, 1), 0u);
    EXPECT_EQ(b.PixelS(1, 2), 0u);
    EXPECT_EQ(b.Pixel(0, 0) + b.Pixel(1, 0) + b.Pixel(0, 1), 0u);
}

// Renders a bitmap as one character per pixel: '.' for 0, '#' for c, '?' otherwise.
std::string Picture(const TBitmap32& b, TColor32 c) {
    std::string s;
    for (int y = 0; y < b.Height(); ++y) {
        for (int x = 0; x < b.Width(); ++x)
            s += b.Pixel(x, y) == 0 ? '.' : b.Pixel(x, y) == c ? '#' : '?';
        s += '\n';
    }
    return s;
}

TEST(Bitmap32Test, FillAndFrameAreClippedAndHalfOpen) {
    struct Case {
        TRect r;
        bool frame;
        const char* expected;
    };
    // Right and bottom are excluded: {1, 1, 3, 3} fills columns 1 and 2. The frame of {-1, -1, 5,
    // 4} has its edges in columns -1 and 4 and rows -1 and 3, all just off the 4 x 3 bitmap.
    const Case cases[] = {
        {{1, 1, 3, 3}, false, "....\n.##.\n.##.\n"},
        {{-5, -5, 1, 9}, false, "#...\n#...\n#...\n"},
        {{3, 2, 1, 0}, false, "....\n....\n....\n"},  // unordered corners fill nothing
        {{0, 0, 4, 3}, true, "####\n#..#\n####\n"},
        {{3, 3, 0, 0}, true, "###.\n#.#.\n###.\n"},    // a frame orders its corners
        {{1, 1, 2, 2}, true, "....\n.#..\n....\n"},    // 1 x 1 frame is one pixel
        {{-1, -1, 5, 4}, true, "....\n....\n....\n"},  // frame entirely outside
        {{2, 1, 2, 3}, true, "....\n....\n....\n"},    // zero width draws nothing
    };
    for (const Case& c : cases) {
        TBitmap32 b(4, 3);
        if (c.frame)
            b.FrameRect(c.r, 0xFF00FF00);
        else
            b.FillRect(c.r, 0xFF00FF00);
        EXPECT_EQ(Picture(b, 0xFF00FF00), c.expected)
            << c.r.Left << "," << c.r.Top << "," << c.r.Right << "," << c.r.Bottom;
    }
    TBitmap32 b(2, 1);
    b.Clear(0xFF000000);
    b.FillRectBlend({1, 0, 9, 9}, 0x80FFFFFF);
    EXPECT_EQ(b.Pixel(0, 0), 0xFF000000u);
    EXPECT_EQ(b.Pixel(1, 0), 0xFF808080u);
}

// The reference every clipped draw is held to: pixel by pixel with checked access.
void ReferenceDraw(TBitmap32& dst, int x, int y, const TRect& sr, const TBitmap32& src) {
    for (int sy = sr.Top; sy < sr.Bottom; ++sy)
        for (int sx = sr.Left; sx < sr.Right; ++sx) {
            if (sx < 0 || sy < 0 || sx >= src.Width() || sy >= src.Height()) continue;
            // The position is counted from the rectangle's corner even where that lies off the
            // source: with sr.Left = -2, source column 0 lands at x + 2.
            const int dx = x + sx - sr.Left, dy = y + sy - sr.Top;
            if (dx < 0 || dy < 0 || dx >= dst.Width() || dy >= dst.Height()) continue;
            TColor32 b = dst.Pixel(dx, dy);
            const TColor32 f = src.Pixel(sx, sy);
            switch (src.DrawMode()) {
                case dmOpaque:
                    b = f;
                    break;
                case dmBlend:
                    b = BlendColorMaster(f, b, src.MasterAlpha());
                    break;
                case dmCustom:
                    if (src.OnPixelCombine()) src.OnPixelCombine()(f, b, src.MasterAlpha());
                    break;
            }
            dst.SetPixel(dx, dy, b);
        }
}

TEST(Bitmap32Test, ClippedDrawMatchesThePixelByPixelReference) {
    struct Offset {
        int x, y;
    };
    // For the whole 5 x 4 source on the 8 x 7 target, 8, 7, -5 and -4 are the first offsets that
    // leave nothing visible. Those near the ends of int catch clipping that overflows, yet leave
    // room for the reference's own sums.
    const Offset offsets[] = {{0, 0},
                              {3, 2},
                              {-2, -3},
                              {-4, 1},
                              {5, 5},
                              {8, 0},
                              {0, 7},
                              {-5, 0},
                              {0, -4},
                              {-100, 3},
                              {7, -1},
                              {2147483000, 0},
                              {-2147483000, -2147483000}};
    const TRect rects[] = {{0, 0, 5, 4}, {1, 1, 4, 3}, {-2, -1, 3, 9}, {4, 3, 9, 9}, {2, 2, 2, 4}};
    const TDrawMode modes[] = {dmOpaque, dmBlend, dmCustom};
    const uint8_t masters[] = {255, 127, 0};
    TBitmap32 src = Numbered(5, 4, 0x90);
    src.SetPixel(0, 0, 0);
    src.SetPixel(1, 0, 0xFF00FF00);
    // The xor depends on what the target held, so calling the combiner twice on a pixel would undo
    // its change and show up.
    src.SetOnPixelCombine([](TColor32 f, TColor32& b, TColor32 m) { b ^= f + m; });
    for (TDrawMode mode : modes)
        for (uint8_t master : masters)
            for (const TRect& r : rects)
                for (const Offset& o : offsets) {
                    src.SetDrawMode(mode);
                    src.SetMasterAlpha(master);
                    TBitmap32 got = Numbered(8, 7);
                    TBitmap32 want = got;
                    got.Draw(o.x, o.y, r, src);
                    ReferenceDraw(want, o.x, o.y, r, src);
                    ASSERT_TRUE(got.SamePixels(want))
                        << "mode " << int(mode) << " master " << int(master) << " at " << o.x << ","
                        << o.y << " rect " << r.Left << "," << r.Top;
                }
}

TEST(Bitmap32Test, BlendModeHonoursAlphaAndMasterAlpha) {
    TBitmap32 src(4, 1);
    src.SetPixel(0, 0, 0x00FFFFFF);  // transparent: destination kept
    src.SetPixel(1, 0, 0xFFFFFFFF);  // opaque: replaces
    src.SetPixel(2, 0, 0x80FFFFFF);
    src.SetPixel(3, 0, 0);
    src.SetDrawMode(dmBlend);
    TBitmap32 dst(4, 1);
    dst.Clear(0xFF000000);
    dst.Draw(0, 0, src);
    EXPECT_EQ(dst.Pixel(0, 0), 0xFF000000u);
    EXPECT_EQ(dst.Pixel(1, 0), 0xFFFFFFFFu);
    EXPECT_EQ(dst.Pixel(2, 0), 0xFF808080u);
    EXPECT_EQ(dst.Pixel(3, 0), 0xFF000000u);
    src.SetMasterAlpha(127);  // a selected piece shows half transparent
    // Back to black first: pixel 1 is white by now, and white over white stays white at any
    // opacity.
    dst.Clear(0xFF000000);
    dst.Draw(0, 0, src);
    EXPECT_EQ(dst.Pixel(1, 0), 0xFF7F7F7Fu);
    EXPECT_EQ(dst.Pixel(2, 0), 0xFF404040u);  // 128 * 127 / 255 = 63.7 -> 64
}

TEST(Bitmap32Test, CustomModeCallsTheCombinerForEveryVisiblePixel) {
    TBitmap32 src(3, 3);
    src.Clear(0xFF010203);
    src.SetDrawMode(dmCustom);
    src.SetMasterAlpha(200);
    int calls = 0;
    src.SetOnPixelCombine([&](TColor32 f, TColor32& b, TColor32 m) {
        ++calls;
        EXPECT_EQ(f, 0xFF010203u);
        EXPECT_EQ(m, 200u);
        b = 0xFFABCDEF;
    });
    TBitmap32 dst(4, 4);
    // Source columns 0 and 1 land in columns 2 and 3, source rows 1 and 2 in rows 0 and 1. The
    // combiner gets the master alpha as the plain number 200, with the source pixel not yet scaled
    // by it.
    dst.Draw(2, -1, src);
    EXPECT_EQ(calls, 4);  // 2 columns x 2 rows fall inside
    EXPECT_EQ(Picture(dst, 0xFFABCDEF), "..##\n..##\n....\n....\n");
    src.SetOnPixelCombine({});
    dst.Clear();
    dst.Draw(0, 0, src);  // no combiner: nothing drawn
    EXPECT_EQ(Picture(dst, 0xFFABCDEF), "....\n....\n....\n....\n");
}

TEST(Bitmap32Test, DrawingOntoItselfReadsTheOriginal) {
    TBitmap32 b = Numbered(6, 5);
    TBitmap32 want = b;
    const TBitmap32 original = b;
    ReferenceDraw(want, 1, 1, b.BoundsRect(), original);
    // Copied in place from the top left, (1, 1) would be overwritten with (0, 0) before being read
    // for (2, 2). The reference avoids this by reading from a separate copy.
    b.Draw(1, 1, b);
    EXPECT_TRUE(b.SamePixels(want));
}

TEST(Bitmap32Test, CopiesAreDeepAndCarryTheDrawSettings) {
    TBitmap32 a = Numbered(2, 2);
    a.SetDrawMode(dmBlend);
    a.SetMasterAlpha(9);
    a.SetStretchFilter(sfLinear);
    TBitmap32 b = a;
    // Pixel (0, 0) of a is 0xFF050A0F, so a 1 there could only come from shared pixel storage.
    b.SetPixel(0, 0, 1);
    EXPECT_NE(a.Pixel(0, 0), 1u);
    EXPECT_EQ(b.DrawMode(), dmBlend);
    EXPECT_EQ(b.MasterAlpha(), 9);
    EXPECT_EQ(b.StretchFilter(), sfLinear);
}

}  // namespace
}  // namespace jigsaw
