#include "app/QtImage.h"

namespace jigsaw {

QImage ToQImage(const TBitmap32& bitmap) {
    if (bitmap.Empty()) return {};
    // TBitmap32 keeps 0xAARRGGBB words without row padding, which is Qt's 32-bit layout.
    const QImage view(reinterpret_cast<const uchar*>(bitmap.Bits()), bitmap.Width(),
                      bitmap.Height(), bitmap.Width() * 4, QImage::Format_RGB32);
    return view.copy();
}

}  // namespace jigsaw
