#pragma once

#include <QImage>
#include <QPixmap>

#include <cstdint>

namespace jigsaw {

// On a screen that scales the interface (a device pixel ratio above 1) pictures are drawn at
// the screen's own resolution with Qt's smooth scaling, never enlarged pixel by pixel.

// The picture as a pixmap of `ratio` device pixels per pixel, smoothly scaled, for a label or
// a window to show at the picture's own size.
[[nodiscard]] QPixmap DevicePixmap(const QImage& picture, double ratio);

}  // namespace jigsaw
