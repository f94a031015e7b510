#include "engine/PieceGeometry.h"

#include <gtest/gtest.h>

#include <limits>
#include <utility>
#include <vector>

#include "base/Numbers.h"
#include "base/Random.h"
#include "engine/PieceOutline.h"

namespace jigsaw {
namespace {

TEST(PieceGeometry, MetricsRoundHalvesToEven) {
    struct Case {
        float scale;
        int cell, tab;
    };
    for (const Case& c : std::vector<Case>{
             {1.0f, 15, 4}, {2.5f, 38, 10}, {1.5f, 22, 6}, {0.5f, 8, 2}, {3.0f, 45, 12}}) {
        TGridMetrics m = MetricsForScale(c.scale);
        EXPECT_EQ(m.CellSize, c.cell) << c.scale;
        EXPECT_EQ(m.TabSize, c.tab) << c.scale;
    }
}

TEST(PieceGeometry, GridsOfLandscapeAndPortraitPictures) {
    struct Case {
        int w, h;
        float scale;
        int cols, rows;
    };
    for (const Case& c : std::vector<Case>{{640, 480, 2, 18, 14},
                                           {640, 480, 3, 11, 8},
                                           {640, 480, 4, 7, 6},
                                           {480, 640, 2, 12, 15},
                                           {480, 640, 3, 8, 10},
                                           {480, 640, 4, 6, 8},
                                           {10, 10, 1, 3, 3},
                                           {1, 1, 4, 3, 3},
                                           {0, 0, 1, 3, 3},
                                           {640, 480, 100, 3, 3},
                                           {640, 480, 0.01f, 3, 3}}) {
        TGridMetrics m = ComputeGrid(c.w, c.h, c.scale);
        EXPECT_EQ(m.Cols, c.cols) << c.w << "x" << c.h << " at " << c.scale;
        EXPECT_EQ(m.Rows, c.rows) << c.w << "x" << c.h << " at " << c.scale;
    }
}

TEST(PieceGeometry, ScaledPictureOfTheWorkedExample) {
    TGridMetrics m = ComputeGrid(640, 480, 3);
    EXPECT_EQ(m.CellSize, 45);
    EXPECT_EQ(m.TabSize, 12);
    EXPECT_EQ(m.PictureWidth(), 471);
    EXPECT_EQ(m.PictureHeight(), 336);
}

TEST(PieceGeometry, ScaleForPieceCount) {
    struct Case {
        int min, max, w, h;
        float scale;
        int cols, rows;
    };
    for (const Case& c : std::vector<Case>{
             {51, 100, 640, 480, 3.0f, 11, 8},
             {0, 50, 640, 480, 3.75f, 8, 6},
             {101, 400, 640, 480, 1.75f, 21, 16},
             // The minimum takes no part: 3.0 already gives 88 pieces, below 90.
             {90, 100, 640, 480, 3.0f, 11, 8},
         }) {
        TGridMetrics m = FindScaleForPieceCount(c.min, c.max, c.w, c.h);
        EXPECT_EQ(m.Scale, c.scale) << c.min << "-" << c.max;
        EXPECT_EQ(m.Cols, c.cols) << c.min << "-" << c.max;
        EXPECT_EQ(m.Rows, c.rows) << c.min << "-" << c.max;
    }
}

TEST(PieceGeometry, ScaleSearchEndsForEveryMaximum) {
    // Below 9 no grid can be met; the answer is the first factor giving the 3 x 3 grid.
    TGridMetrics nine = FindScaleForPieceCount(0, 9, 640, 480);
    EXPECT_EQ(nine.Cols * nine.Rows, 9);
    for (int max : {8, 1, 0, -5, -2147483647 - 1}) {
        TGridMetrics m = FindScaleForPieceCount(0, max, 640, 480);
        EXPECT_EQ(m, nine) << max;
    }
    // A picture of absurd proportions still ends.
    TGridMetrics odd = FindScaleForPieceCount(0, 0, 2147483647, 1);
    EXPECT_GE(odd.Cols, 3);
}

// Checks every invariant of a grid's edge codes.
void ExpectInterlocking(const TPieces& pieces) {
    const int rows = pieces.Rows();
    const int cols = pieces.Cols();
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            const TPiece& p = pieces[r][size_t(c)];
            ASSERT_EQ(p.EdgeLeft == 0, c == 0) << r << "," << c;
            ASSERT_EQ(p.EdgeTop == 0, r == 0) << r << "," << c;
            ASSERT_EQ(p.EdgeRight == 0, c == cols - 1) << r << "," << c;
            ASSERT_EQ(p.EdgeBottom == 0, r == rows - 1) << r << "," << c;
            for (uint8_t e : {p.EdgeLeft, p.EdgeTop, p.EdgeRight, p.EdgeBottom}) ASSERT_LE(e, 2);
            if (c > 0) {
                ASSERT_EQ(p.EdgeLeft, pieces[r][size_t(c - 1)].EdgeRight);
            }
            if (r > 0) {
                ASSERT_EQ(p.EdgeTop, pieces[r - 1][size_t(c)].EdgeBottom);
            }
        }
    }
}

TEST(PieceGeometry, EdgesInterlockForManySeeds) {
    for (uint64_t seed = 1; seed <= 200; ++seed) {
        RandSeed(seed);
        TPieces pieces(int(3 + seed % 9), int(3 + seed % 13));
        AssignEdges(pieces);
        ExpectInterlocking(pieces);
    }
    TPieces single(1, 1);
    AssignEdges(single);
    EXPECT_EQ(single[0][0].Edges(), TPieceEdges{});
}

TEST(PieceGeometry, EdgeDrawsComeBottomFirstAndOnlyForInnerSides) {
    // Each draw answers the next value of a script; 0 gives code 1 and 1 gives code 2.
    std::vector<int32_t> script = {0, 1, 1, 0, 1, 0, 0, 1};
    size_t next = 0;
    std::vector<int32_t> ranges;
    auto random = [&](int32_t n) {
        ranges.push_back(n);
        return script[next++];
    };
    TPieces pieces(2, 3);
    AssignEdges(pieces, random);
    // Row 0: (0,0) bottom, right; (0,1) bottom, right; (0,2) bottom. Row 1: (1,0) right;
    // (1,1) right; (1,2) nothing.
    EXPECT_EQ(next, 7u);
    EXPECT_EQ(ranges, std::vector<int32_t>(7, 2));
    EXPECT_EQ(pieces[0][0].Edges(), (TPieceEdges{0, 0, 2, 1}));
    EXPECT_EQ(pieces[0][1].Edges(), (TPieceEdges{2, 0, 1, 2}));
    EXPECT_EQ(pieces[0][2].Edges(), (TPieceEdges{1, 0, 0, 2}));
    EXPECT_EQ(pieces[1][0].Edges(), (TPieceEdges{0, 1, 1, 0}));
    EXPECT_EQ(pieces[1][1].Edges(), (TPieceEdges{1, 2, 1, 0}));
    EXPECT_EQ(pieces[1][2].Edges(), (TPieceEdges{1, 2, 0, 0}));
}

TEST(PieceGeometry, PieceBoxes) {
    const TGridMetrics m = MetricsForScale(2.0f);  // cell 30, tab 8
    struct Case {
        int row, col;
        TPieceEdges edges;
        TPieceBox box;
    };
    for (const Case& c : std::vector<Case>{
             // The top-left corner piece starts exactly at the picture's corner.
             {0, 0, {0, 0, 1, 2}, {0, 0, 32, 32}},
             {0, 0, {0, 0, 0, 0}, {0, 0, 14, 14}},
             // Knobs out on every side of an inner piece: grid corner (22, 22).
             {1, 1, {2, 1, 1, 2}, {12, 12, 62, 62}},
             // Sockets on every side: margins of 2, Scale + 1 on top, Round(Scale) + 2 below.
             {1, 1, {1, 2, 2, 1}, {20, 19, 54, 56}},
             // Damaged codes count as flat.
             {1, 1, {7, 9, 3, 200}, {30, 30, 44, 44}},
         }) {
        EXPECT_EQ(PieceRect(c.row, c.col, c.edges, m), c.box) << c.row << "," << c.col;
    }
    EXPECT_EQ((TPieceBox{12, 12, 62, 62}).Width(), 51);
}

TEST(PieceGeometry, TopOfASocketKeepsRoundedScalePlusOneAboveTheGridLine) {
    // Scale 2.5, cell 38, tab 10, row 1: the grid line at 28, Round(2.5) + 1 = 3 above it.
    const TGridMetrics m = MetricsForScale(2.5f);
    EXPECT_EQ(PieceRect(1, 0, {0, 2, 0, 0}, m).Top, 25);
    // The bottom of a socket uses Round(Scale) = 2 below it: 28 + 2 + 38 + 2 = 70.
    EXPECT_EQ(PieceRect(1, 0, {0, 0, 0, 1}, m).Bottom, 70);
}

// The outline is drawn from the grid corner inside the box, and the play field places pieces by
// boxes computed with the size factor rounded. Both must agree with the box, or the pieces of
// an assembled picture are cut a pixel or two off their neighbours and joins land off the
// picture.
TEST(PieceGeometry, OutlineOriginAndHomesAgreeWithTheBoxAtEveryScale) {
    for (int quarter = 1; quarter <= 40; ++quarter) {
        const TGridMetrics m = MetricsForScale(0.25f * float(quarter));
        TGridMetrics rounded = m;
        rounded.Scale = float(Round(m.Scale));
        for (int code = 0; code < 81; ++code) {
            const TPieceEdges e{uint8_t(code % 3), uint8_t(code / 3 % 3), uint8_t(code / 9 % 3),
                                uint8_t(code / 27)};
            const TPieceBox box = PieceRect(2, 3, e, m);
            const TPoint corner = PieceGridCorner(e, m);
            EXPECT_EQ(corner.X, 3 * m.CellSize - m.TabSize - box.Left) << m.Scale << " " << code;
            EXPECT_EQ(corner.Y, 2 * m.CellSize - m.TabSize - box.Top) << m.Scale << " " << code;
            EXPECT_EQ(PieceRect(2, 3, e, rounded), box) << m.Scale << " " << code;
        }
    }
}

TEST(PieceGeometry, KnobTemplatesSpanOneCell) {
    for (const TKnobCurve* k : {&KnobUpCurve, &KnobDownCurve}) {
        EXPECT_EQ(k->front().X, 0);
        EXPECT_EQ(k->back().X, 15);
        EXPECT_EQ(k->back().Y, 0);
    }
    for (const TKnobCurve* k : {&KnobRightCurve, &KnobLeftCurve}) {
        EXPECT_EQ(k->back().X, 0);
        EXPECT_EQ(k->back().Y, 15);
    }
    EXPECT_EQ(KnobUpCurve[4].Y, -6);
    EXPECT_EQ(KnobDownCurve[4].X, 3);
    EXPECT_EQ(KnobRightCurve[5].X, 5);
    EXPECT_EQ(KnobLeftCurve[4].X, -6);
}

}  // namespace
}  // namespace jigsaw

namespace jigsaw {
namespace {

// Every factor a game can be cut with gives a playable grid for a picture of any size and
// shape; the next factor above the bound would not, so the bound keeps every factor it can.
TEST(PieceGeometryBounds, EveryBoundedFactorGivesAPlayableGrid) {
    const std::pair<int32_t, int32_t> pictures[] = {{640, 480},   {480, 640},  {1, 1},
                                                    {16, 16},     {5000, 40},  {40, 5000},
                                                    {2560, 1920}, {100000, 1}, {1, 100000}};
    for (auto [w, h] : pictures) {
        for (int quarters = 1; quarters <= 4 * int(kMaxSizeFactor); ++quarters) {
            const TGridMetrics grid = ComputeGrid(w, h, 0.25f * float(quarters));
            ASSERT_TRUE(PlayableGrid(grid)) << w << "x" << h << " at " << grid.Scale;
        }
    }
    EXPECT_FALSE(PlayableGrid(ComputeGrid(640, 480, kMaxSizeFactor + 1.0f)));
    EXPECT_FALSE(PlayableGrid(ComputeGrid(640, 480, 0.1f)));  // cells of 2 pixels
}

TEST(PieceGeometryBounds, FactorsAreHeldWithinTheBounds) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct {
        float Asked, Plays;
    } cases[] = {{4.0f, 4.0f},   {2.0f, 2.0f},    {0.25f, 0.25f}, {77.0f, 77.0f},
                 {78.0f, 77.0f}, {255.0f, 77.0f}, {inf, 77.0f},   {0.1f, 0.25f},
                 {0.0f, 1.0f},   {-3.0f, 1.0f},   {nan, 1.0f}};
    for (const auto& c : cases) EXPECT_EQ(BoundedScale(c.Asked), c.Plays) << c.Asked;
}

TEST(PieceGeometryBounds, AGridCostsItsPicturesPixelsAndItsPieces) {
    const TGridMetrics easy = MetricsForScale(4.0f);  // cells of 60 pixels, knobs of 16
    struct {
        int32_t Cols, Rows;
        TGridMetrics Cells;
        bool Playable;
    } cases[] = {
        {18, 14, easy, true},                     // 1048 x 808
        {48, 36, easy, true},                     // 2848 x 2128
        {68, 3, easy, true},                      // 4048 x 148
        {69, 3, easy, false},                     // 4108 pixels across
        {3, 69, easy, false},                     // and down
        {60, 60, easy, false},                    // 3568 x 3568: more than a 4K screen's pixels
        {400, 100, easy, false},                  // 23968 x 5968
        {158, 158, MetricsForScale(1.0f), true},  // 24964 pieces, 2362 x 2362
        {159, 158, MetricsForScale(1.0f), false},
        {0, 5, easy, false},
        {5, -1, easy, false},
    };
    for (const auto& c : cases) {
        TGridMetrics grid = c.Cells;
        grid.Cols = c.Cols;
        grid.Rows = c.Rows;
        EXPECT_EQ(PlayableGrid(grid), c.Playable) << c.Cols << " x " << c.Rows;
    }
}

}  // namespace
}  // namespace jigsaw
