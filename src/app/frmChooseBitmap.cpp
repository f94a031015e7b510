#include "app/frmChooseBitmap.h"

#include "app/JpegImage.h"
#include "base/Windows1252.h"

#include <QCoreApplication>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>

namespace jigsaw {

TfrmChooseBitmap::TfrmChooseBitmap(QWidget* owner)
    : TForm(owner, QCoreApplication::translate("Player", "Choose Image To Play"), QSize(431, 283),
            TBorder::DialogNoSystemMenu, TPlacement::MainWindowCentre),
      FListBox1(new QListWidget(this)) {
    auto* label1 = new QLabel(QCoreApplication::translate("Player", "Bitmap List"), this);
    label1->setObjectName("Label1");
    label1->move(7, 10);
    auto* label2 = new QLabel(QCoreApplication::translate("Player", "Preview"), this);
    label2->setObjectName("Label2");
    label2->move(160, 9);
    FListBox1->setObjectName("ListBox1");
    FListBox1->setGeometry(11, 30, 121, 187);
    FListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    // The preview follows the selection whether it moves by mouse or by keyboard.
    connect(FListBox1, &QListWidget::itemSelectionChanged, this, [this] { ShowPreview(); });
    AddButton(this, "btnPlay", QCoreApplication::translate("Player", "Play"),
              QRect(35, 236, 75, 25), mrOk, [this] { btnPlayClick(); });
    QLabel* panel1 = AddPanel(this, "Panel1", QRect(157, 28, 263, 241), QString(), TBevel::Lowered);
    FImage1 = new QLabel(panel1);
    FImage1->setObjectName("Image1");
    FImage1->setGeometry(panel1->contentsRect());
    FImage1->setScaledContents(true);
}

void TfrmChooseBitmap::SetPictures(std::vector<TBMPData> pictures) {
    FPictures = std::move(pictures);
}

void TfrmChooseBitmap::showEvent(QShowEvent* event) {
    FormShow();
    TForm::showEvent(event);
}

void TfrmChooseBitmap::FormShow() {
    // Clearing the list and selecting a row would otherwise run ShowPreview through the selection
    // signal; the single call at the end runs once the table is complete.
    QSignalBlocker quiet(FListBox1);
    FListBox1->clear();
    FLinePositions.clear();
    for (std::size_t i = 0; i < FPictures.size(); ++i) {
        if (!IsPuzzlePicture(FPictures[i].ID)) continue;
        FListBox1->addItem(QString::fromStdString(Windows1252ToUtf8(FPictures[i].Name)));
        FLinePositions.push_back(static_cast<int>(i));
    }
    if (FListBox1->count() > 0) FListBox1->setCurrentRow(0);
    ShowPreview();
}

int TfrmChooseBitmap::SelectedPosition() const {
    QList<QListWidgetItem*> selected = FListBox1->selectedItems();
    if (selected.isEmpty()) return -1;
    int line = FListBox1->row(selected.front());
    if (line < 0 || line >= static_cast<int>(FLinePositions.size())) return -1;
    return FLinePositions[static_cast<std::size_t>(line)];
}

void TfrmChooseBitmap::ShowPreview() {
    int position = SelectedPosition();
    if (position < 0) return;
    QImage picture = DecodeJpeg(FPictures[static_cast<std::size_t>(position)].Data);
    // A picture that does not decode leaves the preview empty; the game reports it when it
    // tries to play it.
    FImage1->setPixmap(QPixmap::fromImage(picture));
}

void TfrmChooseBitmap::btnPlayClick() {
    if (FLinePositions.empty()) {
        FChosenPosition = -1;
        return;
    }
    int position = SelectedPosition();
    // Play with lines listed but none selected keeps the earlier answer.
    if (position >= 0) FChosenPosition = position;
}

}  // namespace jigsaw
