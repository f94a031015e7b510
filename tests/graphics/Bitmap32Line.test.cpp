#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "graphics/Bitmap32.h"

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

}  // namespace
}  // namespace jigsaw
