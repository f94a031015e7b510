#include "app/InputBlocker.h"

#include <QApplication>
#include <QEvent>

namespace jigsaw {

TInputBlocker::TInputBlocker() {
    QCoreApplication::instance()->installEventFilter(this);
}

TInputBlocker::~TInputBlocker() {
    // What is still queued goes the same way before the game takes the input back.
    ProcessEvents();
    QCoreApplication::instance()->removeEventFilter(this);
}

void TInputBlocker::ProcessEvents() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

bool TInputBlocker::eventFilter(QObject* /*watched*/, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TabletPress:
        case QEvent::TabletMove:
        case QEvent::TabletRelease:
            return QApplication::activeModalWidget() == nullptr;
        case QEvent::Close:
            if (QApplication::activeModalWidget() != nullptr) return false;
            event->ignore();
            return true;
        default:
            return false;
    }
}

}  // namespace jigsaw
