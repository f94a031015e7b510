#include "engine/PlayHistory.h"

#include <utility>

namespace jigsaw {

namespace {

TPlayHistory::TPieceMark MarkOf(uint32_t index, const TPiece& p) {
    return {index, p.X, p.Y, p.Rotation, p.Placed};
}

bool SameMark(const TPlayHistory::TPieceMark& m, const TPiece& p) {
    return m.X == p.X && m.Y == p.Y && m.Rotation == p.Rotation && m.Placed == p.Placed;
}

}  // namespace

void TPlayHistory::Begin(const TPieces& pieces) {
    FBefore.resize(static_cast<size_t>(pieces.Count()));
    for (int k = 0; k < pieces.Count(); ++k)
        FBefore[static_cast<size_t>(k)] = MarkOf(uint32_t(k), pieces.ByIndex(k));
}

void TPlayHistory::Cancel() noexcept {
    FBefore.clear();
}

bool TPlayHistory::Commit(const TPieces& pieces) {
    if (FBefore.empty()) return false;
    TStep step;
    if (FBefore.size() == static_cast<size_t>(pieces.Count())) {
        for (const TPieceMark& m : FBefore)
            if (!SameMark(m, pieces.ByIndex(int(m.Index)))) step.push_back(m);
    }
    FBefore.clear();
    if (step.empty()) return false;
    step.shrink_to_fit();

    while (FSteps.size() > FDone) {
        FBytes -= FSteps.back().size() * sizeof(TPieceMark);
        FSteps.pop_back();
    }
    FBytes += step.size() * sizeof(TPieceMark);
    FSteps.push_back(std::move(step));
    ++FDone;
    while (FSteps.size() > kMinSteps && (FSteps.size() > kMaxSteps || FBytes > kMaxBytes)) {
        FBytes -= FSteps.front().size() * sizeof(TPieceMark);
        FSteps.pop_front();
        --FDone;
    }
    return true;
}

void TPlayHistory::Swap(TPieces& pieces, TStep& step) {
    for (TPieceMark& m : step) {
        if (int64_t(m.Index) >= pieces.Count()) continue;
        TPiece& p = pieces.ByIndex(int(m.Index));
        const TPieceMark now = MarkOf(m.Index, p);
        p.X = m.X;
        p.Y = m.Y;
        p.Rotation = m.Rotation;
        p.Placed = m.Placed;
        m = now;
    }
}

const TPlayHistory::TStep* TPlayHistory::Undo(TPieces& pieces) {
    if (FDone == 0) return nullptr;
    --FDone;
    Swap(pieces, FSteps[FDone]);
    return &FSteps[FDone];
}

const TPlayHistory::TStep* TPlayHistory::Redo(TPieces& pieces) {
    if (FDone >= FSteps.size()) return nullptr;
    Swap(pieces, FSteps[FDone]);
    return &FSteps[FDone++];
}

void TPlayHistory::Clear() noexcept {
    FSteps.clear();
    FDone = 0;
    FBytes = 0;
    FBefore.clear();
}

size_t TPlayHistory::Bytes() const noexcept {
    return FBytes + FSteps.size() * sizeof(TStep);
}

}  // namespace jigsaw
