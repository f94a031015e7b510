#include "app/PlayFieldHost.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cstring>
#include <optional>

namespace jigsaw {

namespace {

std::optional<TMouseButton> ButtonOf(Qt::MouseButton button) {
    switch (button) {
        case Qt::LeftButton:
            return TMouseButton::mbLeft;
        case Qt::RightButton:
            return TMouseButton::mbRight;
        case Qt::MiddleButton:
            return TMouseButton::mbMiddle;
        default:
            return std::nullopt;
    }
}

}  // namespace

int VirtualKeyOf(int qtKey, Qt::KeyboardModifiers modifiers) {
    const bool keypad = modifiers.testFlag(Qt::KeypadModifier);
    if (keypad && qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return 96 + (qtKey - Qt::Key_0);
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return 65 + (qtKey - Qt::Key_A);
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return 48 + (qtKey - Qt::Key_0);
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return VK_F1 + (qtKey - Qt::Key_F1);
    switch (qtKey) {
        case Qt::Key_Backspace:
            return 8;
        case Qt::Key_Tab:
            return 9;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return 13;
        case Qt::Key_Shift:
            return 16;
        case Qt::Key_Control:
            return 17;
        case Qt::Key_Alt:
            return 18;
        case Qt::Key_Pause:
            return 19;
        case Qt::Key_Escape:
            return VK_ESCAPE;
        case Qt::Key_Space:
            return 32;
        case Qt::Key_PageUp:
            return 33;
        case Qt::Key_PageDown:
            return 34;
        case Qt::Key_End:
            return 35;
        case Qt::Key_Home:
            return 36;
        case Qt::Key_Left:
            return VK_LEFT;
        case Qt::Key_Up:
            return VK_UP;
        case Qt::Key_Right:
            return VK_RIGHT;
        case Qt::Key_Down:
            return VK_DOWN;
        case Qt::Key_Insert:
            return 45;
        case Qt::Key_Delete:
            return 46;
        default:
            return 0;
    }
}

TShiftState ShiftStateOf(Qt::KeyboardModifiers modifiers) {
    TShiftState state = 0;
    if (modifiers.testFlag(Qt::ShiftModifier)) state |= ssShift;
    if (modifiers.testFlag(Qt::AltModifier)) state |= ssAlt;
    if (modifiers.testFlag(Qt::ControlModifier)) state |= ssCtrl;
    return state;
}

TPlayFieldHost::TPlayFieldHost(QWidget* parent) : QWidget(parent) {
    setObjectName("Image321");
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
}

void TPlayFieldHost::SizeBitmapToControl() {
    FBitmap.SetSize(width(), height());
}

void TPlayFieldHost::FillBitmap(TColor32 color) {
    FBitmap.Clear(color);
    update();
}

void TPlayFieldHost::Present(const TBitmap32& frame, const TRect& changed) {
    if (frame.Width() != FBitmap.Width() || frame.Height() != FBitmap.Height()) {
        CopyToHost(frame);
        return;
    }
    const TRect r = {std::max(changed.Left, 0), std::max(changed.Top, 0),
                     std::min(changed.Right, frame.Width()),
                     std::min(changed.Bottom, frame.Height())};
    if (r.Right <= r.Left || r.Bottom <= r.Top) return;
    for (int y = r.Top; y < r.Bottom; ++y)
        std::memcpy(FBitmap.ScanLine(y) + r.Left, frame.ScanLine(y) + r.Left,
                    size_t(r.Right - r.Left) * 4);
    update(QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top));
}

void TPlayFieldHost::CopyToHost(const TBitmap32& frame) {
    FBitmap = frame;
    FBitmap.SetDrawMode(dmOpaque);
    update();
}

QFont TPlayFieldHost::TextFont(int size) const {
    QFont f = font();
    f.setPointSize(size);
    return f;
}

TSize TPlayFieldHost::TextExtent(std::string_view text, int size) {
    const QFontMetrics metrics(TextFont(size));
    const QString s = QString::fromUtf8(text.data(), qsizetype(text.size()));
    return {metrics.horizontalAdvance(s), metrics.height()};
}

void TPlayFieldHost::TextOut(TBitmap32& target, int x, int y, std::string_view text, int size,
                             TColor32 colour) {
    if (target.Empty()) return;
    QImage view(reinterpret_cast<uchar*>(target.Bits()), target.Width(), target.Height(),
                target.Width() * 4, QImage::Format_RGB32);
    QPainter painter(&view);
    painter.setFont(TextFont(size));
    painter.setPen(QColor::fromRgb(colour));
    const QFontMetrics metrics(painter.font());
    painter.drawText(x, y + metrics.ascent(),
                     QString::fromUtf8(text.data(), qsizetype(text.size())));
}

void TPlayFieldHost::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    const QColor empty = QColor::fromRgb(clAppWorkSpace32);
    if (FBitmap.Empty()) {
        painter.fillRect(rect(), empty);
        return;
    }
    // The bitmap's pixels are 0xAARRGGBB words, which is Qt's own 32-bit layout; the alpha of a
    // frame carries no meaning on screen.
    const QImage frame(reinterpret_cast<const uchar*>(FBitmap.Bits()), FBitmap.Width(),
                       FBitmap.Height(), FBitmap.Width() * 4, QImage::Format_RGB32);
    painter.drawImage(0, 0, frame);
    if (FBitmap.Width() < width())
        painter.fillRect(FBitmap.Width(), 0, width() - FBitmap.Width(), height(), empty);
    if (FBitmap.Height() < height())
        painter.fillRect(0, FBitmap.Height(), std::min(FBitmap.Width(), width()),
                         height() - FBitmap.Height(), empty);
}

void TPlayFieldHost::mousePressEvent(QMouseEvent* event) {
    auto button = ButtonOf(event->button());
    if (!button || !OnMouseDown) return;
    const QPoint p = event->position().toPoint();
    OnMouseDown(*button, ShiftStateOf(event->modifiers()), p.x(), p.y());
}

// The handlers are called through copies: the play field they belong to may go away while
// they run (a release that completes the puzzle ends the game).
void TPlayFieldHost::mouseMoveEvent(QMouseEvent* event) {
    TMouseMoveEvent handler = OnMouseMove;
    if (!handler) return;
    const QPoint p = event->position().toPoint();
    handler(this, ShiftStateOf(event->modifiers()), p.x(), p.y());
}

void TPlayFieldHost::mouseReleaseEvent(QMouseEvent* event) {
    auto button = ButtonOf(event->button());
    TMouseUpEvent handler = OnMouseUp;
    if (!button || !handler) return;
    const QPoint p = event->position().toPoint();
    handler(this, *button, ShiftStateOf(event->modifiers()), p.x(), p.y());
}

void TPlayFieldHost::keyPressEvent(QKeyEvent* event) {
    const int key = VirtualKeyOf(event->key(), event->modifiers());
    if (key == 0 || !OnKeyDown) {
        QWidget::keyPressEvent(event);
        return;
    }
    OnKeyDown(key, ShiftStateOf(event->modifiers()));
}

}  // namespace jigsaw
