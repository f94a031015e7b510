#include "engine/BevelPoly.h"

#include <climits>

namespace jigsaw {

void TBevelPoly::SetTotalPiecesX(int32_t value) {
    FTotalPiecesX = value;
    Rebuild();
}

void TBevelPoly::SetTotalPiecesY(int32_t value) {
    FTotalPiecesY = value;
    Rebuild();
}

void TBevelPoly::Rebuild() {
    if (FTotalPiecesX <= 0 || FTotalPiecesY <= 0) return;
    FCells.clear();
    FCells.resize(static_cast<size_t>(FTotalPiecesX) * static_cast<size_t>(FTotalPiecesY));
    FRows = FTotalPiecesY;
    FCols = FTotalPiecesX;
}

void TBevelPoly::TraceOutline(const TBitmap32& sprite, int col, int row, int q) {
    if (!Contains(row, col) || q < 0 || q > 3) return;
    TCell& cell = FCells[Index(row, col)];
    TPolygon32& polygon = cell.Polygons[static_cast<size_t>(q)];
    TraceSpriteOutline(sprite, polygon.Points.front());
    polygon.BuildNormals();
    // Every contour gets as many values as the first has vertices; the tracer makes only one.
    TDots& dots = cell.Dots[static_cast<size_t>(q)];
    const size_t count = polygon.Points.front().size();
    dots.assign(polygon.Points.size(), std::vector<int32_t>(count, 0));
    for (size_t c = 0; c < polygon.Normals.size(); ++c)
        for (size_t k = 0; k < count && k < polygon.Normals[c].size(); ++k)
            dots[c][k] = LightValue(polygon.Normals[c][k].X, polygon.Normals[c][k].Y);
}

namespace {

// Whether an edge is a one-pixel step: its ends, rounded to whole pixels, differ by exactly one
// in x or in y.
bool UnitStep(const TFixedPoint& a, const TFixedPoint& b) {
    auto whole = [](TFixed v) { return (static_cast<int64_t>(v) + FixedHalf) >> 16; };
    const int64_t dx = whole(b.X) - whole(a.X);
    const int64_t dy = whole(b.Y) - whole(a.Y);
    return dx == 1 || dx == -1 || dy == 1 || dy == -1;
}

// A one-pixel step where the light changes sign keeps the previous edge's colour, so the bevel
// does not flicker between light and dark along a jagged diagonal.
TColor32 EdgeColour(int32_t value, int32_t previous, bool unitStep) {
    if (value >= 0) return previous < 0 && unitStep ? TBevelPoly::kLight : TBevelPoly::kDark;
    return previous >= 0 && unitStep ? TBevelPoly::kDark : TBevelPoly::kLight;
}

}  // namespace

void TBevelPoly::DrawBevel(TBitmap32& target, int x, int y, int row, int col, int q) const {
    if (!Contains(row, col) || q < 0 || q > 3) return;
    const TCell& cell = FCells[Index(row, col)];
    const TPolygon32& polygon = cell.Polygons[static_cast<size_t>(q)];
    const TDots& dots = cell.Dots[static_cast<size_t>(q)];
    const int64_t ox = static_cast<int64_t>(x) * FixedOne;
    const int64_t oy = static_cast<int64_t>(y) * FixedOne;
    int32_t previous = -1;
    for (size_t c = 0; c < polygon.Normals.size() && c < dots.size(); ++c) {
        const size_t count = polygon.Normals[c].size();
        const TPolygon32::TContour& points = polygon.Points[c];
        if (count <= 2 || points.size() < count || dots[c].size() < count) continue;
        auto edge = [&](size_t from, size_t to) {
            const TFixedPoint& a = points[from];
            const TFixedPoint& b = points[to];
            const TColor32 colour = EdgeColour(dots[c][from], previous, UnitStep(a, b));
            previous = dots[c][from];
            const int64_t x1 = ox + a.X, y1 = oy + a.Y, x2 = ox + b.X, y2 = oy + b.Y;
            // A piece lying so far off the field that fixed point cannot hold its position has
            // nothing visible there.
            for (int64_t v : {x1, y1, x2, y2})
                if (v < INT32_MIN || v > INT32_MAX) return;
            target.LineAA(TFixed(x1), TFixed(y1), TFixed(x2), TFixed(y2), colour);
        };
        for (size_t k = 0; k + 1 < count; ++k) edge(k, k + 1);
        edge(count - 1, 0);
    }
}

}  // namespace jigsaw
