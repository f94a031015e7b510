#pragma once

#include <string>

#include "base/Exception.h"

namespace jigsaw {

// Raised for a picture that cannot be decoded or encoded and for a bitmap size beyond what
// this system ever draws, so damaged or hostile data never reaches an allocation.
class EImageError : public Exception {
  public:
    explicit EImageError(std::string message) : Exception(std::move(message)) {}
};

// The largest bitmap accepted: 30000 pixels a side and 256 megapixels (1 GiB of pixels).
// The fuzz targets run under a memory limit that a genuine picture of that size would pass
// (with the sanitizers' own overhead), so there the limits are scaled down: every check is still
// met, only at sizes that fit.
inline constexpr int MaxBitmapSide = 30000;
#ifdef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
inline constexpr long long MaxBitmapPixels = 16LL * 1024 * 1024;
#else
inline constexpr long long MaxBitmapPixels = 256LL * 1024 * 1024;
#endif

// Throws EImageError when width x height is negative or beyond the limits above.
void CheckBitmapSize(long long width, long long height);

// A compressed picture may declare a size its bytes could never describe: a few bytes of
// run-length data or of a progressive JPEG claiming 16384 x 16384 would make us allocate a
// gigabyte. Pictures up to kFreePixels are always accepted; larger ones only when the encoded
// size could plausibly hold them at the format's best compression, `maxPixelsPerByte`.
#ifdef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
inline constexpr long long kFreePixels = 1LL * 1024 * 1024;
#else
inline constexpr long long kFreePixels = 16LL * 1024 * 1024;
#endif
inline constexpr long long kJpegPixelsPerByte = 1024;  // about 5 bits for a flat 8 x 8 block
inline constexpr long long kRlePixelsPerByte = 256;    // 2 bytes for a run of 255, plus slack
inline constexpr long long kGifPixelsPerByte = 4096;   // one 12-bit code for up to 4095 pixels
inline constexpr long long kPngPixelsPerByte = 8192;   // deflate's 1032:1 of 1-bit rows

// True when a picture of width x height decoded from `encodedBytes` is within the limits above.
[[nodiscard]] bool PlausibleBitmapSize(long long width, long long height, size_t encodedBytes,
                                       long long maxPixelsPerByte) noexcept;

}  // namespace jigsaw
