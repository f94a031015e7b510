#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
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

// How far a zlib stream may inflate. A real project holds at most about 1 GiB of media (26
// minutes of CD audio as a WAV tune are 270 MiB) and little else, so kMaxInflatedSize is 1 GiB
// and 64 MiB more for pictures, skins and records. Up to kFreeInflatedSize any stream may
// inflate: that much is inflated in a fraction of a second, and a small project whose flat skin
// bitmaps deflate to a hundredth still loads. Beyond it a stream may inflate to at most
// kMaxInflateRatio times its own size. Media large enough to pass the free allowance is already
// compressed (JPEG, MP3, WMA: about 1 : 1) or PCM sound, which deflate shrinks by a few per
// cent, 8-bit effects by at most a few times; 32 leaves a wide margin above that and still
// keeps a 1 MiB file from inflating past 64 MiB, and one that is to take 1 GiB must be 32 MiB
// itself. (Deflate's own ceiling is about 1032 : 1, which would bound nothing a bomb needs.)
#ifdef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
// Within the fuzz targets' memory.
inline constexpr size_t kMaxInflatedSize = size_t{32} << 20;
inline constexpr size_t kFreeInflatedSize = size_t{4} << 20;
#else
inline constexpr size_t kMaxInflatedSize = (size_t{1} << 30) + (size_t{64} << 20);
inline constexpr size_t kFreeInflatedSize = size_t{64} << 20;
#endif
inline constexpr size_t kMaxInflateRatio = 32;

// The most bytes a zlib stream of `compressedSize` bytes may inflate to (see above).
[[nodiscard]] constexpr size_t InflateLimit(size_t compressedSize) noexcept {
    const size_t byRatio = compressedSize > kMaxInflatedSize / kMaxInflateRatio
                               ? kMaxInflatedSize
                               : compressedSize * kMaxInflateRatio;
    return byRatio < kFreeInflatedSize  ? kFreeInflatedSize
           : byRatio > kMaxInflatedSize ? kMaxInflatedSize
                                        : byRatio;
}

// Given as a limit: InflateLimit of the input's own size.
inline constexpr size_t kInflateLimitOfInput = 0;

// Deflates a whole buffer into a zlib stream (RFC 1950). Raises EZCompressionError.
[[nodiscard]] std::vector<uint8_t> CompressBuf(const void* input, size_t size,
                                               TCompressionLevel level);

// Inflates a whole zlib stream. `estimate` is the expected output size (0 = none). Input that
// ends before the end of the zlib stream, is not a zlib stream, asks for a preset dictionary,
// fails its checksum or would inflate past `limit` raises EZDecompressionError. Bytes after the
// end of the stream are ignored.
[[nodiscard]] std::vector<uint8_t> DecompressBuf(const void* input, size_t size, size_t estimate,
                                                 size_t limit = kInflateLimitOfInput);

// The target receives the compressed form of the source's whole content (at the default
// level), with its position at 0. Never raises: on failure the target is empty.
void CompressStream(const TMemoryStream& source, TMemoryStream& target) noexcept;

// The target receives the inflated form of the source's whole content, with its position at 0.
// Never raises: on any failure the target is empty.
void DecompressStream(const TMemoryStream& source, TMemoryStream& target,
                      size_t limit = kInflateLimitOfInput) noexcept;

// An inflate in progress over a whole zlib stream that the caller keeps alive: the inflated bytes
// are handed out a piece at a time, so a reader can pass over bytes without ever holding them.
// As a stream's source it lets a project body be read section by section while it inflates.
// Every failure of DecompressBuf raises the same EZDecompressionError here, at the read that meets
// it, and again at every later read.
class TInflater final : public TByteSource {
  public:
    explicit TInflater(std::span<const uint8_t> input, size_t limit = kInflateLimitOfInput);
    ~TInflater() override;
    TInflater(const TInflater&) = delete;
    TInflater& operator=(const TInflater&) = delete;

    size_t Pull(std::vector<uint8_t>& target, size_t count) override;
    size_t Pass(size_t count) override;
    // Passes over the rest of the stream, so that damage after the last byte a reader wanted
    // (a cut-off end, a wrong checksum) is still found.
    void Finish() { (void)Pass(SIZE_MAX); }

    // True once the end of the zlib stream has been reached.
    [[nodiscard]] bool AtEnd() const noexcept { return FEnd; }
    // The most bytes this stream may inflate to, and whether a failure was that it would have
    // inflated to more.
    [[nodiscard]] size_t Limit() const noexcept { return FLimit; }
    [[nodiscard]] bool PassedLimit() const noexcept { return FProduced > FLimit; }

  private:
    struct TState;
    // Inflates into out[0, room) until it is full or the stream ends; answers the bytes written.
    size_t Inflate(uint8_t* out, size_t room);
    [[noreturn]] void Fail(int code);
    // What may still be inflated: up to the limit and one byte past it, which tells a stream
    // longer than the limit from one of exactly its length.
    [[nodiscard]] size_t RoomBeforeLimit() const noexcept {
        const size_t left = FProduced < FLimit ? FLimit - FProduced : 0;
        return left == SIZE_MAX ? left : left + 1;
    }

    std::unique_ptr<TState> FState;
    std::span<const uint8_t> FInput;
    size_t FConsumed = 0;
    size_t FProduced = 0;
    size_t FLimit;
    bool FEnd = false;
    int FFailure = 0;  // the zlib code of the first failure; 0 while none
};

}  // namespace jigsaw
