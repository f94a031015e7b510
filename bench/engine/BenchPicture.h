#pragma once

#include <cstdint>
#include <vector>

#include "graphics/Bitmap32.h"

namespace jigsaw::bench {

// A 640 x 480 JPEG with the detail of a photograph (smooth shading, edges and fine noise), made
// here so that the figures do not depend on a file.
[[nodiscard]] const std::vector<uint8_t>& BenchJpeg();

// A 1600 x 1200 picture of the same kind, decoded: the size of a camera picture shrunk for the
// screen, which the cutter scales down to the grid.
[[nodiscard]] const TBitmap32& BenchPicture1600();

}  // namespace jigsaw::bench
