#pragma once

#include <cstdint>
#include <span>

#include "graphics/Bitmap32.h"

namespace jigsaw {

enum TImageFormat : uint8_t { ifUnknown, ifJPEG, ifBMP, ifGIF, ifPNG };

// The format a file's first bytes announce.
[[nodiscard]] TImageFormat SniffImageFormat(std::span<const uint8_t> data) noexcept;

// Decodes a JPEG, Windows bitmap, GIF (first picture) or PNG file by its first bytes;
// anything else raises EImageError "Unknown picture format".
[[nodiscard]] TBitmap32 DecodeImage(std::span<const uint8_t> data);

}  // namespace jigsaw
