#pragma once

#include <chrono>

namespace jigsaw {

// Lets a long piece of work report its progress at most every `interval`: each report of a
// progress bar repaints it there and then, and hundreds of them in a cut cost more than the
// cut of the pieces they report. The first report and the last one always pass.
class TProgressPacer {
  public:
    using TClock = std::chrono::steady_clock;

    explicit TProgressPacer(std::chrono::milliseconds interval = std::chrono::milliseconds(30))
        : FInterval(interval) {}

    // True when a report of `done` out of `total` at `now` is to be shown.
    [[nodiscard]] bool Due(int done, int total, TClock::time_point now) {
        if (FReported && done < total && now - FLast < FInterval) return false;
        FReported = true;
        FLast = now;
        return true;
    }

  private:
    std::chrono::milliseconds FInterval;
    bool FReported = false;
    TClock::time_point FLast;
};

}  // namespace jigsaw
