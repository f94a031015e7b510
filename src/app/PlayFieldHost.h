#pragma once

#include <QImage>
#include <QKeyCombination>
#include <QPoint>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <optional>

#include "engine/PlayFieldSeams.h"
#include "graphics/Bitmap32.h"

class QMouseEvent;
class QScrollBar;

namespace jigsaw {

// The colour of an empty play area, and of the board where no background picture lies.
inline constexpr TColor32 clAppWorkSpace32 = 0xFFABABAB;

// The virtual key number of a Qt key, or 0 for a key without one.
[[nodiscard]] int VirtualKeyOf(int qtKey, Qt::KeyboardModifiers modifiers);
[[nodiscard]] TShiftState ShiftStateOf(Qt::KeyboardModifiers modifiers);
// The play field's name of a mouse button, or none for a button it does not know.
[[nodiscard]] std::optional<TMouseButton> ButtonOf(Qt::MouseButton button);

// The play area of the main window: a view of the board, the area a game is set up for. It
// shows the frame the play field hands it (straight from the play field's back buffer, which
// it does not copy), or a plain colour between games, and passes mouse and key input on: moves
// and releases to the play field that took it over, presses and keys to the main window.
//
// The board is measured in pixels of the interface, whatever the screen's device pixel ratio,
// so that a game, its snapping and its saved positions are the same on every screen; every
// position handed on is a board pixel. When the control is smaller than the board (the window
// was made smaller after the game was set up, or the board is zoomed), scroll bars appear, and
// dragging with the middle button moves the board, so that every part of it stays within
// reach.
//
// The zoom and the device pixel ratio make one view transform and nothing else: the play field
// and every position handed on stay in board pixels; only this control maps them to and from
// the screen. A device pixel of the view is a board pixel times Scale(), the zoom times the
// ratio, quantised so that a grid cell of the game is a whole number of device pixels.
class TPlayFieldHost : public QWidget, public IPlayFieldHost {
  public:
    explicit TPlayFieldHost(QWidget* parent);

    // The play field's view of the host: the board.
    [[nodiscard]] int Width() const override { return FBoardWidth; }
    [[nodiscard]] int Height() const override { return FBoardHeight; }
    // At a scale other than 1 the play field draws the visible part itself, at the view's
    // scale, and the frame is shown as it is.
    [[nodiscard]] TViewPort View() const override;
    void Present(const TBitmap32& frame, const TRect& changed) override;
    void CopyToHost(const TBitmap32& frame) override;
    void ReleaseFrame(TBitmap32& frame) override;
    // Text is measured and drawn at the interface's scale, in board pixels.
    [[nodiscard]] TSize TextExtent(std::string_view text, int size) override;
    void TextOut(TBitmap32& target, int x, int y, std::string_view text, int size,
                 TColor32 colour) override;

    // Gives the board the control's size, in pixels of the interface; the board then shows
    // from its top-left corner, at 100 %.
    void SizeBitmapToControl();
    // Gives the board a size of its own, in board pixels, at least the control's: pieces laid
    // out beyond the board need more room than the window has.
    void SetBoardSize(int width, int height);
    // Device pixels per pixel of the interface, as when the board was sized.
    [[nodiscard]] double PixelRatio() const noexcept { return FRatio; }
    // Device pixels of the view per board pixel: the zoom times the pixel ratio.
    [[nodiscard]] double Scale() const noexcept { return FZoom * FRatio; }
    // The side of a grid cell of the game on show, in board pixels (0 without a game): the
    // view's scale is held to those that give a cell a whole number of device pixels.
    void SetCellSize(int cellSize);
    // What the host shows: the frame last handed to it (an empty bitmap while it shows a plain
    // colour), drawn at the board's top-left corner; what it does not cover shows the
    // empty-board colour.
    [[nodiscard]] const TBitmap32& Bitmap() const noexcept;
    // Shows one colour all over, with no frame.
    void FillBitmap(TColor32 color);

    // Where the view's top-left corner lies on the zoomed board, in device pixels (at 100 %,
    // the board pixel there).
    [[nodiscard]] QPoint ScrollPosition() const;
    void SetScrollPosition(QPoint boardPixel);

    // The zoom: pixels of the interface per board pixel, quantised (see SetCellSize). A new
    // board starts at 1.
    static constexpr double kMinZoom = 0.5;
    static constexpr double kMaxZoom = 8.0;
    [[nodiscard]] double Zoom() const noexcept { return FZoom; }
    // Zooms (within the bounds) so that the board point under `anchor`, a point of the
    // control, stays under it as far as the board's edges allow.
    void SetZoom(double zoom, QPointF anchor);
    // Zooms about the view's centre.
    void SetZoom(double zoom);
    // The next zoom step up or down from the current zoom.
    [[nodiscard]] double NextZoomStep(bool up) const;
    // Zooms so that a part of the board (board pixels) fills the view, and centres it.
    void ZoomToFit(const QRect& boardPart);
    // The board pixel under a point of the control, and a board point's place in the control.
    [[nodiscard]] QPointF ControlToBoard(QPointF at) const;
    [[nodiscard]] QPointF BoardToControl(QPointF board) const;
    // True when some of the zoomed board lies outside the view.
    [[nodiscard]] bool Scrollable() const;
    // Scrolls by (dx, dy) device pixels of the view.
    void ScrollBy(int dx, int dy);
    // Where a board pixel lies on the screen, in the interface's global coordinates.
    [[nodiscard]] QPoint BoardToGlobal(int x, int y) const;
    // The board's device pixel at a point of the widget.
    [[nodiscard]] QPoint BoardPointAt(QPointF at) const;

    // Presses and keys, for the main window.
    std::function<void(TMouseButton, TShiftState, int x, int y)> OnMouseDown;
    std::function<void(int key, TShiftState)> OnKeyDown;
    // After every change of the zoom, with the new zoom.
    std::function<void(double zoom)> OnZoomChanged;
    // Asked first about every key; true when it ran a command and the key is spent.
    std::function<bool(QKeyCombination key)> OnCommandKey;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    [[nodiscard]] QFont TextFont(int size) const;
    // The zoom nearest to `zoom` at which a grid cell is a whole number of device pixels.
    [[nodiscard]] double Quantised(double zoom) const;
    // The board pixel under the pointer of a mouse event.
    [[nodiscard]] QPoint BoardPoint(const QMouseEvent& event) const;
    // The part of the control that shows the board (the rest holds the scroll bars).
    [[nodiscard]] QRect ViewRect() const;
    void LayOutScrollBars();
    // While a button other than the middle one is held near an edge of a scrollable view,
    // the view scrolls towards that edge and the play field hears the pointer move over the
    // board.
    void AutoScroll();
    [[nodiscard]] QPoint AutoScrollStep(QPointF at) const;
    void Show(const TBitmap32* frame);
    // Tells the play field of a new view, once the change is complete.
    void ViewMoved();
    // What the frame on show was drawn for: a scale of 1 is the whole board, any other the
    // view at that scale from that origin.
    struct TFrameView {
        double Scale = 1.0;
        QPoint Origin;
        friend bool operator==(const TFrameView&, const TFrameView&) = default;
    };
    // The view a frame handed over now is drawn for.
    [[nodiscard]] TFrameView CurrentFrameView() const;
    TFrameView FFrameView;
    int FViewChanging = 0;  // within a change that tells the play field once, at its end

    const TBitmap32* FShown = nullptr;  // the play field's frame, or FKept, or none
    TBitmap32 FKept;                    // the last frame of a play field that went away
    TColor32 FEmptyColour = clAppWorkSpace32;
    int FBoardWidth = 0;
    int FBoardHeight = 0;
    double FRatio = 1.0;
    double FZoom = 1.0;
    int FCellSize = 0;
    QScrollBar* FHorizontal = nullptr;
    QScrollBar* FVertical = nullptr;
    // Moving the board with the middle button: where the drag started, on the screen and on
    // the scroll bars.
    bool FPanning = false;
    QPointF FPanFrom;
    QPoint FPanStart;
    // Scrolling while something is dragged against an edge: the last pointer position and
    // its buttons and keys.
    QTimer FAutoScroll;
    QPointF FDragAt;
    Qt::KeyboardModifiers FDragModifiers;
};

}  // namespace jigsaw
