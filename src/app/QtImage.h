#pragma once

#include <QImage>

#include "graphics/Bitmap32.h"

namespace jigsaw {

// A copy of the bitmap's colours as a Qt image (alpha is not carried over: every bitmap the
// windows show is opaque).
[[nodiscard]] QImage ToQImage(const TBitmap32& bitmap);

}  // namespace jigsaw
