#pragma once

#include <QObject>

namespace jigsaw {

// While it lives, keys, mouse presses and moves, wheels and close requests of the windows are
// dropped as they arrive, instead of waiting until the work in progress is over: a key
// pressed while the pieces are cut must not act on the game that follows. A modal window that
// opens meanwhile still gets its input, so that it can be answered.
class TInputBlocker final : public QObject {
  public:
    TInputBlocker();
    ~TInputBlocker() override;
    TInputBlocker(const TInputBlocker&) = delete;
    TInputBlocker& operator=(const TInputBlocker&) = delete;

    // Lets the toolkit paint, move windows and run its timers; input that arrived is dropped.
    static void ProcessEvents();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace jigsaw
