#include "app/HiDpi.h"

#include <algorithm>
#include <cmath>

namespace jigsaw {

QPixmap DevicePixmap(const QImage& picture, double ratio) {
    if (picture.isNull() || ratio <= 1.0) return QPixmap::fromImage(picture);
    QPixmap pixmap = QPixmap::fromImage(picture.scaled(
        int(std::lround(picture.width() * ratio)), int(std::lround(picture.height() * ratio)),
        Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

uint8_t DevicePixels(uint8_t pixels, double ratio) {
    return uint8_t(std::clamp<long>(std::lround(pixels * std::max(ratio, 1.0)), 0, 255));
}

}  // namespace jigsaw
