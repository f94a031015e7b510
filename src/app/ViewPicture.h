#pragma once

#include <cstdint>
#include <vector>

#include "engine/ViewSprites.h"

namespace jigsaw {

// The pieces of a zoomed view are cut from the puzzle's own picture at the size the view
// needs, decoded again from the picture's bytes (a copy goes with the source, so it may run on
// any thread): reduced while decoding where the picture is larger, smoothly enlarged where it
// is smaller. Bytes that do not decode give an empty bitmap.
[[nodiscard]] TPictureSource PictureSourceOf(std::vector<uint8_t> bytes);

// The picture a game was just cut from, for the first cut of its view: resized smoothly to the
// size asked, once, so that the picture is not decoded a second time. It is given back with
// that first call; a later one answers an empty bitmap.
[[nodiscard]] TPictureSource DecodedPictureSource(TBitmap32 picture);

}  // namespace jigsaw
