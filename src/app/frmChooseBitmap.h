#pragma once

#include "app/Form.h"
#include "project/PictureRecords.h"

#include <vector>

class QLabel;
class QListWidget;

namespace jigsaw {

// "Choose Image To Play": lists the puzzle pictures (identifiers with the upper 16 bits zero) in
// project order and previews the selected one. Its answer is a position in the list it was
// given, so the caller can take the record straight from the project.
class TfrmChooseBitmap : public TForm {
  public:
    explicit TfrmChooseBitmap(QWidget* owner);

    // The project's whole picture list, backgrounds included; only puzzle pictures are listed.
    void SetPictures(std::vector<TBMPData> pictures);
    // The position in that list of the picture the player chose with "Play"; 0 until then.
    // With no puzzle picture to list there is nothing to choose and the answer is -1.
    [[nodiscard]] int ChosenPosition() const { return FChosenPosition; }

    [[nodiscard]] QListWidget* ListBox1() const { return FListBox1; }
    [[nodiscard]] QLabel* Image1() const { return FImage1; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void FormShow();
    void ShowPreview();
    // The position in FPictures of the selected line, or -1 when no line is selected.
    [[nodiscard]] int SelectedPosition() const;
    void btnPlayClick();

    std::vector<TBMPData> FPictures;
    std::vector<int> FLinePositions;  // list line -> position in FPictures
    int FChosenPosition = 0;
    QListWidget* FListBox1;
    QLabel* FImage1;
};

}  // namespace jigsaw
