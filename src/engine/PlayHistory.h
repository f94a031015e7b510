#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "engine/PieceRecord.h"

namespace jigsaw {

// The player's finished gestures, each one step that can be undone and redone. A step keeps
// only the pieces it changed, each with the place, turn and joined flag it had on the other
// side of the step: undoing or redoing a step swaps those with the pieces' present ones, so a
// step needs no second copy and a drop that joined pieces parts them again.
class TPlayHistory {
  public:
    // What a step remembers of one piece.
    struct TPieceMark {
        uint32_t Index = 0;  // row-major piece number
        int32_t X = 0;
        int32_t Y = 0;
        uint8_t Rotation = 0;
        uint8_t Placed = 0;
    };
    using TStep = std::vector<TPieceMark>;

    // The history keeps at least kMinSteps steps, and drops the oldest beyond that once it holds
    // more than kMaxSteps or kMaxBytes.
    static constexpr size_t kMinSteps = 200;
    static constexpr size_t kMaxSteps = 1000;
    static constexpr size_t kMaxBytes = size_t(4) << 20;

    // A gesture starts: the pieces as they are now.
    void Begin(const TPieces& pieces);
    [[nodiscard]] bool Begun() const noexcept { return !FBefore.empty(); }
    // The gesture ends: what it changed becomes one step, and the steps undone are forgotten.
    // A gesture that changed nothing leaves the history alone. Answers whether a step was made.
    bool Commit(const TPieces& pieces);
    // Forgets the gesture begun, if any.
    void Cancel() noexcept;

    [[nodiscard]] bool CanUndo() const noexcept { return FDone > 0; }
    [[nodiscard]] bool CanRedo() const noexcept { return FDone < FSteps.size(); }
    // Each answers the step applied, or nullptr when there is none.
    const TStep* Undo(TPieces& pieces);
    const TStep* Redo(TPieces& pieces);
    // Forgets every step, as when a solve takes over the board.
    void Clear() noexcept;

    [[nodiscard]] size_t Steps() const noexcept { return FSteps.size(); }
    [[nodiscard]] size_t UndoSteps() const noexcept { return FDone; }
    // The memory the steps take.
    [[nodiscard]] size_t Bytes() const noexcept;

  private:
    static void Swap(TPieces& pieces, TStep& step);

    std::deque<TStep> FSteps;
    size_t FDone = 0;  // steps [0, FDone) are done; the rest were undone
    size_t FBytes = 0;
    std::vector<TPieceMark> FBefore;  // the pieces as the gesture begun found them
};

}  // namespace jigsaw
