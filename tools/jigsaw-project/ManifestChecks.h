#pragma once

#include <span>
#include <string>
#include <vector>

#include "project/JigsawProject2.h"

namespace jigsaw::tool {

// Refuses a project the player could not start a game from: one without pictures, or with
// several and none of them a puzzle picture. Raises EManifestError naming the key.
void CheckPlayable(const TJigsawProject2& project);

// Loads the written project stream with the project layer, exactly as the player loads it (its
// limits and budgets included). When that fails, the record that breaks a limit is looked for
// among `built`'s records and named in the error (EManifestError); the player's own message is
// kept in it.
void CheckLoadsAsThePlayerWill(std::span<const uint8_t> stream, TJigsawProject2& built);

}  // namespace jigsaw::tool
