#include <malloc.h>

#include <algorithm>

#include "engine/JigsawSpriteCreator.h"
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
    NeedModelSprites();
    FPainter.RebuildBoard(PaintState());
}

void TSpriteDraw::Compose() {
    if (FPieces.Empty()) return;
    NeedModelSprites();
    FPainter.Compose(PaintState(), Banding());
}

void TSpriteDraw::ComposeBand() {
    if (FPieces.Empty()) return;
    const auto* band = std::get_if<TBandDrag>(&FGesture);
    if (band == nullptr) return;
    NeedModelSprites();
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
            // A play field made for a scaled view starts its cut with its first frame, once
            // its owner had the chance to hand it the picture to cut from.
            if (FPainter.ViewActive() && !FPainter.HasViewSprites() && FViewCut == nullptr)
                StartViewCut();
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

namespace jigsaw {

// ---- The view -------------------------------------------------------------------------------

void TSpriteDraw::SetPictureSource(TPictureSource source, TPictureSource first) {
    FPictureSource = std::move(source);
    if (FPainter.ViewActive()) StartViewCut(std::move(first));
}

void TSpriteDraw::StartViewCut(TPictureSource first) {
    FViewCut.reset();
    if (FPieces.Empty() || !FPainter.ViewActive()) {
        if (FViewCutTimer != nullptr) FViewCutTimer->SetEnabled(false);
        return;
    }
    if (FViewCutTimer == nullptr) {
        // Made with the first cut: a game that is never zoomed has no such timer.
        FViewCutTimer = FEnvironment.Timers->CreateTimer();
        FViewCutTimer->SetInterval(8);
        FViewCutTimer->SetOnTimer([this] { PollViewCut(); });
    }
    TViewCutRequest request;
    request.Metrics = FPainter.ViewGrid();
    // The states as they are now; a piece turned meanwhile has its view sprite turned when
    // it is drawn.
    request.States.SetSize(FPieces.Rows(), FPieces.Cols());
    for (int k = 0; k < FPieces.Count(); ++k)
        request.States.ByIndex(k).SetState(FPieces.ByIndex(k).State());
    request.NoPieceRotation = NoPieceRotation;
    request.Bevelled = !FlatPiece;
    request.BevelWidth = FPainter.ViewBevelWidth();
    TPictureSource source = first ? std::move(first) : FPictureSource;
    if (!source) {
        // Without the puzzle's own picture: the solution picture, smoothly enlarged.
        auto picture = std::make_shared<TBitmap32>(FSolutionBitmap);
        picture->SetDrawMode(dmOpaque);
        picture->SetStretchFilter(sfLinear);
        source = [picture](int width, int height) {
            TBitmap32 out(width, height);
            out.StretchDraw(out.BoundsRect(), *picture);
            return out;
        };
    }
    FViewCut = std::make_unique<TViewCutJob>(std::move(request), std::move(source));
    FViewCutTimer->SetEnabled(true);
}

void TSpriteDraw::NeedModelSprites() {
    if (FModelSpritesMissing && (!FPainter.ViewActive() || !FPainter.HasViewSprites()))
        MakeModelSprites();
}

void TSpriteDraw::MakeModelSprites() {
    if (!FModelSpritesMissing) return;
    FModelSpritesMissing = false;
    TCutOptions options = FModelCut;
    // The bevel the window lent was left empty by the creator: the outlines go into one of
    // the play field's own, which then stands in for it.
    if (BevelPoly != nullptr && !FlatPiece) {
        FOwnBevel = std::make_unique<TBevelPoly>();
        FOwnBevel->SetTotalPiecesX(FPieces.Cols());
        FOwnBevel->SetTotalPiecesY(FPieces.Rows());
        options.BevelPoly = FOwnBevel.get();
    }
    // Each piece is cut in the turn it lies in now, as the creator would have cut it; its
    // place and the rest of its state stay as they are.
    CutPieces(FPieces, FSolutionBitmap, FCutMetrics, options, CutThreadsFor(FPieces.Count()));
    if (FOwnBevel != nullptr) BevelPoly = FOwnBevel.get();
    FPainter.MarkStale();
    FPainter.BoardChanged();
}

void TSpriteDraw::PollViewCut() {
    if (FViewCut != nullptr && FViewCut->Done()) TakeViewSprites();
}

void TSpriteDraw::TakeViewSprites() {
    if (FViewCut == nullptr) return;
    if (FViewCutTimer != nullptr) FViewCutTimer->SetEnabled(false);
    std::unique_ptr<TViewSpriteSet> set = FViewCut->Take();
    FViewCut.reset();
    // The cut's picture and scratch were freed on the cutting threads, whose heaps keep
    // them; before the game's first frame they go back to the system, which the first
    // frame's own pages then take.
    if (FFirstPaint) malloc_trim(0);
    if (!FPainter.SetViewSprites(std::move(set))) return;
    if (!FFirstPaint) RedrawView();
}

bool TSpriteDraw::WaitForViewSprites() {
    if (FViewCut != nullptr) {
        FViewCut->Wait();
        TakeViewSprites();
    }
    return FPainter.HasViewSprites();
}

void TSpriteDraw::ViewChanged() {
    const TViewPort view = FHost.View();
    const TViewPort before = FPainter.View();
    if (view == before) return;
    FPainter.SetView(view, FHomeMetrics, FCutMetrics);
    const bool rescaled = view.Scale != before.Scale;
    if (rescaled) FViewCut.reset();
    // The first frame of a new scale is shown before its cut starts, which would compete
    // with it for the cores.
    if (!FFirstPaint) RedrawView();
    if (rescaled && FPainter.ViewActive()) StartViewCut();
    // Back at 1 the view's pieces are gone; most of them were made on the cutting threads,
    // whose heaps keep what was freed unless told to give it back.
    if (rescaled && !FPainter.ViewActive()) malloc_trim(0);
}

void TSpriteDraw::RedrawView() {
    if (FPieces.Empty()) return;
    // A pause hides the pieces at every scale.
    if (FPaused && !SilentPause) {
        DrawPauseFrame();
        return;
    }
    RebuildBoard();
    if (Banding())
        ComposeBand();
    else
        Compose();
    Present();
}

}  // namespace jigsaw
