#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "graphics/Bitmap32.h"

namespace jigsaw {

// PNG files, from and to memory, through QtGui's image reader and writer (no application
// object needed). The alpha channel is kept as it is, not premultiplied. A damaged file or
// one beyond MaxBitmapSide / MaxBitmapPixels raises EImageError.
[[nodiscard]] TBitmap32 DecodePng(std::span<const uint8_t> data);
[[nodiscard]] std::vector<uint8_t> EncodePng(const TBitmap32& bitmap);

}  // namespace jigsaw
