#pragma once

#include <cstdint>
#include <vector>

#include "engine/BevelPoly.h"
#include "engine/PieceRecord.h"
#include "graphics/Bitmap32.h"

namespace jigsaw {

// Small stateless bitmap operations shared by the sprite creator, the play field, the skin
// window and the project loader.
//
// A picture to be cut or shown ("device bitmap" in the creator's terms) is a TBitmap32 whose
// alpha is not used: only its colours count, as in a 24-bit bitmap.

// Whether BitmapToBitmap32 keys out one colour.
enum class TTransparency : uint8_t { Opaque, KeyColour };

// dst := src with every pixel made opaque. With KeyColour, dst draws blended and every pixel
// whose colour (alpha ignored) equals keyColour's becomes 0, fully transparent.
void BitmapToBitmap32(const TBitmap32& src, TBitmap32& dst,
                      TTransparency transparency = TTransparency::Opaque, TColor32 keyColour = 0);

// Makes every pixel of a picture to be cut opaque and lifts every near-black one (each
// component under 30) to 101010, so that pure black can mark the outside of a piece.
void LiftOffBlack(TBitmap32& picture);

// dst := src resampled to width x height with the filter that quality selects: 0 nearest,
// 1 and 2 linear, 3 spline (anything else nearest). Every caller passes 0.
void ResizeBitmap(const TBitmap32& src, TBitmap32& dst, int width, int height, int quality = 0);

// dst := src turned clockwise by one, two or three quarter turns. dst must not be src.
void Rotate90(const TBitmap32& src, TBitmap32& dst);
void Rotate180(const TBitmap32& src, TBitmap32& dst);
void Rotate270(const TBitmap32& src, TBitmap32& dst);
// Quarter turn q of src (0 a plain copy).
void RotateQuarterTurns(const TBitmap32& src, TBitmap32& dst, int q);

// Draws picture onto dst centred (at negative offsets when it is larger, showing its middle),
// tiled from the top-left corner until dst is covered, or stretched onto the whole of dst
// with the picture's stretch filter. An empty picture draws nothing.
void DrawCentered(TBitmap32& dst, const TBitmap32& picture);
void DrawTiled(TBitmap32& dst, const TBitmap32& picture);
void DrawStretched(TBitmap32& dst, const TBitmap32& picture);

// Decodes the sprite of the piece's current quarter turn into scratch, sized Width x Height
// for turns 0 and 2 and Height x Width for 1 and 3 (the piece makes that turn's sprite from the
// one it holds, TPiece::SpriteFor). Answers false, leaving scratch alone, when the piece has no
// sprite or a turn outside 0 ... 3.
bool DecodeSprite(const TPiece& piece, TBitmap32& scratch);

// The halo under a moving piece: wherever the sprite has a pixel, a light grey (200, 200, 200)
// at opacity 32 is blended over the destination; elsewhere it is left alone.
void HaloPixelCombine(TColor32 f, TColor32& b, TColor32 m);
// Makes scratch draw with the halo combiner, so that drawing a decoded sprite from it lays the
// halo. The halo drawings below give the same pixels whatever the shadow scratch is set to.
void PrepareShadowScratch(TBitmap32& scratch);

// The piece drawing of the play field. Each draws the sprite of the piece's current turn at the
// piece's (X, Y), as if decoded into a scratch bitmap and drawn from there; a piece without a
// sprite draws nothing. The bevel is drawn from `bevel` for (row, col) in the piece's turn
// (TBevelPoly::DrawPieceBevel); pass none for flat pieces. Sprites in the play field's blend mode
// and halos are drawn straight from their runs, so the scratch bitmaps are then left as they were:
// they only lend their draw mode and master alpha.
//
// DrawSprite: the sprite through `scratch` (which draws blended, with its master alpha), then
// the bevel.
void DrawSprite(TBitmap32& dst, TBitmap32& scratch, const TPiece& piece, int row, int col,
                const TBevelPoly* bevel);
// How far right and down a halo lies from its piece on the board; a view enlarged n times
// moves it n times as far, so a lifted piece looks lifted as much.
inline constexpr int kHaloOffset = 4;
// DrawSpriteWithShadow: the halo `haloOffset` pixels right and down, then the sprite through
// `blend`, then the bevel.
void DrawSpriteWithShadow(TBitmap32& dst, TBitmap32& blend, TBitmap32& shadow,
                          const TBevelPoly* bevel, int row, int col, const TPiece& piece,
                          int haloOffset = kHaloOffset);
// DrawSpriteShadow: the halo alone, so that a group's halos can all lie under its pieces.
void DrawSpriteShadow(TBitmap32& dst, TBitmap32& shadow, const TPiece& piece);

// A run of halo pixels along one row, in the piece's own coordinates (its sprite's top-left
// corner at (0, 0)).
struct THaloRun {
    int32_t X = 0;
    int32_t Y = 0;
    int32_t Length = 0;
    friend bool operator==(const THaloRun&, const THaloRun&) = default;
};
using THaloRuns = std::vector<THaloRun>;

// The halo pixels of the piece's current turn that its own sprite leaves showing. Most of a
// halo lies under its piece, and wherever the sprite is fully opaque, drawing it blended at
// full master alpha replaces whatever was drawn there before. So laying only these runs and
// drawing the sprite that way some time after gives the same frame as the whole halo, for a
// fraction of the work. Empty when the turn has no sprite.
[[nodiscard]] THaloRuns VisibleHaloRuns(const TPiece& piece, int haloOffset = kHaloOffset);
// Lays the halo over the runs with the piece at its (X, Y).
void DrawHaloRuns(TBitmap32& dst, const TPiece& piece, const THaloRuns& runs);

}  // namespace jigsaw
