#pragma once

#include <array>

namespace jigsaw {

// The zoom factors the player steps through with its zoom commands (the wheel zooms in finer
// steps between them), from the smallest zoom to the largest. The puzzle maker's tool reads
// them too, to tell the zoom that shows a game's pieces at a comfortable size.
inline constexpr std::array kZoomSteps = {0.5, 0.67, 0.75, 1.0, 1.25, 1.5, 2.0, 2.5,
                                          3.0, 3.5,  4.0,  5.0, 6.0,  7.0, 8.0};

}  // namespace jigsaw
