#pragma once

#include <cstdint>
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

// Creates (or truncates) the file and writes the bytes. Raises EFCreateError or EWriteError.
void WriteFileBytes(const std::string& fileName, std::span<const uint8_t> bytes);

}  // namespace jigsaw
