#include "app/PlayFieldHost.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "app/QtImage.h"
#include "engine/ZoomSteps.h"

namespace jigsaw {

namespace {

// Milliseconds before a drag held at the view's edge starts scrolling, and between its steps.
constexpr int kAutoScrollDelay = 250;
constexpr int kAutoScrollTick = 30;

}  // namespace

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

int VirtualKeyOf(int qtKey, Qt::KeyboardModifiers modifiers) {
    const bool keypad = modifiers.testFlag(Qt::KeypadModifier);
    if (keypad && qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return VK_NUMPAD0 + (qtKey - Qt::Key_0);
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return 'A' + (qtKey - Qt::Key_A);
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return '0' + (qtKey - Qt::Key_0);
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return VK_F1 + (qtKey - Qt::Key_F1);
    switch (qtKey) {
        case Qt::Key_Backspace:
            return VK_BACK;
        case Qt::Key_Tab:
            return VK_TAB;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return VK_RETURN;
        case Qt::Key_Shift:
            return VK_SHIFT;
        case Qt::Key_Control:
            return VK_CONTROL;
        case Qt::Key_Alt:
            return VK_MENU;
        case Qt::Key_Pause:
            return VK_PAUSE;
        case Qt::Key_Escape:
            return VK_ESCAPE;
        case Qt::Key_Space:
            return VK_SPACE;
        case Qt::Key_PageUp:
            return VK_PRIOR;
        case Qt::Key_PageDown:
            return VK_NEXT;
        case Qt::Key_End:
            return VK_END;
        case Qt::Key_Home:
            return VK_HOME;
        case Qt::Key_Left:
            return VK_LEFT;
        case Qt::Key_Up:
            return VK_UP;
        case Qt::Key_Right:
            return VK_RIGHT;
        case Qt::Key_Down:
            return VK_DOWN;
        case Qt::Key_Insert:
            return VK_INSERT;
        case Qt::Key_Delete:
            return VK_DELETE;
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
    FHorizontal = new QScrollBar(Qt::Horizontal, this);
    FVertical = new QScrollBar(Qt::Vertical, this);
    for (QScrollBar* bar : {FHorizontal, FVertical}) {
        // The bars never take the keyboard: the arrow keys belong to the play field.
        bar->setFocusPolicy(Qt::NoFocus);
        bar->hide();
        connect(bar, &QScrollBar::valueChanged, this, [this] {
            ViewMoved();
            update();
        });
    }
    FRatio = devicePixelRatioF();
    connect(&FAutoScroll, &QTimer::timeout, this, [this] { AutoScroll(); });
}

TViewPort TPlayFieldHost::View() const {
    const double scale = Scale();
    if (scale == 1.0) return {1.0, {0, 0, FBoardWidth, FBoardHeight}, FRatio};
    const QPoint scroll = ScrollPosition();
    const QRect view = ViewRect();
    // The visible part, never beyond the zoomed board.
    const int right = std::min(scroll.x() + int(std::lround(view.width() * FRatio)),
                               int(std::lround(FBoardWidth * scale)));
    const int bottom = std::min(scroll.y() + int(std::lround(view.height() * FRatio)),
                                int(std::lround(FBoardHeight * scale)));
    return {scale,
            {scroll.x(), scroll.y(), std::max(right, scroll.x()), std::max(bottom, scroll.y())},
            FRatio};
}

void TPlayFieldHost::ViewMoved() {
    if (FViewChanging > 0) return;
    if (std::function<void()> handler = OnViewChanged) handler();
}

void TPlayFieldHost::SizeBitmapToControl() {
    ++FViewChanging;
    FRatio = devicePixelRatioF();
    FBoardWidth = width();
    FBoardHeight = height();
    const bool zoomed = FZoom != 1.0;
    FZoom = Quantised(1.0);
    LayOutScrollBars();
    FHorizontal->setValue(0);
    FVertical->setValue(0);
    --FViewChanging;
    ViewMoved();
    update();
    if (zoomed && OnZoomChanged) OnZoomChanged(FZoom);
}

void TPlayFieldHost::SetBoardSize(int width, int height) {
    ++FViewChanging;
    FBoardWidth = std::max(width, 0);
    FBoardHeight = std::max(height, 0);
    LayOutScrollBars();
    --FViewChanging;
    ViewMoved();
    update();
}

// While FShown is null FKept is empty, so a caller then gets an empty bitmap.
const TBitmap32& TPlayFieldHost::Bitmap() const noexcept {
    return FShown != nullptr ? *FShown : FKept;
}

void TPlayFieldHost::FillBitmap(TColor32 color) {
    FEmptyColour = color;
    FFrameView = {};
    FKept = TBitmap32();
    FShown = nullptr;
    update();
}

// Stores the pointer only, so the frame must stay alive until it is replaced or released. A kept
// frame is freed here unless it is the one to show. Callers ask for the repaint themselves.
void TPlayFieldHost::Show(const TBitmap32* frame) {
    if (frame != &FKept) FKept = TBitmap32();
    FShown = frame;
}

TPlayFieldHost::TFrameView TPlayFieldHost::CurrentFrameView() const {
    return {Scale(), Scale() == 1.0 ? QPoint() : ScrollPosition()};
}

void TPlayFieldHost::Present(const TBitmap32& frame, const TRect& changed) {
    const bool same = FShown == &frame && FFrameView == CurrentFrameView();
    Show(&frame);
    FFrameView = CurrentFrameView();
    if (!same) {
        update();
        return;
    }
    // Only the changed part, in the control's own coordinates, needs painting again.
    QRect dirty;
    if (FFrameView.Scale != 1.0) {
        // A frame of the view, in its device pixels.
        dirty = QRectF(QPointF(changed.Left, changed.Top) / FRatio,
                       QPointF(changed.Right, changed.Bottom) / FRatio)
                    .toAlignedRect();
    } else {
        dirty = QRectF(BoardToControl(QPointF(changed.Left, changed.Top)),
                       BoardToControl(QPointF(changed.Right, changed.Bottom)))
                    .toAlignedRect();
    }
    dirty = dirty.intersected(ViewRect());
    if (!dirty.isEmpty()) update(dirty);
}

void TPlayFieldHost::CopyToHost(const TBitmap32& frame) {
    Show(&frame);
    FFrameView = CurrentFrameView();
    update();
}

void TPlayFieldHost::ReleaseFrame(TBitmap32& frame) {
    // A frame that is not on show is not referenced by the host, so its owner can drop it as it
    // is.
    if (FShown != &frame) return;
    // The last frame of a game stays on show (while the next game is set up, say) without a
    // copy: its pixels change hands.
    FKept = TBitmap32();
    // The swap leaves the caller an empty bitmap, and FShown must follow the pixels to FKept, or
    // it would point into an object about to go away.
    std::swap(FKept, frame);
    FShown = &FKept;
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
    QImage view = DrawingView(target);
    QPainter painter(&view);
    painter.setFont(TextFont(size));
    painter.setPen(QColor::fromRgb(colour));
    const QFontMetrics metrics(painter.font());
    painter.drawText(QPointF(x, y + metrics.ascent()),
                     QString::fromUtf8(text.data(), qsizetype(text.size())));
}

// ---- The view and its scroll bars ------------------------------------------------------------

QRect TPlayFieldHost::ViewRect() const {
    // Uses isHidden() rather than isVisible(), which would be false for both bars as long as the
    // window itself is not shown.
    return QRect(0, 0, width() - (!FVertical->isHidden() ? FVertical->width() : 0),
                 height() - (!FHorizontal->isHidden() ? FHorizontal->height() : 0));
}

QPoint TPlayFieldHost::ScrollPosition() const {
    return {FHorizontal->value(), FVertical->value()};
}

void TPlayFieldHost::SetScrollPosition(QPoint boardPixel) {
    FHorizontal->setValue(boardPixel.x());
    FVertical->setValue(boardPixel.y());
}

void TPlayFieldHost::ScrollBy(int dx, int dy) {
    SetScrollPosition(ScrollPosition() + QPoint(dx, dy));
}

QPointF TPlayFieldHost::ControlToBoard(QPointF at) const {
    const QPoint scroll = ScrollPosition();
    const double scale = Scale();
    return {(at.x() * FRatio + scroll.x()) / scale, (at.y() * FRatio + scroll.y()) / scale};
}

QPointF TPlayFieldHost::BoardToControl(QPointF board) const {
    const QPoint scroll = ScrollPosition();
    const double scale = Scale();
    return {(board.x() * scale - scroll.x()) / FRatio, (board.y() * scale - scroll.y()) / FRatio};
}

// ---- Zoom ----------------------------------------------------------------------------------

void TPlayFieldHost::SetZoom(double zoom, QPointF anchor) {
    zoom = std::clamp(zoom, kMinZoom, kMaxZoom);
    // Back at 100 % after a round of wheel steps is exactly 100 %: one board pixel per
    // device pixel, drawn unscaled.
    if (std::abs(zoom - 1.0) < 1e-3) zoom = 1.0;
    zoom = Quantised(zoom);
    if (zoom == FZoom) return;
    const QPointF board = ControlToBoard(anchor);
    ++FViewChanging;
    FZoom = zoom;
    LayOutScrollBars();
    SetScrollPosition(QPoint(int(std::lround(board.x() * Scale() - anchor.x() * FRatio)),
                             int(std::lround(board.y() * Scale() - anchor.y() * FRatio))));
    --FViewChanging;
    ViewMoved();
    update();
    if (OnZoomChanged) OnZoomChanged(FZoom);
}

void TPlayFieldHost::SetZoom(double zoom) {
    SetZoom(zoom, QRectF(ViewRect()).center());
}

double TPlayFieldHost::Quantised(double zoom) const {
    // Pieces are cut for whole grid cells: the scale is the one that gives a cell a whole
    // number of device pixels, so that joined pieces meet exactly at every zoom.
    const double scale = zoom * FRatio;
    if (FCellSize <= 0 || scale == 1.0) return zoom;
    double cell = std::max(std::round(FCellSize * scale), 1.0);
    // Within the zoom's bounds, a cell more or less when the nearest lies beyond one.
    if (cell / FCellSize / FRatio < kMinZoom - 1e-9) cell += 1;
    if (cell / FCellSize / FRatio > kMaxZoom + 1e-9) cell -= 1;
    return cell / FCellSize / FRatio;
}

void TPlayFieldHost::SetCellSize(int cellSize) {
    FCellSize = std::max(cellSize, 0);
    const double zoom = Quantised(FZoom);
    if (zoom != FZoom) SetZoom(zoom);
}

double TPlayFieldHost::NextZoomStep(bool up) const {
    // A step whose quantised zoom is the current one is passed over, or the zoom would stick.
    if (up) {
        for (double step : kZoomSteps)
            if (Quantised(step) > FZoom + 1e-6) return step;
        return kMaxZoom;
    }
    for (auto it = kZoomSteps.rbegin(); it != kZoomSteps.rend(); ++it)
        if (Quantised(*it) < FZoom - 1e-6) return *it;
    return kMinZoom;
}

void TPlayFieldHost::ZoomToFit(const QRect& boardPart) {
    if (boardPart.isEmpty()) return;
    // Measured twice: the zoom that fits the whole control may bring in scroll bars, which
    // leave less room.
    for (int pass = 0; pass < 2; ++pass) {
        const QRect view = ViewRect();
        const double fit = std::min(double(view.width()) / boardPart.width(),
                                    double(view.height()) / boardPart.height());
        // Quantised down, so that the part still fits.
        double zoom = Quantised(fit);
        if (zoom > fit && FCellSize > 0) zoom = std::max(zoom - 1.0 / FCellSize / FRatio, kMinZoom);
        SetZoom(zoom);
    }
    const QRect view = ViewRect();
    const QPointF centre = QRectF(boardPart).center() * Scale();
    SetScrollPosition(QPoint(int(std::lround(centre.x() - view.width() * FRatio / 2)),
                             int(std::lround(centre.y() - view.height() * FRatio / 2))));
}

bool TPlayFieldHost::Scrollable() const {
    return FHorizontal->maximum() > 0 || FVertical->maximum() > 0;
}

QPoint TPlayFieldHost::BoardPoint(const QMouseEvent& event) const {
    // The device pixel under the pointer, as exactly as the platform tells it: where it gives
    // fractions of an interface pixel every device pixel is reached; on X11 Qt rounds pointer
    // positions to whole interface pixels, so at a ratio of 2 the pointer moves in steps of two.
    return BoardPointAt(event.position());
}

QPoint TPlayFieldHost::BoardPointAt(QPointF at) const {
    const QPointF board = ControlToBoard(at);
    return {int(std::floor(board.x() + 1e-6)), int(std::floor(board.y() + 1e-6))};
}

QPoint TPlayFieldHost::BoardToGlobal(int x, int y) const {
    return mapToGlobal(BoardToControl(QPointF(x, y))).toPoint();
}

void TPlayFieldHost::LayOutScrollBars() {
    // A bar is needed where the board is larger than the control; one bar takes room from the
    // other direction, which may then need its bar too.
    const int extent = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    const int zoomedW = int(std::lround(FBoardWidth * Scale()));
    const int zoomedH = int(std::lround(FBoardHeight * Scale()));
    const double boardW = zoomedW / FRatio, boardH = zoomedH / FRatio;
    bool across = boardW > width() + 0.5;
    bool down = boardH > height() + 0.5;
    if (across && !down) down = boardH > height() - extent + 0.5;
    if (down && !across) across = boardW > width() - extent + 0.5;
    const int viewW = std::max(width() - (down ? extent : 0), 0);
    const int viewH = std::max(height() - (across ? extent : 0), 0);

    auto set = [this](QScrollBar* bar, bool shown, int board, int view, QRect where) {
        const int page = int(std::lround(view * FRatio));
        bar->setRange(0, shown ? std::max(board - page, 0) : 0);
        bar->setPageStep(std::max(page, 1));
        bar->setSingleStep(std::max(int(std::lround(20 * FRatio)), 1));
        bar->setGeometry(where);
        bar->setVisible(shown);
    };
    set(FHorizontal, across, zoomedW, viewW, QRect(0, height() - extent, viewW, extent));
    set(FVertical, down, zoomedH, viewH, QRect(width() - extent, 0, extent, viewH));
}

void TPlayFieldHost::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    ++FViewChanging;
    LayOutScrollBars();
    --FViewChanging;
    ViewMoved();
}

void TPlayFieldHost::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect view = ViewRect();
    const QColor empty = QColor::fromRgb(FEmptyColour);
    // The corner between two bars belongs to neither.
    if (!FHorizontal->isHidden() && !FVertical->isHidden())
        painter.fillRect(QRect(view.right() + 1, view.bottom() + 1, width(), height()),
                         palette().window());
    painter.setClipRect(view.intersected(event->rect()));
    const TBitmap32& frame = Bitmap();
    if (frame.Empty()) {
        painter.fillRect(view, empty);
        return;
    }
    // The alpha of a frame carries no meaning on screen.
    QImage image = ImageView(frame);
    const QPoint scroll = ScrollPosition();
    if (FFrameView.Scale != 1.0) {
        // The play field drew the view itself: shown as it is, where it was drawn for.
        image.setDevicePixelRatio(FRatio);
        const QPointF at = QPointF(FFrameView.Origin - scroll) / FRatio;
        painter.drawImage(at, image);
        const QRectF shown(at, QSizeF(frame.Width() / FRatio, frame.Height() / FRatio));
        const QRegion uncovered = QRegion(view).subtracted(QRegion(shown.toAlignedRect()));
        for (const QRect& r : uncovered) painter.fillRect(r, empty);
        return;
    }
    const QPointF origin(-scroll.x() / FRatio, -scroll.y() / FRatio);
    const double scale = Scale();
    if (scale == 1.0) {
        // One board pixel is one device pixel.
        painter.drawImage(origin, image);
    } else {
        // Only the board pixels under the part being painted are scaled, with a margin for
        // the blend at its edges; the clip keeps the margin off the screen.
        const QRect exposed = view.intersected(event->rect());
        const QPointF from = ControlToBoard(QPointF(exposed.topLeft()));
        const QPointF to = ControlToBoard(QPointF(exposed.right() + 1, exposed.bottom() + 1));
        const QRect source =
            QRect(QPoint(int(std::floor(from.x())) - 2, int(std::floor(from.y())) - 2),
                  QPoint(int(std::ceil(to.x())) + 1, int(std::ceil(to.y())) + 1))
                .intersected(image.rect());
        if (!source.isEmpty()) {
            const QRectF target(
                BoardToControl(QPointF(source.topLeft())),
                QSizeF(source.width() * scale / FRatio, source.height() * scale / FRatio));
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawImage(target, image, QRectF(source));
        }
    }
    const QRectF shown(origin,
                       QSizeF(frame.Width() * scale / FRatio, frame.Height() * scale / FRatio));
    const QRegion uncovered = QRegion(view).subtracted(QRegion(shown.toAlignedRect()));
    for (const QRect& r : uncovered) painter.fillRect(r, empty);
}

// ---- Input -------------------------------------------------------------------------------------

void TPlayFieldHost::mousePressEvent(QMouseEvent* event) {
    auto button = ButtonOf(event->button());
    // The middle button drags only while there is something to scroll; otherwise it goes to the
    // handler like the other buttons.
    if (button == TMouseButton::mbMiddle && Scrollable()) {
        FPanning = true;
        FPanFrom = event->globalPosition();
        FPanStart = ScrollPosition();
        setCursor(Qt::ClosedHandCursor);
        return;
    }
    if (!button || !OnMouseDown) return;
    const QPoint p = BoardPoint(*event);
    OnMouseDown(*button, ShiftStateOf(event->modifiers()), p.x(), p.y());
}

// The handlers are called through copies: the play field they belong to may go away while
// they run (a release that completes the puzzle ends the game).
void TPlayFieldHost::mouseMoveEvent(QMouseEvent* event) {
    if (FPanning) {
        const QPointF moved = (event->globalPosition() - FPanFrom) * FRatio;
        SetScrollPosition(FPanStart - moved.toPoint());
        return;
    }
    TMouseMoveEvent handler = OnMouseMove;
    if (!handler) return;
    FDragAt = event->position();
    FDragModifiers = event->modifiers();
    if (event->buttons().testAnyFlags(Qt::LeftButton | Qt::RightButton) && Scrollable() &&
        !AutoScrollStep(FDragAt).isNull() && !FAutoScroll.isActive())
        // A pointer that only passes the edge on its way does not scroll the view.
        FAutoScroll.start(kAutoScrollDelay);
    const QPoint p = BoardPoint(*event);
    handler(this, ShiftStateOf(event->modifiers()), p.x(), p.y());
}

QPoint TPlayFieldHost::AutoScrollStep(QPointF at) const {
    // Within this many interface pixels of an edge (or past it) the view scrolls, the faster
    // the nearer the pointer is to the edge.
    constexpr double kBand = 16.0, kFastest = 30.0;
    const QRect view = ViewRect();
    auto step = [&](double pos, double end) {
        const double before = kBand - pos, after = pos - (end - kBand);
        const double depth = before > 0  ? -std::min(before, kBand)
                             : after > 0 ? std::min(after, kBand)
                                         : 0;
        return int(std::lround(depth / kBand * kFastest * FRatio));
    };
    return {step(at.x(), view.width()), step(at.y(), view.height())};
}

void TPlayFieldHost::AutoScroll() {
    const QPoint step = AutoScrollStep(FDragAt);
    TMouseMoveEvent handler = OnMouseMove;
    if (step.isNull() || !handler || !Scrollable()) {
        FAutoScroll.stop();
        return;
    }
    FAutoScroll.setInterval(kAutoScrollTick);
    const QPoint before = ScrollPosition();
    ScrollBy(step.x(), step.y());
    if (ScrollPosition() == before) return;
    // The pointer has not moved on the screen, but over the board it has.
    const QPointF at = ControlToBoard(FDragAt);
    handler(this, ShiftStateOf(FDragModifiers), int(std::floor(at.x() + 1e-6)),
            int(std::floor(at.y() + 1e-6)));
}

void TPlayFieldHost::mouseReleaseEvent(QMouseEvent* event) {
    FAutoScroll.stop();
    if (FPanning) {
        if (event->button() == Qt::MiddleButton) {
            FPanning = false;
            unsetCursor();
        }
        return;
    }
    auto button = ButtonOf(event->button());
    TMouseUpEvent handler = OnMouseUp;
    if (!button || !handler) return;
    const QPoint p = BoardPoint(*event);
    handler(this, *button, ShiftStateOf(event->modifiers()), p.x(), p.y());
}

void TPlayFieldHost::wheelEvent(QWheelEvent* event) {
    if (event->modifiers().testFlag(Qt::ControlModifier)) {
        // A notch zooms by a quarter, about the point under the pointer; finer wheels zoom in
        // finer steps.
        const int delta =
            event->angleDelta().y() != 0 ? event->angleDelta().y() : event->angleDelta().x();
        double zoom = FZoom * std::pow(1.25, delta / 120.0);
        // A step finer than a device pixel per cell still moves the zoom by one.
        if (delta != 0 && FCellSize > 0 && Quantised(zoom) == FZoom)
            zoom = FZoom + (delta > 0 ? 1.0 : -1.0) / FCellSize / FRatio;
        SetZoom(zoom, event->position());
        event->accept();
        return;
    }
    // The wheel scrolls down and up, or across with Shift held (or on a sideways wheel).
    const QPoint steps = event->angleDelta() / 120;
    const bool across = event->modifiers().testFlag(Qt::ShiftModifier) || steps.y() == 0;
    const int amount = across ? (steps.y() != 0 ? steps.y() : steps.x()) : steps.y();
    QScrollBar* bar = across ? FHorizontal : FVertical;
    bar->setValue(bar->value() - amount * bar->singleStep() * 3);
    event->accept();
}

void TPlayFieldHost::keyPressEvent(QKeyEvent* event) {
    if (OnCommandKey && OnCommandKey(event->keyCombination())) return;
    const int key = VirtualKeyOf(event->key(), event->modifiers());
    if (key == 0 || !OnKeyDown) {
        QWidget::keyPressEvent(event);
        return;
    }
    OnKeyDown(key, ShiftStateOf(event->modifiers()));
}

}  // namespace jigsaw
