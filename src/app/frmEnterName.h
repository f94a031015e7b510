#pragma once

#include "app/Form.h"

class QLineEdit;

namespace jigsaw {

// "Enter Your Name": asked when a clean win enters the top ten.
class TfrmEnterName : public TForm {
  public:
    explicit TfrmEnterName(QWidget* owner);

    // The name as typed, empty allowed.
    [[nodiscard]] QString PlayerName() const;

  private:
    QLineEdit* FedName;
};

}  // namespace jigsaw
