#pragma once

#include <QWidget>

#include <functional>
#include <optional>

#include "engine/PlayFieldSeams.h"
#include "graphics/Bitmap32.h"

namespace jigsaw {

// The window's background control: it shows its own bitmap at its top-left corner (the skin's
// picture, with the skin's clock displays drawn into it) and holds the play area, which either
// fills it or keeps a rectangle of its own, and the skin's buttons and banners. Presses and
// moves with a button held on the background itself are handed on: they drag the window.
class TImageBack : public QWidget {
  public:
    explicit TImageBack(QWidget* parent);

    // The control that fills the background unless it is given a rectangle of its own.
    void SetField(QWidget* field);
    // The play area takes `rect` and keeps it, or with nothing fills the background again.
    void SetFieldRect(std::optional<QRect> rect);
    [[nodiscard]] bool FieldFills() const noexcept { return !FFieldRect; }

    [[nodiscard]] TBitmap32& Bitmap() noexcept { return FBitmap; }
    [[nodiscard]] const TBitmap32& Bitmap() const noexcept { return FBitmap; }

    // A press anywhere on the background (any button), at its position here.
    std::function<void(TMouseButton button, QPoint position)> OnMouseDown;
    // A move with the left button held after a press on the background, at the cursor's
    // position on the screen.
    std::function<void(QPoint globalPosition)> OnMouseMove;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

  private:
    void PlaceField();

    QWidget* FField = nullptr;
    std::optional<QRect> FFieldRect;
    TBitmap32 FBitmap;
};

}  // namespace jigsaw
