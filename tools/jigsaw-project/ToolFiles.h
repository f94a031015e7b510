#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace jigsaw::tool {

// Every file a command reads goes through ReadInput (or is named to NoteInput when another
// layer opens it), and every file it writes through WriteOutput. So the tool can refuse to write
// over a file it read: the same file by device and inode, whatever name, link or hard link
// leads to it.

// The file's bytes (as ReadFileBytes gives them), the file remembered as an input.
[[nodiscard]] std::vector<uint8_t> ReadInput(const std::string& path);
// Remembers a file another layer reads as an input.
void NoteInput(const std::string& path);

// Writes the bytes as WriteFileBytes writes them: beside the old file and renamed over it, so a
// failed write leaves that file as it was. An output that is one of the inputs is refused with
// EUsage naming both, and nothing is written.
void WriteOutput(const std::string& path, std::span<const uint8_t> bytes,
                 std::optional<unsigned> mode = std::nullopt);

}  // namespace jigsaw::tool
