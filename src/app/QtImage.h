#pragma once

#include <QImage>

#include "graphics/Bitmap32.h"

namespace jigsaw {

// A copy of the bitmap's colours as a Qt image (alpha is not carried over: every bitmap the
// windows show is opaque).
[[nodiscard]] QImage ToQImage(const TBitmap32& bitmap);

// The bitmap's own pixels seen as an opaque Qt image, without a copy; valid while the bitmap
// keeps its pixels. ImageView is for painting the bitmap somewhere, DrawingView for a painter
// that draws onto it.
[[nodiscard]] QImage ImageView(const TBitmap32& bitmap);
[[nodiscard]] QImage DrawingView(TBitmap32& bitmap);

}  // namespace jigsaw
