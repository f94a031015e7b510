#include "engine/BevelPoly.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cmath>
#include <random>

#include "base/Numbers.h"
#include "base/Random.h"
#include "engine/JigsawSpriteCreator.h"
#include "engine/SpriteHelpers.h"

namespace jigsaw {
namespace {

TBevelPoly Sized(int cols, int rows) {
    TBevelPoly b;
    b.SetTotalPiecesX(cols);
    b.SetTotalPiecesY(rows);
    return b;
}

std::vector<TFixedPoint> Points(std::initializer_list<std::pair<int, int>> xy) {
    std::vector<TFixedPoint> v;
    for (auto [x, y] : xy) v.push_back({Fixed(x), Fixed(y)});
    return v;
}

// The first edge of the contour, the closing one included, that leaves the sprite's border: some
// pixel it passes has no transparent pixel (or the bitmap's edge) within one pixel. -1 if none.
int EdgeAcrossThePiece(const TBitmap32& sprite, const TPolygon32::TContour& contour) {
    auto nearBorder = [&](int x, int y) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int px = x + dx, py = y + dy;
                if (px < 0 || py < 0 || px >= sprite.Width() || py >= sprite.Height() ||
                    sprite.Pixel(px, py) == 0)
                    return true;
            }
        return false;
    };
    const size_t n = contour.size();
    for (size_t k = 0; k < n; ++k) {
        const int x0 = contour[k].X >> 16, y0 = contour[k].Y >> 16;
        const int x1 = contour[(k + 1) % n].X >> 16, y1 = contour[(k + 1) % n].Y >> 16;
        const int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
        for (int s = 0; s <= steps; ++s) {
            const double t = steps == 0 ? 0.0 : double(s) / steps;
            if (!nearBorder(int(std::lround(x0 + t * (x1 - x0))),
                            int(std::lround(y0 + t * (y1 - y0)))))
                return int(k);
        }
    }
    return -1;
}

TEST(BevelPoly, SizesBuildEmptyOutlinesOnlyWhenBothArePositive) {
    TBevelPoly b;
    b.SetTotalPiecesX(3);
    EXPECT_FALSE(b.Contains(0, 0));
    b.SetTotalPiecesY(2);
    ASSERT_TRUE(b.Contains(1, 2));
    EXPECT_FALSE(b.Contains(2, 0));
    EXPECT_TRUE(b.Polygon(1, 2).Points.front().empty());
    EXPECT_TRUE(b.Polygon(1, 2).Closed);
    EXPECT_EQ(b.TracedTurn(1, 2), -1);

    TBitmap32 sprite(4, 3);
    sprite.Clear(0xFF0000FF);
    b.TraceOutline(sprite, 2, 1, 3);
    EXPECT_FALSE(b.Polygon(1, 2).Points.front().empty());
    EXPECT_EQ(b.TracedTurn(1, 2), 3);
    b.SetTotalPiecesY(0);  // keeps the previous outlines
    EXPECT_FALSE(b.Polygon(1, 2).Points.front().empty());
    b.SetTotalPiecesY(2);  // rebuilds them empty
    EXPECT_TRUE(b.Polygon(1, 2).Points.front().empty());
    EXPECT_EQ(b.TracedTurn(1, 2), -1);
    b.TraceOutline(sprite, 5, 5, 0);  // outside the grid: ignored
    b.TraceOutline(sprite, 0, 0, 4);
    EXPECT_EQ(b.TracedTurn(0, 0), -1);
}

TEST(BevelPoly, TracesARectangleFromItsTopLeftPixel) {
    TBevelPoly b = Sized(1, 1);
    TBitmap32 sprite(4, 3);
    sprite.Clear(0xFF00FF00);
    b.TraceOutline(sprite, 0, 0, 0);
    // Right along the top, down the right, left along the bottom, up the left; the walk ends
    // where no move is left, on the start.
    EXPECT_EQ(b.Polygon(0, 0).Points.front(),
              Points({{0, 0}, {3, 0}, {3, 2}, {0, 2}, {0, 0}, {0, 0}}));
    // The light sign: the top run and the left run are lit, the right and bottom runs shaded.
    const auto& dots = b.Dots(0, 0);
    ASSERT_EQ(dots.size(), 1u);
    EXPECT_EQ(dots[0], (std::vector<int32_t>{-252, 44, 252, -44, -44, -44}));
}

TEST(BevelPoly, TracesAPieceShapeWithItsOwnBorderOnly) {
    // A plus-shaped sprite: the walk goes round it once, so every vertex lies on the border.
    TBitmap32 sprite(5, 5);
    for (int i = 0; i < 5; ++i) {
        sprite.SetPixel(2, i, 0xFF0000FF);
        sprite.SetPixel(i, 2, 0xFF0000FF);
    }
    TBevelPoly b = Sized(1, 1);
    b.TraceOutline(sprite, 0, 0, 2);
    ASSERT_EQ(b.TracedTurn(0, 0), 2);
    const auto& contour = b.Polygon(0, 0).Points.front();
    ASSERT_GE(contour.size(), 4u);
    EXPECT_EQ(contour.front(), (TFixedPoint{Fixed(2), Fixed(0)}));
    for (const TFixedPoint& p : contour) {
        int x = p.X >> 16;
        int y = p.Y >> 16;
        ASSERT_TRUE(x >= 0 && x < 5 && y >= 0 && y < 5);
        // The tracer marks the first pixel after a run, so a vertex lies on the shape or just
        // right of / below it.
        EXPECT_TRUE(x == 2 || y == 2 || x == 3 || y == 3) << x << "," << y;
    }
    EXPECT_EQ(b.Polygon(0, 0).Normals.front().size(), contour.size());
}

TEST(BevelPoly, ASpurLongerThanAPixelIsWalkedOutOfAgain) {
    // A block with a tab on the top left and, at the right, a side that overshoots the top by
    // two pixels, as a cut's straight side can: the walk climbs the spur and must come back down
    // rather than close the outline from the spur's tip straight across to the start.
    TBitmap32 sprite(16, 12);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 16; ++x)
            if (x < 4 || y >= 4 || (x == 15 && y >= 2)) sprite.SetPixel(x, y, 0xFF3080C0);
    // The same with the spur below the bottom right corner, walked into going down.
    TBitmap32 below(16, 12);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 16; ++x)
            if (y < 8 || x < 4 || (x == 15 && y < 10)) below.SetPixel(x, y, 0xFF3080C0);
    for (const TBitmap32* s : {&sprite, &below}) {
        TPolygon32::TContour contour;
        TraceSpriteOutline(*s, contour);
        EXPECT_EQ(EdgeAcrossThePiece(*s, contour), -1);
        // The walk comes round to its start.
        EXPECT_LE(std::abs((contour.back().X - contour.front().X) >> 16), 1);
        EXPECT_LE(std::abs((contour.back().Y - contour.front().Y) >> 16), 1);
    }
}

TEST(BevelPoly, TheWalkEndsWhereItComesBackToItsStart) {
    // A left side stepping in diagonally below the top row leaves marks beside the diagonal;
    // back at the start the walk must not wander down them and close from a few pixels off.
    const int left[] = {2, 3, 4, 4, 4, 4, 3, 3, 3, 2};
    TBitmap32 sprite(14, 12);
    for (int y = 0; y < 10; ++y)
        for (int x = left[y]; x < 14; ++x) sprite.SetPixel(x, y + 1, 0xFF3080C0);
    TPolygon32::TContour contour;
    TraceSpriteOutline(sprite, contour);
    EXPECT_EQ(contour, Points({{2, 1},
                               {13, 1},
                               {13, 11},
                               {2, 11},
                               {2, 10},
                               {3, 9},
                               {3, 7},
                               {4, 6},
                               {4, 3},
                               {2, 1},
                               {2, 1}}));
}

TEST(BevelPoly, EveryOutlineOfRealCutsRunsAlongItsBorder) {
    TBitmap32 picture(256, 256);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
            picture.SetPixel(x, y, Color32(uint8_t(30 + x / 4), uint8_t(90 + y / 8), 60));
    for (float scale : {2.5f, 4.0f, 8.75f}) {
        TBevelPoly bevel;
        TJigsawSpriteCreator creator(picture);
        RandSeed(3);
        creator.SetScale(scale);
        creator.PlayWidth = 800;
        creator.PlayHeight = 600;
        creator.BevelPoly = &bevel;
        creator.CreatePieces();
        for (int r = 0; r < creator.Rows(); ++r)
            for (int c = 0; c < creator.Cols(); ++c)
                for (int q = 0; q < 4; ++q) {
                    TPiece piece = creator.Pieces()[r][static_cast<size_t>(c)];
                    piece.Rotation = uint8_t(q);
                    TBitmap32 sprite;
                    ASSERT_TRUE(DecodeSprite(piece, sprite));
                    // Drawing the piece in this turn traces its outline in it.
                    TBitmap32 target(1, 1);
                    bevel.DrawPieceBevel(target, piece, r, c);
                    ASSERT_EQ(bevel.TracedTurn(r, c), q);
                    const auto& contour = bevel.Polygon(r, c).Points.front();
                    ASSERT_FALSE(contour.empty());
                    // Along the border all the way, and round to the start: the closing edge
                    // is a single step.
                    EXPECT_EQ(EdgeAcrossThePiece(sprite, contour), -1)
                        << "scale " << scale << " piece " << r << "," << c << " turn " << q;
                    EXPECT_LE(std::abs(contour.back().X - contour.front().X), FixedOne);
                    EXPECT_LE(std::abs(contour.back().Y - contour.front().Y), FixedOne);
                }
    }
}

TEST(BevelPoly, NormalsAreUnitAndZeroEdgesKeepTheDirection) {
    TPolygon32 poly;
    poly.Points.front() = Points({{0, 0}, {3, 4}, {3, 4}, {0, 4}});
    poly.BuildNormals();
    const auto& n = poly.Normals.front();
    ASSERT_EQ(n.size(), 4u);
    EXPECT_EQ(n[0], (TFixedPoint{Round(0.8 * 65536), Round(-0.6 * 65536)}));
    EXPECT_EQ(n[1], n[0]);  // zero length: the previous direction
    EXPECT_EQ(n[2], (TFixedPoint{0, FixedOne}));
    EXPECT_EQ(n[3], (TFixedPoint{-FixedOne, 0}));
    for (const TFixedPoint& v : n) EXPECT_NEAR(std::hypot(double(v.X), double(v.Y)), 65536.0, 2.0);
}

TEST(BevelPoly, LightValuesOfTheFourDirections) {
    EXPECT_EQ(LightValue(0, -FixedOne), -252);  // an edge running right: lit
    EXPECT_EQ(LightValue(0, FixedOne), 252);    // running left: shaded
    EXPECT_EQ(LightValue(-FixedOne, 0), -44);   // running up: lit
    EXPECT_EQ(LightValue(FixedOne, 0), 44);     // running down: shaded
}

TEST(BevelPoly, EmptySpriteTracesNothingAndDrawsNothing) {
    TBevelPoly b = Sized(2, 2);
    TBitmap32 empty(6, 6);
    b.TraceOutline(empty, 1, 1, 0);
    EXPECT_TRUE(b.Polygon(1, 1).Points.front().empty());
    TBitmap32 sprite(6, 6);
    sprite.Clear(0xFF00FF00);
    b.TraceOutline(sprite, 0, 0, 2);
    TBitmap32 target(20, 20);
    target.Clear(0xFF808080);
    const TBitmap32 before = target;
    b.DrawBevel(target, 3, 3, 1, 1, 0);
    b.DrawBevel(target, 3, 3, 0, 0, 1);  // traced in another turn
    b.DrawBevel(target, 3, 3, 0, 1, 0);  // never traced
    b.DrawBevel(target, 3, 3, 7, 7, 0);  // outside the grid
    EXPECT_TRUE(target.SamePixels(before));
}

TEST(BevelPoly, TopRunIsDrawnLightAndBottomRunDark) {
    TBevelPoly b = Sized(1, 1);
    TBitmap32 sprite(8, 5);
    sprite.Clear(0xFF00FF00);
    b.TraceOutline(sprite, 0, 0, 0);
    TBitmap32 target(20, 20);
    target.Clear(0xFF808080);
    b.DrawBevel(target, 5, 6, 0, 0, 0);
    // Along the top row (y = 6) the pixels are lighter, along the bottom (y = 10) darker.
    for (int x = 6; x <= 11; ++x) {
        EXPECT_GT(RedComponent(target.Pixel(x, 6)), 0x80) << x;
        EXPECT_LT(RedComponent(target.Pixel(x, 10)), 0x80) << x;
    }
    EXPECT_EQ(target.Pixel(8, 8), 0xFF808080u);  // the inside is untouched
    // Far off the field nothing overflows and nothing is drawn.
    TBitmap32 other(4, 4);
    b.DrawBevel(other, 2147483000, -2147483000, 0, 0, 0);
}

// A blob of a few overlapping discs, with ragged edges, as a piece outline can be.
TBitmap32 RandomBlob(std::mt19937& random, int w, int h) {
    TBitmap32 sprite(w, h);
    for (int disc = 0; disc < 3; ++disc) {
        const int cx = int(random() % unsigned(w)), cy = int(random() % unsigned(h));
        const int r = 2 + int(random() % unsigned(std::min(w, h) / 2));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r + int(random() % 5))
                    sprite.SetPixel(x, y, 0xFF4080C0);
    }
    return sprite;
}

TEST(BevelPoly, RecordedBevelGivesTheBevelDrawnLineByLine) {
    std::mt19937 random(8086);
    TBevelPoly b = Sized(3, 2);
    for (int round = 0; round < 60; ++round) {
        const int row = round % 2, col = round % 3, q = round % 4;
        b.TraceOutline(RandomBlob(random, 8 + int(random() % 40), 8 + int(random() % 40)), col, row,
                       q);
        for (int at = 0; at < 20; ++at) {
            // Inside, across every edge of the target and beyond it.
            int x = int(random() % 120) - 50, y = int(random() % 100) - 50;
            if (at == 19) {
                // So far off that some vertices leave fixed point: drawn line by line.
                x = INT16_MAX - int(random() % 40);
                y = INT16_MIN + int(random() % 40);
            }
            TBitmap32 recorded(64, 48);
            for (int k = 0; k < 64 * 48; ++k) recorded.Bits()[k] = TColor32(random());
            TBitmap32 lines = recorded;
            b.DrawBevel(recorded, x, y, row, col, q);
            b.DrawBevelLines(lines, x, y, row, col, q);
            ASSERT_TRUE(recorded.SamePixels(lines)) << "round " << round << " at " << x << "," << y;
        }
    }
}

// Tracing every turn from the unturned sprite gives, turn for turn, the outline traced from the
// sprite turned: on ragged blobs of every width around the 64-pixel words the marks are kept
// in, and on sprites of a single row or column. The outline of a turn therefore depends on the
// sprite in that turn alone, whichever way it was made.
TEST(BevelPoly, TurnsTracedFromTheUnturnedSpriteAreTheTurnedSpritesOutlines) {
    std::mt19937 random(1977);
    std::vector<TBitmap32> sprites;
    for (int w : {4, 63, 64, 65, 127, 128, 129, 200})
        for (int h : {4, 40, 70}) sprites.push_back(RandomBlob(random, w, h));
    for (int round = 0; round < 40; ++round)
        sprites.push_back(RandomBlob(random, 4 + int(random() % 150), 4 + int(random() % 150)));
    for (auto [w, h] : {std::pair{66, 5}, {1, 70}, {130, 1}, {1, 1}}) {
        TBitmap32 full(w, h);
        full.Clear(0xFF102030);
        full.SetPixel(w / 2, h / 2, 0);
        sprites.push_back(full);
    }
    for (const TBitmap32& sprite : sprites) {
        std::array<TPolygon32::TContour, 4> once;
        TraceSpriteOutlines(sprite, 4, once);
        for (int q = 0; q < 4; ++q) {
            TBitmap32 turned;
            RotateQuarterTurns(sprite, turned, q);
            TPolygon32::TContour each;
            TraceSpriteOutline(turned, each);
            ASSERT_EQ(once[size_t(q)], each)
                << sprite.Width() << "x" << sprite.Height() << " turn " << q;
        }
    }
    std::array<TPolygon32::TContour, 4> two;
    TraceSpriteOutlines(sprites.front(), 2, two);  // the turns not asked for stay empty
    EXPECT_TRUE(two[2].empty());
}

}  // namespace
}  // namespace jigsaw
