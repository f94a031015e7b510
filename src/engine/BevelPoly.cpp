#include "engine/BevelPoly.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

#include "engine/SpriteHelpers.h"
#include "graphics/BlendRow.h"
#include "graphics/LineAA.h"

namespace jigsaw {

void TBevelPoly::SetTotalPiecesX(int32_t value) {
    FTotalPiecesX = value;
    Rebuild();
}

void TBevelPoly::SetTotalPiecesY(int32_t value) {
    FTotalPiecesY = value;
    Rebuild();
}

void TBevelPoly::SetBevelWidth(int width) noexcept {
    FBevelWidth = std::clamp(width, 1, 16);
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
    Trace(FCells[Index(row, col)], sprite, q, FBevelWidth);
}

void TBevelPoly::Trace(TCell& cell, const TBitmap32& sprite, int q, int width) {
    TPolygon32::TContour& contour = cell.Polygon.Points.front();
    contour.clear();
    TraceSpriteOutline(sprite, contour);
    // The outline is kept for the whole game, without the room the tracing grew into.
    contour.shrink_to_fit();
    cell.Turn = static_cast<int8_t>(q);
    TPolygon32& polygon = cell.Polygon;
    polygon.BuildNormals();
    // Every contour gets as many values as the first has vertices; the tracer makes only one.
    TDots& dots = cell.Dots;
    const size_t count = polygon.Points.front().size();
    dots.assign(polygon.Points.size(), std::vector<int32_t>(count, 0));
    for (size_t c = 0; c < polygon.Normals.size(); ++c)
        for (size_t k = 0; k < count && k < polygon.Normals[c].size(); ++k)
            dots[c][k] = LightValue(polygon.Normals[c][k].X, polygon.Normals[c][k].Y);
    BuildStamp(cell, width);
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

// The inward direction at each vertex of a contour for its insets, made unit length: across
// the chord from the point `reach` pixels of outline back to the one as far ahead. A traced
// outline is a staircase of whole-pixel runs; the normals of its own short edges would move a
// diagonal run about 1.4 pixels per inset and leave gaps between the lines, where the chord
// follows the line the staircase draws.
void InsetDirections(const TPolygon32::TContour& points, double reach,
                     std::vector<std::pair<double, double>>& out) {
    const size_t count = points.size();
    out.assign(count, {0.0, 0.0});
    auto at = [&](size_t k) {
        return std::pair<double, double>{double(points[k % count].X) / FixedOne,
                                         double(points[k % count].Y) / FixedOne};
    };
    auto length = [&](size_t from, size_t to) {
        const auto [x1, y1] = at(from);
        const auto [x2, y2] = at(to);
        return std::hypot(x2 - x1, y2 - y1);
    };
    for (size_t k = 0; k < count; ++k) {
        size_t back = k + count, ahead = k + count;
        double walked = 0;
        for (size_t steps = 0; walked < reach && steps + 1 < count; ++steps, --back)
            walked += length(back - 1, back);
        walked = 0;
        for (size_t steps = 0; walked < reach && steps + 1 < count; ++steps, ++ahead)
            walked += length(ahead, ahead + 1);
        const auto [x1, y1] = at(back);
        const auto [x2, y2] = at(ahead);
        const double dx = x2 - x1, dy = y2 - y1, d = std::hypot(dx, dy);
        // The outward normal of a clockwise outline is (dy, -dx); inward is its opposite.
        if (d > 1e-9) out[k] = {-dy / d, dx / d};
    }
}

}  // namespace

template <typename TEdge>
void TBevelPoly::ForEachLine(const TCell& cell, int width, int64_t ox, int64_t oy, TEdge&& edge) {
    const TPolygon32& polygon = cell.Polygon;
    const TDots& dots = cell.Dots;
    // Each edge's colour along the outline.
    thread_local std::vector<TColor32> colours;
    thread_local TPolygon32::TContour inset;
    thread_local std::vector<std::pair<double, double>> inward;
    int32_t previous = -1;
    for (size_t c = 0; c < polygon.Normals.size() && c < dots.size(); ++c) {
        const size_t count = polygon.Normals[c].size();
        const TPolygon32::TContour& points = polygon.Points[c];
        if (count <= 2 || points.size() < count || dots[c].size() < count) continue;
        colours.resize(count);
        for (size_t k = 0; k < count; ++k) {
            colours[k] = EdgeColour(dots[c][k], previous,
                                    UnitStep(points[k], points[k + 1 == count ? 0 : k + 1]));
            previous = dots[c][k];
        }
        TFixedPoint low = points[0], high = points[0];
        for (size_t k = 0; k < count; ++k) {
            low = {std::min(low.X, points[k].X), std::min(low.Y, points[k].Y)};
            high = {std::max(high.X, points[k].X), std::max(high.Y, points[k].Y)};
        }
        if (width > 1) InsetDirections(points, std::max(2.0, 1.5 * width), inward);
        for (int depth = 0; depth < width; ++depth) {
            const TPolygon32::TContour* at = &points;
            if (depth > 0) {
                // Each vertex moved inward, held to the outline's box so that a thin spike's
                // inset cannot run off beyond the piece.
                inset.resize(count);
                for (size_t k = 0; k < count; ++k) {
                    const double x = points[k].X + inward[k].first * depth * FixedOne;
                    const double y = points[k].Y + inward[k].second * depth * FixedOne;
                    inset[k] = {TFixed(std::clamp<double>(std::round(x), low.X, high.X)),
                                TFixed(std::clamp<double>(std::round(y), low.Y, high.Y))};
                }
                at = &inset;
            }
            // An inset takes its colour from the smoothed direction, so that where the
            // outline's short steps change between light and dark the band does not stripe.
            auto insetColour = [&](size_t from, size_t to) {
                const double nx = -(inward[from].first + inward[to].first);
                const double ny = -(inward[from].second + inward[to].second);
                return nx * 44 + ny * 252 < 0 ? kLight : kDark;
            };
            auto line = [&](size_t from, size_t to) {
                const TFixedPoint& a = (*at)[from];
                const TFixedPoint& b = (*at)[to];
                const int64_t x1 = ox + a.X, y1 = oy + a.Y, x2 = ox + b.X, y2 = oy + b.Y;
                // A piece lying so far off the field that fixed point cannot hold its position
                // has nothing visible there.
                for (int64_t v : {x1, y1, x2, y2})
                    if (v < INT32_MIN || v > INT32_MAX) return;
                edge(TFixed(x1), TFixed(y1), TFixed(x2), TFixed(y2),
                     depth == 0 ? colours[from] : insetColour(from, to));
            };
            for (size_t k = 0; k + 1 < count; ++k) line(k, k + 1);
            line(count - 1, 0);
        }
    }
}

void TBevelPoly::BuildStamp(TCell& cell, int width) {
    TStamp& stamp = cell.Stamp;
    stamp = TStamp{};
    // Every pixel a line can reach, so that nothing is clipped from the record.
    const TRect everywhere{-(1 << 20), -(1 << 20), 1 << 20, 1 << 20};
    // The blends are gathered in a scratch list kept by the thread, and the record takes an
    // exact copy: outlines are traced by the thousand, and growing each record step by step
    // cost more than the lines themselves.
    thread_local std::vector<TBevelBlend> blends;
    blends.clear();
    int minX = INT_MAX, minY = INT_MAX, maxX = INT_MIN, maxY = INT_MIN;
    ForEachLine(
        cell, width, 0, 0, [&](TFixed x1, TFixed y1, TFixed x2, TFixed y2, TColor32 colour) {
            const uint8_t light = colour == kLight;
            WalkLineAA(x1, y1, x2, y2, colour >> 24, leSkipLast, everywhere,
                       [&](int x, int y, uint32_t weight) {
                           minX = std::min(minX, x);
                           maxX = std::max(maxX, x);
                           minY = std::min(minY, y);
                           maxY = std::max(maxY, y);
                           blends.push_back({static_cast<int16_t>(x), static_cast<int16_t>(y),
                                             static_cast<uint8_t>(weight), light});
                       });
        });
    const TPolygon32& polygon = cell.Polygon;
    bool any = false;
    for (const TPolygon32::TContour& contour : polygon.Points)
        for (const TFixedPoint& p : contour) {
            stamp.MinX = any ? std::min<int64_t>(stamp.MinX, p.X) : p.X;
            stamp.MinY = any ? std::min<int64_t>(stamp.MinY, p.Y) : p.Y;
            stamp.MaxX = any ? std::max<int64_t>(stamp.MaxX, p.X) : p.X;
            stamp.MaxY = any ? std::max<int64_t>(stamp.MaxY, p.Y) : p.Y;
            any = true;
        }
    if (!blends.empty()) stamp.Pixels = {minX, minY, maxX + 1, maxY + 1};
    stamp.Valid = blends.empty() || (minX >= INT16_MIN && maxX <= INT16_MAX && minY >= INT16_MIN &&
                                     maxY <= INT16_MAX);
    if (stamp.Valid) stamp.Blends.assign(blends.begin(), blends.end());
}

void TBevelPoly::DrawBevel(TBitmap32& target, int x, int y, int row, int col, int q) const {
    if (!Contains(row, col)) return;
    const TCell& cell = FCells[Index(row, col)];
    if (q < 0 || q != cell.Turn) return;
    const int64_t ox = static_cast<int64_t>(x) * FixedOne;
    const int64_t oy = static_cast<int64_t>(y) * FixedOne;
    const TStamp& stamp = cell.Stamp;
    auto inFixed = [](int64_t v) { return v >= INT32_MIN && v <= INT32_MAX; };
    if (stamp.Valid && inFixed(ox + stamp.MinX) && inFixed(ox + stamp.MaxX) &&
        inFixed(oy + stamp.MinY) && inFixed(oy + stamp.MaxY)) {
        // Every vertex is in fixed point at this origin, so every line is drawn, and the origin
        // lies within about 2^15 pixels: plain int sums do.
        const TRect& box = stamp.Pixels;
        const bool inside = x + box.Left >= 0 && y + box.Top >= 0 &&
                            x + box.Right <= target.Width() && y + box.Bottom <= target.Height();
        const int width = target.Width(), height = target.Height();
        TColor32* const bits = target.Bits();
        for (const TBevelBlend& b : stamp.Blends) {
            const int px = x + b.X, py = y + b.Y;
            if (!inside && (px < 0 || py < 0 || px >= width || py >= height)) continue;
            TColor32& pixel = bits[static_cast<size_t>(py) * static_cast<size_t>(width) + px];
            pixel = BlendPixel(b.Light ? kLight : kDark, pixel, b.Weight);
        }
        return;
    }
    DrawBevelLines(target, x, y, row, col, q);
}

void TBevelPoly::DrawBevelLines(TBitmap32& target, int x, int y, int row, int col, int q) const {
    if (!Contains(row, col)) return;
    const TCell& cell = FCells[Index(row, col)];
    if (q < 0 || q != cell.Turn) return;
    ForEachLine(cell, FBevelWidth, static_cast<int64_t>(x) * FixedOne,
                static_cast<int64_t>(y) * FixedOne,
                [&](TFixed x1, TFixed y1, TFixed x2, TFixed y2, TColor32 colour) {
                    target.LineAA(x1, y1, x2, y2, colour);
                });
}

void TBevelPoly::DrawPieceBevel(TBitmap32& target, const TPiece& piece, int row, int col) const {
    if (!Contains(row, col)) return;
    TCell& cell = FCells[Index(row, col)];
    const int q = piece.Rotation;
    if (cell.Turn < 0 || q > 3) return;
    if (cell.Turn != q) {
        thread_local TBitmap32 sprite;
        if (!DecodeSprite(piece, sprite)) return;
        Trace(cell, sprite, q, FBevelWidth);
    }
    DrawBevel(target, piece.X, piece.Y, row, col, q);
}

}  // namespace jigsaw
