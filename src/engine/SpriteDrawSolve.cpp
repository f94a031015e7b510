#include <algorithm>
#include <cstdlib>

#include "engine/SpriteDraw.h"

namespace jigsaw {

namespace {

bool Near(int64_t a, int64_t b, int magnet) {
    return std::llabs(a - b) <= magnet;
}

}  // namespace

void TSpriteDraw::EnsureSolveTimer(int interval) {
    if (FSolveTimer) return;  // an existing timer keeps its interval
    FSolveTimer = FEnvironment.Timers->CreateTimer();
    FSolveTimer->SetInterval(interval);
    FSolveTimer->SetOnTimer([this] { SolveTick(); });
}

void TSpriteDraw::ReleaseSolveTimer() {
    if (!FSolveTimer) return;
    FSolveTimer->SetEnabled(false);
    FSolveTimer.reset();
}

void TSpriteDraw::AutoSolve() {
    if (FPieces.Empty() || FAutoSolving || FOnePieceSolving) return;
    if (!FEnvironment.Ask || !FEnvironment.Ask("Solve all pieces?")) return;
    RemoveIdle();
    DrawContinue = false;
    FAutoSolving = true;
    EnsureSolveTimer(20);
    FStepX = FStepY = 15;
    FRubberBand = false;
    FSolveTimer->SetEnabled(true);
}

void TSpriteDraw::SolveOnePiece() {
    if (FPieces.Empty() || FAutoSolving || FOnePieceSolving) return;
    DrawContinue = false;
    RemoveIdle();
    RebuildBoard();
    EnsureSolveTimer(10);
    FStepX = FStepY = 15;
    if (!FPieces.Contains(FLastRow, FLastCol)) return;
    TPiece& p = Piece(FLastRow, FLastCol);
    if (p.IsPlaced()) return;

    // The first neighbour in row-major order: above, left, right, below. Only a grid of one
    // piece has none, and then there is nothing to join.
    static constexpr int kOrder[4][2] = {{-1, 0}, {0, -1}, {0, 1}, {1, 0}};
    int nr = -1, nc = -1;
    for (const auto& step : kOrder) {
        if (FPieces.Contains(FLastRow + step[0], FLastCol + step[1])) {
            nr = FLastRow + step[0];
            nc = FLastCol + step[1];
            break;
        }
    }
    if (nr < 0) return;
    FOnePieceSolving = true;

    const TPiece& n = Piece(nr, nc);
    p.Rotation = n.Rotation;  // the piece turns like its neighbour at once
    const TPoint cp = RotatedCorner(FLastRow, FLastCol);
    const TPoint cn = RotatedCorner(nr, nc);
    FTargetX = Sat(int64_t(n.X) + cp.X - cn.X);
    FTargetY = Sat(int64_t(n.Y) + cp.Y - cn.Y);
    FTargetCol = nc;
    FTargetRow = nr;
    FSolveTimer->SetEnabled(true);
}

void TSpriteDraw::SolveTick() {
    if (!FAutoSolving && !FOnePieceSolving) return;
    if (FAutoSolving) {
        AutomaticStep();
        RebuildBoard();
        Compose();
    } else {
        OnePieceStep();
    }
    CopyToHost();
    if (FWon && OnWin) {
        const TOnWin handler = OnWin;
        handler(this);  // may destroy the play field: nothing follows
    }
}

void TSpriteDraw::AutomaticStep() {
    DrawContinue = false;
    RemoveIdle();
    // The win test runs before every piece's step; it cannot pass while a piece is loose, so
    // the full test is made only once none is.
    int loose = PiecesLeft();
    for (int r = 0; r < FPieces.Rows(); ++r) {
        for (int c = 0; c < FPieces.Cols(); ++c) {
            FWon = loose == 0 && IsWon();
            if (FWon) {
                FAutoSolving = false;
                ReleaseSolveTimer();
                FClockTimer->SetEnabled(false);
                return;
            }
            TPiece& p = Piece(r, c);
            p.Rotation = 0;
            const int64_t hx = int64_t(p.HomeX) + FBoardX;
            const int64_t hy = int64_t(p.HomeY) + FBoardY;
            if (!Near(p.X, hx, JigsawMagnet) || !Near(p.Y, hy, JigsawMagnet)) {
                p.X = Sat(p.X + std::clamp<int64_t>(hx - p.X, -FStepX, FStepX));
                p.Y = Sat(p.Y + std::clamp<int64_t>(hy - p.Y, -FStepY, FStepY));
            } else {
                p.X = Sat(hx);
                p.Y = Sat(hy);
                if (!p.IsPlaced()) --loose;
                p.Placed = 1;
            }
        }
    }
}

void TSpriteDraw::OnePieceStep() {
    TPiece& p = Piece(FLastRow, FLastCol);
    if (Near(p.X, FTargetX, JigsawMagnet) && Near(p.Y, FTargetY, JigsawMagnet)) {
        ReleaseSolveTimer();
        Piece(FTargetRow, FTargetCol).Placed = 1;
        p.Placed = 1;
        p.X = FTargetX;
        p.Y = FTargetY;
        SetCurrentPiece(FLastCol, FLastRow);
        GatherGroup(FCurCol, FCurRow, FGroupList);
        BringGroupToFront(FGroupList);
        FGrabbed = FMoved = false;
        RebuildBoard();
        Compose();
        Present();
        EmptyList(FGroupList);
        DrawContinue = false;
        RemoveIdle();
        FOnePieceSolving = FRightPress = FRubberBand = false;
        if (OnPiecesInRightPlace) OnPiecesInRightPlace(this, FCurCol, FCurRow);
        FWon = IsWon();
        if (FWon) FClockTimer->SetEnabled(false);
        return;
    }
    // Each axis moves by its step; once the rest is shorter than the step, the step shrinks
    // to it for the rest of this solve, so the piece lands exactly on its place.
    auto advance = [](int32_t& pos, int32_t target, int& step) {
        const int64_t d = int64_t(target) - pos;
        if (std::llabs(d) < step) step = int(std::llabs(d));
        pos = Sat(pos + (d < 0 ? -int64_t(step) : int64_t(step)));
    };
    advance(p.X, FTargetX, FStepX);
    advance(p.Y, FTargetY, FStepY);
    Compose();
}

}  // namespace jigsaw
