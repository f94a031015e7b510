#pragma once

#include "app/Form.h"

namespace jigsaw {

// "Play It Again": after a lost game, "Try Again!" (OK) or "Stop" (Cancel).
class TfrmPlayAgain : public TForm {
  public:
    explicit TfrmPlayAgain(QWidget* owner);
};

}  // namespace jigsaw
