#include "app/frmWin.h"

#include <QCoreApplication>
#include <QLabel>

namespace jigsaw {

TfrmWin::TfrmWin(QWidget* owner)
    : TForm(owner, QCoreApplication::translate("Player", "Win"), QSize(317, 133), TBorder::Dialog,
            TPlacement::MainWindowCentre),
      FPanel1(AddPanel(this, "Panel1", QRect(0, 0, 317, 71),
                       QCoreApplication::translate("Player", "You Win!"), TBevel::Lowered)),
      FPanel2(AddPanel(this, "Panel2", QRect(0, 71, 317, 20),
                       QCoreApplication::translate("Player", "Time Elapsed:"), TBevel::Lowered)) {
    SetBackground(FPanel1, Qt::white);
    FPanel1->setFont(PixelFont("Arial", 24, true));
    FPanel2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    AddButton(this, "btnOk", QCoreApplication::translate("Player", "Ok"), QRect(126, 100, 75, 25),
              mrOk);
}

void TfrmWin::SetResultText(const QString& text) {
    FPanel1->setText(text);
}

// Replaces the "Time Elapsed:" caption as well, so the text must bring its own.
void TfrmWin::SetTimeText(const QString& text) {
    FPanel2->setText(text);
}

}  // namespace jigsaw
