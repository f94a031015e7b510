#pragma once

#include "engine/PieceGeometry.h"
#include "graphics/Canvas.h"

namespace jigsaw {

// The grid corner of piece (row, col) inside its bitmap: where the cell's top and left grid lines
// cross, the point from which every side of the outline is drawn.
[[nodiscard]] TPoint PieceGridCorner(const TPieceEdges& edges, const TGridMetrics& metrics);

// Draws the closed outline of piece (row, col) with the canvas's pen onto a bitmap of the
// piece's box size (PieceRect): the top, bottom, left and right sides in that order, each a
// straight line on the bitmap's border where the side is flat or a knob template scaled by
// metrics.Scale. What falls outside the bitmap is clipped; a flood fill from the middle of the
// grid cell then fills exactly the piece.
void DrawPieceOutline(TCanvas& canvas, int row, int col, const TPieceEdges& edges,
                      const TGridMetrics& metrics);

}  // namespace jigsaw
