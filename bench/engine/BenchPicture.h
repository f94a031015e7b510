#pragma once

#include <cstdint>
#include <vector>

namespace jigsaw::bench {

// A 640 x 480 JPEG with the detail of a photograph (smooth shading, edges and fine noise), made
// here so that the figures do not depend on a file.
[[nodiscard]] const std::vector<uint8_t>& BenchJpeg();

}  // namespace jigsaw::bench
