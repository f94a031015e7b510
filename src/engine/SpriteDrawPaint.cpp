#include <algorithm>

#include "engine/SpriteDraw.h"
#include "engine/SpriteHelpers.h"

namespace jigsaw {

namespace {

constexpr TColor32 kBandColour = 0xFF0000FF;  // opaque blue
// How far a bevel's anti-aliased lines may reach beyond the sprite's box.
constexpr int kBevelMargin = 2;
constexpr int kHaloOffset = 4;

}  // namespace

void TSpriteDraw::BoardChanged() {
    FCompositor.Invalidate();
}

void TSpriteDraw::DrawLive(TBitmap32& dst, int row, int col) {
    const TPiece& p = Piece(row, col);
    if (p.Selected) return;
    if (!NoPieceShadow && (FGrabbed || (FMoved && !FRubberBand)))
        DrawSpriteWithShadow(dst, FBlendScratch, FShadowScratch, Bevel(), row, col, p);
    else
        DrawSprite(dst, FBlendScratch, p, row, col, Bevel());
}

void TSpriteDraw::RebuildBoard() {
    if (FPieces.Empty()) return;
    DrawBackground(FBoardLayer);
    std::vector<uint8_t> moving(static_cast<size_t>(FPieces.Count()), 0);
    if (!FGroupList.empty()) {
        for (const TSelectedPiece& e : FGroupList)
            if (FPieces.Contains(e.Row, e.Col))
                moving[static_cast<size_t>(e.Row * FPieces.Cols() + e.Col)] = 1;
    } else if (FPieces.Contains(FCurRow, FCurCol)) {
        moving[static_cast<size_t>(FCurRow * FPieces.Cols() + FCurCol)] = 1;
    }
    for (auto it = FZPos.rbegin(); it != FZPos.rend(); ++it) {
        if (moving[static_cast<size_t>(it->Row * FPieces.Cols() + it->Col)]) continue;
        const TPiece& p = Piece(it->Row, it->Col);
        if (p.Selected == 1) continue;
        DrawSprite(FBoardLayer, FBlendScratch, p, it->Row, it->Col, Bevel());
    }
    FBoardStale = false;
    BoardChanged();
}

// ---- Frames ---------------------------------------------------------------------------------
//
// A frame is the board layer with a short list of items drawn over it: the selected pieces,
// the held group's halos and pieces, the current piece, or the band. The back buffer keeps the
// last frame, so a new one only needs the areas where an item appeared, disappeared or moved,
// grown until no item drawn there reaches outside: those areas are copied from the board layer
// and the items touching them drawn again in order, every other pixel being already right.

void TSpriteDraw::AddPieceItem(TItemKind kind, int row, int col) {
    if (!FPieces.Contains(row, col)) return;
    const TPiece& p = Piece(row, col);
    TComposeItem item;
    const int index = row * FPieces.Cols() + col;
    item.Id = uint64_t(kind) << kItemKindShift | uint64_t(index);
    item.X = p.X;
    item.Y = p.Y;
    item.State = p.Rotation;
    // The piece's box, turned as it lies, with the bevel's margin and its halo's place;
    // clamped to just outside the frame, since the compositor ignores what lies outside.
    const bool turned = p.Rotation % 2 == 1;
    const int64_t w = turned ? p.Height : p.Width;
    const int64_t h = turned ? p.Width : p.Height;
    int64_t l = p.X, t = p.Y, r = l + w, b = t + h;
    if (kind == okHalo) {
        l += kHaloOffset;
        t += kHaloOffset;
        r += kHaloOffset;
        b += kHaloOffset;
    } else if (kind == okLiveShadow) {
        r += kHaloOffset;
        b += kHaloOffset;
    }
    auto cx = [this](int64_t v) { return int(std::clamp<int64_t>(v, -1, FWidth + 1)); };
    auto cy = [this](int64_t v) { return int(std::clamp<int64_t>(v, -1, FHeight + 1)); };
    item.AreaCount = 1;
    item.Areas[0] = {cx(l - kBevelMargin), cy(t - kBevelMargin), cx(r + kBevelMargin),
                     cy(b + kBevelMargin)};
    FFrame.push_back(item);
}

void TSpriteDraw::ListFrame() {
    FFrame.clear();
    for (int r = 0; r < FPieces.Rows(); ++r)
        for (int c = 0; c < FPieces.Cols(); ++c)
            if (Piece(r, c).Selected == 1) AddPieceItem(okSelected, r, c);
    if (!NoPieceShadow && FGroupDrag)
        for (const TSelectedPiece& e : FGroupList) AddPieceItem(okHalo, e.Row, e.Col);
    for (const TSelectedPiece& e : FGroupList) AddPieceItem(okGroupPiece, e.Row, e.Col);
    if (FGroupList.empty() && FPieces.Contains(FCurRow, FCurCol) &&
        !Piece(FCurRow, FCurCol).Selected) {
        const bool halo = !NoPieceShadow && (FGrabbed || (FMoved && !FRubberBand));
        AddPieceItem(halo ? okLiveShadow : okLive, FCurRow, FCurCol);
    }
}

void TSpriteDraw::ListBandFrame() {
    FFrame.clear();
    const TRect n = TRect{FRubberStart.X, FRubberStart.Y, FRubberEnd.X, FRubberEnd.Y}.Normalized();
    TComposeItem band;
    band.Id = uint64_t(okBand) << kItemKindShift;
    band.X = n.Left;
    band.Y = n.Top;
    // The four sides of its 1-pixel frame.
    if (!n.Empty()) {
        band.AreaCount = 4;
        band.Areas[0] = {n.Left, n.Top, n.Right, n.Top + 1};
        band.Areas[1] = {n.Left, n.Bottom - 1, n.Right, n.Bottom};
        band.Areas[2] = {n.Left, n.Top, n.Left + 1, n.Bottom};
        band.Areas[3] = {n.Right - 1, n.Top, n.Right, n.Bottom};
    }
    FFrame.push_back(band);
}

void TSpriteDraw::DrawItem(TBitmap32& frame, const TComposeItem& item) {
    const auto kind = TItemKind(item.Id >> kItemKindShift);
    if (kind == okBand) {
        if (item.AreaCount == 4)
            frame.FrameRect(
                {item.Areas[0].Left, item.Areas[0].Top, item.Areas[0].Right, item.Areas[1].Bottom},
                kBandColour);
        return;
    }
    const int index = int(item.Id & ((uint64_t(1) << kItemKindShift) - 1));
    const int row = index / FPieces.Cols();
    const int col = index % FPieces.Cols();
    const TPiece& p = Piece(row, col);
    switch (kind) {
        case okSelected:
            FBlendScratch.SetMasterAlpha(127);
            DrawSprite(frame, FBlendScratch, p, row, col, Bevel());
            FBlendScratch.SetMasterAlpha(255);
            break;
        case okHalo:
            // A held group's halos are followed by its pieces, drawn opaque at full master
            // alpha, and a frame of changed areas that redraws a halo redraws its piece too,
            // since their areas overlap: the part of a halo under its own piece never shows.
            DrawHaloRuns(frame, p, HaloRuns(index, p));
            break;
        case okLiveShadow:
            DrawSpriteWithShadow(frame, FBlendScratch, FShadowScratch, Bevel(), row, col, p);
            break;
        default:
            DrawSprite(frame, FBlendScratch, p, row, col, Bevel());
            break;
    }
}

const THaloRuns& TSpriteDraw::HaloRuns(int index, const TPiece& piece) {
    const size_t count = static_cast<size_t>(FPieces.Count()) * 4;
    if (FHaloRuns.size() != count) {
        FHaloRuns.assign(count, {});
        FHaloRunsMade.assign(count, 0);
    }
    const size_t at = static_cast<size_t>(index) * 4 + (piece.Rotation & 3);
    if (!FHaloRunsMade[at]) {
        FHaloRuns[at] = VisibleHaloRuns(piece);
        FHaloRunsMade[at] = 1;
    }
    return FHaloRuns[at];
}

void TSpriteDraw::ComposeListed() {
    // The bevel set or its switch may change between frames; pieces then look otherwise.
    if (FLastBevel != Bevel()) FCompositor.Invalidate();
    FLastBevel = Bevel();
    FCompositor.Compose(
        FBoardLayer, FFrame,
        [this](TBitmap32& frame, const TComposeItem& item) { DrawItem(frame, item); }, ComposeMode);
}

void TSpriteDraw::Compose() {
    if (FPieces.Empty()) return;
    if (FBoardStale && !FRubberBand) RebuildBoard();
    ListFrame();
    ComposeListed();
}

void TSpriteDraw::ComposeBand() {
    if (FPieces.Empty()) return;
    ListBandFrame();
    ComposeListed();
}

void TSpriteDraw::Present() {
    const TRect changed = FCompositor.TakeChanged();
    if (FOnPiecesDraw) {
        const TPiecesDrawEvent handler = FOnPiecesDraw;
        handler(this, FCompositor.Frame().Bits());
        return;
    }
    FHost.Present(FCompositor.Frame(), changed);
}

void TSpriteDraw::Redraw() {
    if (FPieces.Empty()) return;
    if (!FRubberBand) {
        if (FFirstPaint) {
            RebuildBoard();
            FFirstPaint = false;
        }
        Compose();
    }
    Present();
}

void TSpriteDraw::CopyToHost() {
    FHost.CopyToHost(FCompositor.Frame());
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
    if (FRubberBand && FMoved && !FRightPress)
        ComposeBand();
    else
        Compose();
    Present();
    return TIdleResult::irWait;
}

}  // namespace jigsaw
