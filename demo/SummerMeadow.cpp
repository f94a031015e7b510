/*
 * Paints the meadow from back to front, so later shapes cover earlier ones: sky, hills, trees and
 * farmhouse, then the field, then thousands of grass blades and flowers sorted by depth, then
 * butterflies and grain. One painter and one random generator pass through the sky, field and
 * flower steps. Pen and brush settings therefore carry over from one helper to the next, and an
 * extra random draw shifts the results of the draws after it, changing the rest of the scene.
 */
#include "Noise.h"
#include "PaintHelpers.h"
#include "Pictures.h"

#include <QLinearGradient>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <vector>

namespace jigsaw::demo {
namespace {

constexpr double W = PictureWidth;
constexpr double H = PictureHeight;
constexpr double Horizon = 318;
constexpr double Pi = 3.14159265358979323846;

enum class TFlower { Poppy, Daisy, Cornflower, Buttercup, Lavender };

// A striped hot-air balloon; `size` is the envelope's width.
void Balloon(QPainter& p, QPointF top, double size, const QColor& first, const QColor& second) {
    double r = size / 2;
    QPointF centre(top.x(), top.y() + r);
    QPainterPath envelope;
    // In units of r the envelope runs from -1 to 1.25 around `centre`, and the basket hangs at
    // 1.6. At size 92, r is 46 and the envelope is 103.5 pixels high.
    envelope.moveTo(centre.x() - r * 0.32, centre.y() + r * 1.25);
    envelope.cubicTo(centre.x() - r * 1.2, centre.y() + r * 0.5, centre.x() - r * 1.15,
                     centre.y() - r, centre.x(), centre.y() - r);
    envelope.cubicTo(centre.x() + r * 1.15, centre.y() - r, centre.x() + r * 1.2,
                     centre.y() + r * 0.5, centre.x() + r * 0.32, centre.y() + r * 1.25);
    envelope.closeSubpath();
    p.save();
    p.setClipPath(envelope);
    const int stripes = 8;
    for (int i = 0; i < stripes; ++i) {
        // Eight stripes of 0.3r span 1.2r to either side, as far as the curve's control points
        // reach, so no part of the envelope stays bare. The extra half pixel of width hides the
        // seam to the next stripe.
        double x0 = centre.x() - r * 1.2 + i * (2.4 * r / stripes);
        p.setBrush(i % 2 ? second : first);
        p.drawRect(QRectF(x0, top.y() - 2, 2.4 * r / stripes + 0.5, size * 1.4));
    }
    // Round shading so the envelope looks like a sphere lit from the left.
    QRadialGradient shade(QPointF(centre.x() - r * 0.4, centre.y() - r * 0.3), r * 1.6);
    shade.setColorAt(0, QColor(255, 255, 255, 70));
    shade.setColorAt(0.6, QColor(0, 0, 0, 0));
    shade.setColorAt(1, QColor(0, 0, 40, 90));
    p.setBrush(shade);
    p.drawPath(envelope);
    // Lifts the clip; the ropes and basket lie below the envelope and would otherwise vanish.
    p.restore();
    p.setPen(QPen(QColor(90, 70, 50), std::max(0.6, size * 0.015)));
    QPointF basket(centre.x(), centre.y() + r * 1.6);
    p.drawLine(QPointF(centre.x() - r * 0.3, centre.y() + r * 1.25),
               QPointF(basket.x() - r * 0.15, basket.y()));
    p.drawLine(QPointF(centre.x() + r * 0.3, centre.y() + r * 1.25),
               QPointF(basket.x() + r * 0.15, basket.y()));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(130, 90, 50));
    p.drawRect(QRectF(basket.x() - r * 0.17, basket.y(), r * 0.34, r * 0.25));
}

void PaintSkyAndDistance(QPainter& p, TDemoRandom& random) {
    QLinearGradient sky(0, 0, 0, Horizon);
    sky.setColorAt(0, QColor(64, 134, 222));
    sky.setColorAt(0.7, QColor(150, 196, 240));
    sky.setColorAt(1, QColor(214, 232, 246));
    // Fills the whole picture, not just the sky, because a new QImage starts with undefined
    // pixels. Below the horizon the last gradient colour carries on.
    p.fillRect(QRectF(0, 0, W, H), sky);
    SoftGlow(p, QPointF(120, 70), 200, QColor(255, 255, 230, 120));
    const QPointF clouds[] = {{180, 80}, {430, 50}, {700, 120}, {330, 180},
                              {760, 40}, {40, 200}, {560, 230}, {120, 270}};
    for (QPointF c : clouds)
        Cloud(p, random, c, random.Range(130, 230), QColor(255, 255, 255), QColor(190, 205, 230));
    Balloon(p, QPointF(610, 95), 92, QColor(230, 50, 50), QColor(255, 210, 40));
    Balloon(p, QPointF(250, 190), 40, QColor(40, 110, 220), QColor(250, 250, 250));
    auto far = RollingRidge(random, 292, 16);
    // The two hill shapes end at y = 358 and 348, below the field's top at 332, so the field
    // painted later covers their lower edges without a gap.
    FillVertical(p, RidgeShape(W, Horizon + 40, far), 260, Horizon, QColor(120, 150, 190),
                 QColor(170, 196, 210));
    auto mid = RollingRidge(random, 312, 10);
    FillVertical(p, RidgeShape(W, Horizon + 30, mid), 290, Horizon + 20, QColor(100, 140, 110),
                 QColor(130, 170, 110));
    // A line of trees and a farmhouse along the far edge of the meadow.
    for (double x = -10; x < W + 10; x += random.Range(8, 22)) {
        // Keeps tree trunks away from the farmhouse, which spans 524 to 582. `continue` still runs
        // the loop's random step, so x moves on.
        if (x > 520 && x < 600) continue;
        RoundTree(p, random, QPointF(x, Horizon + 16 + random.Range(-3, 3)), random.Range(22, 44),
                  QColor(40, 80, 40), QColor(120, 160, 70));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(244, 236, 220));
    // The walls reach y = 336, 4 pixels below the field's top edge, so PaintField covers their
    // foot and the house stands in the grass.
    p.drawRect(QRectF(530, Horizon - 6, 46, 24));
    p.setBrush(QColor(176, 54, 40));
    QPainterPath roof;
    roof.moveTo(524, Horizon - 5);
    roof.lineTo(553, Horizon - 24);
    roof.lineTo(582, Horizon - 5);
    roof.closeSubpath();
    p.drawPath(roof);
    p.setBrush(QColor(90, 70, 60));
    p.drawRect(QRectF(548, Horizon + 5, 8, 13));
    p.setBrush(QColor(120, 160, 200));
    p.drawRect(QRectF(535, Horizon + 1, 8, 7));
    p.drawRect(QRectF(562, Horizon + 1, 8, 7));
}

void PaintField(QPainter& p, TDemoRandom& random) {
    QPainterPath field;
    field.addRect(QRectF(0, Horizon + 14, W, H));
    FillVertical(p, field, Horizon + 14, H, QColor(156, 192, 76), QColor(56, 116, 30));
    Mottle(p, random, field, 160, 40, QColor(60, 110, 30, 70), QColor(200, 220, 100, 70));
}

// Turns the pen off before returning, since the petals are drawn without an outline. A head of
// size 10 gets a stem that drops 30 pixels and leans 2 to the left.
void Stem(QPainter& p, QPointF head, double size) {
    p.setPen(QPen(QColor(50, 110, 40), std::max(0.8, size * 0.12)));
    p.drawLine(head, QPointF(head.x() - size * 0.2, head.y() + size * 3));
    p.setPen(Qt::NoPen);
}

// The caller must have turned the pen off, as heads up to size 4 skip Stem and would otherwise get
// outlines. Each kind leaves the pen off again for the next shape.
void Flower(QPainter& p, TDemoRandom& random, TFlower kind, QPointF c, double s) {
    if (s > 4) Stem(p, c, s);
    switch (kind) {
        case TFlower::Poppy: {
            for (int i = 0; i < 4; ++i) {
                double a = i * Pi / 2 + random.Range(0, 0.6);
                QPointF petal(c.x() + std::cos(a) * s * 0.45, c.y() + std::sin(a) * s * 0.35);
                QRadialGradient g(petal, s * 0.8);
                g.setColorAt(0, QColor(250, 70, 50));
                g.setColorAt(1, QColor(190, 20, 24));
                p.setBrush(g);
                p.drawEllipse(petal, s * 0.6, s * 0.5);
            }
            p.setBrush(QColor(30, 20, 30));
            p.drawEllipse(c, s * 0.2, s * 0.18);
            break;
        }
        case TFlower::Daisy: {
            p.setBrush(QColor(252, 252, 246));
            for (int i = 0; i < 12; ++i) {
                double a = i * Pi / 6;
                // rotate() takes degrees and adds to the current transform, so save and restore
                // let each petal start afresh; i = 3 gives 90.
                p.save();
                p.translate(c);
                p.rotate(a * 180 / Pi);
                p.drawEllipse(QPointF(s * 0.5, 0), s * 0.45, s * 0.13);
                p.restore();
            }
            p.setBrush(QColor(250, 196, 30));
            p.drawEllipse(c, s * 0.24, s * 0.22);
            break;
        }
        case TFlower::Cornflower: {
            p.setBrush(QColor(56, 92, 226));
            for (int i = 0; i < 8; ++i) {
                double a = i * Pi / 4;
                QPainterPath ray;
                ray.moveTo(c);
                // Each ray is 0.5 radians wide, about 29 of the 45 degrees from one ray to the
                // next, which leaves gaps between them.
                ray.lineTo(c.x() + std::cos(a - 0.25) * s * 0.8,
                           c.y() + std::sin(a - 0.25) * s * 0.7);
                ray.lineTo(c.x() + std::cos(a + 0.25) * s * 0.8,
                           c.y() + std::sin(a + 0.25) * s * 0.7);
                ray.closeSubpath();
                p.drawPath(ray);
            }
            p.setBrush(QColor(40, 40, 120));
            p.drawEllipse(c, s * 0.15, s * 0.15);
            break;
        }
        case TFlower::Buttercup: {
            QRadialGradient g(QPointF(c.x() - s * 0.15, c.y() - s * 0.15), s * 0.6);
            g.setColorAt(0, QColor(255, 250, 150));
            g.setColorAt(1, QColor(240, 190, 10));
            p.setBrush(g);
            p.drawEllipse(c, s * 0.45, s * 0.4);
            break;
        }
        case TFlower::Lavender: {
            p.setPen(QPen(QColor(70, 110, 60), std::max(0.8, s * 0.08)));
            p.drawLine(c, QPointF(c.x(), c.y() + s * 2.5));
            p.setPen(Qt::NoPen);
            for (int i = 0; i < 7; ++i) {
                // t goes from 0 at the tip to 6/7 at the bottom, so the florets widen downwards,
                // from 0.12s to about 0.21s in half width.
                double t = i / 7.0;
                p.setBrush(Mix(QColor(150, 110, 210), QColor(110, 70, 180), t));
                p.drawEllipse(
                    QPointF(c.x() + random.Range(-0.5, 0.5), c.y() - s * 1.2 + t * s * 1.6),
                    s * (0.12 + 0.1 * t), s * 0.16);
            }
            break;
        }
    }
}

}  // namespace

QImage PaintSummerMeadow() {
    QImage image(PictureWidth, PictureHeight, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    TDemoRandom random(3);
    PaintSkyAndDistance(p, random);
    PaintField(p, random);
    // Flowers grow in drifts: a slow noise picks the kind, so colours gather in patches.
    TValueNoise drift(31, 8);
    struct Item {
        double x, y;
    };
    std::vector<Item> items;
    for (int i = 0; i < 5200; ++i) {
        // An exponent below 1 pushes values towards 1, 0.5 becoming 0.59, so plants crowd towards
        // the viewer. For t from 0 to 1, y runs from 336 to 608, a little past the bottom edge, so
        // that edge is planted too.
        double t = std::pow(random.Next(), 0.75);
        items.push_back({random.Range(-10, W + 10), Horizon + 18 + t * (H - Horizon - 10)});
    }
    // Farther plants have the smaller y and are drawn first, so nearer ones cover them.
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.y < b.y; });
    for (const Item& item : items) {
        double t = (item.y - Horizon) / (H - Horizon);
        // Size grows with the square of the depth: 1.2 at the horizon, 4.95 halfway down at y =
        // 459 and 16.2 at the bottom edge.
        double s = 1.2 + 15 * t * t;
        // Grass blades in front of the flowers behind them.
        QColor blade = Mix(QColor(40, 96, 26), QColor(170, 210, 90), random.Next());
        p.setPen(QPen(blade, std::max(0.7, s * 0.12), Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(item.x + random.Range(-s, s), item.y + s),
                   QPointF(item.x + random.Range(-s, s), item.y - s * random.Range(1, 2.5)));
        p.setPen(Qt::NoPen);
        // Dividing by 110 and 70 makes the patches wider than high, and the small random term
        // mixes kinds where two patches meet. An n of 0.5 gives a daisy.
        double n = drift.Fractal(item.x / 110, item.y / 70, 2) + random.Range(-0.08, 0.08);
        TFlower kind = n < 0.36   ? TFlower::Lavender
                       : n < 0.46 ? TFlower::Cornflower
                       : n < 0.55 ? TFlower::Daisy
                       : n < 0.62 ? TFlower::Buttercup
                                  : TFlower::Poppy;
        // Comes after the blade is drawn, so a skipped spot still gets its grass.
        if (random.Next() < 0.35) continue;
        Flower(p, random, kind, QPointF(item.x, item.y), s * random.Range(0.8, 1.2));
    }
    // Two butterflies over the flowers.
    const QPointF butterflies[] = {{250, 410}, {610, 450}};
    const QColor wings[] = {QColor(250, 150, 30), QColor(120, 190, 250)};
    // Relies on the pen left off by the loop above. The lower wings cover the upper ones, and the
    // body goes on last.
    for (int i = 0; i < 2; ++i) {
        QPointF c = butterflies[i];
        p.setBrush(wings[i]);
        p.drawEllipse(QPointF(c.x() - 7, c.y() - 4), 8, 6);
        p.drawEllipse(QPointF(c.x() + 7, c.y() - 4), 8, 6);
        p.setBrush(Mix(wings[i], Qt::white, 0.3));
        p.drawEllipse(QPointF(c.x() - 5, c.y() + 4), 5, 4);
        p.drawEllipse(QPointF(c.x() + 5, c.y() + 4), 5, 4);
        p.setBrush(QColor(40, 30, 30));
        p.drawEllipse(c, 1.6, 7);
    }
    p.end();
    // The grain goes on last, once the painter has let go of the image, so it lies over the
    // flowers and butterflies too.
    AddGrain(image, 13, 2);
    return image;
}

}  // namespace jigsaw::demo
