#pragma once

#include "app/Form.h"

#include <QImage>

#include <cstdint>
#include <vector>

class QLabel;
class QListWidget;

namespace jigsaw {

class TJigsawProject2;

// "Select Skin": a line "Skin #n" per skin of the project and a 128 x 128 thumbnail of the
// selected one. "Ok" takes the selected line as the selection.
class TfrmSelectSkin : public TForm {
  public:
    explicit TfrmSelectSkin(QWidget* owner);

    // The project whose skins are listed; not owned, it must outlive the window.
    void SetProject(const TJigsawProject2* project) { FProject = project; }
    [[nodiscard]] int32_t Selection() const noexcept { return FSelection; }
    void SetSelection(int32_t selection) noexcept { FSelection = selection; }

    [[nodiscard]] QListWidget* ListBox1() const { return FListBox1; }
    [[nodiscard]] QLabel* Image1() const { return FImage1; }
    [[nodiscard]] const std::vector<QImage>& ImageList1() const { return FImageList1; }

    // A skin's thumbnail: its picture stretched to exactly 128 x 128 without keeping its
    // proportions, each pixel the nearest one; a skin without a picture that decodes gets an
    // empty grey square.
    [[nodiscard]] static QImage Thumbnail(const std::vector<uint8_t>& bitmapFile);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void FormShow();
    void ListBox1Click();
    void btnOkClick();

    const TJigsawProject2* FProject = nullptr;
    int32_t FSelection = 0;
    std::vector<QImage> FImageList1;
    QListWidget* FListBox1;
    QLabel* FImage1;
};

}  // namespace jigsaw
