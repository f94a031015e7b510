#pragma once

#include <QDialog>
#include <QWidget>

namespace jigsaw {

// The card of the mouse and key controls, drawn: a mouse with the button that does each thing,
// the keys as caps beside what they do, and a piece showing the move.
class TControlsCard final : public QWidget {
  public:
    explicit TControlsCard(QWidget* parent = nullptr);
    [[nodiscard]] QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
};

// "Controls": the card in a window with a Close button.
class TfrmControls final : public QDialog {
  public:
    explicit TfrmControls(QWidget* parent = nullptr);
};

}  // namespace jigsaw
