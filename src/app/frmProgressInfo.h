#pragma once

#include "app/Form.h"

class QProgressBar;

namespace jigsaw {

// "Creating pieces data...": shown, not modally, while the pieces of a picture are cut; its bar
// follows the cutter's progress.
class TfrmProgressInfo : public TForm {
  public:
    explicit TfrmProgressInfo(QWidget* owner);

    [[nodiscard]] QProgressBar* ProgressBar1() const { return FProgressBar1; }

  private:
    QProgressBar* FProgressBar1;
};

}  // namespace jigsaw
