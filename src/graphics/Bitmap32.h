#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "graphics/Color32.h"
#include "graphics/Fixed.h"
#include "graphics/Rect.h"

namespace jigsaw {

// How a bitmap is drawn onto another one.
//  dmOpaque  copies the pixels as they are (alpha included); the master alpha is not used.
//  dmBlend   blends every pixel over the destination with its own alpha scaled by the master
//            alpha (BlendColorMaster): alpha 0 leaves the destination untouched, alpha 255
//            with master alpha 255 replaces it by the source pixel.
//  dmCustom  calls OnPixelCombine(F, B, M) for every pixel, F the source pixel, B the
//            destination pixel by reference, M the master alpha; without a combiner nothing
//            is drawn.
enum TDrawMode : uint8_t { dmOpaque, dmBlend, dmCustom };

// How a bitmap is resampled when it is drawn stretched.
enum TStretchFilter : uint8_t { sfNearest, sfLinear, sfSpline };

// The source pixel that nearest-neighbour stretching takes for destination pixel d of
// dstSize pixels, srcSize source pixels being stretched over them: the one under d's centre.
[[nodiscard]] constexpr int NearestSource(int d, int srcSize, int dstSize) noexcept {
    return int((2 * int64_t(d) + 1) * srcSize / (2 * int64_t(dstSize)));
}

// Whether a line sets its end pixel. Outlines are drawn as chains of lines, where each
// vertex belongs to the line that starts there; skipping the end pixel keeps a blended
// vertex from being drawn twice.
enum TLineEnd : uint8_t { leSkipLast, leDrawLast };

using TPixelCombineEvent = std::function<void(TColor32 F, TColor32& B, TColor32 M)>;

// A 32-bit ARGB bitmap: Width x Height pixels 0xAARRGGBB in one contiguous row-major buffer
// without row padding, so Bits() is a plain pixel array of Width * Height words. Copies are
// deep and carry the draw mode, master alpha, combiner and stretch filter.
class TBitmap32 {
  public:
    TBitmap32() = default;
    TBitmap32(int width, int height);

    [[nodiscard]] int Width() const noexcept { return FWidth; }
    [[nodiscard]] int Height() const noexcept { return FHeight; }
    [[nodiscard]] bool Empty() const noexcept { return FWidth == 0 || FHeight == 0; }
    [[nodiscard]] TRect BoundsRect() const noexcept { return {0, 0, FWidth, FHeight}; }

    // Resizes the bitmap. Keeping the size keeps the pixels; a new size gives all pixels 0.
    // A negative side counts as 0; a size beyond MaxBitmapSide / MaxBitmapPixels raises
    // EImageError and leaves the bitmap as it was.
    void SetSize(int width, int height);
    // Resizes the bitmap and sets every pixel to c, in one pass over its memory (SetSize then
    // Clear would write a new bitmap twice).
    void SetSize(int width, int height, TColor32 c);

    [[nodiscard]] TColor32* Bits() noexcept { return FBits.data(); }
    [[nodiscard]] const TColor32* Bits() const noexcept { return FBits.data(); }
    [[nodiscard]] TColor32* ScanLine(int y) noexcept { return FBits.data() + size_t(y) * FWidth; }
    [[nodiscard]] const TColor32* ScanLine(int y) const noexcept {
        return FBits.data() + size_t(y) * FWidth;
    }

    // Unchecked access: (x, y) must lie inside the bitmap.
    [[nodiscard]] TColor32 Pixel(int x, int y) const noexcept {
        return FBits[size_t(y) * FWidth + x];
    }
    void SetPixel(int x, int y, TColor32 c) noexcept { FBits[size_t(y) * FWidth + x] = c; }
    // Checked access: reading outside gives 0, writing outside does nothing.
    [[nodiscard]] TColor32 PixelS(int x, int y) const noexcept;
    void SetPixelS(int x, int y, TColor32 c) noexcept;
    // Blends c with its alpha over the pixel at (x, y) when it lies inside.
    void BlendPixelS(int x, int y, TColor32 c) noexcept;

    // Sets every pixel to c.
    void Clear(TColor32 c = 0) noexcept;
    // Sets the pixels of the rectangle (right and bottom excluded, clipped) to c.
    void FillRect(const TRect& r, TColor32 c) noexcept;
    // Blends c with its alpha over the pixels of the rectangle (clipped).
    void FillRectBlend(const TRect& r, TColor32 c) noexcept;
    // Sets the 1-pixel border of the rectangle (right and bottom excluded, corners ordered
    // first, clipped) to c.
    void FrameRect(const TRect& r, TColor32 c) noexcept;
    // Sets the alpha of every pixel to a, keeping the colours.
    void SetAlphaAll(uint8_t a) noexcept;

    // An anti-aliased 1-pixel line from (x1, y1) to (x2, y2) in 16.16 fixed point, whole
    // numbers being pixel centres, blending color with its alpha (split between the two
    // pixels nearest the exact line) and clipped to the bitmap.
    void LineAA(TFixed x1, TFixed y1, TFixed x2, TFixed y2, TColor32 color,
                TLineEnd end = leSkipLast) noexcept;

    [[nodiscard]] TDrawMode DrawMode() const noexcept { return FDrawMode; }
    void SetDrawMode(TDrawMode mode) noexcept { FDrawMode = mode; }
    [[nodiscard]] uint8_t MasterAlpha() const noexcept { return FMasterAlpha; }
    void SetMasterAlpha(uint8_t alpha) noexcept { FMasterAlpha = alpha; }
    [[nodiscard]] const TPixelCombineEvent& OnPixelCombine() const noexcept {
        return FOnPixelCombine;
    }
    void SetOnPixelCombine(TPixelCombineEvent combine) { FOnPixelCombine = std::move(combine); }
    [[nodiscard]] TStretchFilter StretchFilter() const noexcept { return FStretchFilter; }
    void SetStretchFilter(TStretchFilter filter) noexcept { FStretchFilter = filter; }

    // Draws the whole of src with its top-left corner at (x, y), clipped to this bitmap,
    // with src's draw mode, master alpha and combiner. src may be this bitmap.
    void Draw(int x, int y, const TBitmap32& src);
    // The same for the part srcRect of src (clipped to src first).
    void Draw(int x, int y, const TRect& srcRect, const TBitmap32& src);
    // Draws the part srcRect of src (clipped to src first) stretched onto dstRect of this
    // bitmap, resampled with src's stretch filter, then combined with src's draw mode and
    // master alpha; the result is clipped to this bitmap. The filters, all with pixel centres
    // mapped onto pixel centres and the source's edge pixels repeated beyond its border:
    //  sfNearest  the source pixel under each destination pixel's centre;
    //  sfLinear   the tent kernel (bilinear when enlarging);
    //  sfSpline   the uniform cubic B-spline kernel, which has no negative lobes, so it
    //             smooths without ringing and never overshoots.
    // When shrinking, the linear and spline kernels widen by the shrink factor so that every
    // source pixel contributes. Channels are filtered independently (alpha is not
    // premultiplied), each pass rounding to the nearest value.
    void StretchDraw(const TRect& dstRect, const TRect& srcRect, const TBitmap32& src);
    // Draws the whole of src stretched onto dstRect.
    void StretchDraw(const TRect& dstRect, const TBitmap32& src) {
        StretchDraw(dstRect, src.BoundsRect(), src);
    }

    // Draws this bitmap onto dst at (x, y); the same as dst.Draw(x, y, *this).
    void DrawTo(TBitmap32& dst, int x, int y) const { dst.Draw(x, y, *this); }

    // True when both bitmaps have the same size and the same pixels.
    [[nodiscard]] bool SamePixels(const TBitmap32& other) const noexcept;

  private:
    // Draws the rows of src's rectangle (already clipped on both sides) at (x, y).
    void DrawClipped(int x, int y, const TRect& srcRect, const TBitmap32& src);
    // Combines count pixels of a row drawn from src onto dst with src's draw mode.
    static void CombineRow(TColor32* dst, const TColor32* row, int count, const TBitmap32& src);

    int FWidth = 0;
    int FHeight = 0;
    std::vector<TColor32> FBits;
    TDrawMode FDrawMode = dmOpaque;
    uint8_t FMasterAlpha = 255;
    TStretchFilter FStretchFilter = sfNearest;
    TPixelCombineEvent FOnPixelCombine;
};

// Fills the whole of dst with the part srcRect of src stretched over it by nearest neighbour,
// every pixel OR-ed with orBits (clBlack32 makes them opaque): the pixels StretchDraw with
// sfNearest would draw opaquely, without a scratch copy. srcRect is clipped to src first; if
// nothing is left, dst is left alone.
void StretchNearest(TBitmap32& dst, const TRect& srcRect, const TBitmap32& src, TColor32 orBits);

}  // namespace jigsaw
