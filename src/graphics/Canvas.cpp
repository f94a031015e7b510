#include "graphics/Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "graphics/WideInt.h"

namespace jigsaw {

void TCanvas::LineTo(int x, int y) noexcept {
    const TPoint from = FPenPos;
    FPenPos = {x, y};
    const int64_t dx = int64_t(x) - from.X, dy = int64_t(y) - from.Y;
    const int64_t adx = std::llabs(dx), ady = std::llabs(dy);
    const int64_t n = std::max(adx, ady);  // steps; the end pixel (step n) is left out
    if (n == 0 || FBitmap.Empty()) return;
    const bool xMajor = adx >= ady;
    const int64_t major0 = xMajor ? from.X : from.Y, minor0 = xMajor ? from.Y : from.X;
    const int majorStep = (xMajor ? dx : dy) < 0 ? -1 : 1;
    const int minorStep = (xMajor ? dy : dx) < 0 ? -1 : 1;
    const int64_t minorDelta = xMajor ? ady : adx;
    const int64_t majorLimit = xMajor ? FBitmap.Width() : FBitmap.Height();
    const int64_t minorLimit = xMajor ? FBitmap.Height() : FBitmap.Width();
    // Only the steps whose major coordinate falls inside the bitmap are walked, so a line
    // running far outside costs nothing.
    int64_t kLo, kHi;
    if (majorStep > 0) {
        kLo = std::max<int64_t>(0, -major0);
        kHi = std::min<int64_t>(n - 1, majorLimit - 1 - major0);
    } else {
        kLo = std::max<int64_t>(0, major0 - (majorLimit - 1));
        kHi = std::min<int64_t>(n - 1, major0);
    }
    for (int64_t k = kLo; k <= kHi; ++k) {
        // The exact minor offset is k * minorDelta / n; adding n / 2 rounds it to the nearest
        // pixel, halves away from the start.
        const int64_t minor =
            minor0 + minorStep * FloorDiv(2 * TWide(k) * minorDelta + n, 2 * TWide(n));
        if (minor < 0 || minor >= minorLimit) continue;
        const int64_t major = major0 + majorStep * k;
        if (xMajor)
            FBitmap.SetPixel(int(major), int(minor), FPenColor);
        else
            FBitmap.SetPixel(int(minor), int(major), FPenColor);
    }
}

void TCanvas::PolyBezier(std::span<const TPoint> points) noexcept {
    if (points.empty()) return;
    const TPoint saved = FPenPos;
    const size_t segments = (points.size() - 1) / 3;
    FPenPos = points[0];
    for (size_t s = 0; s < segments; ++s) {
        const TPoint* p = &points[3 * s];
        // Enough steps that no flattened line is longer than one pixel along either axis:
        // the control polygon bounds the curve's length.
        double length = 0;
        for (int i = 0; i < 3; ++i)
            length += std::max(std::fabs(double(p[i + 1].X) - p[i].X),
                               std::fabs(double(p[i + 1].Y) - p[i].Y));
        const int steps = int(std::clamp(std::ceil(length), 1.0, 65536.0));
        for (int i = 1; i <= steps; ++i) {
            const double t = double(i) / steps, u = 1 - t;
            const double b0 = u * u * u, b1 = 3 * u * u * t, b2 = 3 * u * t * t, b3 = t * t * t;
            const double px = b0 * p[0].X + b1 * p[1].X + b2 * p[2].X + b3 * p[3].X;
            const double py = b0 * p[0].Y + b1 * p[1].Y + b2 * p[2].Y + b3 * p[3].Y;
            if (i == steps)
                LineTo(p[3].X, p[3].Y);
            else
                LineTo(int(std::floor(px + 0.5)), int(std::floor(py + 0.5)));
        }
    }
    if (segments > 0) FBitmap.SetPixelS(FPenPos.X, FPenPos.Y, FPenColor);
    FPenPos = saved;
}

void TCanvas::FloodFill(int x, int y, TColor32 color, TFillStyle style) {
    const int w = FBitmap.Width(), h = FBitmap.Height();
    if (x < 0 || y < 0 || x >= w || y >= h) return;
    std::vector<uint8_t> done(size_t(w) * size_t(h), 0);
    auto fillable = [&](int px, int py) {
        if (done[size_t(py) * w + px]) return false;
        const TColor32 c = FBitmap.Pixel(px, py);
        return style == fsBorder ? c != color : c == color;
    };
    if (!fillable(x, y)) return;
    // Span fill with an explicit stack of seeds, so the depth of the area never reaches the
    // call stack.
    std::vector<TPoint> seeds{{x, y}};
    while (!seeds.empty()) {
        const TPoint s = seeds.back();
        seeds.pop_back();
        if (!fillable(s.X, s.Y)) continue;
        int left = s.X, right = s.X;
        while (left > 0 && fillable(left - 1, s.Y)) --left;
        while (right < w - 1 && fillable(right + 1, s.Y)) ++right;
        TColor32* row = FBitmap.ScanLine(s.Y);
        for (int px = left; px <= right; ++px) {
            done[size_t(s.Y) * w + px] = 1;
            row[px] = FBrushColor;
        }
        for (int ny : {s.Y - 1, s.Y + 1}) {
            if (ny < 0 || ny >= h) continue;
            bool inRun = false;
            for (int px = left; px <= right; ++px) {
                const bool f = fillable(px, ny);
                if (f && !inRun) seeds.push_back({px, ny});
                inRun = f;
            }
        }
    }
}

}  // namespace jigsaw
