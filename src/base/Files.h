#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/Exception.h"

namespace jigsaw {

// A file that cannot be opened for reading.
class EFOpenError : public Exception {
  public:
    explicit EFOpenError(const std::string& fileName) : Exception("Cannot open file " + fileName) {}
};

// A file that cannot be created or truncated for writing.
class EFCreateError : public Exception {
  public:
    explicit EFCreateError(const std::string& fileName)
        : Exception("Cannot create file " + fileName) {}
};

// The whole content of a file. Raises EFOpenError when it cannot be opened and EReadError when
// reading fails part way.
[[nodiscard]] std::vector<uint8_t> ReadFileBytes(const std::string& fileName);

// Puts a file with exactly these bytes at `fileName`, or leaves what was there byte for byte:
// the bytes go to a new file beside it, are flushed to the disk, and only then renamed over the
// old one. The file keeps the old one's permissions (a new one gets the usual 0666 less the
// umask), unless `mode` gives them. A name that is a symbolic link writes the file it points
// to. Raises EFCreateError when no file can be made in the folder and EWriteError, naming the
// file and the system's reason, when writing fails part way (a full disk, a file-size limit).
void WriteFileBytes(const std::string& fileName, std::span<const uint8_t> bytes,
                    std::optional<unsigned> mode = std::nullopt);

}  // namespace jigsaw
