#include "app/QtImage.h"

namespace jigsaw {

// TBitmap32 keeps 0xAARRGGBB words without row padding, which is Qt's 32-bit layout.

QImage ToQImage(const TBitmap32& bitmap) {
    return ImageView(bitmap).copy();
}

QImage ImageView(const TBitmap32& bitmap) {
    if (bitmap.Empty()) return {};
    return QImage(reinterpret_cast<const uchar*>(bitmap.Bits()), bitmap.Width(), bitmap.Height(),
                  bitmap.Width() * 4, QImage::Format_RGB32);
}

QImage DrawingView(TBitmap32& bitmap) {
    if (bitmap.Empty()) return {};
    return QImage(reinterpret_cast<uchar*>(bitmap.Bits()), bitmap.Width(), bitmap.Height(),
                  bitmap.Width() * 4, QImage::Format_RGB32);
}

}  // namespace jigsaw
