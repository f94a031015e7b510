#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/PlayFieldSeams.h"

namespace jigsaw {

// The play field's solving in motion: which solve runs, its timer and, for one piece, where
// that piece goes. The steps themselves are the play field's rules; this keeps the state
// between the timer's ticks.
class TSolveAnimation {
  public:
    enum class TMode : uint8_t { smNone, smAll, smOnePiece };
    // The piece solved on its own and where it lands: beside the neighbour (TargetCol,
    // TargetRow), with its top-left corner at (TargetX, TargetY).
    struct TTarget {
        int Col = 0;
        int Row = 0;
        int X = 0;
        int Y = 0;
    };
    static constexpr int kFirstStep = 15;

    [[nodiscard]] TMode Mode() const noexcept { return FMode; }
    [[nodiscard]] bool Running() const noexcept { return FMode != TMode::smNone; }
    [[nodiscard]] bool HasTimer() const noexcept { return FTimer != nullptr; }
    [[nodiscard]] const ITimer* Timer() const noexcept { return FTimer.get(); }

    // Readies a solve: the timer is made on first use with `interval` (an existing one keeps
    // its own) and calls `tick`; the steps start again at their first length. Nothing runs
    // until Start.
    void Prepare(ITimerFactory& timers, int interval, std::function<void()> tick);
    // Runs the prepared solve.
    void Start(TMode mode);
    // Ends the solve's ticking: the timer is freed, which its own tick may do.
    void ReleaseTimer();
    // The solve is over.
    void Finish() noexcept { FMode = TMode::smNone; }
    // Holds or resumes the ticking without ending the solve.
    void SetTicking(bool ticking);

    // Moves pos one step towards target on one axis; once the rest is shorter than the step,
    // the step shrinks to it for the rest of this solve, so the piece lands exactly.
    static void Advance(int32_t& pos, int32_t target, int& step);

    TTarget Target;
    int StepX = kFirstStep;
    int StepY = kFirstStep;

  private:
    std::unique_ptr<ITimer> FTimer;
    TMode FMode = TMode::smNone;
};

}  // namespace jigsaw
