#include "app/frmSelectSkin.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>

#include "app/QtImage.h"
#include "engine/SpriteHelpers.h"
#include "graphics/Bmp.h"
#include "project/JigsawProject2.h"

namespace jigsaw {

namespace {

constexpr int kThumbnailSide = 128;
constexpr uint32_t kEmptyThumbnail = 0xFFD4D0C8;

}  // namespace

TfrmSelectSkin::TfrmSelectSkin(QWidget* owner)
    // The chooser opens over the window whose skin it changes: a skinned window is centred on
    // the screen, and a fixed place of the screen lies far beside it on a large one.
    : TForm(owner, QCoreApplication::translate("Player", "Select Skin"), QSize(327, 197),
            TBorder::Dialog, TPlacement::MainWindowCentre),
      FListBox1(new QListWidget(this)),
      FImage1(new QLabel(this)) {
    setObjectName("frmSelectSkin");
    FImage1->setObjectName("Image1");
    FImage1->setGeometry(170, 10, kThumbnailSide, kThumbnailSide);
    FListBox1->setObjectName("ListBox1");
    FListBox1->setGeometry(20, 10, 111, 161);
    FListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(FListBox1, &QListWidget::itemSelectionChanged, this, [this] { ListBox1Click(); });
    AddButton(this, "btnOk", QCoreApplication::translate("Player", "Ok"), QRect(150, 147, 75, 25),
              mrOk, [this] { btnOkClick(); });
    AddButton(this, "btnCancel", QCoreApplication::translate("Player", "Cancel"),
              QRect(230, 147, 75, 25), mrCancel);
}

QImage TfrmSelectSkin::Thumbnail(const std::vector<uint8_t>& bitmapFile) {
    TBitmap32 thumbnail(kThumbnailSide, kThumbnailSide);
    // The grey goes in first, so it remains when the file is empty or its decoding throws.
    thumbnail.Clear(kEmptyThumbnail);
    if (!bitmapFile.empty()) {
        try {
            const TBitmap32 picture = DecodeBmp(bitmapFile);
            ResizeBitmap(picture, thumbnail, kThumbnailSide, kThumbnailSide, 0);
        } catch (const Exception&) {
            // The list still offers the skin; choosing it reports what is wrong with it.
        }
    }
    return ToQImage(thumbnail);
}

void TfrmSelectSkin::keyPressEvent(QKeyEvent* event) {
    // Escape presses Cancel, as in any window that has one.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        done(mrCancel);
        return;
    }
    TForm::keyPressEvent(event);
}

void TfrmSelectSkin::showEvent(QShowEvent* event) {
    FormShow();
    TForm::showEvent(event);
}

void TfrmSelectSkin::FormShow() {
    QSignalBlocker quiet(FListBox1);
    FListBox1->clear();
    FImageList1.clear();
    if (FProject != nullptr) {
        for (size_t i = 0; i < FProject->Skins.size(); ++i) {
            FImageList1.push_back(Thumbnail(FProject->Skins[i].Bitmap));
            FListBox1->addItem(QCoreApplication::translate("Player", "Skin #%1").arg(i + 1));
        }
    }
    if (FSelection >= 0 && FSelection < FListBox1->count()) {
        FListBox1->setCurrentRow(FSelection);
        ListBox1Click();
    }
}

void TfrmSelectSkin::ListBox1Click() {
    const int line = FListBox1->currentRow();
    // The current row can be -1, or a line that is no longer selected; the last preview then
    // stays.
    if (line < 0 || size_t(line) >= FImageList1.size() || !FListBox1->item(line)->isSelected())
        return;
    FImage1->setPixmap(QPixmap::fromImage(FImageList1[size_t(line)]));
}

void TfrmSelectSkin::btnOkClick() {
    // With no line selected the selection stays what it was.
    const QList<QListWidgetItem*> selected = FListBox1->selectedItems();
    if (!selected.isEmpty()) FSelection = FListBox1->row(selected.front());
}

}  // namespace jigsaw
