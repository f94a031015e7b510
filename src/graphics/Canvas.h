#pragma once

#include <cstdint>
#include <span>

#include "graphics/Bitmap32.h"
#include "graphics/Rect.h"

namespace jigsaw {

// How FloodFill finds the area to fill.
//  fsBorder   every pixel reachable from the start that is not the given colour, so the fill
//             stops at an outline drawn in that colour;
//  fsSurface  every pixel reachable from the start that has the given colour.
enum TFillStyle : uint8_t { fsBorder, fsSurface };

// Draws aliased outlines and fills onto a TBitmap32 it does not own, writing whole pixel
// values (no blending), as outlines for cutting masks need exact colours.
class TCanvas {
  public:
    explicit TCanvas(TBitmap32& bitmap) : FBitmap(bitmap) {}

    [[nodiscard]] TColor32 PenColor() const noexcept { return FPenColor; }
    void SetPenColor(TColor32 c) noexcept { FPenColor = c; }
    [[nodiscard]] TColor32 BrushColor() const noexcept { return FBrushColor; }
    void SetBrushColor(TColor32 c) noexcept { FBrushColor = c; }
    [[nodiscard]] TPoint PenPos() const noexcept { return FPenPos; }

    void MoveTo(int x, int y) noexcept { FPenPos = {x, y}; }
    // A line in the pen colour from the pen position to (x, y), which becomes the pen
    // position. The line is 8-connected (one pixel per step along its longer axis, the other
    // coordinate rounded to the nearest pixel, halves away from the start) and its end pixel
    // is not set, so chained lines set every joint once. Clipped to the bitmap.
    void LineTo(int x, int y) noexcept;
    // Cubic Bézier segments through 3n + 1 points (the first point, then three per segment,
    // each segment starting where the previous one ended) in the pen colour; points beyond
    // the last whole segment are ignored. Each segment is flattened into lines of at most one
    // pixel, so the curve is 8-connected and its last point is set: a closed chain of
    // segments and lines leaves no gap a 4-connected fill could leak through. The pen
    // position is neither used nor moved.
    void PolyBezier(std::span<const TPoint> points) noexcept;
    // Fills the 4-connected area around (x, y) chosen by style and color with the brush
    // colour. A start outside the bitmap, or on a pixel that does not belong to the area,
    // fills nothing. 4-connectivity cannot cross an 8-connected outline.
    void FloodFill(int x, int y, TColor32 color, TFillStyle style);

  private:
    TBitmap32& FBitmap;
    TColor32 FPenColor = clBlack32;
    TColor32 FBrushColor = clWhite32;
    TPoint FPenPos;
};

}  // namespace jigsaw
