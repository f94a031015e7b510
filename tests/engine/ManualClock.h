#pragma once

// Timers for tests that tick only when the test says so.

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "engine/PlayFieldSeams.h"

namespace jigsaw::test {

class TManualClock;

// A timer that ticks only when the test says so.
class TManualTimer final : public ITimer {
  public:
    explicit TManualTimer(TManualClock& clock);
    ~TManualTimer() override;
    int Interval() const override { return FInterval; }
    void SetInterval(int milliseconds) override { FInterval = milliseconds; }
    bool Enabled() const override { return FEnabled; }
    void SetEnabled(bool enabled) override { FEnabled = enabled; }
    void SetOnTimer(std::function<void()> callback) override { FCallback = std::move(callback); }
    // One tick, if enabled; false when it is not. The callback may destroy this timer: it runs
    // from a copy and nothing of the timer is touched afterwards.
    bool Fire() {
        if (!FEnabled || !FCallback) return false;
        const std::function<void()> callback = FCallback;
        callback();
        return true;
    }

  private:
    TManualClock& FClock;
    int FInterval = 0;
    bool FEnabled = false;
    std::function<void()> FCallback;
};

class TManualClock final : public ITimerFactory {
  public:
    std::unique_ptr<ITimer> CreateTimer() override {
        ++Created;
        return std::make_unique<TManualTimer>(*this);
    }
    // The living timer of that interval, or none.
    TManualTimer* Find(int interval) const {
        for (TManualTimer* t : Live)
            if (t->Interval() == interval) return t;
        return nullptr;
    }
    bool IsRunning(int interval) const {
        const TManualTimer* t = Find(interval);
        return t != nullptr && t->Enabled();
    }
    // One tick of the living timer of that interval; false when there is none running.
    bool Fire(int interval) {
        TManualTimer* t = Find(interval);
        if (t == nullptr || !t->Enabled()) return false;
        (void)t->Fire();
        return true;
    }

    std::vector<TManualTimer*> Live;
    int Created = 0;
};

inline TManualTimer::TManualTimer(TManualClock& clock) : FClock(clock) {
    FClock.Live.push_back(this);
}
inline TManualTimer::~TManualTimer() {
    std::erase(FClock.Live, this);
}

}  // namespace jigsaw::test
