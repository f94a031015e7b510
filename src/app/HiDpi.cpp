#include "app/HiDpi.h"

#include <cmath>

namespace jigsaw {

namespace {

// A picture enlarged beyond this many pixels is left to Qt to scale as it paints: a huge one
// from a project must not cost gigabytes.
constexpr double kMaxDevicePixels = 16.0 * 1024 * 1024;

}  // namespace

QPixmap DevicePixmap(const QImage& picture, double ratio) {
    if (picture.isNull() || ratio <= 1.0 ||
        double(picture.width()) * picture.height() * ratio * ratio > kMaxDevicePixels)
        return QPixmap::fromImage(picture);
    QPixmap pixmap = QPixmap::fromImage(picture.scaled(
        int(std::lround(picture.width() * ratio)), int(std::lround(picture.height() * ratio)),
        Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

}  // namespace jigsaw
