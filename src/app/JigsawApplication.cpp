/*
 * Passes every event through a guard, so that a std::exception escaping a handler is reported and
 * the event counts as unhandled.
 */
#include "app/JigsawApplication.h"

#include "app/QtPlayFieldSeams.h"

namespace jigsaw {

TJigsawApplication::TJigsawApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TJigsawApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        ReportUnhandledError(error);
        return false;
    }
}

}  // namespace jigsaw
