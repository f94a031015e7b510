#include "engine/PlayFieldPainter.h"

#include <algorithm>
#include <span>
#include <utility>

#include "engine/SpriteHelpers.h"

namespace jigsaw {

namespace {

constexpr TColor32 kBandColour = 0xFF0000FF;  // opaque blue
// How far a bevel's anti-aliased lines may reach beyond the sprite's box.
constexpr int kBevelMargin = 2;
constexpr int kHaloOffset = 4;

}  // namespace

TPlayFieldPainter::TPlayFieldPainter(const TPieces& pieces, const TZPos& zpos, TColor32 workspace)
    : FPieces(pieces), FZPos(zpos), FWorkspace(workspace) {}

void TPlayFieldPainter::Start(int width, int height) {
    FWidth = std::max(width, 0);
    FHeight = std::max(height, 0);
    FBoardLayer.SetSize(FWidth, FHeight, FWorkspace);
    FShared = true;
    FSharedChanged = true;
    FBlendScratch.SetDrawMode(dmBlend);
    PrepareShadowScratch(FShadowScratch);
}

void TPlayFieldPainter::SetSize(int width, int height) {
    FWidth = std::max(width, 0);
    FHeight = std::max(height, 0);
    FBoardLayer.SetSize(FWidth, FHeight);
    if (!FShared) FCompositor.SetSize(FWidth, FHeight);
    FBaked = false;
    FBackgroundPicture = TBitmap32();
    FBackgroundLayout = blPlain;
    BoardChanged();
}

// ---- The board ------------------------------------------------------------------------------

void TPlayFieldPainter::LayBackground(TBitmap32 picture, TBackgroundLayout layout, TPoint at) {
    FBackgroundPicture = std::move(picture);
    FBackgroundLayout = FBackgroundPicture.Empty() ? blPlain : layout;
    FBackgroundAt = at;
    BoardChanged();
}

void TPlayFieldPainter::DrawBackground(TBitmap32& dst) const {
    const TBitmap32& p = FBackgroundPicture;
    const bool covered =
        FBackgroundLayout == blTiled ||
        (FBackgroundLayout == blAt && FBackgroundAt.X <= 0 && FBackgroundAt.Y <= 0 &&
         int64_t(FBackgroundAt.X) + p.Width() >= dst.Width() &&
         int64_t(FBackgroundAt.Y) + p.Height() >= dst.Height());
    if (!covered) dst.Clear(FWorkspace);
    if (FBackgroundLayout == blAt)
        dst.Draw(FBackgroundAt.X, FBackgroundAt.Y, p);
    else if (FBackgroundLayout == blTiled)
        DrawTiled(dst, p);
}

TBitmap32 TPlayFieldPainter::Background() const {
    const TBitmap32& p = FBackgroundPicture;
    if (FBackgroundLayout == blAt && FBackgroundAt == TPoint{0, 0} && p.Width() >= FWidth &&
        p.Height() >= FHeight)
        return p;
    TBitmap32 board(FWidth, FHeight);
    DrawBackground(board);
    return board;
}

void TPlayFieldPainter::DrawLive(TBitmap32& dst, int row, int col, const TPaintState& state) {
    const TPiece& p = Piece(row, col);
    if (p.Selected) return;
    if (state.LiveHalo)
        DrawSpriteWithShadow(dst, FBlendScratch, FShadowScratch, state.Bevel, row, col, p);
    else
        DrawSprite(dst, FBlendScratch, p, row, col, state.Bevel);
}

void TPlayFieldPainter::RebuildBoard(const TPaintState& state) {
    // The frame on show keeps its pixels until the next frame is composed.
    if (FShared && FSharedShown) Unshare();
    FBaked = false;
    DrawBackground(FBoardLayer);
    if (state.Guide != nullptr) FBoardLayer.Draw(state.GuideAt.X, state.GuideAt.Y, *state.Guide);
    std::vector<uint8_t> moving(static_cast<size_t>(FPieces.Count()), 0);
    if (state.Hidden.size() == moving.size())
        moving.assign(state.Hidden.begin(), state.Hidden.end());
    if (!state.Group.empty()) {
        for (const TSelectedPiece& e : state.Group)
            if (FPieces.Contains(e.Row, e.Col))
                moving[static_cast<size_t>(e.Row * FPieces.Cols() + e.Col)] = 1;
    } else if (FPieces.Contains(state.CurRow, state.CurCol)) {
        moving[static_cast<size_t>(state.CurRow * FPieces.Cols() + state.CurCol)] = 1;
    }
    for (auto it = FZPos.rbegin(); it != FZPos.rend(); ++it) {
        if (moving[static_cast<size_t>(it->Row * FPieces.Cols() + it->Col)]) continue;
        const TPiece& p = Piece(it->Row, it->Col);
        if (p.Selected == 1) continue;
        DrawSprite(FBoardLayer, FBlendScratch, p, it->Row, it->Col, state.Bevel);
    }
    FBoardStale = false;
    BoardChanged();
}

void TPlayFieldPainter::HoldStill() {
    // A shared frame is the board layer already, the current piece baked in.
    if (!FShared) FBoardLayer.Draw(0, 0, FCompositor.Frame());
    FBaked = false;
    FBoardStale = true;
    BoardChanged();
}

// ---- Frames ---------------------------------------------------------------------------------
//
// A frame is the board layer with a short list of items drawn over it: the selected pieces,
// the held group's halos and pieces, the current piece, or the band. The back buffer keeps the
// last frame, so a new one only needs the areas where an item appeared, disappeared or moved,
// grown until no item drawn there reaches outside: those areas are copied from the board layer
// and the items touching them drawn again in order, every other pixel being already right.

void TPlayFieldPainter::AddPieceItem(TItemKind kind, int row, int col) {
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

void TPlayFieldPainter::ListFrame(const TPaintState& state) {
    FFrame.clear();
    const bool hiding = state.Hidden.size() == static_cast<size_t>(FPieces.Count());
    for (int r = 0; r < FPieces.Rows(); ++r)
        for (int c = 0; c < FPieces.Cols(); ++c)
            if (Piece(r, c).Selected == 1 &&
                !(hiding && state.Hidden[static_cast<size_t>(r * FPieces.Cols() + c)]))
                AddPieceItem(okSelected, r, c);
    if (state.GroupHalo)
        for (const TSelectedPiece& e : state.Group) AddPieceItem(okHalo, e.Row, e.Col);
    for (const TSelectedPiece& e : state.Group) AddPieceItem(okGroupPiece, e.Row, e.Col);
    if (state.Group.empty() && FPieces.Contains(state.CurRow, state.CurCol) &&
        !Piece(state.CurRow, state.CurCol).Selected)
        AddPieceItem(state.LiveHalo ? okLiveShadow : okLive, state.CurRow, state.CurCol);
}

void TPlayFieldPainter::ListBandFrame(TPoint start, TPoint end) {
    FFrame.clear();
    const TRect n = TRect{start.X, start.Y, end.X, end.Y}.Normalized();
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

void TPlayFieldPainter::DrawItem(TBitmap32& frame, const TComposeItem& item,
                                 const TBevelPoly* bevel) {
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
            DrawSprite(frame, FBlendScratch, p, row, col, bevel);
            FBlendScratch.SetMasterAlpha(255);
            break;
        case okHalo:
            // A held group's halos are followed by its pieces, drawn opaque at full master
            // alpha, and a frame of changed areas that redraws a halo redraws its piece too,
            // since their areas overlap: the part of a halo under its own piece never shows.
            DrawHaloRuns(frame, p, HaloRuns(index, p));
            break;
        case okLiveShadow:
            DrawSpriteWithShadow(frame, FBlendScratch, FShadowScratch, bevel, row, col, p);
            break;
        default:
            DrawSprite(frame, FBlendScratch, p, row, col, bevel);
            break;
    }
}

const THaloRuns& TPlayFieldPainter::HaloRuns(int index, const TPiece& piece) {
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

// A frame of the current piece alone, as it lies, over the board: the piece is drawn onto the
// board layer, which is shown as the frame. The same drawing in the same order as drawing it
// over a copy of the board layer, so the same pixels.
bool TPlayFieldPainter::ComposeShared(const TPaintState& state) {
    const bool live = FFrame.size() == 1 && TItemKind(FFrame[0].Id >> kItemKindShift) == okLive;
    const bool sameBevel = FLastBevel == state.Bevel;
    if (FBaked && !(live && sameBevel && FBakedItem.SameLook(FFrame[0]))) {
        // The board holds the piece where this frame does not show it so: the back buffer takes
        // the frame on show, and the board is built again without the piece.
        Unshare();
        RebuildBoard(state);
        return false;
    }
    if (!FFrame.empty() && !live) return false;
    FLastBevel = state.Bevel;
    if (live && !FBaked) {
        DrawItem(FBoardLayer, FFrame[0], state.Bevel);
        FBaked = true;
        FBakedItem = FFrame[0];
        FSharedChanged = true;
    }
    return true;
}

void TPlayFieldPainter::Unshare() {
    if (!FShared) return;
    FCompositor.SetSize(FWidth, FHeight);
    // The back buffer is given the frame on show as its last composition: the board layer as
    // it is, with the baked piece already in it, so it is drawn over nothing.
    const std::span<const TComposeItem> items =
        FBaked ? std::span<const TComposeItem>(&FBakedItem, 1) : std::span<const TComposeItem>();
    FCompositor.Compose(
        FBoardLayer, items, [](TBitmap32&, const TComposeItem&) {}, TComposeMode::cmWholeFrame);
    if (!FSharedChanged) (void)FCompositor.TakeChanged();
    FShared = false;
}

void TPlayFieldPainter::FrameReplaced() {
    if (!FShared) {
        FCompositor.FrameReplaced();
        return;
    }
    // Drawn over the shared frame is drawn over the board layer: it is built afresh for the
    // next frame.
    FBoardStale = true;
    FBaked = false;
    FSharedChanged = true;
}

TRect TPlayFieldPainter::TakeChanged() {
    if (!FShared) return FCompositor.TakeChanged();
    FSharedShown = true;
    return std::exchange(FSharedChanged, false) ? FBoardLayer.BoundsRect() : TRect{};
}

void TPlayFieldPainter::ComposeListed(const TPaintState& state) {
    if (FShared && ComposeShared(state)) return;
    Unshare();
    // The bevel set or its switch may change between frames; pieces then look otherwise.
    if (FLastBevel != state.Bevel) FCompositor.Invalidate();
    FLastBevel = state.Bevel;
    const TBevelPoly* bevel = state.Bevel;
    FCompositor.Compose(
        FBoardLayer, FFrame,
        [this, bevel](TBitmap32& frame, const TComposeItem& item) { DrawItem(frame, item, bevel); },
        state.Mode);
}

void TPlayFieldPainter::Compose(const TPaintState& state, bool band) {
    if (FBoardStale && !band) RebuildBoard(state);
    ListFrame(state);
    ComposeListed(state);
}

void TPlayFieldPainter::ComposeBand(TPoint start, TPoint end, const TPaintState& state) {
    ListBandFrame(start, end);
    ComposeListed(state);
}

}  // namespace jigsaw
