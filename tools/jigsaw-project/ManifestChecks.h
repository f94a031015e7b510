#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "project/JigsawProject2.h"
#include "project/PlayLimits.h"

namespace jigsaw::tool {

// Refuses a project the player could not start a game from: one without pictures, or with
// several and none of them a puzzle picture. Raises EManifestError naming the key.
void CheckPlayable(const TJigsawProject2& project);

// Why the player would refuse the project's preset game, when it offers one: the slot holds
// too few states, or its grid costs more than a game may with the cells a picture gives it.
// Every picture a game may start on is tried, as the session restores it.
[[nodiscard]] std::optional<TPlayLimitBreach> PresetGameBreach(const TJigsawProject2& project);

// Loads the written project stream with the project layer, exactly as the player loads it (its
// limits and budgets included), and checks the limits the player applies when it sets a game
// up from it (project/PlayLimits.h), each refused naming its record. When that fails, the record
// that breaks a limit is looked for among `built`'s records and named in the error
// (EManifestError); the player's own message is kept in it.
void CheckLoadsAsThePlayerWill(std::span<const uint8_t> stream, TJigsawProject2& built);

// When the body of the project stream inflates to more than the player inflates from a body of
// its size: the body's size and the player's limit, in words; otherwise nothing.
[[nodiscard]] std::optional<std::string> BodyPastInflateLimit(std::span<const uint8_t> stream);

// Notes on what a skin asks for that the player cannot show as meant, though it loads: a
// skinned window without a skinned skin, buttons and skins named that do not exist, button
// pictures of another size than their button, a play area beside the skin's picture, a clock's
// height that its size overrides.
void NoteSkinMistakes(const TJigsawProject2& project, std::vector<std::string>& notes);

}  // namespace jigsaw::tool
