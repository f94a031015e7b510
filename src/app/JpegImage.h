#pragma once

#include <QImage>

#include <cstdint>
#include <vector>

namespace jigsaw {

// Decodes the bytes of a JPEG file for showing in a window; anything that is not a whole JPEG
// file gives a null image.
[[nodiscard]] QImage DecodeJpeg(const std::vector<uint8_t>& bytes);

}  // namespace jigsaw
