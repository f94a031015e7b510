#include "engine/PieceGeometry.h"

#include <algorithm>

#include "base/Numbers.h"
#include "base/Random.h"

namespace jigsaw {
namespace {

int32_t Draw(const TRandomSource& random, int32_t n) {
    return random ? random(n) : Random(n);
}

}  // namespace

TGridMetrics MetricsForScale(float scale) {
    TGridMetrics m;
    m.Scale = scale;
    m.CellSize = Round(15.0 * static_cast<double>(scale));
    m.TabSize = Round(4.0 * static_cast<double>(scale));
    return m;
}

TGridMetrics ComputeGrid(int32_t width, int32_t height, float scale) {
    TGridMetrics m = MetricsForScale(scale);
    const double w = width;
    const double h = height;
    // The height limit leaves room for the window's frame: more of it for upright pictures.
    const double limit = height >= width ? 456.0 - m.CellSize - 2.0 * m.TabSize
                                         : 480.0 - 3.0 * (m.CellSize + m.TabSize);
    const double fx = w > 640.0 ? 640.0 / w : 1.0;
    const double fy = h > limit ? limit / h : 1.0;
    const double f = fx < fy ? fx : fy;
    int32_t cols = 0;
    int32_t rows = 0;
    // A factor so small that a cell is under one pixel gives the smallest grid rather than a
    // division by zero.
    if (m.CellSize > 0) {
        cols = Round(w * f) / m.CellSize;
        rows = Round(h * f) / m.CellSize;
    }
    m.Cols = (cols < 1 ? 1 : cols) + 2;
    m.Rows = (rows < 1 ? 1 : rows) + 2;
    return m;
}

TGridMetrics FindScaleForPieceCount(int32_t /*minPieces*/, int32_t maxPieces, int32_t width,
                                    int32_t height) {
    const int64_t limit = maxPieces < 9 ? 9 : maxPieces;
    TGridMetrics m;
    // Quarter steps are exact in binary, so counting steps gives the same factors as adding 0.25.
    for (int step = 1; step <= kMaxScaleAttempts; ++step) {
        m = ComputeGrid(width, height, 0.25f * static_cast<float>(step));
        if (static_cast<int64_t>(m.Cols) * m.Rows <= limit) break;
    }
    return m;
}

bool PlayableGrid(const TGridMetrics& grid) noexcept {
    const int64_t cols = grid.Cols, rows = grid.Rows;
    if (cols <= 0 || rows <= 0 || cols * rows > kMaxGridPieces) return false;
    const int64_t width = cols * grid.CellSize - 2 * int64_t{grid.TabSize};
    const int64_t height = rows * grid.CellSize - 2 * int64_t{grid.TabSize};
    return width <= kMaxGridPictureSide && height <= kMaxGridPictureSide &&
           width * height <= kMaxGridPicturePixels;
}

float BoundedScale(float scale) noexcept {
    if (!(scale > 0.0f)) return 1.0f;
    return std::clamp(scale, kMinSizeFactor, kMaxSizeFactor);
}

void AssignPieceEdges(TPieces& pieces, int row, int col, const TRandomSource& random) {
    TPiece& p = pieces[row][static_cast<size_t>(col)];
    p.EdgeLeft = col == 0 ? 0 : pieces[row][static_cast<size_t>(col - 1)].EdgeRight;
    p.EdgeTop = row == 0 ? 0 : pieces[row - 1][static_cast<size_t>(col)].EdgeBottom;
    // The bottom is drawn before the right; the order is part of what a seed reproduces.
    p.EdgeBottom = row == pieces.Rows() - 1 ? 0 : static_cast<uint8_t>(1 + Draw(random, 2));
    p.EdgeRight = col == pieces.Cols() - 1 ? 0 : static_cast<uint8_t>(1 + Draw(random, 2));
}

void AssignEdges(TPieces& pieces, const TRandomSource& random) {
    for (int r = 0; r < pieces.Rows(); ++r)
        for (int c = 0; c < pieces.Cols(); ++c) AssignPieceEdges(pieces, r, c, random);
}

TPieceBox PieceRect(int row, int col, const TPieceEdges& edges, const TGridMetrics& m) {
    const double scale = m.Scale;
    const double cell = m.CellSize;
    const double tab = m.TabSize;
    const double gx = static_cast<double>(col) * cell - tab;
    const double gy = static_cast<double>(row) * cell - tab;
    auto pick = [](uint8_t code, double flat, double one, double two) {
        code = KnownEdgeCode(code);
        return code == 1 ? one : code == 2 ? two : flat;
    };
    TPieceBox box;
    box.Left = Round(gx + pick(edges.EdgeLeft, tab, -2, -tab - 2));
    // Above a socket on top the box keeps Round(scale) + 1 pixels for the curve's overshoot.
    // The size factor is rounded before it is added, so that the grid line lies on a whole
    // pixel of the bitmap, where the outline's origin is, at every size factor.
    box.Top = Round(gy + pick(edges.EdgeTop, tab, -tab - 2, -Round(scale) - 1));
    box.Right = Round(gx + pick(edges.EdgeRight, cell - tab, cell + tab + 2, cell + 2));
    box.Bottom =
        Round(gy + pick(edges.EdgeBottom, cell - tab, Round(scale) + cell + 2, cell + tab + 2));
    return box;
}

}  // namespace jigsaw
