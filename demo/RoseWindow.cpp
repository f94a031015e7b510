#include "Noise.h"
#include "PaintHelpers.h"
#include "Pictures.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace jigsaw::demo {
namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double CentreX = PictureWidth / 2.0;
constexpr double CentreY = PictureHeight / 2.0;
constexpr double RoseRadius = 276;
constexpr double LeadWidth = 1.9;  // half width of a lead came, in pixels

struct TGlass {
    double x, y;
    QColor color;
};

double SmoothStep(double edge0, double edge1, double x) {
    double t = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// The rose: rings of panes around one centre pane, each ring a repeating sequence of colours,
// so the window has the rotational symmetry of the real thing.
std::vector<TGlass> RosePanes(TDemoRandom& random) {
    struct Ring {
        double radius;
        int count;
        std::vector<QColor> colors;
    };
    const QColor ruby(196, 26, 48), gold(246, 186, 42), blue(28, 64, 186), teal(26, 150, 168),
        emerald(30, 146, 72), amber(232, 132, 28), violet(118, 46, 168), rose(226, 86, 140),
        sky(70, 132, 226);
    const std::vector<Ring> rings = {
        {0, 1, {gold}},
        {40, 8, {ruby, gold}},
        {80, 16, {blue, teal}},
        {118, 16, {emerald, amber}},
        {156, 24, {violet, ruby, sky}},
        {194, 24, {gold, rose, amber}},
        {230, 32, {blue, violet}},
        {260, 48, {amber, ruby}},
    };
    std::vector<TGlass> panes;
    for (std::size_t k = 0; k < rings.size(); ++k) {
        const Ring& ring = rings[k];
        double offset = (k % 2) * Pi / ring.count;
        for (int i = 0; i < ring.count; ++i) {
            double angle = offset + 2 * Pi * i / ring.count;
            double r = ring.radius + (k ? random.Range(-2, 2) : 0);
            QColor color = ring.colors[static_cast<std::size_t>(i) % ring.colors.size()];
            panes.push_back({CentreX + r * std::cos(angle), CentreY + r * std::sin(angle), color});
        }
    }
    return panes;
}

// The corners around the rose: irregular panes in cool blues and greens with a few warm ones.
std::vector<TGlass> CornerPanes(TDemoRandom& random) {
    std::vector<TGlass> panes;
    const double step = 46;
    for (double y = -step / 2; y < PictureHeight + step; y += step * 0.87) {
        for (double x = -step / 2; x < PictureWidth + step; x += step) {
            double px = x + random.Range(-step * 0.35, step * 0.35) +
                        (static_cast<int>(y / step) % 2) * step / 2;
            double py = y + random.Range(-step * 0.3, step * 0.3);
            if (std::hypot(px - CentreX, py - CentreY) < RoseRadius - 10) continue;
            double pick = random.Next();
            QColor color =
                pick < 0.45   ? Mix(QColor(30, 74, 170), QColor(40, 120, 200), random.Next())
                : pick < 0.8  ? Mix(QColor(24, 120, 130), QColor(60, 160, 120), random.Next())
                : pick < 0.92 ? Mix(QColor(90, 50, 150), QColor(140, 80, 190), random.Next())
                              : Mix(QColor(220, 170, 60), QColor(240, 210, 120), random.Next());
            panes.push_back({px, py, color});
        }
    }
    return panes;
}

// The two nearest panes of a point and the distance to the lead line between them.
struct TNearest {
    const TGlass* first;
    double leadDistance;
    double centreDistance;
};

TNearest FindNearest(const std::vector<TGlass>& panes, double x, double y) {
    double best = 1e18, second = 1e18;
    const TGlass* a = nullptr;
    const TGlass* b = nullptr;
    for (const TGlass& pane : panes) {
        double d = (pane.x - x) * (pane.x - x) + (pane.y - y) * (pane.y - y);
        if (d < best) {
            second = best;
            b = a;
            best = d;
            a = &pane;
        } else if (d < second) {
            second = d;
            b = &pane;
        }
    }
    double lead = 1e9;
    if (b) {
        double gap = std::hypot(a->x - b->x, a->y - b->y);
        if (gap > 0) lead = (second - best) / (2 * gap);
    }
    return {a, lead, std::sqrt(best)};
}

}  // namespace

QImage PaintRoseWindow() {
    TDemoRandom random(2);
    std::vector<TGlass> rose = RosePanes(random);
    std::vector<TGlass> corners = CornerPanes(random);
    TValueNoise streaks(21, 64);
    TValueNoise tint(22, 16);
    QImage image(PictureWidth, PictureHeight, QImage::Format_RGB32);
    const QColor lead(38, 34, 36);
    for (int y = 0; y < PictureHeight; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < PictureWidth; ++x) {
            double px = x + 0.5, py = y + 0.5;
            double radial = std::hypot(px - CentreX, py - CentreY);
            bool inside = radial < RoseRadius;
            TNearest nearest = FindNearest(inside ? rose : corners, px, py);
            // The rim of the rose is a lead band of its own, wider than the cames between panes.
            double rim = std::abs(radial - RoseRadius) - 2.5;
            double leadDistance = std::min(nearest.leadDistance, rim);
            // Glass is lighter in the middle of a pane and where the light is strongest, and
            // carries faint streaks like hand-made glass.
            double light = 0.72 + 0.28 * SmoothStep(0, 16, leadDistance);
            light *= 0.86 + 0.26 * (1 - std::min(radial / 520, 1.0));
            light *= 0.9 + 0.2 * streaks.Fractal(px / 40 + py / 300, py / 9, 3);
            QColor glass = nearest.first->color;
            double warm = tint.At(px / 50, py / 50) - 0.5;
            int r = static_cast<int>(glass.red() * light + warm * 24);
            int g = static_cast<int>(glass.green() * light + warm * 10);
            int b = static_cast<int>(glass.blue() * light - warm * 12);
            // The lead is blended in over a pixel and a half, which keeps its edges smooth.
            double cover = 1 - SmoothStep(LeadWidth - 0.7, LeadWidth + 0.7, leadDistance);
            r = static_cast<int>(r + (lead.red() - r) * cover);
            g = static_cast<int>(g + (lead.green() - g) * cover);
            b = static_cast<int>(b + (lead.blue() - b) * cover);
            line[x] = qRgb(std::clamp(r, 0, 255), std::clamp(g, 0, 255), std::clamp(b, 0, 255));
        }
    }
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // A soft bloom of light through the centre of the rose.
    SoftGlow(p, QPointF(CentreX, CentreY), 150, QColor(255, 240, 200, 60));
    p.end();
    AddGrain(image, 12, 3);
    return image;
}

}  // namespace jigsaw::demo
