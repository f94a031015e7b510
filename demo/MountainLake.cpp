/*
 * Paints a lake below mountains with a low sun, from back to front: sky, two mountain ranges,
 * water, hills, meadow and framing trees, then grain over the finished pixels. Later layers hide
 * the lower edges of earlier ones, so the order of the calls matters. One generator with a fixed
 * seed runs through all the painting steps; an added or removed draw changes everything random
 * painted after it. PaintMountains hands the profile of its near range to PaintLake, which mirrors
 * it.
 */
#include "PaintHelpers.h"
#include "Pictures.h"

#include <QLinearGradient>

#include <algorithm>
#include <cmath>
#include <functional>

namespace jigsaw::demo {
namespace {

constexpr double W = PictureWidth;
constexpr double H = PictureHeight;
// The y of the waterline; y grows downwards. The sky and both ranges reach 2 pixels below it, so
// the water painted over them leaves no gap.
constexpr double Horizon = 352;
const QPointF Sun(585, 228);

void PaintSky(QPainter& p, TDemoRandom& random) {
    QLinearGradient sky(0, 0, 0, Horizon);
    sky.setColorAt(0.0, QColor(34, 62, 128));
    sky.setColorAt(0.35, QColor(82, 122, 190));
    sky.setColorAt(0.68, QColor(214, 168, 170));
    sky.setColorAt(0.88, QColor(250, 196, 140));
    sky.setColorAt(1.0, QColor(255, 222, 160));
    p.fillRect(QRectF(0, 0, W, Horizon + 2), sky);
    // A wide faint glow, a tight bright one, then the solid disc on top. SoftGlow leaves the pen
    // off, so the disc gets no outline.
    SoftGlow(p, Sun, 260, QColor(255, 226, 170, 150));
    SoftGlow(p, Sun, 70, QColor(255, 246, 220, 230));
    p.setBrush(QColor(255, 250, 232));
    p.drawEllipse(Sun, 30, 30);
    const QPointF clouds[] = {{130, 92},  {330, 58},  {520, 128}, {700, 76},
                              {250, 170}, {745, 190}, {60, 200}};
    for (QPointF c : clouds) {
        double width = random.Range(120, 210);
        Cloud(p, random, c, width, QColor(255, 238, 232), QColor(200, 150, 175));
    }
    // The term abs(i - 2) * 9 lowers the five birds by 18, 9, 0, 9 and 18 pixels, a flock in a V
    // with its middle bird highest, before the random shifts.
    for (int i = 0; i < 5; ++i)
        Bird(p,
             QPointF(470 + i * 23 + random.Range(-6, 6),
                     160 + std::abs(i - 2) * 9 + random.Range(-3, 3)),
             random.Range(5, 8), QColor(70, 50, 70));
}

// Answers the profile of the near range, which the lake mirrors.
std::function<double(double)> PaintMountains(QPainter& p, TDemoRandom& random) {
    auto far = MountainRidge(random, W, 248, 110, 0.52);
    FillVertical(p, RidgeShape(W, Horizon + 2, far), 170, Horizon, QColor(128, 120, 170),
                 QColor(196, 166, 180));
    // Snow on the peaks that rise above the snow line, lit from the sun's side.
    p.save();
    // A ridge shape with its bottom at 0 covers the area above the snow line, and clipping it to
    // the far range leaves only the peaks. The line wavers between y 220 and 248. The restore
    // afterwards lifts the clip; without it the near range would be cut to the far one's outline.
    p.setClipPath(RidgeShape(W, Horizon + 2, far));
    auto snowLine = [](double x) { return 234 + 9 * std::sin(x * 0.045) + 5 * std::sin(x * 0.13); };
    QLinearGradient snowLight(0, 0, W, 0);
    snowLight.setColorAt(0, QColor(222, 214, 236));
    snowLight.setColorAt(1, QColor(255, 238, 228));
    p.setBrush(snowLight);
    p.drawPath(RidgeShape(W, 0, snowLine));
    p.restore();
    // Painted after the snow, so it also covers the foot of the far range.
    auto near = MountainRidge(random, W, 322, 42, 0.5);
    FillVertical(p, RidgeShape(W, Horizon + 2, near), 250, Horizon, QColor(84, 92, 140),
                 QColor(140, 132, 160));
    // Haze where the mountains meet the lake.
    QLinearGradient haze(0, Horizon - 40, 0, Horizon);
    haze.setColorAt(0, QColor(255, 214, 170, 0));
    haze.setColorAt(1, QColor(255, 214, 170, 150));
    p.fillRect(QRectF(0, Horizon - 40, W, 42), haze);
    return near;
}

void PaintLake(QPainter& p, TDemoRandom& random, const std::function<double(double)>& near) {
    QLinearGradient water(0, Horizon, 0, 470);
    water.setColorAt(0, QColor(252, 206, 156));
    water.setColorAt(0.35, QColor(190, 160, 170));
    water.setColorAt(1, QColor(58, 92, 150));
    // The strip ends at 482. The first hill's waves reach down to about 430 + 38 = 468 at most, so
    // its fill covers the strip's lower edge.
    p.fillRect(QRectF(0, Horizon, W, 130), water);
    // The near range mirrored in the still water, fading with depth.
    auto mirrored = [&](double x) { return 2 * Horizon - near(x); };
    QPainterPath reflection;
    reflection.moveTo(-2, Horizon);
    for (double x = -2; x <= W + 2; x += 2)
        reflection.lineTo(x, std::min(mirrored(x), Horizon + 120.0));
    reflection.lineTo(W + 2, Horizon);
    reflection.closeSubpath();
    FillVertical(p, reflection, Horizon, Horizon + 60, QColor(150, 130, 160, 150),
                 QColor(90, 100, 150, 60));
    SunGlitter(p, random,
               {Sun.x(), Horizon + 3, 110, 2, 18, 108, 6, 32, 160, QColor(255, 244, 210, 230)});
    // Faint ripples across the whole lake.
    for (int i = 0; i < 120; ++i) {
        double y = Horizon + 6 + random.Next() * 115;
        double x = random.Range(0, W);
        double length = random.Range(10, 50);
        p.setPen(QPen(QColor(255, 255, 255, 40), 1));
        p.drawLine(QPointF(x, y), QPointF(x + length, y));
    }
    // Lines need a pen but filled shapes do not; switching it off keeps outlines away from what
    // follows.
    p.setPen(Qt::NoPen);
    // Far shore: clumps of tiny trees with gaps between them.
    for (double x = -5; x < W + 5;) {
        int clump = 8 + random.Int(24);
        for (int i = 0; i < clump; ++i, x += random.Range(2.5, 5)) {
            double h = random.Range(5, 13);
            PineTree(p, QPointF(x, Horizon + 2), h, QColor(45, 62, 70), QColor(84, 94, 88));
        }
        x += random.Range(4, 22);
    }
}

void PaintHills(QPainter& p, TDemoRandom& random) {
    auto hillA = RollingRidge(random, 430, 22);
    // Lifts the hill towards the left edge: nothing from x = 300 on, 54 pixels at x = 0. The trees
    // below use the same function, and their feet go a few pixels under the crest so that they
    // stand on the slope.
    auto leftSlope = [&](double x) { return hillA(x) - std::max(0.0, 300 - x) * 0.18; };
    QPainterPath hillAShape = RidgeShape(W, H, leftSlope);
    FillVertical(p, hillAShape, 360, 480, QColor(128, 156, 82), QColor(82, 120, 58));
    Mottle(p, random, hillAShape, 90, 28, QColor(60, 96, 40, 70), QColor(190, 200, 110, 70));
    for (int i = 0; i < 60; ++i) {
        double x = random.Range(0, W);
        double h = random.Range(18, 34);
        PineTree(p, QPointF(x, leftSlope(x) + random.Range(4, 18)), h, QColor(34, 70, 45),
                 QColor(96, 130, 70));
    }
    auto hillB = RollingRidge(random, 485, 26);
    // The counterpart on the right, starting at x = 480; at x = 680 the ground is 44 pixels
    // higher. It is painted over the first hill, and its pines are larger because it is nearer.
    auto rightSlope = [&](double x) { return hillB(x) - std::max(0.0, x - 480) * 0.22; };
    QPainterPath hillBShape = RidgeShape(W, H, rightSlope);
    FillVertical(p, hillBShape, 420, 560, QColor(112, 150, 58), QColor(64, 104, 38));
    Mottle(p, random, hillBShape, 140, 34, QColor(50, 86, 30, 80), QColor(200, 210, 100, 80));
    // Hedgerows and bushes break up the middle ground.
    for (int i = 0; i < 40; ++i) {
        double x = random.Range(0, W);
        double y = rightSlope(x) + random.Range(10, 60);
        RoundTree(p, random, QPointF(x, y), random.Range(14, 26), QColor(40, 80, 30),
                  QColor(150, 180, 70));
    }
    for (int i = 0; i < 26; ++i) {
        double x = random.Range(380, W);
        double h = random.Range(40, 75);
        PineTree(p, QPointF(x, rightSlope(x) + random.Range(8, 30)), h, QColor(26, 60, 38),
                 QColor(110, 140, 60));
    }
    auto meadow = RollingRidge(random, 548, 14);
    QPainterPath meadowShape = RidgeShape(W, H, meadow);
    FillVertical(p, meadowShape, 520, H, QColor(104, 150, 50), QColor(46, 92, 30));
    Mottle(p, random, meadowShape, 80, 30, QColor(40, 80, 20, 80), QColor(170, 200, 80, 70));
    // Grass blades and flowers in the foreground.
    for (int i = 0; i < 1400; ++i) {
        double x = random.Range(0, W);
        double y = meadow(x) + 4 + random.Next() * (H - meadow(x));
        // Blades grow longer down the picture, which gives depth: with a factor of 1, y = 590
        // gives 4 + 50 * 0.12 = 10. Above y = 540 the term turns negative, but the meadow's crest
        // stays near enough to that line for h to remain positive.
        double h = 4 + (y - 540) * 0.12 * random.Range(0.6, 1.4);
        double lean = random.Range(-3, 3);
        QColor blade = Mix(QColor(40, 86, 28), QColor(150, 190, 80), random.Next());
        p.setPen(QPen(blade, 1.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(x, y), QPointF(x + lean, y - h));
    }
    p.setPen(Qt::NoPen);
    const QColor petals[] = {QColor(255, 240, 120), QColor(255, 255, 245), QColor(235, 120, 160),
                             QColor(160, 150, 240)};
    for (int i = 0; i < 220; ++i) {
        double x = random.Range(0, W);
        double y = meadow(x) + 6 + random.Next() * (H - meadow(x) - 6);
        // The same depth rule for flowers: the radius is 1.2 at y = 540 and 3 at y = 600.
        double r = 1.2 + (y - 540) * 0.03;
        p.setBrush(petals[random.Int(4)]);
        p.drawEllipse(QPointF(x, y), r, r);
    }
}

void PaintForeground(QPainter& p, TDemoRandom& random) {
    // Tall pines framing the left side, round trees on the right catching the sun.
    const double lefts[][2] = {{38, 300}, {92, 235}, {8, 210}, {150, 170}, {190, 130}};
    for (const auto& tree : lefts)
        PineTree(p, QPointF(tree[0], 612), tree[1], QColor(18, 44, 30), QColor(78, 112, 52));
    RoundTree(p, random, QPointF(690, 600), 190, QColor(44, 90, 30), QColor(180, 200, 80));
    RoundTree(p, random, QPointF(770, 590), 150, QColor(40, 84, 32), QColor(170, 196, 84));
    RoundTree(p, random, QPointF(620, 575), 110, QColor(52, 96, 36), QColor(190, 206, 96));
}

}  // namespace

QImage PaintMountainLake() {
    QImage image(PictureWidth, PictureHeight, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    TDemoRandom random(1);
    PaintSky(p, random);
    auto near = PaintMountains(p, random);
    PaintLake(p, random, near);
    PaintHills(p, random);
    PaintForeground(p, random);
    // The painter must let go of the image before AddGrain edits its pixels directly. The grain
    // has its own seed and so does not depend on how many numbers the scene used.
    p.end();
    AddGrain(image, 11, 2);
    return image;
}

}  // namespace jigsaw::demo
