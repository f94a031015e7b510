#include "app/ClockDisplays.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include "app/QtImage.h"
#include "app/QtText.h"
#include "graphics/ImageError.h"
#include "project/PlayLimits.h"

namespace jigsaw {

namespace {

// The classic desktop scheme, by colour index.
constexpr uint32_t kSystemColors[] = {
    0xC8C8C8, 0x3A6EA5, 0x0A246A, 0x808080, 0xD4D0C8, 0xFFFFFF, 0x000000, 0x000000,
    0x000000, 0xFFFFFF, 0xD4D0C8, 0xD4D0C8, 0xABABAB, 0x0A246A, 0xFFFFFF, 0xD4D0C8,
    0x808080, 0x808080, 0x000000, 0xD4D0C8, 0xFFFFFF, 0x404040, 0xD4D0C8, 0x000000,
    0xFFFFE1, 0x000000, 0x0000FF, 0x3A6EA5, 0x808080, 0x0A246A, 0xD4D0C8,
};

constexpr int kBorder = kClockDisplayBorder;

}  // namespace

// Plain colours keep red in the low byte, the table keeps it in the high one, hence the two ways
// out. 0x8000000F picks entry 15, 0xD4D0C8; an index past the table gives black.
QColor ColorFromWinColor(uint32_t color) {
    if ((color & 0x80000000u) != 0) {
        const uint32_t index = color & 0xFFu;
        const uint32_t rgb = index < std::size(kSystemColors) ? kSystemColors[index] : 0;
        return QColor::fromRgb(QRgb(0xFF000000u | rgb));
    }
    return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}

QFont FontOf(const TFontRec& record) {
    QFont font;
    if (!record.Name.empty()) font.setFamily(FromProjectText(record.Name));
    if (record.Height != 0) font.setPixelSize(record.Height < 0 ? -record.Height : record.Height);
    font.setBold((record.Style & fsBold) != 0);
    font.setItalic((record.Style & fsItalic) != 0);
    font.setUnderline((record.Style & fsUnderline) != 0);
    font.setStrikeOut((record.Style & fsStrikeOut) != 0);
    return font;
}

void TClockDisplays::Create(const TJigsawProject2& project, const TSkinRec& skin,
                            const TBitmap32& picture, size_t mostDisplays, int64_t pixelBudget) {
    // Emptied first, so a refused project leaves no displays. The sizes are added up before any
    // bitmap is allocated, in 64 bits so that adding the border cannot overflow; a 60 by 20
    // display counts as 64 * 24 = 1536 pixels.
    FItems.clear();
    size_t count = 0;
    int64_t pixels = 0;
    for (const TClockDisplayRec& record : project.ClockDisplays) {
        if (record.SkinID != skin.ID) continue;
        ++count;
        pixels += std::max<int64_t>(0, int64_t(record.Width) + kBorder) *
                  std::max<int64_t>(0, int64_t(record.Height) + kBorder);
    }
    // Nothing backs the size of a display, so more than any window could show is damage.
    if (count > mostDisplays || pixels > pixelBudget) throw EImageError("Invalid data.");
    for (const TClockDisplayRec& record : project.ClockDisplays) {
        if (record.SkinID != skin.ID) continue;
        TClockDisplay display;
        display.ID = record.ID;
        display.Left = record.Left;
        display.Top = record.Top;
        display.Width = record.Width;
        display.Height = record.Height;
        const int64_t width = std::max<int64_t>(0, int64_t(record.Width) + kBorder);
        const int64_t height = std::max<int64_t>(0, int64_t(record.Height) + kBorder);
        display.Background.SetSize(int(width), int(height));
        if (record.Transparent) {
            // Copies the part of the picture that lies under the display, which makes it look
            // see-through.
            display.Background.Draw(
                0, 0, {record.Left, record.Top, record.Left + int(width), record.Top + int(height)},
                picture);
        } else {
            display.Background.Clear(ColorFromWinColor(record.Color).rgb());
        }
        display.Font = FontOf(record.Font);
        display.FontColor = ColorFromWinColor(record.Font.Color);
        FItems.push_back(std::move(display));
    }
}

void TClockDisplays::Draw(TBitmap32& target, const QString& text, const QString& measured) const {
    if (target.Empty() || FItems.empty()) return;
    // The text reaches target only through this view, so the view has to share its pixels.
    QImage view = DrawingView(target);
    QPainter painter(&view);
    for (const TClockDisplay& display : FItems) {
        target.Draw(display.Left, display.Top, display.Background);
        painter.setFont(display.Font);
        painter.setPen(display.FontColor);
        const QFontMetrics metrics(display.Font);
        // Centring by measured instead of text keeps the start fixed while the text changes: a
        // width of 100 and a measured 60 start 20 pixels in. drawText wants the baseline, hence
        // the ascent below.
        const int x = display.Left + (display.Width - metrics.horizontalAdvance(measured)) / 2;
        const int y = display.Top + (display.Height - metrics.height()) / 2;
        painter.drawText(x, y + metrics.ascent(), text);
    }
}

}  // namespace jigsaw
