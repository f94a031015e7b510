#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace jigsaw {

// The folder for temporary files: the first of $TMPDIR, /tmp and /var/tmp that exists as a
// folder or can be created. Raises ETempFileError with the system's text for the last failure.
[[nodiscard]] std::string GetTempDir();

// Creates a new file "pzz" + six random characters + `extension` in GetTempDir(), holding
// `contents`, and answers its full path. The name is created exclusively and never through a
// symbolic link, readable and writable by the user alone. Raises ETempFileError with the
// system's text; nothing is left behind then.
[[nodiscard]] std::string CreateTempFile(std::string_view extension,
                                         std::span<const uint8_t> contents);

// Deletes the file when it exists; quietly does nothing otherwise.
void DeleteTempFile(const std::string& path) noexcept;

}  // namespace jigsaw
