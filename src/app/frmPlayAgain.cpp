#include "app/frmPlayAgain.h"

#include <QCoreApplication>
#include <QLabel>

namespace jigsaw {

TfrmPlayAgain::TfrmPlayAgain(QWidget* owner)
    : TForm(owner, QCoreApplication::translate("Player", "Play It Again"), QSize(380, 100),
            TBorder::DialogNoSystemMenu, TPlacement::MainWindowCentre) {
    QLabel* panel1 =
        AddPanel(this, "Panel1", QRect(0, 0, 380, 51),
                 QCoreApplication::translate("Player", "We challenge you to try it again!"),
                 TBevel::Lowered);
    SetBackground(panel1, Qt::white);
    QFont bold = panel1->font();
    bold.setBold(true);
    panel1->setFont(bold);
    AddButton(this, "btnTryAgain", QCoreApplication::translate("Player", "Try Again!"),
              QRect(110, 60, 75, 25), mrOk);
    AddButton(this, "btnStop", QCoreApplication::translate("Player", "Stop"),
              QRect(190, 60, 75, 25), mrCancel);
}

}  // namespace jigsaw
