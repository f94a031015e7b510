#include "app/ImgBtn.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>

namespace jigsaw {

TImgBtn::TImgBtn(QWidget* parent) : QWidget(parent) {
    setObjectName("ImgBtn");
}

void TImgBtn::SetPic(const QImage& picture) {
    FPic = picture;
    Show(FPic);
}

void TImgBtn::Show(const QImage& picture) {
    FPicture = picture;
    update();
}

void TImgBtn::Changed() {
    if (OnChange) OnChange(*this);
}

void TImgBtn::paintEvent(QPaintEvent* /*event*/) {
    if (FPicture.isNull()) return;
    QPainter painter(this);
    painter.drawImage(0, 0, FPicture);
}

void TImgBtn::enterEvent(QEnterEvent* event) {
    QWidget::enterEvent(event);
    if (!Supported) return;
    // A press whose release went elsewhere (a window the press opened took the pointer) is
    // over once no button is held any more.
    if (FPressed && !QGuiApplication::mouseButtons().testFlag(Qt::LeftButton)) FPressed = false;
    FHover = true;
    Show(FPressed ? FPicDown : FPicUp);
    Changed();
    if (OnMouseEnter) OnMouseEnter(nullptr);
}

void TImgBtn::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    if (!Supported) return;
    FHover = false;
    Show(FPic);
    Changed();
    if (OnMouseLeave) OnMouseLeave(nullptr);
}

void TImgBtn::mousePressEvent(QMouseEvent* event) {
    event->accept();
    if (!Supported || event->button() != Qt::LeftButton) return;
    FPressed = true;
    if (FHover) Show(FPicDown);
    Changed();
    // Last: the command this runs may take the button away (it is then deleted later).
    if (OnMouseDown) {
        const TOnMouseEvent handler = OnMouseDown;
        handler(event);
    }
}

void TImgBtn::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    if (!Supported || event->button() != Qt::LeftButton) return;
    FPressed = false;
    if (FHover) Show(FPicUp);
    Changed();
    if (OnMouseUp) {
        const TOnMouseEvent handler = OnMouseUp;
        handler(event);
    }
}

}  // namespace jigsaw
