#include "app/Win.h"

#include "app/HiDpi.h"
#include "base/Windows1252.h"
#include "project/JigsawProject2.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPlainTextEdit>

#include <filesystem>

namespace jigsaw {
namespace {

const QColor Lavender(207, 207, 252);
const QColor Cream(255, 251, 240);

QFrame* AddFrame(QWidget* parent, const char* name, QRect geometry, TBevel bevel) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(name);
    frame->setGeometry(geometry);
    if (bevel == TBevel::Lowered) frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    return frame;
}

}  // namespace

TWin::TWin(QWidget* owner)
    : TForm(owner, QCoreApplication::translate("Player", "Win"), QSize(442, 223), TBorder::Dialog,
            TPlacement::ScreenCentre) {
    QFrame* panel1 = AddFrame(this, "Panel1", QRect(0, 0, 442, 223), TBevel::None);
    QFrame* panel2 = AddFrame(panel1, "Panel2", QRect(6, 6, 429, 181), TBevel::Lowered);
    QFrame* panel3 = AddFrame(panel2, "Panel3", QRect(1, 1, 427, 179), TBevel::None);
    SetBackground(panel3, Lavender);
    auto* image1 = new QLabel(panel3);
    image1->setObjectName("Image1");
    image1->setGeometry(1, 1, 100, 177);
    image1->setPixmap(DevicePixmap(PaintWinPicture(), devicePixelRatioF()));
    QFrame* panel4 = AddFrame(panel3, "Panel4", QRect(101, 1, 325, 177), TBevel::Lowered);
    SetBackground(panel4, Cream);
    FPanel6 = AddPanel(panel4, "Panel6", QRect(1, 1, 323, 41), QString(), TBevel::None);
    SetBackground(FPanel6, Cream);
    FMemo1 = new QPlainTextEdit(panel4);
    FMemo1->setObjectName("Memo1");
    FMemo1->setGeometry(1, 42, 323, 134);
    FMemo1->setReadOnly(true);
    FMemo1->setEnabled(false);
    FMemo1->setFrameStyle(QFrame::NoFrame);
    SetBackground(FMemo1, Cream);
    KeepTextLegibleWhenDisabled(FMemo1);
    AddButton(panel1, "btnOk", QCoreApplication::translate("Player", "OK"), QRect(360, 192, 75, 20),
              mrOk);
    FPanel5 = AddPanel(panel1, "Panel5", QRect(6, 192, 185, 20),
                       QCoreApplication::translate("Player", "Time"), TBevel::Lowered);
}

void TWin::SetResultText(const QString& text, int pointSize) {
    // Starts from the label's present font, so only the size changes; Qt requires a point size
    // above zero.
    QFont font = FPanel6->font();
    font.setPointSize(pointSize);
    FPanel6->setFont(font);
    FPanel6->setText(text);
}

void TWin::SetTimeText(const QString& text) {
    FPanel5->setText(text);
}

void TWin::FillHallOfFame(const std::vector<THighScoreData>& table) {
    FMemo1->clear();
    for (std::size_t place = 1; place <= THighScore::kTopTen && place <= table.size(); ++place) {
        const THighScoreData& entry = table[place - 1];
        // A time of -1 marks an unfilled place. Skipping it does not renumber the rest: with
        // places 1 and 3 filled, the lines start "1." and "3.".
        if (entry.Time == -1) continue;
        FMemo1->appendPlainText(QString::number(place) + "." +
                                QString::fromStdString(Windows1252ToUtf8(entry.PlayerName)));
    }
}

void TWin::FillMemo(const std::string& fileName, int level) {
    std::error_code error;
    if (!std::filesystem::exists(fileName, error)) return;
    THighScore scores;
    scores.LoadFromFile(fileName);
    switch (level) {
        case dcEasy:
            FillHallOfFame(scores.Table(hsEasy));
            break;
        case dcNormal:
            FillHallOfFame(scores.Table(hsNormal));
            break;
        case dcHard:
            FillHallOfFame(scores.Table(hsHard));
            break;
        default:
            FMemo1->clear();
            break;
    }
}

QImage PaintWinPicture() {
    QImage image(100, 177, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient ground(0, 0, 0, 177);
    ground.setColorAt(0, QColor(214, 232, 252));
    ground.setColorAt(1, QColor(176, 208, 244));
    // A new QImage holds undefined pixels; this fill covers them all.
    p.fillRect(image.rect(), ground);
    // One piece: a square body with a knob on top and on the right and a socket on the left,
    // drawn with the same curves a cut piece has.
    const double left = 22, top = 30, side = 50, knob = 11;
    QPainterPath piece;
    piece.moveTo(left, top);
    piece.lineTo(left + side * 0.38, top);
    // A cubic whose two control points share a height reaches three quarters of it: 0.75 * 15.4 is
    // about 11.6, so the knob peaks near y 18. The control points lie outside the 0.38 to 0.62
    // opening, which makes the knob wider than its neck.
    piece.cubicTo(left + side * 0.30, top - knob * 1.4, left + side * 0.70, top - knob * 1.4,
                  left + side * 0.62, top);
    piece.lineTo(left + side, top);
    piece.lineTo(left + side, top + side * 0.38);
    piece.cubicTo(left + side + knob * 1.4, top + side * 0.30, left + side + knob * 1.4,
                  top + side * 0.70, left + side, top + side * 0.62);
    piece.lineTo(left + side, top + side);
    piece.lineTo(left, top + side);
    piece.lineTo(left, top + side * 0.62);
    // The outline runs clockwise, so the left edge is followed upwards, from 0.62 to 0.38. Adding
    // the knob depth to the left edge bends the curve into the body, making a socket.
    piece.cubicTo(left + knob * 1.4, top + side * 0.70, left + knob * 1.4, top + side * 0.30, left,
                  top + side * 0.38);
    piece.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 80, 120, 60));
    // The shadow, shifted 3 right and 4 down, has to be drawn first so that the piece covers all
    // but its rim.
    p.drawPath(piece.translated(3, 4));
    QLinearGradient fill(left, top - knob, left + side + knob, top + side);
    fill.setColorAt(0, QColor(255, 236, 110));
    fill.setColorAt(1, QColor(238, 178, 20));
    p.setBrush(fill);
    p.setPen(QPen(QColor(170, 120, 10), 1.5));
    p.drawPath(piece);
    // A soft highlight along the lit upper edge gives it the bevel of a real piece.
    p.setPen(QPen(QColor(255, 250, 210, 200), 1.2));
    p.setBrush(Qt::NoBrush);
    // Both strokes stop at 0.36 of the side, just short of the knob and socket that begin at 0.38:
    // x 40 against 41 here.
    p.drawLine(QPointF(left + 2, top + 2), QPointF(left + side * 0.36, top + 2));
    p.drawLine(QPointF(left + 2, top + 2), QPointF(left + 2, top + side * 0.36));
    // Ends painting before the image is returned, so no painter is still active on it.
    p.end();
    return image;
}

}  // namespace jigsaw
