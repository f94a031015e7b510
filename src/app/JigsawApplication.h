#pragma once

#include <QApplication>

namespace jigsaw {

// The application object of the game. An error that escapes an event handler is shown like
// every error nobody handled (a message box with its text), and the program goes on.
class TJigsawApplication : public QApplication {
  public:
    TJigsawApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace jigsaw
