#pragma once

#include "app/Form.h"

#include <QImage>

#include <cstdint>
#include <vector>

class QLabel;

namespace jigsaw {

// The splash and the About window. Its tag decides whether the player may close it: with tag 0
// a click on the picture or Escape closes it; with tag 1 (the splash) neither does anything.
class TfrmAbout : public TForm {
  public:
    explicit TfrmAbout(QWidget* owner);

    [[nodiscard]] int Tag() const { return FTag; }
    void SetTag(int tag) { FTag = tag; }

    [[nodiscard]] QLabel* Image1() const { return FImage1; }
    [[nodiscard]] QLabel* Label1() const { return FLabel1; }

    // The splash: tag 1, the title hidden, the picture shown without a border, the window sized
    // to the picture. The caller shows it.
    void PrepareSplash(const QImage& picture);
    // The About box: the project's About picture (a JPEG file) without a border and sized to it,
    // or, when there is none or it cannot be decoded, the built-in box with its title on a
    // bordered dialog. The tag is left as it is (0 after construction).
    void PrepareAbout(const std::vector<uint8_t>& aboutPicture);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void ShowPicture(const QImage& picture);
    void CloseIfAllowed();

    int FTag = 0;
    QLabel* FImage1;
    QLabel* FLabel1;
};

}  // namespace jigsaw
