#include "Noise.h"
#include "PaintHelpers.h"
#include "Pictures.h"

#include <algorithm>
#include <cmath>

namespace jigsaw::demo {

QImage PaintFeltBackground() {
    constexpr int Size = 256;
    QImage image(Size, Size, QImage::Format_RGB32);
    // Both noises wrap after exactly one tile, so the tiles meet without a seam.
    TValueNoise cloudy(41, 4);
    TValueNoise fine(42, 64);
    for (int y = 0; y < Size; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < Size; ++x) {
            double u = static_cast<double>(x) / Size;
            double v = static_cast<double>(y) / Size;
            double shade = 0.88 + 0.16 * cloudy.Fractal(u * 4, v * 4, 3) +
                           0.12 * (fine.At(u * 64, v * 64) - 0.5);
            line[x] = qRgb(std::clamp(static_cast<int>(22 * shade), 0, 255),
                           std::clamp(static_cast<int>(82 * shade), 0, 255),
                           std::clamp(static_cast<int>(50 * shade), 0, 255));
        }
    }
    // Loose fibres on the surface; each is drawn at every wrapped position so that one crossing
    // an edge continues on the opposite side.
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    TDemoRandom random(5);
    for (int i = 0; i < 900; ++i) {
        QPointF a(random.Range(0, Size), random.Range(0, Size));
        double angle = random.Range(0, 6.283);
        double length = random.Range(3, 9);
        QPointF b(a.x() + std::cos(angle) * length, a.y() + std::sin(angle) * length);
        bool light = random.Next() < 0.5;
        QColor color = light ? QColor(70, 140, 96, 60) : QColor(8, 50, 26, 70);
        p.setPen(QPen(color, 0.8, Qt::SolidLine, Qt::RoundCap));
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                p.drawLine(a + QPointF(dx * Size, dy * Size), b + QPointF(dx * Size, dy * Size));
    }
    p.end();
    AddGrain(image, 15, 3);
    return image;
}

}  // namespace jigsaw::demo
