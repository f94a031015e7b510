#include "app/frmProgressInfo.h"

#include <QCoreApplication>
#include <QProgressBar>

namespace jigsaw {

TfrmProgressInfo::TfrmProgressInfo(QWidget* owner)
    : TForm(owner, QCoreApplication::translate("Player", "Creating pieces data..."), QSize(336, 78),
            TBorder::ToolWindowNoSystemMenu, TPlacement::MainWindowCentre),
      FProgressBar1(new QProgressBar(this)) {
    FProgressBar1->setObjectName("ProgressBar1");
    FProgressBar1->setGeometry(16, 24, 305, 25);
    FProgressBar1->setRange(0, 100);
    FProgressBar1->setValue(0);
}

}  // namespace jigsaw
