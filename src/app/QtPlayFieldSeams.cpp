#include "app/QtPlayFieldSeams.h"

#include <QCoreApplication>
#include <QEvent>

namespace jigsaw {

namespace {

std::function<void(const std::exception&)>& Reporter() {
    static std::function<void(const std::exception&)> reporter;
    return reporter;
}

// Runs a callback of the event loop; no exception may travel through Qt's own frames.
template <typename F>
void RunReporting(F&& callback) {
    try {
        callback();
    } catch (const std::exception& error) {
        ReportUnhandledError(error);
    }
}

class TQtTimer final : public ITimer {
  public:
    TQtTimer() : FTimer(new QTimer()) {
        QObject::connect(FTimer, &QTimer::timeout, FTimer, [this] {
            // A copy, because the callback may destroy this timer.
            std::function<void()> callback = FCallback;
            // Calling an empty std::function would throw, so a timer without a callback just
            // ticks.
            if (callback) RunReporting(callback);
        });
    }
    ~TQtTimer() override {
        // The timer may be destroyed from inside its own tick; the Qt object goes once the
        // tick has returned.
        FTimer->stop();
        // The QTimer outlives this object until its deferred deletion, and the connected lambda
        // captures this.
        FTimer->disconnect();
        FTimer->deleteLater();
    }

    [[nodiscard]] int Interval() const override { return FTimer->interval(); }
    void SetInterval(int milliseconds) override { FTimer->setInterval(milliseconds); }
    [[nodiscard]] bool Enabled() const override { return FTimer->isActive(); }
    void SetEnabled(bool enabled) override {
        // Calling start() on an active QTimer begins its interval again; returning here keeps the
        // current countdown.
        if (enabled == FTimer->isActive()) return;
        if (enabled)
            FTimer->start();
        else
            FTimer->stop();
    }
    void SetOnTimer(std::function<void()> callback) override { FCallback = std::move(callback); }

  private:
    QTimer* FTimer;
    std::function<void()> FCallback;
};

}  // namespace

void SetUnhandledErrorReporter(std::function<void(const std::exception&)> reporter) {
    Reporter() = std::move(reporter);
}

void ReportUnhandledError(const std::exception& error) {
    if (Reporter()) Reporter()(error);
}

std::unique_ptr<ITimer> TQtTimerFactory::CreateTimer() {
    return std::make_unique<TQtTimer>();
}

TQtIdleHook::TQtIdleHook() {
    FIdleTimer.setInterval(0);
    connect(&FIdleTimer, &QTimer::timeout, this, [this] { RunHandler(); });
}

TQtIdleHook::~TQtIdleHook() {
    if (FWaiting) QCoreApplication::instance()->removeEventFilter(this);
}

void TQtIdleHook::InstallIdleHandler(TIdleHandler handler) {
    FHandler = std::move(handler);
    if (!FHandler) {
        RemoveIdleHandler();
        return;
    }
    FIdleTimer.start();
}

void TQtIdleHook::RemoveIdleHandler() {
    FHandler = nullptr;
    FIdleTimer.stop();
    if (FWaiting) {
        QCoreApplication::instance()->removeEventFilter(this);
        FWaiting = false;
    }
}

void TQtIdleHook::RunHandler() {
    // The copy keeps the callable alive if the handler removes or replaces itself while it runs.
    TIdleHandler handler = FHandler;
    if (!handler) {
        FIdleTimer.stop();
        return;
    }
    // With irWait preset, a handler that throws is not called again until another event arrives.
    TIdleResult result = TIdleResult::irWait;
    RunReporting([&] { result = handler(); });
    // FHandler is tested again because the handler may have called RemoveIdleHandler.
    if (result == TIdleResult::irWait && FHandler && !FWaiting) {
        FIdleTimer.stop();
        QCoreApplication::instance()->installEventFilter(this);
        FWaiting = true;
    }
}

bool TQtIdleHook::eventFilter(QObject* watched, QEvent* event) {
    // The idle timer's own events and deferred deletions do not count as activity and leave the
    // hook waiting.
    if (FWaiting && watched != &FIdleTimer && event->type() != QEvent::DeferredDelete) {
        QCoreApplication::instance()->removeEventFilter(this);
        FWaiting = false;
        if (FHandler) FIdleTimer.start();
    }
    return false;
}

TEventLoopSeams::TEventLoopSeams(ITimerFactory* timers, IIdleHook* idle)
    : FTimers(timers), FIdle(idle) {
    if (FTimers == nullptr) {
        FOwnTimers = std::make_unique<TQtTimerFactory>();
        FTimers = FOwnTimers.get();
    }
    if (FIdle == nullptr) {
        FOwnIdle = std::make_unique<TQtIdleHook>();
        FIdle = FOwnIdle.get();
    }
}

}  // namespace jigsaw
