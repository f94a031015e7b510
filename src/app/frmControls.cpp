#include "app/frmControls.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "app/Translations.h"
#include "project/ShellCommands.h"

namespace jigsaw {

namespace {

constexpr int kWidth = 1000;
constexpr int kHeight = 600;
const QColor kInk(40, 44, 52);
const QColor kSoft(110, 116, 128);
const QColor kAccent(214, 92, 40);
const QColor kPiece(96, 150, 214);

QString TextOf(std::string_view text) {
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

// A piece with a knob on its right and top and a hole on its left, `size` across.
QPainterPath PiecePath(QPointF at, qreal size) {
    const qreal s = size, k = size * 0.22;
    QPainterPath path(at);
    path.lineTo(at + QPointF(s * 0.39, 0));
    path.arcTo(QRectF(at.x() + s / 2 - k, at.y() - k * 1.6, 2 * k, 2 * k), 220, -260);
    path.lineTo(at + QPointF(s, 0));
    path.lineTo(at + QPointF(s, s * 0.39));
    path.arcTo(QRectF(at.x() + s - k * 0.4, at.y() + s / 2 - k, 2 * k, 2 * k), 130, -260);
    path.lineTo(at + QPointF(s, s));
    path.lineTo(at + QPointF(0, s));
    path.lineTo(at + QPointF(0, s * 0.61));
    path.arcTo(QRectF(at.x() - k * 0.4, at.y() + s / 2 - k, 2 * k, 2 * k), 230, 260);
    path.closeSubpath();
    return path;
}

void DrawPiece(QPainter& p, QPointF at, qreal size, qreal turn = 0) {
    p.save();
    p.translate(at + QPointF(size / 2, size / 2));
    p.rotate(turn);
    p.setPen(QPen(kInk, 1.5));
    p.setBrush(kPiece);
    p.drawPath(PiecePath(QPointF(-size / 2, -size / 2), size));
    p.restore();
}

// A mouse seen from above, `button` (0 left, 1 right, -1 none) lit.
void DrawMouse(QPainter& p, QPointF at, int button) {
    const QRectF body(at, QSizeF(46, 70));
    p.setPen(QPen(kInk, 2));
    p.setBrush(Qt::white);
    p.drawRoundedRect(body, 22, 22);
    const QRectF left(at, QSizeF(23, 30)), right(at + QPointF(23, 0), QSizeF(23, 30));
    p.setBrush(kAccent);
    p.setPen(Qt::NoPen);
    if (button == 0 || button == 1) {
        QPainterPath lit;
        lit.addRoundedRect(body, 22, 22);
        QPainterPath half;
        half.addRect(button == 0 ? left : right);
        p.drawPath(lit.intersected(half));
    }
    p.setPen(QPen(kInk, 2));
    p.drawLine(QPointF(at.x() + 23, at.y()), QPointF(at.x() + 23, at.y() + 30));
    p.drawLine(QPointF(at.x() + 2, at.y() + 30), QPointF(at.x() + 44, at.y() + 30));
}

// A key cap with its label; answers its right edge.
qreal DrawKey(QPainter& p, QPointF at, const QString& label) {
    QFont font = p.font();
    font.setBold(true);
    font.setPointSizeF(9.5);
    p.setFont(font);
    const qreal w = std::max<qreal>(30, p.fontMetrics().horizontalAdvance(label) + 16);
    const QRectF cap(at, QSizeF(w, 28));
    p.setPen(QPen(kSoft, 1));
    p.setBrush(QColor(226, 228, 232));
    p.drawRoundedRect(cap.translated(0, 3), 5, 5);
    p.setBrush(Qt::white);
    p.setPen(QPen(kInk, 1.2));
    p.drawRoundedRect(cap, 5, 5);
    p.drawText(cap, Qt::AlignCenter, label);
    return cap.right();
}

// Keys joined by "+" as separate caps ("Ctrl+Shift+Z"), then the text; answers the line's
// right edge.
qreal DrawKeys(QPainter& p, QPointF at, const QString& keys) {
    qreal x = at.x();
    const QStringList parts = keys == "Ctrl++" ? QStringList{"Ctrl", "+"} : keys.split('+');
    for (int i = 0; i < parts.size(); ++i) {
        if (i > 0) {
            p.setPen(kSoft);
            p.drawText(QPointF(x + 3, at.y() + 19), "+");
            x += 14;
        }
        x = DrawKey(p, QPointF(x, at.y()), parts[i]) + 2;
    }
    return x;
}

void DrawText(QPainter& p, QPointF at, const QString& text, qreal size = 10, bool bold = false,
              QColor colour = kInk) {
    QFont font = p.font();
    font.setPointSizeF(size);
    font.setBold(bold);
    p.setFont(font);
    p.setPen(colour);
    p.drawText(at, text);
}

}  // namespace

TControlsCard::TControlsCard(QWidget* parent) : QWidget(parent) {
    setObjectName("ControlsCard");
    setMinimumSize(kWidth, kHeight);
}

QSize TControlsCard::sizeHint() const {
    return {kWidth, kHeight};
}

void TControlsCard::paintEvent(QPaintEvent* /*event*/) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), QColor(250, 248, 242));

    // The mouse, left column.
    DrawText(p, {24, 34}, QCoreApplication::translate("Player", "Mouse"), 13, true);
    DrawMouse(p, {28, 52}, 0);
    DrawPiece(p, {100, 62}, 36);
    p.setPen(QPen(kAccent, 2, Qt::DashLine));
    p.drawLine(QPointF(142, 80), QPointF(186, 80));
    p.setPen(QPen(kAccent, 2));
    p.drawLine(QPointF(186, 80), QPointF(178, 74));
    p.drawLine(QPointF(186, 80), QPointF(178, 86));
    DrawText(p, {218, 76}, QCoreApplication::translate("Player", "Drag a piece or a group"), 10.5,
             true);
    DrawText(p, {218, 94},
             QCoreApplication::translate("Player", "it joins its neighbours when it fits"), 9.5,
             false, kSoft);

    DrawMouse(p, {28, 142}, 1);
    DrawPiece(p, {100, 152}, 36);
    DrawPiece(p, {150, 152}, 36, 90);
    p.setPen(QPen(kAccent, 2));
    p.drawArc(QRectF(138, 140, 16, 16), 0, 180 * 16);
    DrawText(p, {218, 166},
             QCoreApplication::translate("Player", "Right button on a piece: turn it"), 10.5, true);
    DrawText(p, {218, 184},
             QCoreApplication::translate("Player",
                                         "on the board: clear the selection (Shift: select all)"),
             9.5, false, kSoft);

    DrawKey(p, {28, 246}, "Ctrl");
    DrawText(p, {72, 266}, "+", 12, true, kSoft);
    DrawMouse(p, {90, 232}, 0);
    p.setPen(QPen(kAccent, 1.5, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(148, 236, 40, 40));
    DrawText(p, {218, 252},
             QCoreApplication::translate("Player", "Ctrl+drag on the board: select with a band"),
             10.5, true);
    DrawText(p, {218, 270},
             QCoreApplication::translate("Player", "Ctrl+click a piece: select it or let it go"),
             10.5, true);
    DrawText(p, {218, 288},
             QCoreApplication::translate("Player", "selected pieces move and turn together"), 9.5,
             false, kSoft);

    // Keys of the board, left column below.
    DrawText(p, {24, 336}, QCoreApplication::translate("Player", "Keys"), 13, true);
    qreal x = DrawKeys(p, {28, 350}, "Ctrl+A");
    DrawText(p, {x + 10, 369}, QCoreApplication::translate("Player", "select all pieces"));
    x = DrawKey(p, {28, 388}, QString(QChar(0x2190)));
    x = DrawKey(p, {x + 2, 388}, QString(QChar(0x2191)));
    x = DrawKey(p, {x + 2, 388}, QString(QChar(0x2193)));
    x = DrawKey(p, {x + 2, 388}, QString(QChar(0x2192)));
    DrawText(p, {x + 10, 407}, QCoreApplication::translate("Player", "nudge the selection"));
    x = DrawKey(p, {28, 426}, "F11");
    DrawText(p, {x + 10, 445}, QCoreApplication::translate("Player", "show or hide the menu"));
    x = DrawKey(p, {28, 464}, "Esc");
    DrawText(p, {x + 10, 483}, QCoreApplication::translate("Player", "leave the game"));
    DrawText(p, {28, 530},
             QCoreApplication::translate(
                 "Player", "Ctrl+wheel zooms; the keys work unless the game's own menus"),
             9.5, false, kSoft);
    DrawText(p, {28, 546}, QCoreApplication::translate("Player", "give them to other items."), 9.5,
             false, kSoft);

    // The aids and the zoom, right column.
    DrawText(p, {600, 34}, QCoreApplication::translate("Player", "Aids"), 13, true);
    qreal y = 48;
    for (const TAidCommand& command : kAidCommands) {
        QString keys = TextOf(command.Key);
        qreal right = DrawKeys(p, {600, y}, keys);
        if (!command.OtherKey.empty()) {
            DrawText(p, {right + 2, y + 19}, "/", 10, false, kSoft);
            right = DrawKeys(p, {right + 12, y}, TextOf(command.OtherKey));
        }
        DrawText(p, {std::max<qreal>(right + 10, 800), y + 19}, AidText(command.Caption), 10, true);
        y += 36;
    }
}

TfrmControls::TfrmControls(QWidget* parent) : QDialog(parent) {
    setObjectName("frmControls");
    setWindowTitle(QCoreApplication::translate("Player", "Controls"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new TControlsCard(this));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

}  // namespace jigsaw
