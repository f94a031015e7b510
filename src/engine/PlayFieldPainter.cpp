#include "engine/PlayFieldPainter.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <span>
#include <utility>

#include "engine/SpriteHelpers.h"
#include "graphics/BlendRow.h"

namespace jigsaw {

namespace {

constexpr TColor32 kBandColour = 0xFF0000FF;  // opaque blue
// How far a bevel's anti-aliased lines may reach beyond the sprite's box.
constexpr int kBevelMargin = 2;

}  // namespace

TPlayFieldPainter::TPlayFieldPainter(const TPieces& pieces, const TZPos& zpos, TColor32 workspace)
    : FPieces(pieces), FZPos(zpos), FWorkspace(workspace) {}

void TPlayFieldPainter::Start(int width, int height) {
    FWidth = std::max(width, 0);
    FHeight = std::max(height, 0);
    FBoardLayer.SetSize(LayerWidth(), LayerHeight(), FWorkspace);
    FShared = true;
    FSharedChanged = true;
    FBlendScratch.SetDrawMode(dmBlend);
    PrepareShadowScratch(FShadowScratch);
}

int TPlayFieldPainter::LayerWidth() const noexcept {
    return ViewActive() ? std::max(FView.Visible.Width(), 0) : FWidth;
}

int TPlayFieldPainter::LayerHeight() const noexcept {
    return ViewActive() ? std::max(FView.Visible.Height(), 0) : FHeight;
}

void TPlayFieldPainter::SizeLayers() {
    if (FBoardLayer.Width() != LayerWidth() || FBoardLayer.Height() != LayerHeight()) {
        // A layer that shrinks much gives its memory back (a view larger than the board, say);
        // one of about the same size keeps it, so that a zoom step costs no fresh pages.
        const int64_t before = int64_t(FBoardLayer.Width()) * FBoardLayer.Height();
        if (int64_t(LayerWidth()) * LayerHeight() * 2 < before) FBoardLayer = TBitmap32();
        FBoardLayer.SetSize(LayerWidth(), LayerHeight(), FWorkspace);
        // A shared frame is the board layer: whatever was baked into it is gone.
        FBaked = false;
        FSharedChanged = true;
    }
    if (!FShared) FCompositor.SetSize(LayerWidth(), LayerHeight());
}

void TPlayFieldPainter::SetSize(int width, int height) {
    FWidth = std::max(width, 0);
    FHeight = std::max(height, 0);
    SizeLayers();
    FBaked = false;
    FBackgroundPicture = TBitmap32();
    FBackgroundLayout = blPlain;
    FViewBoardValid = false;
    BoardChanged();
}

// ---- The board ------------------------------------------------------------------------------

void TPlayFieldPainter::LayBackground(TBitmap32 picture, TBackgroundLayout layout, TPoint at) {
    FBackgroundPicture = std::move(picture);
    // Reduced in a zoomed view, smoothly (enlarged, it is filtered by DrawScaledPart itself):
    // pixels dropped as they come show as flicker when the view scrolls.
    FBackgroundPicture.SetStretchFilter(sfLinear);
    FBackgroundLayout = FBackgroundPicture.Empty() ? blPlain : layout;
    FBackgroundAt = at;
    FViewBoardValid = false;
    BoardChanged();
}

void TPlayFieldPainter::DrawBackground(TBitmap32& dst) {
    if (ViewActive())
        DrawViewBackground(dst, FView.Visible);
    else
        DrawModelBackground(dst);
}

void TPlayFieldPainter::DrawModelBackground(TBitmap32& dst) const {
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
    DrawModelBackground(board);
    return board;
}

// ---- The view -------------------------------------------------------------------------------

void TPlayFieldPainter::SetView(const TViewPort& view, const TGridMetrics& model,
                                const TGridMetrics& cut) {
    const bool newScale = view.Scale != FView.Scale || !(model == FModelGrid);
    FView = view;
    if (!ViewActive()) FView.Visible = {0, 0, FWidth, FHeight};
    FModelGrid = model;
    if (newScale) {
        const int cell = int(std::lround(model.CellSize * FView.Scale));
        FViewGrid = ViewMetrics(cut, std::max(cell, 1));
        FViewGrid.Cols = model.Cols;
        FViewGrid.Rows = model.Rows;
        FViewSprites.reset();
        FViewHaloRuns.clear();
        FViewHaloRunsMade.clear();
        FViewTile = TBitmap32();
        FViewTileScale = 0.0;
    }
    if (!ViewActive()) {
        FViewBoard = TBitmap32();
        FViewBoardValid = false;
    }
    SizeLayers();
    FBoardStale = true;
    BoardChanged();
}

int TPlayFieldPainter::ViewBevelWidth() const noexcept {
    // As wide as the zoom makes the board's one-pixel bevel. A screen's own ratio does not widen
    // it: the outline's records grow with the width, and on a screen of ratio 2 every piece is
    // in view, so a bevel twice as wide would cost as much memory again as the view's sprites.
    const double ratio = FView.PixelRatio > 0.0 ? FView.PixelRatio : 1.0;
    return std::clamp(int(std::lround(FView.Scale / ratio)), 1, 16);
}

int TPlayFieldPainter::ViewHaloOffset() const noexcept {
    return std::max(int(std::lround(kHaloOffset * FView.Scale)), 1);
}

bool TPlayFieldPainter::SetViewSprites(std::unique_ptr<TViewSpriteSet> set) {
    if (set == nullptr || !ViewActive() || !(set->Metrics == FViewGrid) ||
        set->Pieces.Rows() != FPieces.Rows() || set->Pieces.Cols() != FPieces.Cols())
        return false;
    FViewSprites = std::move(set);
    FViewHaloRuns.assign(static_cast<size_t>(FPieces.Count()), {});
    FViewHaloRunsMade.assign(static_cast<size_t>(FPieces.Count()), 0);
    FBoardStale = true;
    BoardChanged();
    return true;
}

namespace {

// Board point (x, y) at `scale` in the frame of the visible part `visible`.
TPoint ViewPoint(int64_t x, int64_t y, double scale, const TRect& visible) {
    return {int(std::clamp<int64_t>(std::llround(double(x) * scale) - visible.Left, INT32_MIN / 2,
                                    INT32_MAX / 2)),
            int(std::clamp<int64_t>(std::llround(double(y) * scale) - visible.Top, INT32_MIN / 2,
                                    INT32_MAX / 2))};
}

}  // namespace

TPoint TPlayFieldPainter::ToView(int64_t x, int64_t y) const {
    return ViewPoint(x, y, FView.Scale, FView.Visible);
}

TPoint TPlayFieldPainter::ViewPlace(int row, int col) const {
    const TPiece& p = Piece(row, col);
    if (!ViewActive()) return {p.X, p.Y};
    // The piece's place in its group, scaled, then its own corner in the view's grid: every
    // piece of a group has the same place, so the view's pieces meet as a direct cut's do.
    const TPoint c = RotatedCornerIn(FPieces, row, col, p.Rotation, FModelGrid);
    const TPoint v = RotatedCornerIn(FPieces, row, col, p.Rotation, FViewGrid);
    const TPoint at = ToView(int64_t(p.X) - c.X, int64_t(p.Y) - c.Y);
    return {at.X + v.X, at.Y + v.Y};
}

TPiece* TPlayFieldPainter::ViewPiece(int row, int col) {
    if (FViewSprites == nullptr) return nullptr;
    const TPiece& p = Piece(row, col);
    TPiece& v = FViewSprites->Pieces[row][static_cast<size_t>(col)];
    if (v.Rotation != p.Rotation && !TurnViewSprite(v, p.Rotation)) return nullptr;
    if (!v.HasSprite()) return nullptr;
    const TPoint at = ViewPlace(row, col);
    v.X = at.X;
    v.Y = at.Y;
    return &v;
}

TRect TPlayFieldPainter::ViewBox(int row, int col) {
    const TPiece& p = Piece(row, col);
    const bool turned = p.Rotation % 2 == 1;
    if (const TPiece* v = ViewPiece(row, col)) {
        const int w = turned ? v->Height : v->Width, h = turned ? v->Width : v->Height;
        return {v->X, v->Y, v->X + w, v->Y + h};
    }
    const TPoint at = ViewPlace(row, col);
    const int w = int(std::lround((turned ? p.Height : p.Width) * FView.Scale));
    const int h = int(std::lround((turned ? p.Width : p.Height) * FView.Scale));
    return {at.X, at.Y, at.X + w, at.Y + h};
}

namespace {

// One axis of the enlarging tent filter: for view pixel i of a run starting at zoomed-board
// pixel `first`, the source pixel at or left of its centre, and the share of the next one in
// 1/256.
struct TTentTap {
    int Index;
    int Next;
    uint32_t Share;
};

TTentTap TentTap(int64_t boardPixel, double scale, int origin, int size) {
    const double u = (double(boardPixel) + 0.5) / scale - 0.5 - origin;
    if (u <= 0) return {0, 0, 0};
    if (u >= size - 1) return {size - 1, size - 1, 0};
    const int i = int(u);
    return {i, i + 1, uint32_t(std::lround((u - i) * 256))};
}

TColor32 Mix(TColor32 a, TColor32 b, uint32_t share) {
    if (share == 0) return a;
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const uint32_t x = (a >> shift) & 0xFF, y = (b >> shift) & 0xFF;
        out |= ((x * (256 - share) + y * share + 128) >> 8) << shift;
    }
    return out;
}

}  // namespace

void TPlayFieldPainter::DrawScaledPart(TBitmap32& dst, const TBitmap32& src, TPoint at,
                                       const TRect& visible) const {
    if (src.Empty()) return;
    const double s = FView.Scale;
    const TRect& vis = visible;
    auto toView = [&](int64_t x, int64_t y) { return ViewPoint(x, y, s, vis); };
    if (s < 1.0) {
        // The source pixels under the view, with the filter's reach more each way (it widens
        // as the view shrinks).
        const int64_t m = int64_t(std::ceil(1.0 / s)) + 1;
        const int64_t x0 = std::max<int64_t>(int64_t(std::floor(vis.Left / s)) - at.X - m, 0);
        const int64_t y0 = std::max<int64_t>(int64_t(std::floor(vis.Top / s)) - at.Y - m, 0);
        const int64_t x1 =
            std::min<int64_t>(int64_t(std::ceil(vis.Right / s)) - at.X + m, src.Width());
        const int64_t y1 =
            std::min<int64_t>(int64_t(std::ceil(vis.Bottom / s)) - at.Y + m, src.Height());
        if (x0 >= x1 || y0 >= y1) return;
        const TPoint tl = toView(at.X + x0, at.Y + y0), br = toView(at.X + x1, at.Y + y1);
        dst.StretchDraw({tl.X, tl.Y, br.X, br.Y}, {int(x0), int(y0), int(x1), int(y1)}, src);
        return;
    }
    // The picture's place in dst, clipped to it.
    const TPoint tl = toView(at.X, at.Y);
    const TPoint br = toView(int64_t(at.X) + src.Width(), int64_t(at.Y) + src.Height());
    const TRect area = TRect{tl.X, tl.Y, br.X, br.Y}.Intersect(dst.BoundsRect());
    if (area.Empty()) return;
    thread_local std::vector<TTentTap> columns;
    thread_local std::vector<TColor32> line;
    columns.resize(size_t(area.Width()));
    line.resize(size_t(area.Width()));
    for (int x = area.Left; x < area.Right; ++x)
        columns[size_t(x - area.Left)] = TentTap(int64_t(vis.Left) + x, s, at.X, src.Width());
    const bool blend = src.DrawMode() == dmBlend;
    const uint32_t master = src.MasterAlpha();
    for (int y = area.Top; y < area.Bottom; ++y) {
        const TTentTap row = TentTap(int64_t(vis.Top) + y, s, at.Y, src.Height());
        const TColor32* above = src.ScanLine(row.Index);
        const TColor32* below = src.ScanLine(row.Next);
        for (size_t i = 0; i < columns.size(); ++i) {
            const TTentTap& c = columns[i];
            line[i] = Mix(Mix(above[c.Index], above[c.Next], c.Share),
                          Mix(below[c.Index], below[c.Next], c.Share), row.Share);
        }
        TColor32* to = dst.ScanLine(y) + area.Left;
        if (blend)
            BlendRow(to, line.data(), area.Width(), master);
        else
            std::copy(line.begin(), line.end(), to);
    }
}

void TPlayFieldPainter::DrawViewBackground(TBitmap32& dst, const TRect& visible,
                                           const TBitmap32* guide, TPoint guideAt) {
    dst.Clear(FWorkspace);
    const TBitmap32& p = FBackgroundPicture;
    if (FBackgroundLayout == blAt) {
        DrawScaledPart(dst, p, FBackgroundAt, visible);
    } else if (FBackgroundLayout == blTiled && !p.Empty()) {
        // One tile at the view's scale, laid from the board's corner.
        if (FViewTileScale != FView.Scale) {
            FViewTile = TBitmap32();
            FViewTile.SetSize(std::max(int(std::lround(p.Width() * FView.Scale)), 1),
                              std::max(int(std::lround(p.Height() * FView.Scale)), 1));
            TBitmap32 source = p;
            source.SetDrawMode(dmOpaque);
            source.SetStretchFilter(sfLinear);
            FViewTile.StretchDraw(FViewTile.BoundsRect(), source);
            FViewTile.SetDrawMode(p.DrawMode());
            FViewTileScale = FView.Scale;
        }
        const int tw = FViewTile.Width(), th = FViewTile.Height();
        const int sx = -((visible.Left % tw + tw) % tw);
        const int sy = -((visible.Top % th + th) % th);
        for (int y = sy; y < dst.Height(); y += th)
            for (int x = sx; x < dst.Width(); x += tw) dst.Draw(x, y, FViewTile);
    }
    if (guide != nullptr) DrawScaledPart(dst, *guide, guideAt, visible);
}

void TPlayFieldPainter::LayViewBoard(const TBitmap32* guide, TPoint guideAt) {
    const TSize guideSize = guide != nullptr ? TSize{guide->Width(), guide->Height()} : TSize{};
    const uint32_t guideAlpha = guide != nullptr ? guide->MasterAlpha() : 0;
    const int width = LayerWidth(), height = LayerHeight();
    const bool sameLook = FViewBoardValid && FViewBoardGuide == guide &&
                          FViewBoardGuideAt == guideAt && FViewBoardGuideSize == guideSize &&
                          FViewBoardGuideAlpha == guideAlpha && FViewBoard.Width() == width &&
                          FViewBoard.Height() == height && FViewBoardView.Scale == FView.Scale &&
                          FView.Scale >= 1.0;
    const TRect was = FViewBoardView.Visible;
    const TRect now = FView.Visible;
    if (sameLook && was == now) return;
    FViewBoardValid = true;
    FViewBoardView = FView;
    FViewBoardGuide = guide;
    FViewBoardGuideAt = guideAt;
    FViewBoardGuideSize = guideSize;
    FViewBoardGuideAlpha = guideAlpha;
    const int dx = now.Left - was.Left, dy = now.Top - was.Top;
    if (!sameLook || std::abs(dx) >= width || std::abs(dy) >= height ||
        now.Width() != was.Width() || now.Height() != was.Height()) {
        if (FViewBoard.Width() != width || FViewBoard.Height() != height) {
            FViewBoard = TBitmap32();
            FViewBoard.SetSize(width, height);
        }
        FViewBoard.SetDrawMode(dmOpaque);
        DrawViewBackground(FViewBoard, now, guide, guideAt);
        return;
    }
    // A scroll: what stays in view moves by (-dx, -dy), and the strips that came into view are
    // drawn on their own; each pixel depends on its place on the zoomed board alone, so they
    // meet without a seam.
    TColor32* bits = FViewBoard.Bits();
    const size_t stride = size_t(width);
    const int keepW = width - std::abs(dx), keepH = height - std::abs(dy);
    const int fromX = std::max(dx, 0), toX = std::max(-dx, 0);
    auto moveRow = [&](int y) {
        const int from = y + dy;
        std::memmove(bits + size_t(y) * stride + toX, bits + size_t(from) * stride + fromX,
                     size_t(keepW) * sizeof(TColor32));
    };
    if (dy > 0)
        for (int y = 0; y < keepH; ++y) moveRow(y);
    else
        for (int y = height - 1; y >= height - keepH; --y) moveRow(y);
    auto drawPart = [&](const TRect& part) {
        if (part.Empty()) return;
        TBitmap32 strip(part.Width(), part.Height());
        DrawViewBackground(strip,
                           {now.Left + part.Left, now.Top + part.Top, now.Left + part.Right,
                            now.Top + part.Bottom},
                           guide, guideAt);
        for (int y = 0; y < part.Height(); ++y)
            std::copy_n(strip.ScanLine(y), part.Width(),
                        bits + size_t(part.Top + y) * stride + part.Left);
    };
    // The rows that came in, then the columns that came in beside the rows kept.
    const int keptTop = std::max(-dy, 0), keptBottom = keptTop + keepH;
    drawPart({0, 0, width, keptTop});
    drawPart({0, keptBottom, width, height});
    drawPart({0, keptTop, toX, keptBottom});
    drawPart({toX + keepW, keptTop, width, keptBottom});
}

void TPlayFieldPainter::DrawPiece(TBitmap32& dst, int row, int col, const TBevelPoly* bevel,
                                  TPieceLook look) {
    const int index = row * FPieces.Cols() + col;
    // The board's sprite at scale 1, else the view's with the view's bevel and halo.
    const TPiece* piece = &Piece(row, col);
    int halo = kHaloOffset;
    if (ViewActive()) {
        piece = ViewPiece(row, col);
        if (piece == nullptr) {
            DrawStandIn(dst, row, col, look);
            return;
        }
        bevel = bevel != nullptr && FViewSprites->Bevelled ? &FViewSprites->Bevel : nullptr;
        halo = ViewHaloOffset();
    }
    switch (look) {
        case plSelected:
            FBlendScratch.SetMasterAlpha(127);
            DrawSprite(dst, FBlendScratch, *piece, row, col, bevel);
            FBlendScratch.SetMasterAlpha(255);
            break;
        case plWithShadow:
            DrawSpriteWithShadow(dst, FBlendScratch, FShadowScratch, bevel, row, col, *piece, halo);
            break;
        case plHalo:
            DrawHaloRuns(dst, *piece,
                         ViewActive() ? ViewHaloRuns(index, *piece) : HaloRuns(index, *piece));
            break;
        default:
            DrawSprite(dst, FBlendScratch, *piece, row, col, bevel);
            break;
    }
}

void TPlayFieldPainter::DrawStandIn(TBitmap32& dst, int row, int col, TPieceLook look) {
    // Until the view has its own sprites: the board's, enlarged or reduced, without a bevel
    // or halo.
    if (look == plHalo) return;
    if (!DecodeSprite(Piece(row, col), FScaleScratch)) return;
    const TRect box = ViewBox(row, col);
    if (box.Right <= 0 || box.Bottom <= 0 || box.Left >= dst.Width() || box.Top >= dst.Height())
        return;
    FScaleScratch.SetDrawMode(dmBlend);
    FScaleScratch.SetStretchFilter(sfNearest);
    FScaleScratch.SetMasterAlpha(look == plSelected ? 127 : 255);
    dst.StretchDraw(box, FScaleScratch);
}

void TPlayFieldPainter::DrawLive(TBitmap32& dst, int row, int col, const TPaintState& state) {
    const TPiece& p = Piece(row, col);
    if (p.Selected) return;
    DrawPiece(dst, row, col, state.Bevel, state.LiveHalo ? plWithShadow : plPlain);
}

void TPlayFieldPainter::RebuildBoard(const TPaintState& state) {
    // The frame on show keeps its pixels until the next frame is composed.
    if (FShared && FSharedShown) Unshare();
    FBaked = false;
    if (ViewActive() && (FBackgroundLayout == blAt || state.Guide != nullptr)) {
        LayViewBoard(state.Guide, state.GuideAt);
        FBoardLayer.Draw(0, 0, FViewBoard);
    } else if (ViewActive()) {
        // A plain or tiled board costs a clear and a few tile copies: it needs no view-sized
        // copy of its own, which on a screen of ratio 2 would be one more frame-sized bitmap
        // for as long as the game runs.
        if (!FViewBoard.Empty()) {
            FViewBoard = TBitmap32();
            FViewBoardValid = false;
        }
        DrawViewBackground(FBoardLayer, FView.Visible, nullptr, {});
    } else {
        DrawBackground(FBoardLayer);
        if (state.Guide != nullptr)
            FBoardLayer.Draw(state.GuideAt.X, state.GuideAt.Y, *state.Guide);
    }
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
        if (ViewActive()) {
            // Only the pieces the view shows, with their bevels' reach.
            const TRect box = ViewBox(it->Row, it->Col);
            if (box.Right + kBevelMargin <= 0 || box.Bottom + kBevelMargin <= 0 ||
                box.Left - kBevelMargin >= FBoardLayer.Width() ||
                box.Top - kBevelMargin >= FBoardLayer.Height())
                continue;
        }
        DrawPiece(FBoardLayer, it->Row, it->Col, state.Bevel, plPlain);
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
    int64_t l = p.X, t = p.Y;
    int64_t r = l + (turned ? p.Height : p.Width), b = t + (turned ? p.Width : p.Height);
    if (ViewActive()) {
        const TRect box = ViewBox(row, col);
        item.X = box.Left;
        item.Y = box.Top;
        // A piece drawn from its own view sprite looks otherwise than one enlarged.
        if (ViewPiece(row, col) != nullptr) item.State |= 4;
        l = box.Left;
        t = box.Top;
        r = box.Right;
        b = box.Bottom;
    }
    const int halo = ViewActive() ? ViewHaloOffset() : kHaloOffset;
    if (kind == okHalo) {
        l += halo;
        t += halo;
        r += halo;
        b += halo;
    } else if (kind == okLiveShadow) {
        r += halo;
        b += halo;
    }
    const int fw = LayerWidth(), fh = LayerHeight();
    auto cx = [fw](int64_t v) { return int(std::clamp<int64_t>(v, -1, fw + 1)); };
    auto cy = [fh](int64_t v) { return int(std::clamp<int64_t>(v, -1, fh + 1)); };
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
    if (ViewActive()) {
        start = ToView(start.X, start.Y);
        end = ToView(end.X, end.Y);
    }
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
    switch (kind) {
        case okSelected:
            DrawPiece(frame, row, col, bevel, plSelected);
            break;
        case okHalo:
            // A held group's halos are followed by its pieces, drawn opaque at full master
            // alpha, and a frame of changed areas that redraws a halo redraws its piece too,
            // since their areas overlap: the part of a halo under its own piece never shows.
            DrawPiece(frame, row, col, bevel, plHalo);
            break;
        case okLiveShadow:
            DrawPiece(frame, row, col, bevel, plWithShadow);
            break;
        default:
            DrawPiece(frame, row, col, bevel, plPlain);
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

const THaloRuns& TPlayFieldPainter::ViewHaloRuns(int index, const TPiece& piece) {
    const size_t at = static_cast<size_t>(index);
    if (FViewHaloRunsMade[at] != piece.Rotation + 1) {
        FViewHaloRuns[at] = VisibleHaloRuns(piece, ViewHaloOffset());
        FViewHaloRunsMade[at] = static_cast<uint8_t>(piece.Rotation + 1);
    }
    return FViewHaloRuns[at];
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
    FCompositor.SetSize(LayerWidth(), LayerHeight());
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
