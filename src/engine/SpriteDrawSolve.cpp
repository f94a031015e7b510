#include <algorithm>
#include <cstdlib>

#include "engine/SpriteDraw.h"

namespace jigsaw {

namespace {

bool Near(int64_t a, int64_t b, int magnet) {
    return std::llabs(a - b) <= magnet;
}

}  // namespace

void TSpriteDraw::AutoSolve() {
    if (FPieces.Empty() || FSolve.Running()) return;
    if (!FEnvironment.Ask || !FEnvironment.Ask("Solve all pieces?")) return;
    RemoveIdle();
    DrawContinue = false;
    FSolve.Prepare(*FEnvironment.Timers, 20, [this] { SolveTick(); });
    if (Banding()) FGesture = TNoGesture{};
    // Solving steps are never undone, and a step undone after them would undo the solve too.
    FHistory.Clear();
    // Every piece joins the finished picture, where a selected one would lie at half its
    // opacity.
    for (TPiece& p : FPieces)
        if (p.Selected != 0) {
            p.Selected = 0;
            FPainter.MarkStale();
        }
    FSolve.Start(TSolveAnimation::TMode::smAll);
}

void TSpriteDraw::SolveOnePiece() {
    if (FPieces.Empty() || FSolve.Running()) return;
    DrawContinue = false;
    RemoveIdle();
    RebuildBoard();
    FSolve.Prepare(*FEnvironment.Timers, 10, [this] { SolveTick(); });
    if (!FPieces.Contains(FLast.Row, FLast.Col)) return;
    TPiece& p = Piece(FLast.Row, FLast.Col);
    if (p.IsPlaced()) return;

    // The first neighbour in row-major order: above, left, right, below. Only a grid of one
    // piece has none, and then there is nothing to join.
    static constexpr int kOrder[4][2] = {{-1, 0}, {0, -1}, {0, 1}, {1, 0}};
    int nr = -1, nc = -1;
    for (const auto& step : kOrder) {
        if (FPieces.Contains(FLast.Row + step[0], FLast.Col + step[1])) {
            nr = FLast.Row + step[0];
            nc = FLast.Col + step[1];
            break;
        }
    }
    if (nr < 0) return;

    const TPiece& n = Piece(nr, nc);
    p.Rotation = n.Rotation;  // the piece turns like its neighbour at once
    const TPoint cp = RotatedCorner(FLast.Row, FLast.Col);
    const TPoint cn = RotatedCorner(nr, nc);
    FSolve.Target = {nc, nr, Sat(int64_t(n.X) + cp.X - cn.X), Sat(int64_t(n.Y) + cp.Y - cn.Y)};
    FHistory.Clear();
    FSolve.Start(TSolveAnimation::TMode::smOnePiece);
}

void TSpriteDraw::SolveTick() {
    if (!FSolve.Running()) return;
    if (AutoSolving()) {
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
                FSolve.Finish();
                FSolve.ReleaseTimer();
                FClockTimer->SetEnabled(false);
                return;
            }
            TPiece& p = Piece(r, c);
            p.Rotation = 0;
            const int64_t hx = int64_t(p.HomeX) + FBoardAt.X;
            const int64_t hy = int64_t(p.HomeY) + FBoardAt.Y;
            if (!Near(p.X, hx, JigsawMagnet) || !Near(p.Y, hy, JigsawMagnet)) {
                p.X = Sat(p.X + std::clamp<int64_t>(hx - p.X, -FSolve.StepX, FSolve.StepX));
                p.Y = Sat(p.Y + std::clamp<int64_t>(hy - p.Y, -FSolve.StepY, FSolve.StepY));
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
    TPiece& p = Piece(FLast.Row, FLast.Col);
    const TSolveAnimation::TTarget target = FSolve.Target;
    if (Near(p.X, target.X, JigsawMagnet) && Near(p.Y, target.Y, JigsawMagnet)) {
        FSolve.ReleaseTimer();
        Piece(target.Row, target.Col).Placed = 1;
        p.Placed = 1;
        p.X = target.X;
        p.Y = target.Y;
        SetCurrentPiece(FLast.Col, FLast.Row);
        GatherGroup(FCur.Col, FCur.Row, FGroupList);
        BringGroupToFront(FGroupList);
        // The piece joins its place in the board's own frames: nothing is held any more.
        FGesture = TNoGesture{};
        RebuildBoard();
        Compose();
        Present();
        EmptyList(FGroupList);
        DrawContinue = false;
        RemoveIdle();
        FSolve.Finish();
        if (OnPiecesInRightPlace) OnPiecesInRightPlace(this, FCur.Col, FCur.Row);
        FWon = IsWon();
        if (FWon) FClockTimer->SetEnabled(false);
        return;
    }
    TSolveAnimation::Advance(p.X, target.X, FSolve.StepX);
    TSolveAnimation::Advance(p.Y, target.Y, FSolve.StepY);
    Compose();
}

}  // namespace jigsaw
