#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "graphics/Bitmap32.h"
#include "graphics/Rect.h"

namespace jigsaw {

// JPEG files through libjpeg-turbo, from and to memory. Every failure, including data that
// ends before the picture is complete, raises EImageError with libjpeg's description; a
// picture larger than MaxBitmapSide / MaxBitmapPixels is refused before anything is decoded.
// Warnings about recoverable damage (stray bytes between markers, for instance) are ignored,
// as other viewers do.

// Decodes a JPEG file (greyscale, YCbCr, RGB, CMYK or YCCK) into opaque pixels.
[[nodiscard]] TBitmap32 DecodeJpeg(std::span<const uint8_t> data);
// The same, reduced by a half, a quarter or an eighth while it is decoded where that still
// leaves at least `atLeast` pixels each way (sides rounded up); at its own size otherwise.
[[nodiscard]] TBitmap32 DecodeJpeg(std::span<const uint8_t> data, TSize atLeast);

// The picture size from the file's headers, without decoding the picture.
[[nodiscard]] TSize ReadJpegSize(std::span<const uint8_t> data);

// The picture size from the file's headers, refused (EImageError) as DecodeJpeg refuses it
// before decoding: beyond the limits, or more pixels than the file's bytes could describe.
// Whatever else reads a JPEG that is to play checks it with this first.
[[nodiscard]] TSize CheckedJpegSize(std::span<const uint8_t> data);

// High enough that a re-encoded picture shows no visible artefacts.
inline constexpr int DefaultJpegQuality = 90;

// Encodes the bitmap's colours (alpha ignored) as a baseline YCbCr JPEG file with 2 x 2
// chroma subsampling. quality is clamped to 1..100. An empty bitmap raises EImageError.
[[nodiscard]] std::vector<uint8_t> EncodeJpeg(const TBitmap32& bitmap,
                                              int quality = DefaultJpegQuality);

}  // namespace jigsaw
