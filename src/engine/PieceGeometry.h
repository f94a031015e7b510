#pragma once

#include <array>
#include <cstdint>

#include "base/Identifiers.h"
#include "engine/PieceRecord.h"

namespace jigsaw {

// How a size factor cuts a picture: the side of a grid cell, how far a knob reaches beyond the
// cell line, and the number of columns and rows. The picture is scaled to exactly
// (Cols * CellSize - 2 * TabSize) x (Rows * CellSize - 2 * TabSize) pixels, so the outer grid
// lines lie TabSize pixels outside it and cell (r, c) has its grid corner at
// (c * CellSize - TabSize, r * CellSize - TabSize) in picture coordinates.
struct TGridMetrics {
    float Scale = 1.0f;
    int32_t CellSize = 15;
    int32_t TabSize = 4;
    int32_t Cols = 0;
    int32_t Rows = 0;

    // Size of the scaled picture.
    [[nodiscard]] int32_t PictureWidth() const { return Cols * CellSize - 2 * TabSize; }
    [[nodiscard]] int32_t PictureHeight() const { return Rows * CellSize - 2 * TabSize; }

    friend bool operator==(const TGridMetrics&, const TGridMetrics&) = default;
};

// CellSize Round(15 * scale) and TabSize Round(4 * scale), with halves to even; no grid size.
[[nodiscard]] TGridMetrics MetricsForScale(float scale);

// The grid of a width x height picture at `scale`. The picture is first fitted to a play area
// of 640 pixels across and a height that leaves room for the window; every grid has at least
// 3 x 3 cells, since one column and one row are added on each side.
[[nodiscard]] TGridMetrics ComputeGrid(int32_t width, int32_t height, float scale);

// Tries the factors 0.25, 0.5, 0.75, ... and answers the first whose grid has at most
// maxPieces cells; minPieces takes no part in the choice, so the answer may lie below it.
//
// No grid has fewer than 9 cells, so a maxPieces below 9 is answered as if it were 9: the
// first factor that gives the smallest grid, 3 x 3. The search also gives up after
// kMaxScaleAttempts factors (a picture of absurd proportions) and answers the last one tried,
// so it always ends.
[[nodiscard]] TGridMetrics FindScaleForPieceCount(int32_t minPieces, int32_t maxPieces,
                                                  int32_t width, int32_t height);
inline constexpr int kMaxScaleAttempts = 4000;

// What a game's grid may cost. The picture is held scaled to the grid and every piece is cut
// from it in four turns, so the memory and the time of a game grow with the scaled picture's
// pixels, and every piece adds records and outlines of its own. A grid within these bounds
// takes at most a few hundred megabytes and a second or two to cut; what a screen shows is no
// part of the rule, so a grid plays the same on every screen. The pixels are the interface's:
// a screen that scales the interface cuts the same grid for its own pixels.
inline constexpr int64_t kMaxGridPieces = 25000;
inline constexpr int32_t kMaxGridPictureSide = 4096;
inline constexpr int64_t kMaxGridPicturePixels = int64_t{3840} * 2160;  // a 4K screen's worth

// Whether a grid, with the cells of its metrics, stays within those bounds: at least one piece,
// at most kMaxGridPieces, and a picture of at most kMaxGridPictureSide pixels each way and
// kMaxGridPicturePixels in all.
[[nodiscard]] bool PlayableGrid(const TGridMetrics& grid) noexcept;

// The size factors a game is cut with. Above kMaxSizeFactor a factor only makes the pieces of a
// 3 x 3 grid larger than any bound allows (every picture has 3 x 3 cells from factor 43 on);
// below kMinSizeFactor the cells shrink to a few pixels and their number grows past the bound.
// Every factor in between gives a playable grid for a picture of any size.
inline constexpr float kMinSizeFactor = 0.25f;
inline constexpr float kMaxSizeFactor = 77.0f;

// The factor a game is cut with when `scale` is asked for: `scale` held within kMinSizeFactor
// and kMaxSizeFactor. A factor that is not greater than 0 is none: the pieces get factor 1.
[[nodiscard]] float BoundedScale(float scale) noexcept;

// Chooses the edge codes of piece (row, col) of `pieces`, whose left and upper neighbours must
// already have theirs: the left and top sides copy the neighbours' codes (0 on the border), then
// the bottom and, after it, the right side draw 1 + random(2) unless they lie on the border.
// `random` is the process generator when empty.
void AssignPieceEdges(TPieces& pieces, int row, int col, const TRandomSource& random = {});

// AssignPieceEdges for every piece, row by row from the top, each row from the left.
void AssignEdges(TPieces& pieces, const TRandomSource& random = {});

// Codes outside 0 ... 2 only come from damaged data; they are boxed and drawn as flat sides.
[[nodiscard]] constexpr uint8_t KnownEdgeCode(uint8_t code) noexcept {
    return code == 1 || code == 2 ? code : 0;
}

// A piece's box in picture coordinates, every side inclusive: the piece bitmap is
// Width() x Height() pixels. A flat side lies TabSize inside its grid line, so border pieces end
// exactly on the picture's edge; a knob reaches TabSize + 2 beyond the line; a socket keeps a
// small margin for the overshoot of its curve.
struct TPieceBox {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;

    [[nodiscard]] int32_t Width() const { return Right - Left + 1; }
    [[nodiscard]] int32_t Height() const { return Bottom - Top + 1; }

    friend bool operator==(const TPieceBox&, const TPieceBox&) = default;
};

// The box of piece (row, col) with the given edge codes. A code other than 1 or 2 (possible only
// in damaged data) counts as flat.
[[nodiscard]] TPieceBox PieceRect(int row, int col, const TPieceEdges& edges,
                                  const TGridMetrics& metrics);

// A point of a knob template, in fifteenths of a cell.
struct TKnobPoint {
    float X;
    float Y;
};
// Three cubic Bezier segments through ten points: the start, then three points per segment.
using TKnobCurve = std::array<TKnobPoint, 10>;

// The horizontal templates run from (0, 0) to (15, 0), the vertical ones from (0, 0) to (0, 15).
// The up and down (and the right and left) templates are deliberately not mirror images of each
// other: the slight asymmetry is what makes the pieces look cut by hand.
inline constexpr TKnobCurve KnobUpCurve = {
    {{0, 0}, {1, -2}, {6, 2}, {6, 0}, {4, -6}, {11, -4}, {9, 0}, {9, 1}, {15, -1}, {15, 0}}};
inline constexpr TKnobCurve KnobRightCurve = {
    {{0, 0}, {0, 2}, {0, 4}, {0, 6}, {6, 4}, {5, 11}, {0, 9}, {0, 12}, {0, 13}, {0, 15}}};
inline constexpr TKnobCurve KnobDownCurve = {
    {{0, 0}, {0, 1}, {6, -2}, {6, 0}, {3, 6}, {10, 5}, {9, 0}, {9, -2}, {15, 0}, {15, 0}}};
inline constexpr TKnobCurve KnobLeftCurve = {
    {{0, 0}, {0, 2}, {0, 3}, {0, 6}, {-6, 4}, {-5, 11}, {0, 9}, {0, 10}, {0, 13}, {0, 15}}};

}  // namespace jigsaw
