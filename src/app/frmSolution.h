#pragma once

#include "app/Form.h"

#include <QImage>

#include <functional>

namespace jigsaw {

// "Solution": the whole picture of the game in progress, in a small window above the main
// window whose width follows its height so that the picture keeps its proportions. It lives as
// long as the main window and is shown and hidden on request.
class TfrmSolution : public TForm {
  public:
    // Answers the picture of the game in progress, or none between games.
    using TSolutionSource = std::function<const QImage*()>;

    explicit TfrmSolution(QWidget* owner);

    void SetSolutionSource(TSolutionSource source);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    [[nodiscard]] const QImage* Solution() const;
    // The outer width that keeps the picture's proportions at the current outer height.
    [[nodiscard]] int ProportionalOuterWidth(const QImage& solution) const;
    void KeepProportions();

    TSolutionSource FSource;
};

}  // namespace jigsaw
