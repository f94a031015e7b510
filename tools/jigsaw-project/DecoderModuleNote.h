#pragma once

#include <optional>
#include <string>

#include "project/JigsawProject2.h"

namespace jigsaw::tool {

// The player decodes MIDI, WMA and MP3 sounds with a module of its own, jigsaw-decoders.so, that
// it looks for beside its program file (or in the install's libexec folder). A game written as
// the player with a project appended plays such sounds only where that module lies beside it:
// for a project with such sounds, the note that tells the maker so, naming where the module of
// `player` is when it can be found; none for a project without them.
[[nodiscard]] std::optional<std::string> DecoderModuleNote(const TJigsawProject2& project,
                                                           const std::string& player,
                                                           const std::string& game);

}  // namespace jigsaw::tool
