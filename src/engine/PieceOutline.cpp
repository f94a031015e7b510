/*
 * Draws a piece's outline in the coordinates of its own bitmap. The edge codes and metrics first
 * fix where the cell's grid corner falls in that bitmap, and the four sides are then placed from
 * that one point. Flat sides become lines on the bitmap's border, the others knob templates along
 * the grid lines. The corner offsets mirror the margins PieceRect gives the box, so the two must
 * change together.
 */
#include "engine/PieceOutline.h"

#include <array>

#include "base/Numbers.h"

namespace jigsaw {
namespace {

// A template drawn at (x0, y0): the ten points scaled and rounded to device pixels.
void DrawKnob(TCanvas& canvas, const TKnobCurve& knob, int x0, int y0, double scale) {
    std::array<TPoint, 10> points;
    for (size_t i = 0; i < knob.size(); ++i)
        points[i] = {Round(x0 + scale * static_cast<double>(knob[i].X)),
                     Round(y0 + scale * static_cast<double>(knob[i].Y))};
    canvas.PolyBezier(points);
}

void DrawLine(TCanvas& canvas, int x1, int y1, int x2, int y2) {
    canvas.MoveTo(x1, y1);
    canvas.LineTo(x2, y2);
}

}  // namespace

// With Scale 2 (CellSize 30, TabSize 8), a flat left side and an upward knob on top give (-8, 10).
TPoint PieceGridCorner(const TPieceEdges& edges, const TGridMetrics& m) {
    const uint8_t left = KnownEdgeCode(edges.EdgeLeft);
    const uint8_t top = KnownEdgeCode(edges.EdgeTop);
    const int tab = m.TabSize;
    // A flat side's grid line lies TabSize outside the box, a socket's 2 pixels inside it
    // (Round(Scale) + 1 on top), a knob's TabSize + 2 inside it.
    const int x = left == 0 ? -tab : (left == 1 ? 2 : tab + 2);
    const int y = top == 0 ? -tab : (top == 1 ? tab + 2 : Round(m.Scale) + 1);
    return {x, y};
}

void DrawPieceOutline(TCanvas& canvas, int row, int col, const TPieceEdges& edges,
                      const TGridMetrics& m) {
    const TPieceBox box = PieceRect(row, col, edges, m);
    const int wp = box.Width();
    const int hp = box.Height();
    const int cell = m.CellSize;
    const double scale = m.Scale;
    const uint8_t left = KnownEdgeCode(edges.EdgeLeft);
    const uint8_t top = KnownEdgeCode(edges.EdgeTop);
    const uint8_t right = KnownEdgeCode(edges.EdgeRight);
    const uint8_t bottom = KnownEdgeCode(edges.EdgeBottom);

    const TPoint corner = PieceGridCorner(edges, m);
    const int ox = corner.X;
    const int oy = corner.Y;

    if (top == 0)
        DrawLine(canvas, ox, 0, ox + cell, 0);
    else
        DrawKnob(canvas, top == 1 ? KnobUpCurve : KnobDownCurve, ox, oy, scale);

    // Top and bottom pick the template by the same code, so a piece's bottom and the top of the
    // one below follow the same curve.
    if (bottom == 0)
        DrawLine(canvas, ox, hp - 1, ox + cell, hp - 1);
    else
        DrawKnob(canvas, bottom == 1 ? KnobUpCurve : KnobDownCurve, ox, oy + cell, scale);

    // A flat left side is drawn on column 0, since ox is -TabSize there and off the bitmap.
    if (left == 0)
        DrawLine(canvas, 0, oy, 0, oy + cell);
    else
        DrawKnob(canvas, left == 1 ? KnobRightCurve : KnobLeftCurve, ox, oy, scale);

    if (right == 0)
        DrawLine(canvas, wp - 1, oy, wp - 1, oy + cell - 2);
    else
        DrawKnob(canvas, right == 1 ? KnobRightCurve : KnobLeftCurve, ox + cell, oy, scale);
}

}  // namespace jigsaw
