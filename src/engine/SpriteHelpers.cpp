#include "engine/SpriteHelpers.h"

#include <algorithm>

#include "engine/RLE.h"
#include "graphics/BlendRow.h"
#include "graphics/ImageError.h"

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

void LiftOffBlack(TBitmap32& picture) {
    TColor32* bits = picture.Bits();
    const size_t count =
        static_cast<size_t>(picture.Width()) * static_cast<size_t>(picture.Height());
    for (size_t i = 0; i < count; ++i) {
        const TColor32 p = bits[i];
        if (RedComponent(p) < 30 && GreenComponent(p) < 30 && BlueComponent(p) < 30)
            bits[i] = 0xFF101010;
        else
            bits[i] = p | 0xFF000000;
    }
}

void ResizeBitmap(const TBitmap32& src, TBitmap32& dst, int width, int height, int quality) {
    static constexpr TStretchFilter kFilters[] = {sfNearest, sfLinear, sfLinear, sfSpline};
    const TStretchFilter filter = quality >= 0 && quality <= 3 ? kFilters[quality] : sfNearest;
    if (filter == sfNearest) {
        // Nearest neighbour picks whole pixels, so they are taken straight from the source and
        // made opaque on the way: a large picture is not copied whole first.
        TBitmap32 result(width < 0 ? 0 : width, height < 0 ? 0 : height);
        StretchNearest(result, src.BoundsRect(), src, clBlack32);
        dst = std::move(result);
        return;
    }
    TBitmap32 source;
    BitmapToBitmap32(src, source);
    source.SetStretchFilter(filter);
    TBitmap32 result(width < 0 ? 0 : width, height < 0 ? 0 : height);
    if (!result.Empty() && !source.Empty()) result.StretchDraw(result.BoundsRect(), source);
    dst = std::move(result);
}

void Rotate90(const TBitmap32& src, TBitmap32& dst) {
    const int w = src.Width(), h = src.Height();
    dst.SetSize(h, w);
    // Source row y becomes destination column h - 1 - y, read from the top down.
    for (int y = 0; y < h; ++y) {
        const TColor32* row = src.ScanLine(y);
        TColor32* out = dst.Bits() + (h - 1 - y);
        for (int x = 0; x < w; ++x) out[static_cast<size_t>(x) * static_cast<size_t>(h)] = row[x];
    }
}

void Rotate180(const TBitmap32& src, TBitmap32& dst) {
    const int w = src.Width(), h = src.Height();
    dst.SetSize(w, h);
    for (int y = 0; y < h; ++y)
        std::reverse_copy(src.ScanLine(y), src.ScanLine(y) + w, dst.ScanLine(h - 1 - y));
}

void Rotate270(const TBitmap32& src, TBitmap32& dst) {
    const int w = src.Width(), h = src.Height();
    dst.SetSize(h, w);
    // Source row y becomes destination column y, read from the bottom up.
    for (int y = 0; y < h; ++y) {
        const TColor32* row = src.ScanLine(y);
        TColor32* out = dst.Bits() + y;
        for (int x = 0; x < w; ++x)
            out[static_cast<size_t>(w - 1 - x) * static_cast<size_t>(h)] = row[x];
    }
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

namespace {

// The encoded sprite of the piece's current turn, made from the one it holds when that is
// another turn; null when the piece has none.
const TEncodedSprite* CurrentSprite(const TPiece& piece) {
    const int q = piece.Rotation;
    if (q > 3) return nullptr;
    const TEncodedSprite& sprite = piece.SpriteFor(q);
    if (sprite.empty() || piece.Width <= 0 || piece.Height <= 0) return nullptr;
    return &sprite;
}

}  // namespace

bool DecodeSprite(const TPiece& piece, TBitmap32& scratch) {
    const TEncodedSprite* encoded = CurrentSprite(piece);
    if (encoded == nullptr) return false;
    const TEncodedSprite& sprite = *encoded;
    const int q = piece.Rotation;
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

namespace {

constexpr TColor32 kHaloColour = Color32(200, 200, 200);
constexpr uint32_t kHaloAlpha = 32;

// Calls span(to, from, count) for every part of the sprite's literal runs that lands inside dst
// when the sprite of the piece's current turn is drawn with its top-left corner at (x, y): `to`
// the first destination pixel, `from` the first sprite pixel. The zero runs, the transparent
// surround, are skipped without being expanded. Answers false when that turn has no sprite.
//
// It covers exactly the pixels DecodeSprite would decode and Draw would clip to, so drawing
// the spans gives the same pixels as decoding into a scratch bitmap and drawing that.
template <typename TSpan>
bool ForEachVisibleSpan(TBitmap32& dst, int64_t x, int64_t y, const TPiece& piece, TSpan&& span) {
    const TEncodedSprite* sprite = CurrentSprite(piece);
    if (sprite == nullptr) return false;
    const int q = piece.Rotation;
    const int w = q % 2 == 1 ? piece.Height : piece.Width;
    const int h = q % 2 == 1 ? piece.Width : piece.Height;
    CheckBitmapSize(w, h);  // the limit a decoded sprite is held to, so w * h fits an int
    // The part of the sprite inside dst, in sprite coordinates.
    const auto left = static_cast<int>(std::clamp<int64_t>(-x, 0, w));
    const auto right = static_cast<int>(std::clamp<int64_t>(dst.Width() - x, 0, w));
    const auto top = static_cast<int>(std::clamp<int64_t>(-y, 0, h));
    const auto bottom = static_cast<int>(std::clamp<int64_t>(dst.Height() - y, 0, h));
    if (left >= right || top >= bottom) return true;
    // The sprite position of the next run, kept by stepping rather than dividing.
    int row = 0, col = 0;
    auto advance = [&](int count) {
        col += count;
        while (col >= w) {
            col -= w;
            ++row;
        }
    };
    // Part of one row: `length` pixels from `col`.
    auto emit = [&](const uint32_t* words, int length) {
        if (row < top || row >= bottom) return;
        const int from = std::max(col, left), to = std::min(col + length, right);
        if (from < to)
            span(dst.ScanLine(static_cast<int>(y + row)) + (x + from), words + (from - col),
                 to - from);
    };
    TRLE::WalkRuns(
        sprite->data(), sprite->size(), static_cast<size_t>(w) * static_cast<size_t>(h),
        [&](size_t, size_t count) { advance(static_cast<int>(count)); },
        [&](size_t, const uint32_t* words, size_t count) {
            auto remaining = static_cast<int>(count);
            while (remaining > 0) {
                const int length = std::min(remaining, w - col);
                emit(words, length);
                words += length;
                remaining -= length;
                advance(length);
            }
        });
    return true;
}

// The halo of a piece drawn straight from its runs: the same pixels as its sprite drawn through
// HaloPixelCombine.
void DrawHalo(TBitmap32& dst, const TPiece& piece, int offset) {
    ForEachVisibleSpan(dst, int64_t{piece.X} + offset, int64_t{piece.Y} + offset, piece,
                       [](TColor32* to, const TColor32* from, int count) {
                           BlendColourWhere(to, from, count, kHaloColour, kHaloAlpha);
                       });
}

// The sprite itself through `scratch`. A blending scratch, the play field's, is drawn straight
// from the runs; any other draw mode goes through the decoded bitmap.
bool DrawPieceSprite(TBitmap32& dst, TBitmap32& scratch, const TPiece& piece) {
    if (scratch.DrawMode() != dmBlend) {
        if (!DecodeSprite(piece, scratch)) return false;
        dst.Draw(piece.X, piece.Y, scratch);
        return true;
    }
    const uint32_t master = scratch.MasterAlpha();
    return ForEachVisibleSpan(dst, piece.X, piece.Y, piece,
                              [master](TColor32* to, const TColor32* from, int count) {
                                  BlendRow(to, from, count, master);
                              });
}

}  // namespace

void HaloPixelCombine(TColor32 f, TColor32& b, TColor32 /*m*/) {
    if (f != 0) b = BlendColorAlpha(kHaloColour, b, kHaloAlpha);
}

void PrepareShadowScratch(TBitmap32& scratch) {
    scratch.SetDrawMode(dmCustom);
    scratch.SetOnPixelCombine(HaloPixelCombine);
}

void DrawSprite(TBitmap32& dst, TBitmap32& scratch, const TPiece& piece, int row, int col,
                const TBevelPoly* bevel) {
    if (!DrawPieceSprite(dst, scratch, piece)) return;
    if (bevel != nullptr) bevel->DrawPieceBevel(dst, piece, row, col);
}

void DrawSpriteWithShadow(TBitmap32& dst, TBitmap32& blend, TBitmap32& /*shadow*/,
                          const TBevelPoly* bevel, int row, int col, const TPiece& piece,
                          int haloOffset) {
    if (CurrentSprite(piece) == nullptr) return;
    DrawHalo(dst, piece, haloOffset);
    DrawPieceSprite(dst, blend, piece);
    if (bevel != nullptr) bevel->DrawPieceBevel(dst, piece, row, col);
}

void DrawSpriteShadow(TBitmap32& dst, TBitmap32& /*shadow*/, const TPiece& piece) {
    DrawHalo(dst, piece, kHaloOffset);
}

THaloRuns VisibleHaloRuns(const TPiece& piece, int haloOffset) {
    THaloRuns runs;
    TBitmap32 sprite;
    if (!DecodeSprite(piece, sprite)) return runs;
    const int w = sprite.Width(), h = sprite.Height();
    auto visible = [&](int x, int y) {
        const int sx = x - haloOffset, sy = y - haloOffset;
        if (sx < 0 || sy < 0 || sx >= w || sy >= h || sprite.Pixel(sx, sy) == 0) return false;
        return x >= w || y >= h || AlphaComponent(sprite.Pixel(x, y)) != 255;
    };
    for (int y = haloOffset; y < h + haloOffset; ++y)
        for (int x = haloOffset; x < w + haloOffset;) {
            if (!visible(x, y)) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < w + haloOffset && visible(x, y)) ++x;
            runs.push_back({start, y, x - start});
        }
    return runs;
}

void DrawHaloRuns(TBitmap32& dst, const TPiece& piece, const THaloRuns& runs) {
    for (const THaloRun& run : runs) {
        const int64_t y = int64_t{piece.Y} + run.Y;
        if (y < 0 || y >= dst.Height()) continue;
        const int64_t left = std::max<int64_t>(int64_t{piece.X} + run.X, 0);
        const int64_t right = std::min<int64_t>(int64_t{piece.X} + run.X + run.Length, dst.Width());
        if (left < right)
            BlendColour(dst.ScanLine(static_cast<int>(y)) + left, static_cast<int>(right - left),
                        kHaloColour, kHaloAlpha);
    }
}

}  // namespace jigsaw
