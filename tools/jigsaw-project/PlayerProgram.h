#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace jigsaw::tool {

// The program a game is made from, read from the player file `path`.
struct TPlayerProgram {
    std::vector<uint8_t> Bytes;
    // A project was appended to the file already (a game made before, such as jigsaw-demo):
    // `Bytes` are the program without it, so that the new project replaces it instead of
    // riding behind it unseen.
    bool HadProject = false;
};

// Raises std::runtime_error naming `path` when the file is not a program at all (the player is
// an ELF executable): a picture or a project given in its place would make a "game" that does
// not run.
[[nodiscard]] TPlayerProgram ReadPlayerProgram(const std::string& path);

}  // namespace jigsaw::tool
