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
inline constexpr int MaxBitmapSide = 30000;
inline constexpr long long MaxBitmapPixels = 256LL * 1024 * 1024;

// Throws EImageError when width x height is negative or beyond the limits above.
void CheckBitmapSize(long long width, long long height);

}  // namespace jigsaw
