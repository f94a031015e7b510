#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/MemoryStream.h"

namespace jigsaw {

// A project can be appended to the player's own program file. The last 8 bytes of the file are
// the trailer: u32 archive offset A and u32 magic 250577 (D1 D2 03 00). At A lies u32 length L,
// then the L bytes of the project stream. Whatever lies between the project and the trailer is
// of no concern.
inline constexpr uint32_t kProjectTrailerMagic = 250577;

// True when the file ends with the trailer's magic; the project bytes have then been appended
// to `destination` at its position. An offset or a length pointing outside the file raises
// EReadError; a file that cannot be opened raises EFOpenError.
bool ReadEmbeddedProject(const std::string& fileName, TMemoryStream& destination);

// The program's bytes with the project and a trailer appended. Raises EWriteError when the
// program is too large for the trailer's 32-bit offset.
[[nodiscard]] std::vector<uint8_t> EmbedProject(std::span<const uint8_t> program,
                                                std::span<const uint8_t> project);

// Where the player finds its project when none is embedded: the first command-line argument.
// With exactly two arguments of which the second is "-T" (case-sensitive) the file is temporary
// and is deleted when the main window goes.
struct TProjectSource {
    std::string FileName;
    bool Temporary = false;
};
// `arguments` are the command-line arguments after the program's own name; none gives nothing.
[[nodiscard]] std::optional<TProjectSource> ProjectFromCommandLine(
    const std::vector<std::string>& arguments);

}  // namespace jigsaw
