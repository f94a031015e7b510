#pragma once

#include <cstdint>
#include <span>

#include "graphics/Bitmap32.h"
#include "graphics/Rect.h"

namespace jigsaw {

// The first picture of a GIF file, from memory, through giflib. The result has the size of
// the file's logical screen (or of the first picture when the screen size is 0); the
// picture is placed at its offset and clipped to the screen, its transparent colour and
// everything outside it are 0 (transparent), every other pixel is opaque. Interlaced
// pictures are put back in order. A damaged or truncated file, a file without a picture or
// colour table, or a screen beyond MaxBitmapSide / MaxBitmapPixels raises EImageError.
[[nodiscard]] TBitmap32 DecodeGif(std::span<const uint8_t> data);

// The size DecodeGif gives, from the headers up to the first picture's, without decoding it.
[[nodiscard]] TSize ReadGifSize(std::span<const uint8_t> data);

}  // namespace jigsaw
