#include "app/ImageBack.h"

#include <QMouseEvent>
#include <QPainter>

#include "app/PlayFieldHost.h"
#include "app/QtImage.h"

namespace jigsaw {

TImageBack::TImageBack(QWidget* parent) : QWidget(parent) {
    setObjectName("ImageBack");
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TImageBack::SetField(QWidget* field) {
    FField = field;
    PlaceField();
}

void TImageBack::SetFieldRect(std::optional<QRect> rect) {
    FFieldRect = rect;
    PlaceField();
}

void TImageBack::PlaceField() {
    if (FField == nullptr) return;
    FField->setGeometry(FFieldRect ? *FFieldRect : rect());
}

void TImageBack::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (!FFieldRect) PlaceField();
}

void TImageBack::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    const QColor empty = QColor::fromRgb(clAppWorkSpace32);
    if (FBitmap.Empty()) {
        painter.fillRect(rect(), empty);
        return;
    }
    painter.drawImage(0, 0, ImageView(FBitmap));
    const QRect shown(0, 0, FBitmap.Width(), FBitmap.Height());
    const QRegion rest = QRegion(rect()).subtracted(shown);
    for (const QRect& r : rest) painter.fillRect(r, empty);
}

void TImageBack::mousePressEvent(QMouseEvent* event) {
    const std::optional<TMouseButton> button = ButtonOf(event->button());
    if (button && OnMouseDown) OnMouseDown(*button, event->position().toPoint());
}

void TImageBack::mouseMoveEvent(QMouseEvent* event) {
    if (!event->buttons().testFlag(Qt::LeftButton)) return;
    if (OnMouseMove) OnMouseMove(event->globalPosition().toPoint());
}

}  // namespace jigsaw
