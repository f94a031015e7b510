#pragma once

#include <cstdint>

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
// for turns 0 and 2 and Height x Width for 1 and 3. Answers false, leaving scratch alone, when
// that turn has no sprite.
bool DecodeSprite(const TPiece& piece, TBitmap32& scratch);

// The halo under a moving piece: wherever the sprite has a pixel, a light grey (200, 200, 200)
// at opacity 32 is blended over the destination; elsewhere it is left alone.
void HaloPixelCombine(TColor32 f, TColor32& b, TColor32 m);
// Makes scratch draw with the halo combiner. The two halo drawings below do it themselves every
// time, so a scratch shared with other custom drawing still lays a halo.
void PrepareShadowScratch(TBitmap32& scratch);

// The piece drawing of the play field. Each decodes the sprite of the piece's current turn
// into a scratch bitmap and draws it at the piece's (X, Y); a turn without a sprite draws
// nothing. The bevel is drawn from `bevel` for (row, col); pass none for flat pieces.
//
// DrawSprite: the sprite through `scratch` (which draws blended, with its master alpha), then
// the bevel.
void DrawSprite(TBitmap32& dst, TBitmap32& scratch, const TPiece& piece, int row, int col,
                const TBevelPoly* bevel);
// DrawSpriteWithShadow: the halo 4 pixels right and down through `shadow`, then the sprite
// through `blend`, then the bevel.
void DrawSpriteWithShadow(TBitmap32& dst, TBitmap32& blend, TBitmap32& shadow,
                          const TBevelPoly* bevel, int row, int col, const TPiece& piece);
// DrawSpriteShadow: the halo alone, so that a group's halos can all lie under its pieces.
void DrawSpriteShadow(TBitmap32& dst, TBitmap32& shadow, const TPiece& piece);

}  // namespace jigsaw
