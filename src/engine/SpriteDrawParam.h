#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/BoardCodes.h"

namespace jigsaw {

// The board background handed to the play field.
struct TSpriteDrawParam {
    std::string BackgroundName;  // a picture file; when not empty it takes precedence
    // A JPEG picture, not owned; none when absent.
    std::optional<std::span<const uint8_t>> BackgroundStream;
    int32_t BackgroundStyle = bsTopLeft;  // a TBackgroundStyle, or a code without a layout
    // Play-field pixels per pixel of the background picture, above 1 for a picture made for a
    // coarser board: the picture is enlarged smoothly so that it covers the board as it would
    // at a ratio of 1.
    float PixelRatio = 1.0f;
};

}  // namespace jigsaw
