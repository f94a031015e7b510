#include "app/frmAbout.h"

#include "app/HiDpi.h"
#include "app/JpegImage.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>

namespace jigsaw {

TfrmAbout::TfrmAbout(QWidget* owner)
    : TForm(owner, QCoreApplication::translate("Player", "About"), QSize(320, 160), TBorder::None,
            TPlacement::ScreenCentre),
      FImage1(new QLabel(this)),
      FLabel1(new QLabel("Drovanlix Jigsaw v1.3", this)) {
    FImage1->setObjectName("Image1");
    FImage1->setGeometry(0, 0, 320, 160);
    FImage1->installEventFilter(this);
    FLabel1->setObjectName("Label1");
    FLabel1->setGeometry(83, 65, 226, 24);
    FLabel1->setFont(PixelFont("Arial", 21, true));
}

void TfrmAbout::ShowPicture(const QImage& picture) {
    FLabel1->hide();
    FImage1->show();
    SetBorder(TBorder::None);
    FImage1->setPixmap(DevicePixmap(picture, devicePixelRatioF()));
    FImage1->setGeometry(0, 0, picture.width(), picture.height());
    SetClientSize(picture.size());
}

void TfrmAbout::PrepareSplash(const QImage& picture) {
    // PrepareAbout does not reset this, so a window reused after a splash needs SetTag(0) before
    // the player can close it.
    FTag = 1;
    ShowPicture(picture);
}

void TfrmAbout::PrepareAbout(const std::vector<uint8_t>& aboutPicture) {
    QImage picture = DecodeJpeg(aboutPicture);
    if (picture.isNull()) {
        // A picture that does not decode is treated like no picture: the player still gets an
        // About box instead of an error.
        FLabel1->show();
        FImage1->hide();
        SetBorder(TBorder::Dialog);
        return;
    }
    ShowPicture(picture);
}

void TfrmAbout::CloseIfAllowed() {
    if (FTag == 0) done(mrCancel);
}

void TfrmAbout::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        // Escape stops here even when the tag forbids closing, because a QDialog's own handling
        // would close the window regardless.
        event->accept();
        CloseIfAllowed();
        return;
    }
    TForm::keyPressEvent(event);
}

bool TfrmAbout::eventFilter(QObject* watched, QEvent* event) {
    if (watched == FImage1 && event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // Qt sends the release to the widget that was pressed, so dragging off the picture before
        // letting go cancels the click.
        if (mouse->button() == Qt::LeftButton &&
            FImage1->rect().contains(mouse->position().toPoint()))
            CloseIfAllowed();
        return true;
    }
    return TForm::eventFilter(watched, event);
}

}  // namespace jigsaw
