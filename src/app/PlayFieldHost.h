#pragma once

#include <QImage>
#include <QWidget>

#include <functional>

#include "engine/PlayFieldSeams.h"
#include "graphics/Bitmap32.h"

namespace jigsaw {

// The colour of an empty play area, and of the board where no background picture lies.
inline constexpr TColor32 clAppWorkSpace32 = 0xFFABABAB;

// Key codes as the play field and the main window read them: the keyboard's virtual key
// numbers.
inline constexpr int VK_ESCAPE = 27;
inline constexpr int VK_LEFT = 37;
inline constexpr int VK_UP = 38;
inline constexpr int VK_RIGHT = 39;
inline constexpr int VK_DOWN = 40;
inline constexpr int VK_NUMPAD1 = 97;
inline constexpr int VK_F1 = 112;
inline constexpr int VK_F11 = 122;

// The virtual key number of a Qt key, or 0 for a key without one.
[[nodiscard]] int VirtualKeyOf(int qtKey, Qt::KeyboardModifiers modifiers);
[[nodiscard]] TShiftState ShiftStateOf(Qt::KeyboardModifiers modifiers);

// The play area of the main window. It shows its own 32-bit bitmap — the frames the play
// field hands it, or an empty board between games — and passes mouse and key input on: moves
// and releases to the play field that took it over, presses and keys to the main window.
class TPlayFieldHost : public QWidget, public IPlayFieldHost {
  public:
    explicit TPlayFieldHost(QWidget* parent);

    // The play field's view of the host.
    [[nodiscard]] int Width() const override { return width(); }
    [[nodiscard]] int Height() const override { return height(); }
    void Present(const TBitmap32& frame, const TRect& changed) override;
    void CopyToHost(const TBitmap32& frame) override;
    [[nodiscard]] TSize TextExtent(std::string_view text, int size) override;
    void TextOut(TBitmap32& target, int x, int y, std::string_view text, int size,
                 TColor32 colour) override;

    // The bitmap the host shows, drawn at its top-left corner; what it does not cover shows the
    // empty-board colour.
    [[nodiscard]] TBitmap32& Bitmap() noexcept { return FBitmap; }
    [[nodiscard]] const TBitmap32& Bitmap() const noexcept { return FBitmap; }
    // Gives the bitmap the control's size.
    void SizeBitmapToControl();
    // Fills the bitmap with one colour and shows it.
    void FillBitmap(TColor32 color);

    // Presses and keys, for the main window.
    std::function<void(TMouseButton, TShiftState, int x, int y)> OnMouseDown;
    std::function<void(int key, TShiftState)> OnKeyDown;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    [[nodiscard]] QFont TextFont(int size) const;

    TBitmap32 FBitmap;
};

}  // namespace jigsaw
