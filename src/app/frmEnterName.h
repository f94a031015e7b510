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

    // The hall of fame keeps names in Windows-1252: a name with letters outside it is not taken
    // (they would come back as "?"); the player is told which and the prompt stays.
    void done(int result) override;

  private:
    QLineEdit* FedName;
};

}  // namespace jigsaw
