#pragma once

#include <string>
#include <vector>

#include "engine/PieceGeometry.h"

namespace jigsaw::tool {

// The grid that `--scale S` or `--range MIN MAX` asks for a width x height picture, as the
// player cuts it; exactly one of the two must be given. A scale must be a positive number of
// sensible size; one outside the factors the player cuts with gives the grid of the nearest,
// and a note that says so lands in `notes`.
[[nodiscard]] TGridMetrics ParseGridChoice(const std::vector<std::string>& args, int width,
                                           int height, std::vector<std::string>& notes);

}  // namespace jigsaw::tool
