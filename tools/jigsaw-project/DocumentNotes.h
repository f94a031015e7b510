#pragma once

#include <string>
#include <vector>

#include "project/JigsawProject2.h"

namespace jigsaw::tool {

// The player opens, for command 11, only web and mail addresses and files that are documents
// (never a program, a script, a launcher or an address of another scheme). One note for each
// command-11 text of a menu item or a banner that it will refuse by its address or its name;
// what a file holds is judged where the game is played.
[[nodiscard]] std::vector<std::string> RefusedDocumentNotes(const TJigsawProject2& project);

}  // namespace jigsaw::tool
