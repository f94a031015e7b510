#pragma once

#include "app/Form.h"

class QLabel;

namespace jigsaw {

// The result window of a lost game (its design says "Win"; the lose flow sets "Lose", "You
// Lose!" and the estimated time).
class TfrmWin : public TForm {
  public:
    explicit TfrmWin(QWidget* owner);

    void SetResultText(const QString& text);
    void SetTimeText(const QString& text);

  private:
    QLabel* FPanel1;
    QLabel* FPanel2;
};

}  // namespace jigsaw
