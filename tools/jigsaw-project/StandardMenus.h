#pragma once

#include "project/JigsawProject2.h"

namespace jigsaw::tool {

// Replaces the project's menus by the standard menu bar (Game, Puzzle, Options, Help) and popup
// menu, which between them reach every command a project without skins or banners has: open and
// save a game, exit, help, about, the solution, solve all, sound, solve one piece. The items carry
// fixed identifiers, so that a project made twice from the same input is the same.
void SetStandardMenus(TJigsawProject2& project);

}  // namespace jigsaw::tool
