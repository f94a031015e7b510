/*
 * Works out whether a project has sounds that need the decoder module and, if so, words a note on
 * where to copy it. The sound formats are gathered first, and without any the function returns
 * before it looks at the disk. It then searches near the player and joins the result with the
 * game's folder; nothing is copied.
 */
#include "DecoderModuleNote.h"

#include <filesystem>

namespace jigsaw::tool {
namespace {

constexpr const char* kModule = "jigsaw-decoders.so";

// Any code other than MIDI and WMA comes out as MP3, so the caller filters codes first.
std::string FormatName(uint8_t code) {
    switch (code) {
        case kSoundCodeMIDI:
            return "MIDI";
        case kSoundCodeWMA:
            return "WMA";
        default:
            return "MP3";
    }
}

}  // namespace

std::optional<std::string> DecoderModuleNote(const TJigsawProject2& project,
                                             const std::string& player, const std::string& game) {
    std::string formats;
    for (const TWaveData& wave : project.Waves) {
        const uint8_t code = project.SoundFormats.FormatOf(wave.ID);
        if (code != kSoundCodeMIDI && code != kSoundCodeWMA && code != kSoundCodeMP3) continue;
        const std::string name = FormatName(code);
        // Names each format once, in order of first appearance: MP3, MIDI, MP3 gives "MP3, MIDI".
        if (formats.find(name) == std::string::npos)
            formats += (formats.empty() ? "" : ", ") + name;
    }
    if (formats.empty()) return std::nullopt;
    // Where a build keeps the module (beside the player) and where an install does.
    const std::filesystem::path folder = std::filesystem::path(player).parent_path();
    std::string found;
    for (const std::filesystem::path& candidate :
         {folder / kModule, folder / ".." / "libexec" / "jigsaw" / kModule}) {
        std::error_code error;
        if (std::filesystem::exists(candidate, error)) {
            // If resolving fails the path is empty, and the note falls back to the bare module
            // name.
            found = std::filesystem::weakly_canonical(candidate, error).string();
            break;
        }
    }
    const std::filesystem::path gameFolder = std::filesystem::path(game).parent_path();
    return "the project's " + formats + " sounds play only with the player's decoder module " +
           kModule + " beside the game: copy " + (found.empty() ? std::string(kModule) : found) +
           " into " + (gameFolder.empty() ? std::string(".") : gameFolder.string()) +
           " (without it the game says so and plays without them)";
}

}  // namespace jigsaw::tool
