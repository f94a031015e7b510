/*
 * Draws the building blocks of landscapes on a painter the caller owns. Ridges are functions from
 * x to y, which RidgeShape closes into paths that can be filled, mottled or used as clips. Helpers
 * given a TDemoRandom advance the caller's generator, so the order of calls is part of the
 * picture. Apart from Mottle, which restores the painter, the drawing helpers leave the pen off
 * and may leave a changed brush.
 */
#include "PaintHelpers.h"

#include <QLinearGradient>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace jigsaw::demo {

// Blends all four channels, alpha included, and rounds to the nearest step: 10 and 20 at 0.25 give
// 12.5, stored as 13. Values of t outside 0 to 1 give the nearer end colour.
QColor Mix(const QColor& a, const QColor& b, double t) {
    t = std::clamp(t, 0.0, 1.0);
    auto lerp = [t](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * t)); };
    return QColor(lerp(a.red(), b.red()), lerp(a.green(), b.green()), lerp(a.blue(), b.blue()),
                  lerp(a.alpha(), b.alpha()));
}

QColor WithAlpha(const QColor& color, int alpha) {
    QColor result = color;
    result.setAlpha(alpha);
    return result;
}

// Samples the ridge every 2 pixels and runs 2 pixels past both sides, so the smoothed side edges
// fall outside the picture. The path encloses whatever lies between ridge and bottom; a bottom
// above the ridge selects the area over it.
QPainterPath RidgeShape(double width, double bottom, const std::function<double(double)>& ridge) {
    QPainterPath path;
    path.moveTo(-2, bottom);
    for (double x = -2; x <= width + 2; x += 2) path.lineTo(x, ridge(x));
    path.lineTo(width + 2, bottom);
    path.closeSubpath();
    return path;
}

// Midpoint displacement over 257 heights: both ends are set first, then the middle of each gap is
// put at the mean of its neighbours plus a random shift, and the gaps are halved until none is
// left. The shift shrinks by the roughness on each pass: 110 and 0.52 give 110, 57.2, 29.7 and so
// on. A larger roughness means a more jagged outline.
std::function<double(double)> MountainRidge(TDemoRandom& random, double width, double base,
                                            double amplitude, double roughness) {
    constexpr int levels = 8;
    constexpr int count = (1 << levels) + 1;
    // Shared ownership keeps the table alive inside the returned function, and copies of that
    // function use the same table.
    auto heights = std::make_shared<std::vector<double>>(count, base);
    (*heights)[0] = base - random.Range(0, amplitude);
    (*heights)[count - 1] = base - random.Range(0, amplitude);
    double spread = amplitude;
    for (int step = count - 1; step > 1; step /= 2) {
        // The neighbours half a step away were set by earlier passes, so the steps must run from
        // coarse to fine.
        for (int i = step / 2; i < count; i += step) {
            double mid = ((*heights)[i - step / 2] + (*heights)[i + step / 2]) / 2;
            (*heights)[i] = mid + random.Range(-spread, spread);
        }
        spread *= roughness;
    }
    return [heights, width](double x) {
        double position = std::clamp(x / width, 0.0, 1.0) * (count - 1);
        // At x = width the position is 256; limiting i to 255 makes t = 1 and reads the last
        // height without going past the end. Positions outside the width get the height of the
        // nearer end.
        int i = std::min(static_cast<int>(position), count - 2);
        double t = position - i;
        return (*heights)[i] + ((*heights)[i + 1] - (*heights)[i]) * t;
    };
}

// Adds four sine waves, each 0.45 times as high and 2.3 times as frequent as the one before.
// Together they stray from the base by at most 1.744 amplitudes, so 22 gives about 38 pixels. The
// waves are copied into the returned function, which works for any x.
std::function<double(double)> RollingRidge(TDemoRandom& random, double base, double amplitude) {
    struct Wave {
        double amplitude, frequency, phase;
    };
    std::vector<Wave> waves;
    double a = amplitude;
    double f = random.Range(0.004, 0.007);
    for (int i = 0; i < 4; ++i) {
        waves.push_back({a, f, random.Range(0, 6.283)});
        a *= 0.45;
        f *= 2.3;
    }
    return [waves, base](double x) {
        double y = base;
        for (const Wave& w : waves) y += w.amplitude * std::sin(w.frequency * x + w.phase);
        return y;
    };
}

// The gradient runs between top and bottom whatever the shape's own extent; parts beyond them keep
// the nearer end colour.
void FillVertical(QPainter& painter, const QPainterPath& shape, double top, double bottom,
                  const QColor& upper, const QColor& lower) {
    QLinearGradient gradient(0, top, 0, bottom);
    gradient.setColorAt(0, upper);
    gradient.setColorAt(1, lower);
    painter.setPen(Qt::NoPen);
    painter.setBrush(gradient);
    painter.drawPath(shape);
}

void SoftGlow(QPainter& painter, QPointF centre, double radius, const QColor& color) {
    QRadialGradient gradient(centre, radius);
    gradient.setColorAt(0, color);
    // Dropping to a third of the alpha by 0.4 of the radius gives a bright core with a long faint
    // edge; 150 falls to 50 there.
    gradient.setColorAt(0.4, WithAlpha(color, color.alpha() / 3));
    gradient.setColorAt(1, WithAlpha(color, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(gradient);
    painter.drawEllipse(centre, radius, radius);
}

void Cloud(QPainter& painter, TDemoRandom& random, QPointF centre, double width,
           const QColor& light, const QColor& shade) {
    painter.setPen(Qt::NoPen);
    int puffs = 7 + random.Int(5);
    // Shadowed underside first, then the lit puffs slightly higher, so each cloud has volume.
    for (int pass = 0; pass < 2; ++pass) {
        // Seeded afresh from the position in both passes, so the lit puffs repeat the sizes and
        // shifts of the shaded ones and sit right over them. The sum must not be negative, as it
        // is converted to an unsigned seed.
        TDemoRandom shape(static_cast<std::uint64_t>(centre.x() * 131 + centre.y() * 17));
        for (int i = 0; i < puffs; ++i) {
            double t = (i + 0.5) / puffs;
            double x = centre.x() + (t - 0.5) * width + shape.Range(-width * 0.05, width * 0.05);
            // Runs from near 0 at the ends to 1 in the middle, making the middle puffs larger and
            // higher.
            double bulge = std::sin(t * 3.14159);
            double r = width * (0.09 + 0.11 * bulge) * shape.Range(0.8, 1.2);
            double y = centre.y() - bulge * width * 0.08 + shape.Range(-4, 4);
            // The lit pass is raised by a quarter of the radius, which leaves a rim of shade
            // showing underneath.
            QPointF c(x, y - (pass == 1 ? r * 0.25 : 0));
            QRadialGradient gradient(c, r);
            QColor color = pass == 0 ? shade : light;
            gradient.setColorAt(0, WithAlpha(color, pass == 0 ? 200 : 235));
            gradient.setColorAt(0.7, WithAlpha(color, pass == 0 ? 150 : 170));
            gradient.setColorAt(1, WithAlpha(color, 0));
            painter.setBrush(gradient);
            painter.drawEllipse(c, r * 1.25, r);
        }
    }
}

void PineTree(QPainter& painter, QPointF base, double height, const QColor& dark,
              const QColor& light) {
    double width = height * 0.42;
    painter.setPen(Qt::NoPen);
    painter.setBrush(Mix(dark, QColor(60, 40, 25), 0.6));
    painter.drawRect(
        QRectF(base.x() - height * 0.025, base.y() - height * 0.12, height * 0.05, height * 0.14));
    // Tiers go from the ground up, each narrower and painted over the top of the one below. The
    // last starts at 0.68 of the height and is 0.38 tall, so the tip ends at 1.06 heights.
    int tiers = 4;
    for (int i = 0; i < tiers; ++i) {
        double t = static_cast<double>(i) / tiers;
        double tierBottom = base.y() - height * (0.08 + 0.8 * t);
        double tierTop = tierBottom - height * 0.38;
        double half = width * (1.0 - t * 0.7) / 2;
        QPainterPath tier;
        tier.moveTo(base.x(), tierTop);
        tier.quadTo(base.x() + half * 0.5, tierBottom - height * 0.12, base.x() + half, tierBottom);
        tier.quadTo(base.x(), tierBottom - height * 0.04, base.x() - half, tierBottom);
        tier.quadTo(base.x() - half * 0.5, tierBottom - height * 0.12, base.x(), tierTop);
        // Runs across the tier from dark on the left to light on the right, as if the light came
        // from the right.
        QLinearGradient shade(base.x() - half, 0, base.x() + half, 0);
        shade.setColorAt(0, dark);
        shade.setColorAt(0.55, Mix(dark, light, 0.35));
        shade.setColorAt(1, light);
        painter.setBrush(shade);
        painter.drawPath(tier);
    }
}

void RoundTree(QPainter& painter, TDemoRandom& random, QPointF base, double height,
               const QColor& dark, const QColor& light) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(80, 55, 35));
    QPainterPath trunk;
    trunk.moveTo(base.x() - height * 0.05, base.y());
    trunk.lineTo(base.x() - height * 0.025, base.y() - height * 0.5);
    trunk.lineTo(base.x() + height * 0.025, base.y() - height * 0.5);
    trunk.lineTo(base.x() + height * 0.05, base.y());
    painter.drawPath(trunk);
    QPointF crown(base.x(), base.y() - height * 0.62);
    double r = height * 0.36;
    int blobs = 26;
    for (int i = 0; i < blobs; ++i) {
        // Back blobs first and darker, the lit blobs towards the sun last.
        double t = static_cast<double>(i) / blobs;
        double angle = random.Range(0, 6.283);
        // The reach shrinks from 0.7 r for the first blobs to about 0.43 r for the last, while the
        // centre drifts up and right, so the bright blobs gather on the lit side.
        double distance = random.Range(0, r * 0.7) * (1 - t * 0.4);
        QPointF c(crown.x() + std::cos(angle) * distance + t * r * 0.15,
                  crown.y() + std::sin(angle) * distance * 0.8 - t * r * 0.15);
        double br = r * random.Range(0.28, 0.42);
        // The gradient's centre is moved off the blob's own towards the upper right, which makes
        // it look round.
        QRadialGradient gradient(QPointF(c.x() + br * 0.4, c.y() - br * 0.4), br * 1.5);
        gradient.setColorAt(0, Mix(dark, light, 0.4 + 0.6 * t));
        gradient.setColorAt(1, Mix(dark, QColor(10, 30, 10), 0.3 * (1 - t)));
        painter.setBrush(gradient);
        painter.drawEllipse(c, br, br);
    }
}

void Mottle(QPainter& painter, TDemoRandom& random, const QPainterPath& shape, int count,
            double size, const QColor& dark, const QColor& light) {
    // Saved and restored because the clip would otherwise also cut everything the caller draws
    // next.
    painter.save();
    painter.setClipPath(shape);
    painter.setPen(Qt::NoPen);
    QRectF box = shape.boundingRect();
    for (int i = 0; i < count; ++i) {
        // Places are drawn from the bounding box, so patches may fall partly or wholly outside the
        // shape and be clipped; count is an upper limit on what shows.
        QPointF c(random.Range(box.left(), box.right()), random.Range(box.top(), box.bottom()));
        double r = size * random.Range(0.4, 1.2);
        QColor color = random.Next() < 0.5 ? dark : light;
        QRadialGradient gradient(c, r);
        gradient.setColorAt(0, color);
        gradient.setColorAt(1, WithAlpha(color, 0));
        painter.setBrush(gradient);
        painter.drawEllipse(c, r * 1.6, r * 0.7);
    }
    painter.restore();
}

void SunGlitter(QPainter& painter, TDemoRandom& random, const TGlitter& glitter) {
    for (int i = 0; i < glitter.count; ++i) {
        double t = random.Next();
        // t runs from far to near. With a perspective of 2, t = 0.5 lies a quarter of the way
        // down, so the marks crowd together towards the top, as they do in the distance.
        double y = glitter.top + std::pow(t, glitter.perspective) * glitter.depth;
        double spread = glitter.farSpread + t * (glitter.nearSpread - glitter.farSpread);
        // Multiplying by a second random number pulls the marks towards the sun's column.
        double x = glitter.sunX + random.Range(-spread, spread) * random.Next();
        double length = glitter.shortest + t * (glitter.longest - glitter.shortest) * random.Next();
        // Near marks are longer and thicker, so they are made fainter, down to 35 percent of the
        // colour's alpha.
        int alpha = static_cast<int>(glitter.color.alpha() * (1 - t * 0.65));
        painter.setPen(
            QPen(WithAlpha(glitter.color, alpha), 1 + t * 2, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(x - length / 2, y), QPointF(x + length / 2, y));
    }
    painter.setPen(Qt::NoPen);
}

// The span is the reach of one wing, so the bird is twice as wide. Both curves meet at the centre,
// below the wing tips.
void Bird(QPainter& painter, QPointF centre, double span, const QColor& color) {
    QPainterPath path;
    path.moveTo(centre.x() - span, centre.y() - span * 0.3);
    path.quadTo(centre.x() - span * 0.4, centre.y() - span * 0.55, centre.x(), centre.y());
    path.quadTo(centre.x() + span * 0.4, centre.y() - span * 0.55, centre.x() + span,
                centre.y() - span * 0.3);
    // An open path is still filled when a brush is set, and the last helper's brush may be.
    painter.setBrush(Qt::NoBrush);
    // The lower limit of 1 keeps small birds visible: a span of 5 would give 0.9.
    painter.setPen(QPen(color, std::max(1.0, span * 0.18), Qt::SolidLine, Qt::RoundCap));
    painter.drawPath(path);
    painter.setPen(Qt::NoPen);
}

// Reads pixels as QRgb, so the image must have a 32-bit format. One shift is added to all three
// channels, which changes brightness and not hue, and clamping stops bright or dark pixels from
// wrapping round. qRgb writes full opacity, so any transparency is lost.
void AddGrain(QImage& image, std::uint64_t seed, int amount) {
    TDemoRandom random(seed);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            int d = static_cast<int>(random.Range(-amount, amount + 1));
            QRgb p = line[x];
            auto clamp = [](int v) { return std::clamp(v, 0, 255); };
            line[x] = qRgb(clamp(qRed(p) + d), clamp(qGreen(p) + d), clamp(qBlue(p) + d));
        }
    }
}

}  // namespace jigsaw::demo
