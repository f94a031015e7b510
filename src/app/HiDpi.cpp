#include "app/HiDpi.h"

#include "base/Numbers.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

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

uint8_t DevicePixels(uint8_t pixels, double ratio) {
    return uint8_t(std::clamp<int64_t>(Round(pixels * std::max(ratio, 1.0)), 0, 255));
}

}  // namespace jigsaw
