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
    FBackValid = false;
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
    FBoardLayer.Draw(0, 0, FBackground);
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

void TSpriteDraw::AddPieceItem(TOverlayItem::TKind kind, int row, int col) {
    if (!FPieces.Contains(row, col)) return;
    const TPiece& p = Piece(row, col);
    TOverlayItem item;
    item.Kind = kind;
    item.Index = row * FPieces.Cols() + col;
    item.X = p.X;
    item.Y = p.Y;
    item.Rotation = p.Rotation;
    FFrame.push_back(item);
}

void TSpriteDraw::ListFrame() {
    FFrame.clear();
    for (int r = 0; r < FPieces.Rows(); ++r)
        for (int c = 0; c < FPieces.Cols(); ++c)
            if (Piece(r, c).Selected == 1) AddPieceItem(TOverlayItem::okSelected, r, c);
    if (!NoPieceShadow && FGroupDrag)
        for (const TSelectedPiece& e : FGroupList) AddPieceItem(TOverlayItem::okHalo, e.Row, e.Col);
    for (const TSelectedPiece& e : FGroupList)
        AddPieceItem(TOverlayItem::okGroupPiece, e.Row, e.Col);
    if (FGroupList.empty() && FPieces.Contains(FCurRow, FCurCol) &&
        !Piece(FCurRow, FCurCol).Selected) {
        const bool halo = !NoPieceShadow && (FGrabbed || (FMoved && !FRubberBand));
        AddPieceItem(halo ? TOverlayItem::okLiveShadow : TOverlayItem::okLive, FCurRow, FCurCol);
    }
}

void TSpriteDraw::ListBandFrame() {
    FFrame.clear();
    TOverlayItem band;
    band.Kind = TOverlayItem::okBand;
    band.Band = TRect{FRubberStart.X, FRubberStart.Y, FRubberEnd.X, FRubberEnd.Y}.Normalized();
    FFrame.push_back(band);
}

void TSpriteDraw::DrawItem(const TOverlayItem& item) {
    if (item.Kind == TOverlayItem::okBand) {
        FBackBuffer.FrameRect(item.Band, kBandColour);
        return;
    }
    const int row = item.Index / FPieces.Cols();
    const int col = item.Index % FPieces.Cols();
    const TPiece& p = Piece(row, col);
    switch (item.Kind) {
        case TOverlayItem::okSelected:
            FBlendScratch.SetMasterAlpha(127);
            DrawSprite(FBackBuffer, FBlendScratch, p, row, col, Bevel());
            FBlendScratch.SetMasterAlpha(255);
            break;
        case TOverlayItem::okHalo:
            // A held group's halos are followed by its pieces, drawn opaque at full master
            // alpha, and a frame of changed areas that redraws a halo redraws its piece too,
            // since their areas overlap: the part of a halo under its own piece never shows.
            DrawHaloRuns(FBackBuffer, p, HaloRuns(item.Index, p));
            break;
        case TOverlayItem::okLiveShadow:
            DrawSpriteWithShadow(FBackBuffer, FBlendScratch, FShadowScratch, Bevel(), row, col, p);
            break;
        default:
            DrawSprite(FBackBuffer, FBlendScratch, p, row, col, Bevel());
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

int TSpriteDraw::ItemRects(const TOverlayItem& item, TRect* rects) const {
    // Clamped to just outside the frame: the marks are clipped to it anyway.
    auto rect = [this](int64_t l, int64_t t, int64_t r, int64_t b) {
        auto cx = [this](int64_t v) { return int(std::clamp<int64_t>(v, -1, FWidth + 1)); };
        auto cy = [this](int64_t v) { return int(std::clamp<int64_t>(v, -1, FHeight + 1)); };
        return TRect{cx(l), cy(t), cx(r), cy(b)};
    };
    if (item.Kind == TOverlayItem::okBand) {
        const TRect& n = item.Band;
        if (n.Empty()) return 0;
        rects[0] = {n.Left, n.Top, n.Right, n.Top + 1};
        rects[1] = {n.Left, n.Bottom - 1, n.Right, n.Bottom};
        rects[2] = {n.Left, n.Top, n.Left + 1, n.Bottom};
        rects[3] = {n.Right - 1, n.Top, n.Right, n.Bottom};
        return 4;
    }
    const TPiece& p = FPieces.ByIndex(item.Index);
    const bool turned = item.Rotation % 2 == 1;
    const int64_t w = turned ? p.Height : p.Width;
    const int64_t h = turned ? p.Width : p.Height;
    int64_t l = item.X, t = item.Y, r = l + w, b = t + h;
    switch (item.Kind) {
        case TOverlayItem::okHalo:
            l += kHaloOffset;
            t += kHaloOffset;
            r += kHaloOffset;
            b += kHaloOffset;
            break;
        case TOverlayItem::okLiveShadow:
            r += kHaloOffset;
            b += kHaloOffset;
            break;
        default:
            break;
    }
    rects[0] = rect(l - kBevelMargin, t - kBevelMargin, r + kBevelMargin, b + kBevelMargin);
    return 1;
}

void TSpriteDraw::ComposeListed() {
    const TRect whole = FBackBuffer.BoundsRect();
    const bool full = ComposeMode == TComposeMode::cmWholeFrame || !FBackValid ||
                      FLastBevel != Bevel() || FBoardLayer.Width() != FBackBuffer.Width() ||
                      FBoardLayer.Height() != FBackBuffer.Height();
    FLastBevel = Bevel();
    if (full) {
        FBackBuffer.Draw(0, 0, FBoardLayer);
        for (const TOverlayItem& item : FFrame) DrawItem(item);
        FChanged = whole;
        FLastFrame.swap(FFrame);
        FBackValid = true;
        return;
    }

    FDirty.Reset(FBackBuffer.Width(), FBackBuffer.Height());
    TRect rects[4];
    auto mark = [&](const TOverlayItem& item) {
        bool added = false;
        const int n = ItemRects(item, rects);
        for (int i = 0; i < n; ++i) added = FDirty.Mark(rects[i]) || added;
        return added;
    };
    const bool sameItems = FFrame.size() == FLastFrame.size() &&
                           std::equal(FFrame.begin(), FFrame.end(), FLastFrame.begin(),
                                      [](const TOverlayItem& a, const TOverlayItem& b) {
                                          return a.Kind == b.Kind && a.Index == b.Index;
                                      });
    if (!sameItems) {
        for (const TOverlayItem& item : FLastFrame) mark(item);
        for (const TOverlayItem& item : FFrame) mark(item);
    } else {
        for (size_t i = 0; i < FFrame.size(); ++i)
            if (!FFrame[i].SamePlace(FLastFrame[i])) {
                mark(FLastFrame[i]);
                mark(FFrame[i]);
            }
    }

    // Every item touching the marked area is drawn again, whole, so its whole area must be
    // copied afresh too; repeat until nothing more is added.
    std::vector<uint8_t> redraw(FFrame.size(), 0);
    for (bool grown = true; grown;) {
        grown = false;
        for (size_t i = 0; i < FFrame.size(); ++i) {
            if (redraw[i]) continue;
            const int n = ItemRects(FFrame[i], rects);
            bool touches = false;
            for (int k = 0; k < n && !touches; ++k) touches = FDirty.Intersects(rects[k]);
            if (!touches) continue;
            redraw[i] = 1;
            grown = mark(FFrame[i]) || grown;
        }
    }

    FDirty.ForEachRun([this](const TRect& r) { FBackBuffer.Draw(r.Left, r.Top, r, FBoardLayer); });
    for (size_t i = 0; i < FFrame.size(); ++i)
        if (redraw[i]) DrawItem(FFrame[i]);
    const TRect changed = FDirty.Bounds();
    if (!changed.Empty())
        FChanged = FChanged.Empty() ? changed
                                    : TRect{std::min(FChanged.Left, changed.Left),
                                            std::min(FChanged.Top, changed.Top),
                                            std::max(FChanged.Right, changed.Right),
                                            std::max(FChanged.Bottom, changed.Bottom)};
    FLastFrame.swap(FFrame);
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
    const TRect changed = FChanged;
    FChanged = {};
    if (FOnPiecesDraw) {
        const TPiecesDrawEvent handler = FOnPiecesDraw;
        handler(this, FBackBuffer.Bits());
        return;
    }
    FHost.Present(FBackBuffer, changed);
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
    FHost.CopyToHost(FBackBuffer);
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
    if (FRubberBand && FMoved && !FRightPress)
        ComposeBand();
    else
        Compose();
    Present();
    return TIdleResult::irCallAgain;
}

}  // namespace jigsaw
