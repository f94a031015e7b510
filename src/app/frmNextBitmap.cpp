#include "app/frmNextBitmap.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>

namespace jigsaw {

TfrmNextBitmap::TfrmNextBitmap(QWidget* owner)
    : TForm(owner, QCoreApplication::translate("Player", "Next Bitmap"), QSize(404, 86),
            TBorder::Dialog, TPlacement::MainWindowCentre) {
    QLabel* panel1 = AddPanel(this, "Panel1", QRect(0, 0, 404, 41),
                              QCoreApplication::translate("Player", "Continue With Next Bitmap?"),
                              TBevel::Lowered);
    SetBackground(panel1, Qt::white);
    QFont bold = panel1->font();
    bold.setBold(true);
    panel1->setFont(bold);
    // The captions are long for their buttons; a slightly smaller font keeps them whole with
    // the wider fonts of today's desktops.
    QFont small = PixelFont(QString(), 10, false);
    AddButton(this, "btnPlaynext", QCoreApplication::translate("Player", "Yes, Play Next Bitmap"),
              QRect(10, 50, 122, 25), mrOk)
        ->setFont(small);
    AddButton(this, "btnPlayCurrent",
              QCoreApplication::translate("Player", "No, Play Current Bitmap"),
              QRect(140, 50, 122, 25), mrYes)
        ->setFont(small);
    AddButton(this, "btnStop", QCoreApplication::translate("Player", "No, Stop Game"),
              QRect(270, 50, 122, 25), mrCancel)
        ->setFont(small);
}

}  // namespace jigsaw
