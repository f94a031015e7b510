#pragma once

#include <QImage>

namespace jigsaw::demo {

// The demo's puzzle pictures, 800 x 600, and its board background, a tile that repeats
// without seams. Each is painted from a fixed seed, so every build gives the same pixels.
constexpr int PictureWidth = 800;
constexpr int PictureHeight = 600;

[[nodiscard]] QImage PaintMountainLake();
[[nodiscard]] QImage PaintRoseWindow();
[[nodiscard]] QImage PaintSummerMeadow();
[[nodiscard]] QImage PaintHarbourSunset();
[[nodiscard]] QImage PaintFeltBackground();

}  // namespace jigsaw::demo
