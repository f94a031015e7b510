#pragma once

#include "app/Form.h"
#include "persist/HighScore.h"

#include <QImage>

#include <vector>

class QLabel;
class QPlainTextEdit;

namespace jigsaw {

// The result window of a won game: the result text, the elapsed time and the hall of fame of
// the game's difficulty as numbered lines ("1.Ann").
class TWin : public TForm {
  public:
    explicit TWin(QWidget* owner);

    void SetResultText(const QString& text, int pointSize);
    void SetTimeText(const QString& text);
    // Replaces the list by one line per filled place among the first ten of the table.
    void FillHallOfFame(const std::vector<THighScoreData>& table);
    // The same from the hall-of-fame file, for the table of a difficulty code (4 Easy, 3 Normal,
    // 2 Hard; any other code lists nothing). Without the file the list keeps what it holds. A
    // damaged file raises the hall of fame's read error.
    void FillMemo(const std::string& fileName, int level);

    [[nodiscard]] QPlainTextEdit* Memo1() const { return FMemo1; }

  private:
    QLabel* FPanel6;
    QLabel* FPanel5;
    QPlainTextEdit* FMemo1;
};

// The little picture beside the hall of fame: a yellow jigsaw piece near the top on a pale
// blue ground, 100 x 177.
[[nodiscard]] QImage PaintWinPicture();

}  // namespace jigsaw
