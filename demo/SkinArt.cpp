/*
 * Paints two window skins and the buttons that sit on them, and flattens pictures to bytes. A
 * constant layout table gives each skin its size, recesses and button places, and PaintSkinButton
 * reads the same table, so art and positions agree. A skin starts as noise-driven colour computed
 * pixel by pixel; QPainter then adds rim, ornaments, recesses and sockets, and KeepOutline runs
 * last. Buttons are cut from a finished skin, so the skin has to be painted first.
 */
#include "SkinArt.h"

#include "Noise.h"
#include "PaintHelpers.h"

#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <utility>

namespace jigsaw::demo {

namespace {

constexpr double Pi = 3.14159265358979323846;

// The commands the buttons run: 3 exit, 6 show the picture, 7 solve, 9 choose a skin and
// 10 solve one piece.
const TSkinLayout Walnut = {
    "walnut",
    {830, 672},
    {75, 110, 680, 420},
    {600, 52, 170, 40},
    {52, 566},
    {{{"solve", 7, {560, 576}},
      {"hint", 10, {608, 576}},
      {"picture", 6, {656, 576}},
      {"skin", 9, {704, 576}},
      {"exit", 3, {752, 576}}}},
};

// The buttons step by 48 pixels for a ButtonSide of 40. Socket grows each square by 3 on all sides
// to 46, so 2 pixels stay free between neighbours.
const TSkinLayout SeaGlass = {
    "seaglass",
    {800, 700},
    {60, 104, 680, 420},
    {300, 540, 200, 40},
    {166, 594},
    {{{"solve", 7, {286, 38}},
      {"hint", 10, {334, 38}},
      {"picture", 6, {382, 38}},
      {"skin", 9, {430, 38}},
      {"exit", 3, {478, 38}}}},
};

QRectF ButtonRect(const TSkinButtonPlace& place) {
    return QRectF(place.TopLeft, QSizeF(ButtonSide, ButtonSide));
}

// Everything outside `shape` black, and no pixel inside exactly black, so the window's shape
// is the outline and nothing else.
void KeepOutline(QImage& image, const QPainterPath& shape) {
    // The mask starts transparent and is filled without antialiasing, so alpha is either 0 or 255.
    // Smoothed edges would give in-between alphas, which the test below would count as inside.
    QImage mask(image.size(), QImage::Format_ARGB32);
    mask.fill(0);
    {
        QPainter p(&mask);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.fillPath(shape, Qt::white);
    }
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        const auto* inside = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // The mask 0xFFFFFF ignores the alpha byte. An inside pixel of 0,0,0 becomes 1,1,1,
            // which looks the same but still counts as window.
            if (qAlpha(inside[x]) == 0)
                line[x] = qRgb(0, 0, 0);
            else if ((line[x] & 0xFFFFFF) == 0)
                line[x] = qRgb(1, 1, 1);
        }
    }
}

// A sunken rectangle: a dark inner edge at the top and left, a light one at the bottom and
// right.
void Recess(QPainter& p, const QRectF& r, int depth, const QColor& dark, const QColor& light,
            const QColor& floor) {
    // The floor reaches `depth` pixels beyond `r` on each side, so callers must leave that room:
    // the 680 x 420 walnut field with depth 8 takes up 696 x 436.
    p.fillRect(r.adjusted(-depth, -depth, depth, depth), floor);
    for (int i = 0; i < depth; ++i) {
        // Frames shrink from the outermost to one pixel outside `r`, which keeps the plain floor
        // colour. With depth 4, t is 0, 0.25, 0.5 and 0.75, so the edges fade into the floor.
        const QRectF edge = r.adjusted(-depth + i, -depth + i, depth - i, depth - i);
        const double t = double(i) / depth;
        p.setPen(QPen(Mix(dark, floor, t), 1));
        p.drawLine(edge.topLeft(), edge.topRight());
        p.drawLine(edge.topLeft(), edge.bottomLeft());
        p.setPen(QPen(Mix(light, floor, t), 1));
        p.drawLine(edge.bottomLeft(), edge.bottomRight());
        p.drawLine(edge.topRight(), edge.bottomRight());
    }
}

// For a 40-pixel button the disc is 46 across, wider than the button's face, so a ring of it stays
// visible. The gradient is centred up and left, which leaves the lower right rim in plain `dark`.
void Socket(QPainter& p, const QRectF& r, const QColor& dark, const QColor& light) {
    QRadialGradient shade(r.center() + QPointF(-3, -3), r.width() * 0.6);
    shade.setColorAt(0, light);
    shade.setColorAt(1, dark);
    p.setPen(Qt::NoPen);
    p.setBrush(shade);
    p.drawEllipse(r.adjusted(-3, -3, 3, 3));
}

// The knobs reach y = 6 at the top, x = 2 on the left and x = 828 on the right, just within the
// 830-pixel width. A larger one would be cut flat at the picture's edge.
QPainterPath WalnutOutline() {
    QPainterPath path;
    path.addRoundedRect(QRectF(28, 34, 774, 606), 44, 44);
    for (const auto& [centre, radius] :
         {std::pair{QPointF(415, 36), 30.0}, {QPointF(28, 330), 26.0}, {QPointF(802, 330), 26.0}}) {
        QPainterPath knob;
        knob.addEllipse(centre, radius, radius);
        path = path.united(knob);
    }
    // A socket in the top edge, where a neighbouring board's knob would fit.
    QPainterPath socket;
    socket.addEllipse(QPointF(220, 34), 20, 20);
    return path.subtracted(socket);
}

QPainterPath SeaGlassOutline() {
    // A superellipse: rounder than a rectangle, squarer than an ellipse.
    QPolygonF points;
    const QPointF c(400, 352);
    const double a = 392, b = 338;
    for (int i = 0; i < 720; ++i) {
        const double t = 2 * Pi * i / 720;
        const double ct = std::cos(t), st = std::sin(t);
        // The square roots give the curve |x/a|^4 + |y/b|^4 = 1: at 45 degrees x is 392 * 0.841 =
        // 330, where an ellipse has 277. abs keeps the root defined, and copysign puts the point
        // back in its quadrant.
        const double x = a * std::copysign(std::pow(std::abs(ct), 0.5), ct);
        const double y = b * std::copysign(std::pow(std::abs(st), 0.5), st);
        points << c + QPointF(x, y);
    }
    QPainterPath path;
    path.addPolygon(points);
    path.closeSubpath();
    return path;
}

}  // namespace

// `size` measures the square body alone. A knob's centre lies 0.6k beyond the edge, so it sticks
// out by 1.6k: for size 20, k is 3.6 and the knob ends 15.76 from the centre.
QPainterPath PieceShape(QPointF c, double size) {
    const double h = size / 2, k = size * 0.18;
    QPainterPath path;
    // The winding rule keeps the overlap of body and knob filled, where the default odd-even rule
    // would leave a hole. simplified() then merges the parts, so a pen traces no lines inside the
    // piece.
    path.setFillRule(Qt::WindingFill);
    path.addRect(QRectF(c.x() - h, c.y() - h, size, size));
    path.addEllipse(QPointF(c.x() + h + k * 0.6, c.y()), k, k);
    path.addEllipse(QPointF(c.x(), c.y() + h + k * 0.6), k, k);
    return path.simplified();
}

// Callers should keep the reference: PaintSkinButton recognises walnut by this object's address,
// so a copy would get the sea glass colours.
const TSkinLayout& WalnutLayout() {
    return Walnut;
}

const TSkinLayout& SeaGlassLayout() {
    return SeaGlass;
}

QImage PaintWalnutSkin() {
    const TSkinLayout& L = Walnut;
    QImage image(L.Size, QImage::Format_RGB32);
    image.fill(Qt::black);
    const QPainterPath outline = WalnutOutline();

    // Walnut grain: rings bent by noise, running along the board.
    TValueNoise bend(71, 16);
    TValueNoise fibre(72, 256);
    const QColor dark(58, 34, 20), light(122, 78, 46);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const double u = x / 830.0, v = y / 672.0;
            // The rings follow the height: 38 cycles over 672 pixels make bands about 18 pixels
            // high, and the noise shifts them so they wander.
            const double rings = v * 38 + 3.2 * bend.Fractal(u * 3, v * 6, 3);
            const double grain = 0.5 + 0.5 * std::sin(rings * 2 * Pi);
            const double streak = fibre.At(u * 256, v * 24) - 0.5;
            // Squaring narrows the light bands: with no streak, grain 1 gives t = 0.8 and grain
            // 0.5 gives 0.3875.
            const double t = std::clamp(0.25 + 0.55 * grain * grain + 0.25 * streak, 0.0, 1.0);
            line[x] = Mix(dark, light, t).rgb();
        }
    }

    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // A bevelled rim just inside the outline.
    p.setClipPath(outline);
    p.setBrush(Qt::NoBrush);
    // The clip cuts off the outer half of the stroke, so 5 of its 10 pixels show.
    p.setPen(QPen(QColor(30, 16, 8, 200), 10));
    p.drawPath(outline);
    p.setPen(QPen(QColor(190, 140, 90, 120), 2));
    // Shifting by 3, 3 puts the light line inside the top and left edges, and the intersection
    // keeps the shifted right and bottom sides from leaving the board.
    p.drawPath(outline.translated(3, 3).intersected(outline));
    p.setClipping(false);

    // Inlaid light pieces along the top band, the game's mark.
    TDemoRandom random(73);
    for (int i = 0; i < 6; ++i) {
        const QPointF c(86 + i * 34, 72 + (i % 2) * 4);
        const QColor inlay = Mix(QColor(214, 176, 120), QColor(170, 120, 70), random.Next());
        p.setPen(QPen(QColor(40, 22, 10), 1.5));
        p.setBrush(inlay);
        p.drawPath(PieceShape(c, 20));
    }

    Recess(p, L.Field, 8, QColor(24, 12, 6), QColor(160, 112, 70), QColor(20, 60, 36));
    Recess(p, L.Clock, 4, QColor(24, 12, 6), QColor(160, 112, 70), QColor(34, 20, 12));
    Recess(p, QRectF(L.Banner, QSizeF(BannerWidth, BannerHeight)), 4, QColor(24, 12, 6),
           QColor(160, 112, 70), QColor(34, 20, 12));
    for (const TSkinButtonPlace& place : L.Buttons)
        Socket(p, ButtonRect(place), QColor(30, 16, 8), QColor(90, 56, 32));
    p.end();
    // Has to follow all painting: anything drawn later could colour a pixel outside the outline or
    // leave pure black inside it.
    KeepOutline(image, outline);
    return image;
}

QImage PaintSeaGlassSkin() {
    const TSkinLayout& L = SeaGlass;
    QImage image(L.Size, QImage::Format_RGB32);
    image.fill(Qt::black);
    const QPainterPath outline = SeaGlassOutline();

    // Frosted glass: a deep teal lit from the top left, with a soft mottle.
    TValueNoise frost(81, 32);
    const QColor deep(14, 74, 82), pale(104, 176, 170);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const double u = x / 800.0, v = y / 700.0;
            // Brightness falls from 0.75 in the top left corner to 0.3 in the bottom right, with
            // height counting more than width.
            const double light = 0.75 - 0.45 * (u * 0.4 + v * 0.6);
            const double t =
                std::clamp(light + 0.3 * (frost.Fractal(u * 6, v * 6, 4) - 0.5), 0.0, 1.0);
            line[x] = Mix(deep, pale, t).rgb();
        }
    }

    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setClipPath(outline);
    TDemoRandom random(83);
    for (int i = 0; i < 14; ++i) {
        const QPointF c(random.Range(60, 740), random.Range(60, 640));
        SoftGlow(p, c, random.Range(30, 90), QColor(200, 240, 230, 40));
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(8, 40, 46, 220), 12));
    p.drawPath(outline);
    p.setPen(QPen(QColor(210, 246, 238, 150), 3));
    // Shifted the opposite way from the walnut rim, so this highlight falls inside the right and
    // bottom edges.
    p.drawPath(outline.translated(-4, -4).intersected(outline));
    p.setClipping(false);

    Recess(p, L.Field, 6, QColor(6, 34, 40), QColor(150, 214, 204), QColor(16, 52, 60));
    // The clock display paints its own background, 4 pixels wider and higher than its area.
    Recess(p, QRectF(L.Clock.topLeft(), L.Clock.size() + QSize(4, 4)), 4, QColor(6, 34, 40),
           QColor(150, 214, 204), QColor(16, 52, 60));
    Recess(p, QRectF(L.Banner, QSizeF(BannerWidth, BannerHeight)), 4, QColor(6, 34, 40),
           QColor(150, 214, 204), QColor(16, 52, 60));
    for (const TSkinButtonPlace& place : L.Buttons)
        Socket(p, ButtonRect(place), QColor(6, 34, 40), QColor(60, 130, 130));
    p.end();
    KeepOutline(image, outline);
    return image;
}

// `skin` must be the finished picture for `layout`, and `index` must be 0 to 4, as it is not
// checked. Painting goes onto a copy of the skin's square, so the result carries its own
// background and `skin` stays unchanged.
QImage PaintSkinButton(const QImage& skin, const TSkinLayout& layout, int index,
                       TButtonState state) {
    const TSkinButtonPlace& place = layout.Buttons[size_t(index)];
    QImage button = skin.copy(QRect(place.TopLeft, QSize(ButtonSide, ButtonSide)));
    const bool walnut = &layout == &Walnut;
    const QColor base = walnut ? QColor(196, 150, 78) : QColor(74, 170, 168);
    const QColor rim = walnut ? QColor(70, 40, 18) : QColor(10, 60, 66);
    const QColor ink = walnut ? QColor(58, 30, 10) : QColor(236, 252, 248);

    QPainter p(&button);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c(ButtonSide / 2.0, ButtonSide / 2.0);
    const double shift = state == bsPressed ? 1.0 : 0.0;
    const QColor face = state == bsHover     ? Mix(base, Qt::white, 0.45)
                        : state == bsPressed ? Mix(base, Qt::black, 0.3)
                                             : base;
    // Drawn before the face, which covers its middle: a radius of 21 against 16.5 leaves a halo
    // around the button.
    if (state == bsHover) SoftGlow(p, c, 21, QColor(255, 240, 200, 170));
    QRadialGradient shade(c + QPointF(-5 + shift, -6 + shift), 22);
    shade.setColorAt(0, Mix(face, Qt::white, state == bsPressed ? 0.05 : 0.4));
    shade.setColorAt(1, face);
    p.setPen(QPen(rim, 1.5));
    p.setBrush(shade);
    p.drawEllipse(c + QPointF(shift, shift), 16.5, 16.5);

    // The icon, moved down and right while pressed.
    p.translate(shift, shift);
    p.setPen(QPen(ink, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    // A QString makes the tests below compare text; plain char pointers would compare addresses. A
    // name that matches none leaves the face without an icon.
    const QString name = place.Name;
    if (name == "exit") {
        p.drawLine(QPointF(14, 14), QPointF(26, 26));
        p.drawLine(QPointF(26, 14), QPointF(14, 26));
    } else if (name == "skin") {
        p.setPen(QPen(ink, 1.2));
        const QColor swatches[] = {QColor(200, 60, 50), QColor(60, 150, 70), QColor(50, 90, 200),
                                   QColor(230, 190, 60)};
        for (int i = 0; i < 4; ++i) {
            p.setBrush(swatches[i]);
            p.drawRect(QRectF(13 + (i % 2) * 7.5, 13 + (i / 2) * 7.5, 7, 7));
        }
    } else if (name == "solve") {
        p.setPen(QPen(ink, 1.2));
        p.setBrush(ink);
        for (int i = 0; i < 4; ++i)
            p.drawRect(QRectF(13 + (i % 2) * 7.5, 13 + (i / 2) * 7.5, 6, 6));
    } else if (name == "hint") {
        p.setPen(QPen(ink, 1.2));
        p.setBrush(ink);
        // Centred at 18.5 and not 20 to make up for the knobs: the piece then spans about 13 to
        // 27.2 both ways, the middle of the button.
        p.drawPath(PieceShape(QPointF(18.5, 18.5), 11));
    } else if (name == "picture") {
        p.drawRect(QRectF(12, 13, 16, 14));
        QPainterPath hills;
        hills.moveTo(13, 26);
        hills.lineTo(18, 19);
        hills.lineTo(21, 23);
        hills.lineTo(24, 20);
        hills.lineTo(27, 26);
        p.setPen(QPen(ink, 1.2));
        p.setBrush(ink);
        p.drawPath(hills);
    }
    return button;
}

std::vector<std::uint8_t> PixelBlock(const QImage& picture) {
    const QImage pixels = picture.convertToFormat(QImage::Format_ARGB32);
    std::vector<std::uint8_t> block;
    block.reserve(size_t(pixels.width()) * pixels.height() * 4);
    for (int y = 0; y < pixels.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        for (int x = 0; x < pixels.width(); ++x) {
            const std::uint32_t argb = line[x];
            // Shifting takes the bytes by value, so their order does not depend on the machine:
            // 0xFF102030 is stored as 30 20 10 FF.
            for (int shift = 0; shift < 32; shift += 8)
                block.push_back(static_cast<std::uint8_t>(argb >> shift));
        }
    }
    return block;
}

}  // namespace jigsaw::demo
