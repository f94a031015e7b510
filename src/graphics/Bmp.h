#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "graphics/Bitmap32.h"
#include "graphics/Rect.h"

namespace jigsaw {

// Windows bitmap files, from and to memory.
//
// Read: the core (12-byte) and info (40, 52, 56, 64, 108 and 124-byte) headers; 1, 4 and
// 8 bits through a colour table, 16, 24 and 32 bits direct; uncompressed, bit fields (with
// or without alpha) and RLE4 / RLE8; bottom-up and top-down rows. Without an alpha mask the
// pixels are opaque, as the system's own drawing treats them (the fourth byte of a plain
// 32-bit file is unused). Pixels an RLE file never sets are opaque black; colour indices
// beyond the colour table are opaque black. Anything else malformed - a short file, a size
// beyond MaxBitmapSide / MaxBitmapPixels, an unknown compression - raises EImageError.
[[nodiscard]] TBitmap32 DecodeBmp(std::span<const uint8_t> data);

// The picture size from the file's headers (checked as DecodeBmp checks them), without its pixels.
[[nodiscard]] TSize ReadBmpSize(std::span<const uint8_t> data);

// The picture size, refused (EImageError) wherever DecodeBmp refuses the file before it
// allocates the picture: a damaged or unsupported header, a size beyond the limits or beyond
// what the file's bytes hold. Costs no decoding.
[[nodiscard]] TSize CheckedBmpSize(std::span<const uint8_t> data);

// Writes a 24-bit bottom-up uncompressed file (alpha dropped): 54 header bytes and rows
// padded to a multiple of 4 bytes.
[[nodiscard]] std::vector<uint8_t> EncodeBmp24(const TBitmap32& bitmap);

}  // namespace jigsaw
