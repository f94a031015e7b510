/*
 * Checks line, Bezier curve and flood fill drawing by running TCanvas over a TBitmap32 and reading
 * the pixels back, either as a text picture or one by one. The fill tests build on the line and
 * curve tests: they draw an outline in the pen colour first, then pass that same colour to
 * FloodFill as the border, so a gap in an outline shows up as a leaked fill. Coordinates outside
 * the bitmap are used on purpose in several places.
 */
#include "graphics/Canvas.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

namespace jigsaw {
namespace {

constexpr TColor32 Ink = 0xFFFFFFFF;

// Turns the bitmap into text, one character a pixel and one line a row, so that a failed
// comparison prints both shapes. The match with Ink is exact, alpha included.
std::string Picture(const TBitmap32& b) {
    std::string s;
    for (int y = 0; y < b.Height(); ++y) {
        for (int x = 0; x < b.Width(); ++x) s += b.Pixel(x, y) == Ink ? '#' : '.';
        s += '\n';
    }
    return s;
}

TEST(CanvasTest, LineToLeavesOutItsEndPixelAndMovesThePen) {
    struct Case {
        TPoint from, to;
        const char* expected;
    };
    // From (0,0) to (4,2) the exact y is 0.5 at x = 1 and 1.5 at x = 3, drawn as 1 and 2. Drawn
    // backwards, the same columns get 0 and 1, so the two directions cover different pixels. A
    // line of no length draws nothing.
    const Case cases[] = {
        {{0, 0}, {4, 0}, "####.\n.....\n.....\n"},     {{4, 2}, {0, 2}, ".....\n.....\n.####\n"},
        {{0, 0}, {4, 2}, "#....\n.##..\n...#.\n"},  // halves round away from the start
        {{4, 2}, {0, 0}, ".#...\n..##.\n....#\n"},     {{1, 0}, {2, 3}, ".#...\n.#...\n..#..\n"},
        {{0, 0}, {3, 3}, "#....\n.#...\n..#..\n"},     {{2, 1}, {2, 1}, ".....\n.....\n.....\n"},
        {{-10, 1}, {100, 1}, ".....\n#####\n.....\n"}, {{3, -5}, {3, 50}, "...#.\n...#.\n...#.\n"},
    };
    for (const Case& c : cases) {
        TBitmap32 b(5, 3);
        TCanvas canvas(b);
        canvas.SetPenColor(Ink);
        canvas.MoveTo(c.from.X, c.from.Y);
        canvas.LineTo(c.to.X, c.to.Y);
        EXPECT_EQ(Picture(b), c.expected)
            << c.from.X << "," << c.from.Y << " - " << c.to.X << "," << c.to.Y;
        // The pen ends at the requested point even when that lies off the bitmap, as (100,1) does
        // here; clipping must not shorten the move.
        EXPECT_EQ(canvas.PenPos(), c.to);
    }
}

TEST(CanvasTest, FarOffLinesAreClippedQuickly) {
    TBitmap32 b(8, 8);
    TCanvas canvas(b);
    canvas.SetPenColor(Ink);
    // The coordinate difference here is 4294967295, which does not fit a 32-bit int, so the line
    // arithmetic needs a wider type.
    canvas.MoveTo(INT_MIN, INT_MIN);
    canvas.LineTo(INT_MAX, INT_MAX);  // the main diagonal, 2^32 steps long
    canvas.MoveTo(INT_MAX, INT_MIN);
    canvas.LineTo(INT_MAX - 1, INT_MAX);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(b.Pixel(i, i), Ink) << i;
    // An empty bitmap has no pixel to write, so both calls have to return without drawing.
    TBitmap32 empty;
    TCanvas none(empty);
    none.LineTo(5, 5);
    none.FloodFill(0, 0, Ink, fsBorder);
}

TEST(CanvasTest, PolyBezierOfCollinearPointsIsTheLineWithItsEnd) {
    TBitmap32 curve(9, 3), line(9, 3);
    TCanvas c(curve), l(line);
    c.SetPenColor(Ink);
    l.SetPenColor(Ink);
    // Segments share their end points, so n segments take 3n + 1 points: 0 to 3 form the first, 3
    // to 6 the second, which is the single pixel (8,1), and point 7 is left over.
    const TPoint pts[] = {{0, 1}, {2, 1}, {5, 1}, {8, 1}, {8, 1}, {8, 1}, {8, 1}, {3, 3}};
    c.MoveTo(4, 4);
    c.PolyBezier(pts);  // two segments, the trailing point ignored
    EXPECT_EQ(Picture(curve), ".........\n#########\n.........\n");
    // The curve starts at its own first point and neither uses nor moves the pen. Unlike LineTo it
    // draws its last pixel, (8,1).
    EXPECT_EQ(c.PenPos(), (TPoint{4, 4}));
    c.PolyBezier(std::span<const TPoint>(pts, 3));  // no whole segment: nothing
    EXPECT_EQ(Picture(curve), ".........\n#########\n.........\n");
}

// A jigsaw-like cell: a knob of three cubic segments on the top side (the ten points in
// fifteenths of the cell, as the piece outlines use them), straight lines for the others.
void DrawKnobCell(TCanvas& canvas, double scale, int ox, int oy) {
    const double knob[10][2] = {{0, 0},   {1, -2}, {6, 2}, {6, 0},   {4, -6},
                                {11, -4}, {9, 0},  {9, 1}, {15, -1}, {15, 0}};
    std::vector<TPoint> pts;
    for (const auto& p : knob)
        pts.push_back({int(std::lround(ox + scale * p[0])), int(std::lround(oy + scale * p[1]))});
    canvas.PolyBezier(pts);
    const int cell = int(std::lround(15 * scale));
    // The curve ended at this corner, so the sides continue from it. Each line leaves out its end
    // pixel, which the next line draws, and the last one stops at the curve's first pixel. The
    // outline is therefore closed, as the border fill needs.
    canvas.MoveTo(ox + cell, oy);
    canvas.LineTo(ox + cell, oy + cell);
    canvas.LineTo(ox, oy + cell);
    canvas.LineTo(ox, oy);
}

TEST(CanvasTest, FillOfAClosedBezierOutlineStaysInside) {
    for (double scale : {1.0, 1.5, 2.0, 3.0, 4.0, 6.0}) {
        const int cell = int(std::lround(15 * scale));
        // A Bezier curve stays within the hull of its control points, which reach 6 units above
        // the cell, so 8 units plus 2 pixels keep a black rim around the knob.
        const int margin = int(std::lround(8 * scale)) + 2;
        TBitmap32 b(cell + 2 * margin, cell + 2 * margin);
        b.Clear(clBlack32);
        TCanvas canvas(b);
        canvas.SetPenColor(Ink);
        canvas.SetBrushColor(Ink);
        DrawKnobCell(canvas, scale, margin, margin);
        canvas.FloodFill(b.Width() / 2, b.Height() / 2, Ink, fsBorder);
        // Outside corners stay black; the cell and the knob's middle are filled.
        EXPECT_EQ(b.Pixel(0, 0), clBlack32) << scale;
        EXPECT_EQ(b.Pixel(b.Width() - 1, b.Height() - 1), clBlack32) << scale;
        EXPECT_EQ(b.Pixel(margin + cell / 2, margin - int(std::lround(3 * scale))), Ink) << scale;
        int filled = 0;
        for (int i = 0; i < b.Width() * b.Height(); ++i) filled += b.Bits()[i] == Ink;
        // Pen and brush share a colour, so outline and inside are counted together. At scale 1 the
        // count must lie between 225 and 296, while a leak would flood most of the 35 x 35 bitmap.
        EXPECT_LT(filled, (cell + 1) * (cell + 1) + int(40 * scale * scale)) << scale;
        EXPECT_GT(filled, cell * cell) << scale;
    }
}

TEST(CanvasTest, FillOfABezierCircleMatchesTheDisc) {
    // 0.5523 of the radius is the usual control point distance for a quarter circle drawn as one
    // cubic, hence four segments and 13 points, the last equal to the first.
    const double r = 20, k = 0.5523 * r;
    const int c = 30;
    auto p = [&](double x, double y) {
        return TPoint{int(std::lround(c + x)), int(std::lround(c + y))};
    };
    const TPoint pts[] = {p(r, 0),   p(r, k),   p(k, r),  p(0, r),  p(-k, r), p(-r, k), p(-r, 0),
                          p(-r, -k), p(-k, -r), p(0, -r), p(k, -r), p(r, -k), p(r, 0)};
    TBitmap32 b(61, 61);
    b.Clear(clBlack32);
    TCanvas canvas(b);
    canvas.SetPenColor(Ink);
    canvas.PolyBezier(pts);
    canvas.SetBrushColor(0xFF00FF00);
    canvas.FloodFill(c, c, Ink, fsBorder);
    for (int y = 0; y < 61; ++y)
        for (int x = 0; x < 61; ++x) {
            const double d = std::hypot(x - c, y - c);
            // The band within 1.5 pixels of the radius is left unchecked, since it holds the
            // outline itself and the rounding of the control points.
            if (d < r - 1.5) {
                ASSERT_EQ(b.Pixel(x, y), 0xFF00FF00u) << x << "," << y;
            }
            if (d > r + 1.5) {
                ASSERT_EQ(b.Pixel(x, y), clBlack32) << x << "," << y;
            }
        }
}

TEST(CanvasTest, FillIsFourConnectedAndHonoursItsStyle) {
    TBitmap32 b(6, 6);
    b.Clear(clBlack32);
    TCanvas canvas(b);
    canvas.SetPenColor(Ink);
    canvas.MoveTo(0, 5);
    // The excluded end (6,-1) is off the bitmap, so the line covers (0,5) up to (5,0). Its pixels
    // touch only at corners; a fill that also stepped diagonally would slip through.
    canvas.LineTo(6, -1);  // an 8-connected anti-diagonal
    canvas.SetBrushColor(0xFF0000FF);
    canvas.FloodFill(0, 0, Ink, fsBorder);
    const std::string filled = "BBBBB#\nBBBB#.\nBBB#..\nBB#...\nB#....\n#.....\n";
    std::string s;
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 6; ++x)
            s += b.Pixel(x, y) == Ink ? '#' : b.Pixel(x, y) == 0xFF0000FF ? 'B' : '.';
        s += '\n';
    }
    EXPECT_EQ(s, filled);
    canvas.SetBrushColor(0xFFFF0000);
    // With fsSurface the colour names what may be replaced, not where to stop, so the fill covers
    // the connected black pixels and halts at the white line.
    canvas.FloodFill(5, 5, clBlack32, fsSurface);  // the black side only
    EXPECT_EQ(b.Pixel(5, 5), 0xFFFF0000u);
    EXPECT_EQ(b.Pixel(0, 0), 0xFF0000FFu);
    EXPECT_EQ(b.Pixel(5, 0), Ink);
    canvas.FloodFill(5, 0, Ink, fsBorder);  // start on the border: nothing
    canvas.FloodFill(-1, 3, Ink, fsBorder);
    canvas.FloodFill(2, 6, Ink, fsBorder);
    EXPECT_EQ(b.Pixel(5, 0), Ink);
}

TEST(CanvasTest, LargeFillsNeedNoDeepStack) {
    TBitmap32 b(1500, 1500);
    b.Clear(clBlack32);
    TCanvas canvas(b);
    // A comb of walls forces the fill through a long winding path.
    canvas.SetPenColor(Ink);
    // Walls stand on the even columns. At x = 2 the wall covers rows 0 to 1498 and is open at the
    // bottom; at x = 4 it covers 1 to 1499 and is open at the top. The fill reaches the last
    // column only by passing all 749 walls, a path of over a million pixels that would exhaust the
    // stack if each step were a nested call.
    for (int x = 2; x < 1500; x += 2) {
        canvas.MoveTo(x, (x / 2) % 2 ? 0 : 1);
        canvas.LineTo(x, (x / 2) % 2 ? 1499 : 1500);
    }
    canvas.SetBrushColor(0xFF00FF00);
    canvas.FloodFill(0, 0, Ink, fsBorder);
    EXPECT_EQ(b.Pixel(1499, 1499), 0xFF00FF00u);
}

}  // namespace
}  // namespace jigsaw
