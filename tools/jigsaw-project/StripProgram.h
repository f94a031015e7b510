#pragma once

#include <cstdint>
#include <vector>

namespace jigsaw::tool {

// The program without its symbol tables and debugging sections, as `strip` makes it: a player
// built with debugging information is some thirty times the size of what runs. The bytes come
// back as they are where `strip` is not installed or does not take them (not a program of this
// machine), since the game runs all the same.
[[nodiscard]] std::vector<uint8_t> StrippedProgram(std::vector<uint8_t> program);

}  // namespace jigsaw::tool
