#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/Exception.h"
#include "base/MemoryStream.h"

namespace jigsaw {

// Errors of the compression layer; the message is zlib's own text for the failing code.
class EZLibError : public Exception {
  public:
    using Exception::Exception;
};
class EZCompressionError : public EZLibError {
  public:
    using EZLibError::EZLibError;
};
class EZDecompressionError : public EZLibError {
  public:
    using EZLibError::EZLibError;
};

// Compression level index and the zlib level each stands for.
enum class TCompressionLevel : uint8_t { clNone = 0, clFastest = 1, clDefault = 2, clMax = 3 };
[[nodiscard]] int ZLibLevel(TCompressionLevel level) noexcept;

// The most bytes an inflate may produce. A project holds a few hundred megabytes at the very
// most; a body claiming more is treated as damaged rather than allowed to exhaust memory.
inline constexpr size_t kMaxInflatedSize = size_t{1} << 30;

// Deflates a whole buffer into a zlib stream (RFC 1950). Raises EZCompressionError.
[[nodiscard]] std::vector<uint8_t> CompressBuf(const void* input, size_t size,
                                               TCompressionLevel level);

// Inflates a whole zlib stream. `estimate` is the expected output size (0 = none). Input that
// ends before the end of the zlib stream, is not a zlib stream, fails its checksum or would
// inflate past `limit` raises EZDecompressionError. Bytes after the end of the stream are
// ignored.
[[nodiscard]] std::vector<uint8_t> DecompressBuf(const void* input, size_t size, size_t estimate,
                                                 size_t limit = kMaxInflatedSize);

// The target receives the compressed form of the source's whole content (at the default
// level), with its position at 0. Never raises: on failure the target is empty.
void CompressStream(const TMemoryStream& source, TMemoryStream& target) noexcept;

// The target receives the inflated form of the source's whole content, with its position at 0.
// Never raises: on any failure the target is empty.
void DecompressStream(const TMemoryStream& source, TMemoryStream& target,
                      size_t limit = kMaxInflatedSize) noexcept;

}  // namespace jigsaw
