#pragma once

#include "app/Form.h"
#include "persist/HighScore.h"

#include <array>
#include <vector>

class QLabel;
class QLineEdit;

namespace jigsaw {

// "Hall Of Fame": the top ten of one difficulty, a name box and a time per place.
class TfrmHallOfFame : public TForm {
  public:
    explicit TfrmHallOfFame(QWidget* owner);

    // The heading, "Best Top Ten (Easy)" and so on.
    void SetHeading(const QString& text);
    // Place n shows entry n - 1 of the table: its name, and its time as a clock text, or
    // nothing when the place is empty (time -1 or past the end of the table).
    void FillRows(const std::vector<THighScoreData>& table);

  private:
    QLabel* FHeading;
    std::array<QLineEdit*, 10> FNames{};
    std::array<QLabel*, 10> FTimes{};
};

}  // namespace jigsaw
