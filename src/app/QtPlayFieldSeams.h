#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <exception>
#include <functional>
#include <memory>

#include "engine/PlayFieldSeams.h"

namespace jigsaw {

// Errors that escape a callback of the event loop (a timer, the idle handler) end here: they
// are shown like every error that nobody handles, and the program goes on. The main window
// sets the reporter; without one the error is dropped.
void SetUnhandledErrorReporter(std::function<void(const std::exception&)> reporter);
void ReportUnhandledError(const std::exception& error);

// Timers of the event loop.
class TQtTimerFactory final : public ITimerFactory {
  public:
    [[nodiscard]] std::unique_ptr<ITimer> CreateTimer() override;
};

// The application's idle event on the event loop: the handler runs whenever the loop has
// nothing else to do. When it answers irWait it is not called again until some other event
// (input, a timer, a paint) has been handled, so an idle game costs nothing.
class TQtIdleHook final : public QObject, public IIdleHook {
  public:
    TQtIdleHook();
    ~TQtIdleHook() override;

    void InstallIdleHandler(TIdleHandler handler) override;
    void RemoveIdleHandler() override;
    [[nodiscard]] bool Installed() const noexcept { return static_cast<bool>(FHandler); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void RunHandler();

    TIdleHandler FHandler;
    QTimer FIdleTimer;
    bool FWaiting = false;
};

// The timers and the idle event a window's play field runs on: those it was lent, or the
// event loop's own for any it was not.
class TEventLoopSeams {
  public:
    TEventLoopSeams(ITimerFactory* timers, IIdleHook* idle);

    [[nodiscard]] ITimerFactory* Timers() const noexcept { return FTimers; }
    [[nodiscard]] IIdleHook* Idle() const noexcept { return FIdle; }

  private:
    std::unique_ptr<TQtTimerFactory> FOwnTimers;
    std::unique_ptr<TQtIdleHook> FOwnIdle;
    ITimerFactory* FTimers = nullptr;
    IIdleHook* FIdle = nullptr;
};

}  // namespace jigsaw
