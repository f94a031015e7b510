#pragma once

#include "DemoRandom.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <functional>

namespace jigsaw::demo {

[[nodiscard]] QColor Mix(const QColor& a, const QColor& b, double t);
[[nodiscard]] QColor WithAlpha(const QColor& color, int alpha);

// A closed shape from the left edge to the right edge whose top follows `ridge(x)` and whose
// bottom is `bottom`.
[[nodiscard]] QPainterPath RidgeShape(double width, double bottom,
                                      const std::function<double(double)>& ridge);

// A jagged mountain profile by midpoint displacement, sampled every few pixels; returns the
// heights at 2^levels + 1 evenly spaced points across `width`.
[[nodiscard]] std::function<double(double)> MountainRidge(TDemoRandom& random, double width,
                                                          double base, double amplitude,
                                                          double roughness);

// A rolling profile made of a few sines.
[[nodiscard]] std::function<double(double)> RollingRidge(TDemoRandom& random, double base,
                                                         double amplitude);

void FillVertical(QPainter& painter, const QPainterPath& shape, double top, double bottom,
                  const QColor& upper, const QColor& lower);
void SoftGlow(QPainter& painter, QPointF centre, double radius, const QColor& color);
void Cloud(QPainter& painter, TDemoRandom& random, QPointF centre, double width,
           const QColor& light, const QColor& shade);
void PineTree(QPainter& painter, QPointF base, double height, const QColor& dark,
              const QColor& light);
void RoundTree(QPainter& painter, TDemoRandom& random, QPointF base, double height,
               const QColor& dark, const QColor& light);
// Soft light and dark patches inside `shape`, so large fields do not look flat.
void Mottle(QPainter& painter, TDemoRandom& random, const QPainterPath& shape, int count,
            double size, const QColor& dark, const QColor& light);
// The sun's path on water: short bright strokes in a column under the sun that widens and thins
// out towards the viewer.
struct TGlitter {
    double sunX;
    double top, depth;   // the band of water it covers
    double perspective;  // > 1 crowds the strokes towards the horizon
    double farSpread, nearSpread;
    double shortest, longest;  // stroke lengths near the horizon and near the viewer
    int count;
    QColor color;  // its alpha is the strength at the horizon
};
void SunGlitter(QPainter& painter, TDemoRandom& random, const TGlitter& glitter);
void Bird(QPainter& painter, QPointF centre, double span, const QColor& color);

// A faint film grain: it breaks up smooth gradients, which would otherwise band in the JPEG.
void AddGrain(QImage& image, std::uint64_t seed, int amount);

}  // namespace jigsaw::demo
