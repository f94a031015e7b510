/*
 * Paints a harbour at sunset as layers laid over one another, from the sky and sea to the
 * headland, the town, the quay and the boats. PaintHarbourSunset fixes the order, and later layers
 * hide parts of earlier ones, so the order is part of the picture. The painting functions share
 * one QPainter, whose pen must be off whenever plain shapes are filled. All but Boat also draw
 * from one seeded random sequence, so an added or removed draw changes the random details painted
 * after it. Grain is added last, straight onto the finished image.
 */
#include "PaintHelpers.h"
#include "Pictures.h"

#include <QLinearGradient>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>

namespace jigsaw::demo {
namespace {

constexpr double W = PictureWidth;
constexpr double H = PictureHeight;
constexpr double Horizon = 336;
// The centre lies 8 pixels above the horizon, so the disc of radius 40 reaches 32 pixels below it.
// PaintSea later covers that part, which makes the sun look half set.
const QPointF Sun(430, Horizon - 8);
// The foot of the town's hill, 40 pixels nearer the viewer than the horizon.
constexpr double Shore = Horizon + 40;

void PaintSky(QPainter& p, TDemoRandom& random) {
    QLinearGradient sky(0, 0, 0, Horizon);
    sky.setColorAt(0, QColor(48, 36, 104));
    sky.setColorAt(0.35, QColor(146, 62, 120));
    sky.setColorAt(0.65, QColor(236, 110, 86));
    sky.setColorAt(0.88, QColor(252, 170, 80));
    sky.setColorAt(1, QColor(255, 214, 130));
    // One pixel more than the sky needs, so that no gap can show where the sea begins.
    p.fillRect(QRectF(0, 0, W, Horizon + 1), sky);
    SoftGlow(p, Sun, 300, QColor(255, 190, 110, 140));
    SoftGlow(p, Sun, 80, QColor(255, 236, 180, 220));
    p.setBrush(QColor(255, 244, 200));
    p.drawEllipse(Sun, 40, 40);
    // Long thin clouds lit from below by the low sun.
    for (int i = 0; i < 16; ++i) {
        double y = random.Range(40, 250);
        double x = random.Range(-50, W);
        double w = random.Range(120, 320);
        double h = random.Range(6, 14);
        // Runs from 0.16 for the highest clouds to 1 for the lowest, which lie nearest the sun and
        // turn from pink to gold.
        double warmth = y / 250;
        // A soft-edged streak: a round glow stretched sideways.
        QColor lit = Mix(QColor(250, 120, 140), QColor(255, 200, 120), warmth);
        // Three overlapping streaks make one cloud. Each next one is moved right and up and is a
        // quarter of the full width narrower, and the last is the brightest.
        for (int layer = 0; layer < 3; ++layer) {
            p.save();
            p.translate(x + w / 2 + layer * w * 0.12, y - layer * h * 0.3);
            // Stretches a radius of h to half of w. With w = 240 and h = 10 the factor is 12, so
            // the ellipse of radius 12 becomes 144 wide on each side; the gradient stretches with
            // it and stays soft at the edge.
            p.scale(w / (2 * h) * (1 - layer * 0.25), 1);
            // The glow's centre is below the middle of the ellipse, which puts the light on the
            // cloud's underside.
            QRadialGradient g(QPointF(0, h * 0.3), h * 1.2);
            g.setColorAt(0, WithAlpha(layer == 2 ? lit : Mix(lit, QColor(120, 60, 120), 0.4), 190));
            g.setColorAt(0.6, WithAlpha(lit, 110));
            g.setColorAt(1, WithAlpha(lit, 0));
            p.setBrush(g);
            p.drawEllipse(QPointF(0, 0), h * 1.2, h);
            p.restore();
        }
    }
    for (int i = 0; i < 6; ++i)
        Bird(p, QPointF(random.Range(480, 760), random.Range(90, 200)), random.Range(5, 9),
             QColor(60, 30, 60));
}

void PaintSea(QPainter& p, TDemoRandom& random) {
    QLinearGradient sea(0, Horizon, 0, H);
    sea.setColorAt(0, QColor(236, 150, 100));
    sea.setColorAt(0.25, QColor(150, 80, 110));
    sea.setColorAt(1, QColor(30, 34, 84));
    p.fillRect(QRectF(0, Horizon, W, H - Horizon), sea);
    SunGlitter(
        p, random,
        {Sun.x(), Horizon + 2, H - Horizon, 1, 30, 200, 8, 48, 420, QColor(255, 224, 160, 220)});
    for (int i = 0; i < 260; ++i) {
        // Stands for nearness: 0 at the horizon, 1 at the bottom edge. Ripples grow with it from
        // 10 to 50 pixels long and from 1 to 2 thick, which gives the water its depth.
        double t = random.Next();
        double y = Horizon + 4 + t * (H - Horizon);
        double x = random.Range(0, W);
        p.setPen(QPen(QColor(255, 170, 170, 50), 1 + t));
        p.drawLine(QPointF(x, y), QPointF(x + 10 + t * 40, y));
    }
    // The layers painted next fill shapes without choosing a pen, and would get pink outlines if
    // this one stayed set.
    p.setPen(Qt::NoPen);
}

// Draws one house whose wall fills the facade; the roof rises above it by 35% of its height. The
// number of random draws depends on the window count, so a change of size also alters the houses
// that follow.
void House(QPainter& p, TDemoRandom& random, QRectF facade) {
    const QColor walls[] = {QColor(232, 150, 90),  QColor(246, 206, 120), QColor(236, 170, 170),
                            QColor(150, 180, 210), QColor(246, 232, 210), QColor(210, 110, 80),
                            QColor(190, 210, 150)};
    // Int(7) gives 0 to 6, so the argument must match the number of colours in walls.
    QColor wall = walls[random.Int(7)];
    // The walls facing the sunset glow; the shaded side is a darker, cooler version.
    QLinearGradient light(facade.left(), 0, facade.right(), 0);
    // The left side is the shaded one because the sun stands at x = 430, to the right of where the
    // houses start.
    light.setColorAt(0, Mix(wall, QColor(90, 50, 90), 0.35));
    light.setColorAt(1, Mix(wall, QColor(255, 200, 140), 0.2));
    p.setBrush(light);
    p.drawRect(facade);
    QPainterPath roof;
    double overhang = facade.width() * 0.08;
    roof.moveTo(facade.left() - overhang, facade.top());
    roof.lineTo(facade.left() + facade.width() * 0.2, facade.top() - facade.height() * 0.35);
    roof.lineTo(facade.right() - facade.width() * 0.2, facade.top() - facade.height() * 0.35);
    roof.lineTo(facade.right() + overhang, facade.top());
    roof.closeSubpath();
    p.setBrush(Mix(QColor(150, 50, 40), QColor(190, 80, 50), random.Next()));
    p.drawPath(roof);
    // At least one column and one row, since both are divisors below. The town's houses, 22 to 36
    // wide and 18 to 30 high, get 2 or 3 columns and 1 or 2 rows.
    int columns = std::max(1, static_cast<int>(facade.width() / 11));
    int rows = std::max(1, static_cast<int>(facade.height() / 14));
    double cw = facade.width() / columns;
    double rh = facade.height() / rows;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            bool lit = random.Next() < 0.35;
            p.setBrush(lit ? QColor(255, 220, 120) : QColor(60, 50, 70));
            p.drawRect(QRectF(facade.left() + c * cw + cw * 0.3, facade.top() + r * rh + rh * 0.28,
                              cw * 0.4, rh * 0.45));
        }
    }
}

void PaintTown(QPainter& p, TDemoRandom& random) {
    // Gives the height of the ground at x. As y grows downwards, the hill is highest at the left
    // and falls to the right, with a slight wave.
    auto hill = [](double x) { return 190 + x * 0.42 + 12 * std::sin(x * 0.03); };
    QPainterPath slope;
    slope.moveTo(-2, Shore);
    // The cap at Shore flattens the slope where the formula would dip under the waterline: at x =
    // 470 it gives about 399, which becomes 376.
    for (double x = -2; x <= 470; x += 2) slope.lineTo(x, std::min(hill(x), Shore));
    slope.lineTo(470, Shore);
    slope.closeSubpath();
    FillVertical(p, slope, 180, Shore, QColor(90, 70, 80), QColor(60, 50, 70));
    Mottle(p, random, slope, 40, 20, QColor(40, 60, 40, 90), QColor(120, 100, 90, 60));
    // Rows of houses climbing the hill, back rows first.
    for (int row = 0; row < 7; ++row) {
        double baseY = 222 + row * 24;
        for (double x = -10; x < 420; x += random.Range(26, 40)) {
            double top = hill(x + 10);
            // A house needs its base at least 18 pixels below the hill's outline, or it would
            // float in the sky. At x = 100 the outline is at about 234, so the rows at 222 and 246
            // are skipped and the one at 270 is the first built.
            if (baseY < top + 18 || baseY > Shore) continue;
            double w = random.Range(22, 36);
            double h = random.Range(18, 30);
            House(p, random, QRectF(x, baseY - h, w, h));
        }
    }
    // The church tower with its dome, standing on the crest above the town.
    double foot = hill(133) + 8;
    double top = foot - 74;
    p.setBrush(QColor(240, 220, 190));
    p.drawRect(QRectF(120, top, 26, foot - top));
    p.setBrush(QColor(70, 110, 140));
    // Qt counts angles in sixteenths of a degree, so this is the upper half of the ellipse, with
    // its flat side resting on the tower's top.
    p.drawChord(QRectF(118, top - 16, 30, 32), 0, 180 * 16);
    p.setBrush(QColor(60, 50, 70));
    p.drawRect(QRectF(128, top + 16, 10, 16));
    p.setPen(QPen(QColor(60, 50, 60), 1.5));
    p.drawLine(QPointF(133, top - 16), QPointF(133, top - 26));
    p.drawLine(QPointF(129, top - 22), QPointF(137, top - 22));
    p.setPen(Qt::NoPen);
}

void PaintHeadland(QPainter& p, TDemoRandom& random) {
    QPainterPath rocks;
    rocks.moveTo(600, Horizon + 10);
    rocks.cubicTo(630, Horizon - 40, 680, Horizon - 70, 720, Horizon - 72);
    rocks.cubicTo(760, Horizon - 74, 790, Horizon - 60, W + 2, Horizon - 50);
    rocks.lineTo(W + 2, Horizon + 14);
    rocks.closeSubpath();
    FillVertical(p, rocks, Horizon - 74, Horizon + 14, QColor(110, 70, 80), QColor(50, 36, 56));
    Mottle(p, random, rocks, 30, 14, QColor(30, 20, 40, 120), QColor(200, 120, 90, 90));
    // The lighthouse: white and red bands, a lantern room and its beam.
    QRectF tower(706, Horizon - 170, 26, 100);
    QPainterPath body;
    body.moveTo(tower.left() + 3, tower.top());
    body.lineTo(tower.right() - 3, tower.top());
    body.lineTo(tower.right() + 3, tower.bottom());
    body.lineTo(tower.left() - 3, tower.bottom());
    body.closeSubpath();
    // The bands and the shading are clipped to the tapered tower; the restore removes the clip
    // again, without which the lantern and the cap would be cut away.
    p.save();
    p.setClipPath(body);
    // Five bands of 20 fill the tower's height of 100. They are 4 pixels wider on each side
    // because the foot flares out by 3.
    for (int band = 0; band < 5; ++band) {
        p.setBrush(band % 2 ? QColor(200, 40, 46) : QColor(250, 236, 220));
        p.drawRect(QRectF(tower.left() - 4, tower.top() + band * 20, tower.width() + 8, 20));
    }
    QLinearGradient shade(tower.left(), 0, tower.right(), 0);
    shade.setColorAt(0, QColor(40, 20, 60, 110));
    shade.setColorAt(1, QColor(255, 200, 140, 40));
    p.setBrush(shade);
    p.drawPath(body);
    p.restore();
    p.setBrush(QColor(50, 40, 50));
    p.drawRect(QRectF(tower.left() - 3, tower.top() - 4, tower.width() + 6, 5));
    // The glow comes before the lantern room, so that the bright pane stays crisp on top of it.
    SoftGlow(p, QPointF(tower.center().x(), tower.top() - 12), 40, QColor(255, 240, 170, 200));
    p.setBrush(QColor(255, 246, 200));
    p.drawRect(QRectF(tower.left() + 4, tower.top() - 20, tower.width() - 8, 16));
    p.setBrush(QColor(160, 40, 40));
    QPainterPath cap;
    cap.moveTo(tower.left(), tower.top() - 20);
    cap.lineTo(tower.center().x(), tower.top() - 34);
    cap.lineTo(tower.right(), tower.top() - 20);
    cap.closeSubpath();
    p.drawPath(cap);
}

// Draws a boat with its origin on the waterline and up as negative y. Nearly all measures are
// fractions of length, so one shape serves every size. The pen must be off on entry, as the hull
// is filled without setting it.
void Boat(QPainter& p, QPointF waterline, double length, const QColor& hull, bool sail) {
    // The reflection first, then the boat.
    for (int pass = 0; pass < 2; ++pass) {
        bool mirror = pass == 0;
        p.save();
        p.translate(waterline);
        if (mirror) {
            // Flips the boat below the waterline and squashes it to 70%: a mast 120 high is
            // reflected 84 deep.
            p.scale(1, -0.7);
            p.setOpacity(0.35);
        }
        QPainterPath body;
        body.moveTo(-length / 2, -length * 0.16);
        body.lineTo(length / 2, -length * 0.2);
        body.quadTo(length * 0.42, 0, length * 0.3, 0);
        body.lineTo(-length * 0.36, 0);
        body.quadTo(-length * 0.46, -length * 0.05, -length / 2, -length * 0.16);
        p.setBrush(hull);
        p.drawPath(body);
        p.setBrush(QColor(250, 240, 220));
        p.drawRect(QRectF(-length * 0.5, -length * 0.19, length, length * 0.03));
        p.setBrush(QColor(240, 230, 210));
        p.drawRect(QRectF(-length * 0.2, -length * 0.34, length * 0.24, length * 0.16));
        // Small boats would get a hairline mast; at length 30 the 2% would be 0.6, so it is held
        // at 1.
        p.setPen(QPen(QColor(60, 40, 40), std::max(1.0, length * 0.02)));
        p.drawLine(QPointF(length * 0.08, -length * 0.18),
                   QPointF(length * 0.08, -length * (sail ? 1.2 : 0.7)));
        p.setPen(Qt::NoPen);
        if (sail) {
            QPainterPath main;
            main.moveTo(length * 0.1, -length * 1.15);
            main.quadTo(length * 0.45, -length * 0.7, length * 0.42, -length * 0.26);
            main.lineTo(length * 0.1, -length * 0.26);
            main.closeSubpath();
            p.setBrush(QColor(255, 236, 210));
            p.drawPath(main);
            QPainterPath jib;
            jib.moveTo(length * 0.06, -length * 1.05);
            jib.lineTo(length * 0.06, -length * 0.28);
            jib.lineTo(-length * 0.4, -length * 0.26);
            jib.closeSubpath();
            p.setBrush(QColor(240, 200, 160));
            p.drawPath(jib);
        }
        p.restore();
    }
}

void PaintQuay(QPainter& p, TDemoRandom& random) {
    QPainterPath quay;
    quay.moveTo(-2, 452);
    quay.lineTo(330, 470);
    quay.lineTo(330, 500);
    quay.lineTo(-2, 520);
    quay.closeSubpath();
    FillVertical(p, quay, 452, 520, QColor(170, 120, 110), QColor(90, 64, 74));
    // Stone blocks along the quay wall.
    p.setPen(QPen(QColor(60, 40, 50, 140), 1));
    for (double x = 0; x < 330; x += random.Range(18, 30)) {
        // This and the next line follow the sloping edges of the quay path, so a change to its
        // corners must be repeated here. At x = 166 a joint runs from 467, 6 below the upper edge,
        // to 510.
        double top = 452 + x * (18.0 / 332) + 6;
        double bottom = 520 - x * (20.0 / 332);
        p.drawLine(QPointF(x, top), QPointF(x, bottom));
    }
    p.setPen(Qt::NoPen);
    for (double x = 20; x < 320; x += 48) {
        double top = 452 + x * (18.0 / 332);
        p.setBrush(QColor(40, 30, 40));
        // Each post reaches 2 pixels below the quay's edge, so that it stands on the stone without
        // a gap.
        p.drawRoundedRect(QRectF(x, top - 9, 7, 11), 2, 2);
    }
}

}  // namespace

QImage PaintHarbourSunset() {
    // QImage leaves new pixels unset. PaintSky fills down to the horizon and PaintSea the rest, so
    // the two together must cover the whole image.
    QImage image(PictureWidth, PictureHeight, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    TDemoRandom random(4);
    PaintSky(p, random);
    PaintSea(p, random);
    PaintHeadland(p, random);
    PaintTown(p, random);
    Boat(p, QPointF(560, Horizon + 30), 46, QColor(60, 40, 60), true);
    Boat(p, QPointF(640, Horizon + 60), 30, QColor(70, 50, 70), true);
    // Comes after the distant boats but before the near ones, whose masts and cabins rise in front
    // of the wall: the boat at (300, 545) has its mast top at 447, above the quay's edge.
    PaintQuay(p, random);
    Boat(p, QPointF(420, 470), 90, QColor(30, 110, 170), false);
    Boat(p, QPointF(300, 545), 140, QColor(200, 50, 40), false);
    Boat(p, QPointF(560, 570), 170, QColor(40, 140, 100), true);
    Boat(p, QPointF(90, 580), 120, QColor(240, 190, 50), false);
    // The painter must let go of the image before AddGrain changes its pixels.
    p.end();
    AddGrain(image, 14, 2);
    return image;
}

}  // namespace jigsaw::demo
