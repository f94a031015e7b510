/*
 * Draws two banners with one shared layout: a bordered gradient panel, three jigsaw pieces at the
 * left and two lines of text beside them. The two public functions supply only colours and words;
 * Banner does the drawing and gets its lettering from BannerFont. A QGuiApplication must exist
 * first, since Qt's font database depends on it.
 */
#include "PaintHelpers.h"
#include "SkinArt.h"

#include <QFont>
#include <QFontDatabase>
#include <QPainterPath>

namespace jigsaw::demo {

namespace {

// The banners' lettering comes from a font file of the system's fonts package, so that every
// build draws the same letters; without it the desktop's font is taken.
QFont BannerFont(int pixelSize) {
    // The font file is registered once, on the first call, and later calls reuse the stored family
    // name. addApplicationFont gives -1 on failure, which leads to the empty list below.
    static const QString family = [] {
        const int id = QFontDatabase::addApplicationFont(
            "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
        const QStringList families =
            id >= 0 ? QFontDatabase::applicationFontFamilies(id) : QStringList();
        return families.isEmpty() ? QString() : families.front();
    }();
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setBold(true);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

QImage Banner(const QColor& top, const QColor& bottom, const QColor& ink, const QString& title,
              const QString& line, const QColor (&pieces)[3]) {
    QImage image(BannerWidth, BannerHeight, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QLinearGradient fill(0, 0, 0, BannerHeight);
    fill.setColorAt(0, top);
    fill.setColorAt(1, bottom);
    p.fillRect(image.rect(), fill);
    p.setPen(QPen(Mix(bottom, Qt::black, 0.4), 2));
    p.setBrush(Qt::NoBrush);
    // Inset by 1 because a 2 pixel pen straddles its path: the border then ends flush with the
    // image edge instead of being half cut off.
    p.drawRect(QRectF(1, 1, BannerWidth - 2, BannerHeight - 2));
    for (int i = 0; i < 3; ++i) {
        p.setPen(QPen(Mix(pieces[i], Qt::black, 0.5), 1.2));
        p.setBrush(pieces[i]);
        // The middle piece sits 6 pixels higher: the points are (22, 30), (44, 24) and (66, 30),
        // all left of the text at x = 96.
        p.drawPath(PieceShape(QPointF(22 + i * 22, 30 - (i % 2) * 6), 16));
    }
    p.setPen(ink);
    p.setFont(BannerFont(20));
    p.drawText(QRectF(96, 6, BannerWidth - 104, 26), Qt::AlignLeft | Qt::AlignVCenter, title);
    p.setFont(BannerFont(13));
    p.setPen(Mix(ink, bottom, 0.25));
    p.drawText(QRectF(96, 32, BannerWidth - 104, 20), Qt::AlignLeft | Qt::AlignVCenter, line);
    p.end();
    return image;
}

}  // namespace

QImage PaintPuzzlesBanner() {
    const QColor pieces[3] = {QColor(220, 80, 60), QColor(250, 200, 70), QColor(90, 170, 90)};
    return Banner(QColor(255, 246, 222), QColor(242, 214, 160), QColor(90, 44, 16),
                  "Four pictures to put together", "Drag, turn and snap - click for more puzzles",
                  pieces);
}

QImage PaintMakersBanner() {
    const QColor pieces[3] = {QColor(70, 130, 210), QColor(120, 200, 220), QColor(240, 240, 250)};
    return Banner(QColor(34, 70, 120), QColor(16, 36, 70), QColor(236, 244, 255),
                  "Make puzzles of your own", "jigsaw-project packs pictures, skins and sounds",
                  pieces);
}

}  // namespace jigsaw::demo
