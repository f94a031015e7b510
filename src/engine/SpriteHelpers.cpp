#include "engine/SpriteHelpers.h"

#include <algorithm>
#include <cstring>

#include "engine/RLE.h"

namespace jigsaw {

void BitmapToBitmap32(const TBitmap32& src, TBitmap32& dst, TTransparency transparency,
                      TColor32 keyColour) {
    if (&src != &dst) dst.SetSize(src.Width(), src.Height());
    const size_t count = static_cast<size_t>(src.Width()) * static_cast<size_t>(src.Height());
    const TColor32* in = src.Bits();
    TColor32* out = dst.Bits();
    if (transparency == TTransparency::Opaque) {
        for (size_t i = 0; i < count; ++i) out[i] = in[i] | 0xFF000000;
        return;
    }
    dst.SetDrawMode(dmBlend);
    const TColor32 key = keyColour & 0x00FFFFFF;
    for (size_t i = 0; i < count; ++i) {
        const TColor32 colour = in[i] & 0x00FFFFFF;
        out[i] = colour == key ? 0 : colour | 0xFF000000;
    }
}

void ResizeBitmap(const TBitmap32& src, TBitmap32& dst, int width, int height, int quality) {
    static constexpr TStretchFilter kFilters[] = {sfNearest, sfLinear, sfLinear, sfSpline};
    TBitmap32 source;
    BitmapToBitmap32(src, source);
    source.SetStretchFilter(quality >= 0 && quality <= 3 ? kFilters[quality] : sfNearest);
    TBitmap32 result(width < 0 ? 0 : width, height < 0 ? 0 : height);
    if (!result.Empty() && !source.Empty()) result.StretchDraw(result.BoundsRect(), source);
    dst = std::move(result);
}

namespace {

// Turns src by q quarter turns; pixel (x, y) of a w x h source goes to `to(x, y)`.
template <typename TTarget>
void Turn(const TBitmap32& src, TBitmap32& dst, int dstWidth, int dstHeight, TTarget to) {
    dst.SetSize(dstWidth, dstHeight);
    const int w = src.Width();
    const int h = src.Height();
    for (int y = 0; y < h; ++y) {
        const TColor32* row = src.ScanLine(y);
        for (int x = 0; x < w; ++x) {
            auto [tx, ty] = to(x, y);
            dst.SetPixel(tx, ty, row[x]);
        }
    }
}

}  // namespace

void Rotate90(const TBitmap32& src, TBitmap32& dst) {
    const int h = src.Height();
    Turn(src, dst, h, src.Width(), [h](int x, int y) { return std::pair{h - 1 - y, x}; });
}

void Rotate180(const TBitmap32& src, TBitmap32& dst) {
    const int w = src.Width();
    const int h = src.Height();
    Turn(src, dst, w, h, [w, h](int x, int y) { return std::pair{w - 1 - x, h - 1 - y}; });
}

void Rotate270(const TBitmap32& src, TBitmap32& dst) {
    const int w = src.Width();
    Turn(src, dst, src.Height(), w, [w](int x, int y) { return std::pair{y, w - 1 - x}; });
}

void RotateQuarterTurns(const TBitmap32& src, TBitmap32& dst, int q) {
    switch (q & 3) {
        case 1:
            Rotate90(src, dst);
            break;
        case 2:
            Rotate180(src, dst);
            break;
        case 3:
            Rotate270(src, dst);
            break;
        default:
            dst = src;
            break;
    }
}

void DrawCentered(TBitmap32& dst, const TBitmap32& picture) {
    dst.Draw((dst.Width() - picture.Width()) / 2, (dst.Height() - picture.Height()) / 2, picture);
}

void DrawTiled(TBitmap32& dst, const TBitmap32& picture) {
    if (picture.Empty()) return;
    for (int y = 0; y < dst.Height(); y += picture.Height())
        for (int x = 0; x < dst.Width(); x += picture.Width()) dst.Draw(x, y, picture);
}

void DrawStretched(TBitmap32& dst, const TBitmap32& picture) {
    if (picture.Empty() || dst.Empty()) return;
    dst.StretchDraw(dst.BoundsRect(), picture);
}

bool DecodeSprite(const TPiece& piece, TBitmap32& scratch) {
    const int q = piece.Rotation;
    if (q > 3) return false;
    const TEncodedSprite& sprite = piece.Sprites[static_cast<size_t>(q)];
    if (sprite.empty() || piece.Width <= 0 || piece.Height <= 0) return false;
    if (q == 1 || q == 3)
        scratch.SetSize(piece.Height, piece.Width);
    else
        scratch.SetSize(piece.Width, piece.Height);
    // Decoded straight into the scratch pixels: the same words a codec's decode buffer would
    // hold, without the copy. Damaged data that falls short leaves the rest transparent.
    const size_t words = static_cast<size_t>(piece.Width) * static_cast<size_t>(piece.Height);
    const size_t written = TRLE::DecodeWords(sprite.data(), sprite.size(), scratch.Bits(), words);
    std::fill(scratch.Bits() + written, scratch.Bits() + words, TColor32{0});
    return true;
}

void HaloPixelCombine(TColor32 f, TColor32& b, TColor32 /*m*/) {
    if (f != 0) b = BlendColorAlpha(Color32(200, 200, 200), b, 32);
}

void PrepareShadowScratch(TBitmap32& scratch) {
    scratch.SetDrawMode(dmCustom);
    scratch.SetOnPixelCombine(HaloPixelCombine);
}

void DrawSprite(TBitmap32& dst, TBitmap32& scratch, const TPiece& piece, int row, int col,
                const TBevelPoly* bevel) {
    if (!DecodeSprite(piece, scratch)) return;
    dst.Draw(piece.X, piece.Y, scratch);
    if (bevel != nullptr) bevel->DrawBevel(dst, piece.X, piece.Y, row, col, piece.Rotation);
}

void DrawSpriteWithShadow(TBitmap32& dst, TBitmap32& blend, TBitmap32& shadow,
                          const TBevelPoly* bevel, int row, int col, const TPiece& piece) {
    if (!DecodeSprite(piece, blend)) return;
    shadow.SetSize(blend.Width(), blend.Height());
    std::memcpy(shadow.Bits(), blend.Bits(),
                static_cast<size_t>(blend.Width()) * static_cast<size_t>(blend.Height()) * 4);
    PrepareShadowScratch(shadow);
    dst.Draw(piece.X + 4, piece.Y + 4, shadow);
    dst.Draw(piece.X, piece.Y, blend);
    if (bevel != nullptr) bevel->DrawBevel(dst, piece.X, piece.Y, row, col, piece.Rotation);
}

void DrawSpriteShadow(TBitmap32& dst, TBitmap32& shadow, const TPiece& piece) {
    if (!DecodeSprite(piece, shadow)) return;
    PrepareShadowScratch(shadow);
    dst.Draw(piece.X + 4, piece.Y + 4, shadow);
}

}  // namespace jigsaw
