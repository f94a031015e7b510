/*
 * Stores a 32-bit bitmap as one array of rows without padding, and fills, blends and draws into
 * it. A draw passes through three stages: Draw clips the request to both bitmaps, DrawClipped
 * walks the rows, and CombineRow merges each one. The draw mode, master alpha and combine handler
 * are taken from the source bitmap, not from the one drawn on. SetSize keeps the array's length
 * equal to width times height, which the row pointers and block copies rely on.
 */
#include "graphics/Bitmap32.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "graphics/BlendRow.h"
#include "graphics/ImageError.h"

namespace jigsaw {

// Zero sides pass. The product is formed only after both sides are known to be within
// MaxBitmapSide, so absurd arguments never reach the multiplication.
void CheckBitmapSize(long long width, long long height) {
    if (width < 0 || height < 0 || width > MaxBitmapSide || height > MaxBitmapSide ||
        width * height > MaxBitmapPixels)
        throw EImageError("Bitmap size out of range: " + std::to_string(width) + " x " +
                          std::to_string(height));
}

// Applies the limits of CheckBitmapSize without throwing, then weighs the claimed size against the
// data behind it. Up to kFreePixels the byte count is ignored; above that, 3,000 encoded bytes at
// 1,000 pixels per byte vouch for at most 3,000,000 pixels.
bool PlausibleBitmapSize(long long width, long long height, size_t encodedBytes,
                         long long maxPixelsPerByte) noexcept {
    if (width < 0 || height < 0 || width > MaxBitmapSide || height > MaxBitmapSide) return false;
    const long long pixels = width * height;
    if (pixels > MaxBitmapPixels) return false;
    if (pixels <= kFreePixels) return true;
    // Computed in long double because the product of two large integers could overflow.
    return static_cast<long double>(pixels) <=
           static_cast<long double>(encodedBytes) * static_cast<long double>(maxPixelsPerByte);
}

TBitmap32::TBitmap32(int width, int height) {
    SetSize(width, height);
}

void TBitmap32::SetSize(int width, int height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    // An unchanged size keeps the old pixels, so a caller needing a blank bitmap must clear it.
    // Any other change zeroes everything, even 4 x 6 to 6 x 4, where the pixel count stays the
    // same.
    if (width == FWidth && height == FHeight) return;
    // Checked before anything is modified: a refused size leaves the bitmap as it was.
    CheckBitmapSize(width, height);
    FBits.assign(size_t(width) * size_t(height), 0);
    FWidth = width;
    FHeight = height;
}

void TBitmap32::SetSize(int width, int height, TColor32 c) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    // Unlike the overload without a colour, this one overwrites the pixels even when the size
    // stays the same.
    if (width == FWidth && height == FHeight) {
        Clear(c);
        return;
    }
    CheckBitmapSize(width, height);
    FBits.assign(size_t(width) * size_t(height), c);
    FWidth = width;
    FHeight = height;
}

// Outside the bitmap the answer is 0, which a caller cannot tell from a stored pixel of value 0.
TColor32 TBitmap32::PixelS(int x, int y) const noexcept {
    if (x < 0 || y < 0 || x >= FWidth || y >= FHeight) return 0;
    return Pixel(x, y);
}

void TBitmap32::SetPixelS(int x, int y, TColor32 c) noexcept {
    if (x < 0 || y < 0 || x >= FWidth || y >= FHeight) return;
    SetPixel(x, y, c);
}

void TBitmap32::BlendPixelS(int x, int y, TColor32 c) noexcept {
    if (x < 0 || y < 0 || x >= FWidth || y >= FHeight) return;
    TColor32& p = FBits[size_t(y) * FWidth + x];
    p = BlendColor(c, p);
}

void TBitmap32::Clear(TColor32 c) noexcept {
    std::fill(FBits.begin(), FBits.end(), c);
}

void TBitmap32::FillRect(const TRect& r, TColor32 c) noexcept {
    const TRect clip = r.Intersect(BoundsRect());
    if (clip.Empty()) return;
    for (int y = clip.Top; y < clip.Bottom; ++y) {
        TColor32* row = ScanLine(y);
        std::fill(row + clip.Left, row + clip.Right, c);
    }
}

void TBitmap32::FillRectBlend(const TRect& r, TColor32 c) noexcept {
    const uint32_t a = c >> 24;
    // Full opacity becomes a plain fill, which stores c itself; zero opacity leaves the
    // destination untouched.
    if (a == 255) return FillRect(r, c);
    const TRect clip = r.Intersect(BoundsRect());
    if (clip.Empty() || a == 0) return;
    for (int y = clip.Top; y < clip.Bottom; ++y)
        BlendColour(ScanLine(y) + clip.Left, clip.Width(), c, a);
}

void TBitmap32::FrameRect(const TRect& r, TColor32 c) noexcept {
    const TRect n = r.Normalized();
    if (n.Empty()) return;
    // Right and Bottom are exclusive, so {0, 0, 5, 4} paints rows 0 and 3 and columns 0 and 4. The
    // strips overlap at the corners, which is harmless only because FillRect overwrites instead of
    // blending.
    FillRect({n.Left, n.Top, n.Right, n.Top + 1}, c);
    FillRect({n.Left, n.Bottom - 1, n.Right, n.Bottom}, c);
    FillRect({n.Left, n.Top, n.Left + 1, n.Bottom}, c);
    FillRect({n.Right - 1, n.Top, n.Right, n.Bottom}, c);
}

void TBitmap32::SetAlphaAll(uint8_t a) noexcept {
    for (TColor32& p : FBits) p = SetAlpha(p, a);
}

void TBitmap32::Draw(int x, int y, const TBitmap32& src) {
    Draw(x, y, src.BoundsRect(), src);
}

void TBitmap32::Draw(int x, int y, const TRect& srcRect, const TBitmap32& src) {
    // Clip against the source, moving the destination corner along, then against this
    // bitmap. 64-bit sums keep far-off offsets from overflowing.
    TRect s = srcRect.Intersect(src.BoundsRect());
    if (s.Empty()) return;
    long long dx = (long long)x + (s.Left - srcRect.Left);
    long long dy = (long long)y + (s.Top - srcRect.Top);
    // A 10-pixel-wide area drawn at x = -3 loses its first three columns: s.Left moves up by 3, dx
    // becomes 0 and 7 columns remain.
    if (dx < 0) {
        if (-dx >= s.Width()) return;
        s.Left += int(-dx);
        dx = 0;
    }
    if (dy < 0) {
        if (-dy >= s.Height()) return;
        s.Top += int(-dy);
        dy = 0;
    }
    // Must come before the narrowing below: a far-off dx would make those sums too negative for an
    // int.
    if (dx >= FWidth || dy >= FHeight) return;
    s.Right = int(std::min<long long>(s.Right, s.Left + (FWidth - dx)));
    s.Bottom = int(std::min<long long>(s.Bottom, s.Top + (FHeight - dy)));
    if (s.Empty()) return;
    if (&src == this) {
        // Drawing a bitmap onto itself reads what it writes; work from a copy of the area.
        TBitmap32 copy;
        copy.SetSize(s.Width(), s.Height());
        for (int row = 0; row < s.Height(); ++row)
            std::memcpy(copy.ScanLine(row), ScanLine(s.Top + row) + s.Left,
                        size_t(s.Width()) * sizeof(TColor32));
        // CombineRow reads these settings from the source it is given, so the copy has to carry
        // them for a self-draw to look like any other.
        copy.FDrawMode = FDrawMode;
        copy.FMasterAlpha = FMasterAlpha;
        copy.FOnPixelCombine = FOnPixelCombine;
        DrawClipped(int(dx), int(dy), copy.BoundsRect(), copy);
        return;
    }
    DrawClipped(int(dx), int(dy), s, src);
}

void TBitmap32::CombineRow(TColor32* dst, const TColor32* row, int count, const TBitmap32& src) {
    switch (src.FDrawMode) {
        case dmOpaque:
            std::memcpy(dst, row, size_t(count) * sizeof(TColor32));
            break;
        case dmBlend:
            BlendRow(dst, row, count, src.FMasterAlpha);
            break;
        // The handler receives the destination pixel by reference and may leave it alone. With no
        // handler set, nothing is drawn.
        case dmCustom: {
            if (!src.FOnPixelCombine) return;
            const TPixelCombineEvent& combine = src.FOnPixelCombine;
            const TColor32 m = src.FMasterAlpha;
            for (int i = 0; i < count; ++i) combine(row[i], dst[i], m);
            break;
        }
    }
}

// The source must not be this bitmap, since memcpy does not allow overlapping memory; Draw
// guarantees that by passing a copy.
void TBitmap32::DrawClipped(int x, int y, const TRect& s, const TBitmap32& src) {
    // Whole rows of equally wide bitmaps are one block: a single copy of a full frame lets
    // the library use its fastest path for large blocks.
    if (src.FDrawMode == dmOpaque && x == 0 && s.Left == 0 && s.Width() == FWidth &&
        src.FWidth == FWidth) {
        std::memcpy(ScanLine(y), src.ScanLine(s.Top),
                    size_t(FWidth) * s.Height() * sizeof(TColor32));
        return;
    }
    for (int row = 0; row < s.Height(); ++row)
        CombineRow(ScanLine(y + row) + x, src.ScanLine(s.Top + row) + s.Left, s.Width(), src);
}

// Compares alpha as well as colour but ignores draw settings. The sides are tested too, because 2
// x 3 and 3 x 2 bitmaps can hold identical arrays.
bool TBitmap32::SamePixels(const TBitmap32& other) const noexcept {
    return FWidth == other.FWidth && FHeight == other.FHeight && FBits == other.FBits;
}

}  // namespace jigsaw
