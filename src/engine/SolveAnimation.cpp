#include "engine/SolveAnimation.h"

#include <algorithm>
#include <cstdlib>

namespace jigsaw {

void TSolveAnimation::Prepare(ITimerFactory& timers, int interval, std::function<void()> tick) {
    if (!FTimer) {
        FTimer = timers.CreateTimer();
        FTimer->SetInterval(interval);
        FTimer->SetOnTimer(std::move(tick));
    }
    StepX = StepY = kFirstStep;
}

void TSolveAnimation::Start(TMode mode) {
    FMode = mode;
    if (FTimer) FTimer->SetEnabled(true);
}

void TSolveAnimation::ReleaseTimer() {
    if (!FTimer) return;
    FTimer->SetEnabled(false);
    FTimer.reset();
}

void TSolveAnimation::SetTicking(bool ticking) {
    if (FTimer) FTimer->SetEnabled(ticking);
}

void TSolveAnimation::Advance(int32_t& pos, int32_t target, int& step) {
    const int64_t d = int64_t(target) - pos;
    if (std::llabs(d) < step) step = int(std::llabs(d));
    const int64_t next = pos + (d < 0 ? -int64_t(step) : int64_t(step));
    pos = static_cast<int32_t>(std::clamp<int64_t>(next, INT32_MIN, INT32_MAX));
}

}  // namespace jigsaw
