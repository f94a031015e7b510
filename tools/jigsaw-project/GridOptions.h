#pragma once

#include <string>
#include <vector>

#include "engine/PieceGeometry.h"

namespace jigsaw::tool {

// The grid that `--scale S` or `--range MIN MAX` asks for a width x height picture; exactly one
// of the two must be given. A scale must be a positive number of sensible size.
[[nodiscard]] TGridMetrics ParseGridChoice(const std::vector<std::string>& args, int width,
                                           int height);

}  // namespace jigsaw::tool
