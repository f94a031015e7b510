#include <algorithm>

#include "engine/SpriteDraw.h"

namespace jigsaw {

TPaintState TSpriteDraw::PaintState() const {
    TPaintState state;
    state.Group = FGroupList;
    state.CurRow = FCur.Row;
    state.CurCol = FCur.Col;
    state.GroupHalo = !NoPieceShadow && std::holds_alternative<TGroupDrag>(FGesture);
    state.LiveHalo = !NoPieceShadow && Grabbed();
    state.Bevel = Bevel();
    state.Mode = ComposeMode;
    if (FGuideShown && !FGuide.Empty()) {
        state.Guide = &FGuide;
        state.GuideAt = FBoardAt;
    }
    if (!FHidden.empty()) {
        state.Hidden = FHidden;
        if (Hidden(FCur.Row, FCur.Col)) state.CurRow = state.CurCol = -1;
    }
    return state;
}

void TSpriteDraw::RebuildBoard() {
    if (FPieces.Empty()) return;
    // Joins by a solve as much as by the player may bring a piece into a group with an edge.
    if (FEdgesOnly) UpdateHidden();
    FPainter.RebuildBoard(PaintState());
}

void TSpriteDraw::Compose() {
    if (FPieces.Empty()) return;
    FPainter.Compose(PaintState(), Banding());
}

void TSpriteDraw::ComposeBand() {
    if (FPieces.Empty()) return;
    const auto* band = std::get_if<TBandDrag>(&FGesture);
    if (band == nullptr) return;
    FPainter.ComposeBand(band->Start, band->End, PaintState());
}

void TSpriteDraw::Present() {
    const TRect changed = FPainter.TakeChanged();
    if (FOnPiecesDraw) {
        const TPiecesDrawEvent handler = FOnPiecesDraw;
        handler(this, FPainter.Frame().Bits());
        return;
    }
    FHost.Present(FPainter.Frame(), changed);
}

void TSpriteDraw::Redraw() {
    if (FPieces.Empty()) return;
    if (!Banding()) {
        if (FFirstPaint) {
            RebuildBoard();
            FFirstPaint = false;
        }
        Compose();
    }
    Present();
}

void TSpriteDraw::CopyToHost() {
    FHost.CopyToHost(FPainter.Frame());
}

void TSpriteDraw::Repaint() {
    Redraw();
    CopyToHost();
}

TIdleResult TSpriteDraw::IdleRedraw() {
    if (!DrawContinue && !FFirstPaint) return TIdleResult::irWait;
    if (FFirstPaint) {
        Repaint();
        FFirstPaint = false;
        RemoveIdle();
        return TIdleResult::irCallAgain;
    }
    // Frames are composed as the mouse moves, not as fast as the machine allows: with nothing
    // moved since the last one, the next would show the same pixels, so the application may
    // wait for the next message.
    if (!FFrameDue) return TIdleResult::irWait;
    FFrameDue = false;
    const auto* band = std::get_if<TBandDrag>(&FGesture);
    if (band != nullptr && band->Moved && !band->Right)
        ComposeBand();
    else
        Compose();
    Present();
    return TIdleResult::irWait;
}

}  // namespace jigsaw
