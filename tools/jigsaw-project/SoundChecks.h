#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "project/JigsawProject2.h"

namespace jigsaw::tool {

// A wave file as the player can play it: one the player's own reader takes is kept as it is;
// 24- and 32-bit integer PCM and 32- or 64-bit floating-point sound (plain or in the extensible
// form) is converted to 16-bit PCM, and `converted` then says from what. Anything else raises
// std::runtime_error naming `name`, the file's format and the player's reason.
[[nodiscard]] std::vector<uint8_t> PlayableWave(std::vector<uint8_t> bytes, const std::string& name,
                                                std::optional<std::string>& converted);

// Reads every sound record the way the player reads it for its channel: WAV with the wave
// reader, MIDI with the MIDI reader, MP3 and WMA with the player's decoder module (when it
// cannot be loaded here, a note says they were not checked).
// WAV records the player cannot play are converted where they can be (a note for `notes` names
// each), and a record that stays unplayable raises std::runtime_error, named by `label(index)`.
void MakeSoundsPlayable(TJigsawProject2& project, const std::function<std::string(size_t)>& label,
                        std::vector<std::string>& notes);

}  // namespace jigsaw::tool
