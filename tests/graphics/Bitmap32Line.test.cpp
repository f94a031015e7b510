#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "graphics/Bitmap32.h"
#include "graphics/LineAA.h"
#include "graphics/WideInt.h"

namespace jigsaw {
namespace {

// One character per pixel: the alpha of a line drawn in white over transparent black, as
// '.' (0), '#' (255) or '+' (in between).
std::string Coverage(const TBitmap32& b) {
    std::string s;
    for (int y = 0; y < b.Height(); ++y) {
        for (int x = 0; x < b.Width(); ++x) {
            const uint8_t a = AlphaComponent(b.Pixel(x, y));
            s += a == 0 ? '.' : a == 255 ? '#' : '+';
        }
        s += '\n';
    }
    return s;
}

TEST(Bitmap32LineTest, WholePixelLinesAndTheirEnds) {
    struct Case {
        int x1, y1, x2, y2;
        TLineEnd end;
        const char* expected;
    };
    const Case cases[] = {
        {1, 1, 5, 1, leSkipLast, "......\n.####.\n......\n"},
        {1, 1, 5, 1, leDrawLast, "......\n.#####\n......\n"},
        {5, 1, 1, 1, leSkipLast, "......\n..####\n......\n"},  // leaves out (1, 1), its end
        {0, 0, 2, 2, leDrawLast, "#.....\n.#....\n..#...\n"},
        {5, 0, 5, 2, leSkipLast, ".....#\n.....#\n......\n"},
        {3, 1, 3, 1, leSkipLast, "......\n......\n......\n"},  // a point with no end pixel
        {3, 1, 3, 1, leDrawLast, "......\n...#..\n......\n"},
        {-3, 2, 9, 2, leDrawLast, "......\n......\n######\n"},  // clipped at both sides
    };
    for (const Case& c : cases) {
        TBitmap32 b(6, 3);
        b.LineAA(Fixed(c.x1), Fixed(c.y1), Fixed(c.x2), Fixed(c.y2), 0xFFFFFFFF, c.end);
        EXPECT_EQ(Coverage(b), c.expected) << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2;
    }
}

TEST(Bitmap32LineTest, AlphaIsSharedBetweenTheTwoNearestPixels) {
    TBitmap32 b(4, 3);
    b.LineAA(0, FixedOne + FixedOne / 4, Fixed(4), FixedOne + FixedOne / 4, 0xFFFFFFFF);
    // y = 1.25 along the whole line: row 1 takes 3/4 of the alpha, row 2 a quarter.
    for (int x = 0; x < 4; ++x) {
        EXPECT_EQ(AlphaComponent(b.Pixel(x, 0)), 0);
        EXPECT_EQ(AlphaComponent(b.Pixel(x, 1)), 191);
        EXPECT_EQ(AlphaComponent(b.Pixel(x, 2)), 64);
    }
}

TEST(Bitmap32LineTest, EveryStepCarriesTheWholeAlpha) {
    // Along the major axis each step shares exactly the colour's alpha between two pixels.
    struct Case {
        TFixed x1, y1, x2, y2;
    };
    const Case cases[] = {{Fixed(1), Fixed(2), Fixed(30), Fixed(11)},
                          {Fixed(2) + 1234, Fixed(25), Fixed(28) - 999, Fixed(3) + 40000},
                          {Fixed(20), Fixed(1), Fixed(7) + 30000, Fixed(29)},
                          {Fixed(3), Fixed(3), Fixed(27), Fixed(27)}};
    for (const Case& c : cases) {
        TBitmap32 b(32, 32);
        b.LineAA(c.x1, c.y1, c.x2, c.y2, 0xFF000000, leDrawLast);
        const bool xMajor = std::abs(c.x2 - c.x1) >= std::abs(c.y2 - c.y1);
        const int from = FixedRound(xMajor ? std::min(c.x1, c.x2) : std::min(c.y1, c.y2));
        const int to = FixedRound(xMajor ? std::max(c.x1, c.x2) : std::max(c.y1, c.y2));
        for (int a = 0; a < 32; ++a) {
            int sum = 0;
            for (int k = 0; k < 32; ++k)
                sum += AlphaComponent(xMajor ? b.Pixel(a, k) : b.Pixel(k, a));
            if (a >= from && a <= to)
                EXPECT_NEAR(sum, 255, 1) << "step " << a;
            else
                EXPECT_EQ(sum, 0) << "step " << a;
        }
    }
}

TEST(Bitmap32LineTest, ClippingMatchesTheSameLineOnALargerBitmap) {
    struct Case {
        int x1, y1, x2, y2;
    };
    // Coordinates of the small 10 x 8 bitmap, which sits at (20, 20) inside the large one.
    const Case cases[] = {{-15, -10, 25, 14}, {-5, 3, 14, 6},  {4, -18, 6, 25}, {12, 3, -4, 5},
                          {9, 9, -9, -9},     {-3, -2, -1, 1}, {2, 7, 16, -4}};
    for (const Case& c : cases) {
        TBitmap32 small(10, 8), large(50, 50);
        small.Clear(0xFF000000);
        large.Clear(0xFF000000);
        const TFixed f = 21845;  // a third of a pixel, so the lines fall between centres
        small.LineAA(Fixed(c.x1) + f, Fixed(c.y1), Fixed(c.x2), Fixed(c.y2) - f, 0x6FFFFFFF);
        large.LineAA(Fixed(c.x1 + 20) + f, Fixed(c.y1 + 20), Fixed(c.x2 + 20), Fixed(c.y2 + 20) - f,
                     0x6FFFFFFF);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 10; ++x)
                ASSERT_EQ(small.Pixel(x, y), large.Pixel(x + 20, y + 20))
                    << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2 << " at " << x << ","
                    << y;
    }
}

TEST(Bitmap32LineTest, ExtremeCoordinatesAreClippedWithoutHarm) {
    TBitmap32 b(16, 16);
    b.Clear(0xFF000000);
    b.LineAA(INT_MIN, INT_MIN, INT_MAX, INT_MAX, 0xFFFFFFFF);
    b.LineAA(INT_MIN, Fixed(5), INT_MAX, Fixed(5), 0xFFFFFFFF);
    b.LineAA(INT_MAX, INT_MIN, INT_MAX, INT_MAX, 0xFFFFFFFF);
    for (int x = 0; x < 16; ++x) EXPECT_EQ(b.Pixel(x, 5), 0xFFFFFFFFu);
    EXPECT_EQ(b.Pixel(8, 8), 0xFFFFFFFFu);  // the long diagonal passes through the middle
    TBitmap32 empty;
    empty.LineAA(0, 0, Fixed(5), Fixed(5), 0xFFFFFFFF);
}

TEST(Bitmap32LineTest, BevelColoursBlendOverTheGround) {
    TBitmap32 b(3, 2);
    b.Clear(0xFF204080);
    b.LineAA(0, 0, Fixed(3), 0, 0x6FFFFFFF);
    b.LineAA(0, Fixed(1), Fixed(3), Fixed(1), 0x6F000000);
    EXPECT_EQ(b.Pixel(1, 0), BlendColor(0x6FFFFFFF, 0xFF204080));
    EXPECT_EQ(b.Pixel(1, 0), 0xFF8193B7u);
    EXPECT_EQ(b.Pixel(2, 1), 0xFF122448u);
}

// The line drawn the plain way: the minor coordinate of every step divided out exactly in 128
// bits. The drawing walks it by quotient and remainder instead and must give the same pixels.
void ReferenceLineAA(TBitmap32& bitmap, TFixed x1, TFixed y1, TFixed x2, TFixed y2, TColor32 color,
                     TLineEnd end) {
    if (bitmap.Empty()) return;
    const uint32_t alpha = color >> 24;
    const int64_t dx = int64_t(x2) - x1;
    const int64_t dy = int64_t(y2) - y1;
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    const int64_t a1 = xMajor ? x1 : y1, b1 = xMajor ? y1 : x1;
    const int64_t da = xMajor ? dx : dy, db = xMajor ? dy : dx;
    const int first = FixedRound(TFixed(a1));
    const int last = FixedRound(xMajor ? x2 : y2);
    if (da == 0) {
        if (end == leDrawLast) bitmap.BlendPixelS(FixedRound(x1), FixedRound(y1), color);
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
    lo = std::max(lo, 0);
    hi = std::min(hi, (xMajor ? bitmap.Width() : bitmap.Height()) - 1);
    const int limitB = xMajor ? bitmap.Height() : bitmap.Width();
    const TWide sign = da < 0 ? -1 : 1;
    for (int a = lo; a <= hi; ++a) {
        const int64_t b =
            b1 + FloorDiv(TWide((int64_t(a) << 16) - a1) * db * sign, TWide(da) * sign);
        const int64_t bi = b >> 16;
        const uint32_t frac = uint32_t(b & 0xFFFF);
        const uint32_t nearAlpha = (alpha * (FixedOne - frac) + FixedHalf) >> 16;
        const uint32_t farAlpha = (alpha * frac + FixedHalf) >> 16;
        for (int k = 0; k < 2; ++k) {
            const int64_t p = bi + k;
            const uint32_t w = k == 0 ? nearAlpha : farAlpha;
            if (w == 0 || p < 0 || p >= limitB) continue;
            const int x = xMajor ? a : int(p), y = xMajor ? int(p) : a;
            bitmap.SetPixel(x, y, BlendColorAlpha(color, bitmap.Pixel(x, y), w));
        }
    }
}

TEST(Bitmap32LineTest, SteppedLinesGiveThePixelsOfExactDivision) {
    // Random lines through a point of the bitmap (or near it) with ends at four distances:
    // short bevel-like edges, lines across and beyond the bitmap, far-off ends that need 128
    // bits for the first step, and ends as far as fixed point reaches.
    std::mt19937 random(424242);
    const int64_t reach[] = {int64_t(3) << 16, int64_t(60) << 16, int64_t(1) << 30,
                             int64_t(1) << 33};
    int drawn[4] = {};
    for (int round = 0; round < 8000; ++round) {
        TBitmap32 fast(31, 23);
        for (int y = 0; y < 23; ++y)
            for (int x = 0; x < 31; ++x) fast.SetPixel(x, y, TColor32(random()));
        TBitmap32 reference = fast;
        const TBitmap32 start = fast;
        const int64_t px = int64_t(random() % (40 << 16)) - (5 << 16);
        const int64_t py = int64_t(random() % (32 << 16)) - (5 << 16);
        const int64_t r = reach[round % 4];
        auto end = [&](int64_t centre) {
            const int64_t v = centre + int64_t(random() % uint64_t(2 * r)) - r;
            return TFixed(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
        };
        const TFixed x1 = end(px), y1 = end(py);
        // The other end mirrored through the point, so the line passes close to it.
        const TFixed x2 =
            TFixed(std::clamp<int64_t>(2 * px - x1 + (random() % 9000), INT32_MIN, INT32_MAX));
        const TFixed y2 =
            TFixed(std::clamp<int64_t>(2 * py - y1 - (random() % 9000), INT32_MIN, INT32_MAX));
        // Half of them on whole pixels, as traced outlines are, where the steps' remainders
        // come out exact.
        const TFixed grid = round % 8 < 4 ? FixedOne : 1;
        auto snap = [grid](TFixed v) { return TFixed(v / grid * grid); };
        const TColor32 colour = TColor32(random());
        const TLineEnd lineEnd = round % 3 == 0 ? leDrawLast : leSkipLast;
        fast.LineAA(snap(x1), snap(y1), snap(x2), snap(y2), colour, lineEnd);
        ReferenceLineAA(reference, snap(x1), snap(y1), snap(x2), snap(y2), colour, lineEnd);
        ASSERT_TRUE(fast.SamePixels(reference))
            << "round " << round << ": " << x1 << "," << y1 << " - " << x2 << "," << y2;
        drawn[round % 4] += !fast.SamePixels(start);
    }
    for (int count : drawn) EXPECT_GT(count, 1200);  // of 2000: the lines do cross the bitmap
}

TEST(Bitmap32LineTest, AWalkedLineMovedByWholePixelsMovesItsPixels) {
    // What lets a bevel be recorded once and replayed wherever its piece lies.
    std::mt19937 random(99);
    const TRect everywhere{-100000, -100000, 100000, 100000};
    for (int round = 0; round < 2000; ++round) {
        const TFixed x1 = TFixed(random() % (60 << 16)), y1 = TFixed(random() % (60 << 16));
        const TFixed x2 = TFixed(random() % (60 << 16)), y2 = TFixed(random() % (60 << 16));
        const int mx = int(random() % 4000) - 2000, my = int(random() % 4000) - 2000;
        std::vector<std::array<int, 3>> here, there;
        WalkLineAA(x1, y1, x2, y2, 111, leSkipLast, everywhere, [&](int x, int y, uint32_t w) {
            here.push_back({x + mx, y + my, int(w)});
        });
        WalkLineAA(x1 + Fixed(mx), y1 + Fixed(my), x2 + Fixed(mx), y2 + Fixed(my), 111, leSkipLast,
                   everywhere, [&](int x, int y, uint32_t w) {
                       there.push_back({x, y, int(w)});
                   });
        ASSERT_EQ(here, there) << "round " << round;
    }
}

}  // namespace
}  // namespace jigsaw
