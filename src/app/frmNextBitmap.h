#pragma once

#include "app/Form.h"

namespace jigsaw {

// "Next Bitmap": after a win in sequence order, the next picture (OK), the same one again (Yes)
// or stop (Cancel, also the close box).
class TfrmNextBitmap : public TForm {
  public:
    explicit TfrmNextBitmap(QWidget* owner);
};

}  // namespace jigsaw
