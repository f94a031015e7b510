#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/SpriteDraw.h"

namespace jigsaw {

namespace {

// Space left between pieces laid out by the aids, so that none touches another.
constexpr int kLayoutGap = 4;
// The guide picture's master alpha: about a fifth of full opacity.
constexpr uint8_t kGuideAlpha = 51;

struct TBox {
    int64_t Left = 0, Top = 0, Right = 0, Bottom = 0;
    [[nodiscard]] int64_t Width() const { return Right - Left; }
    [[nodiscard]] int64_t Height() const { return Bottom - Top; }
};

}  // namespace

// ---- History --------------------------------------------------------------------------------

void TSpriteDraw::CommitStep() {
    if (FHistory.Commit(FPieces) && FEdgesOnly) UpdateHidden();
}

bool TSpriteDraw::Undo() {
    // A won game is over: its history ends with it.
    if (FPieces.Empty() || FWon || FSolve.Running() ||
        !std::holds_alternative<TNoGesture>(FGesture))
        return false;
    if (FHistory.Undo(FPieces) == nullptr) return false;
    AfterHistoryStep();
    return true;
}

bool TSpriteDraw::Redo() {
    if (FPieces.Empty() || FWon || FSolve.Running() ||
        !std::holds_alternative<TNoGesture>(FGesture))
        return false;
    if (FHistory.Redo(FPieces) == nullptr) return false;
    AfterHistoryStep();
    // A redone join may complete the puzzle, as the drop itself did; the win handler may end
    // the play field, so it is the last thing done here.
    if (const std::optional<TSender> winner = WinnerAfterMove()) RaiseWin(*winner);
    return true;
}

void TSpriteDraw::AfterHistoryStep() {
    if (FEdgesOnly) UpdateHidden();
    RebuildBoard();
    Repaint();
}

// ---- Groups ---------------------------------------------------------------------------------

std::vector<std::vector<int>> TSpriteDraw::Clusters() const {
    const int cols = FPieces.Cols();
    std::vector<uint8_t> seen(static_cast<size_t>(FPieces.Count()), 0);
    std::vector<std::vector<int>> clusters;
    TSelectedPieces group;
    for (int k = 0; k < FPieces.Count(); ++k) {
        if (seen[static_cast<size_t>(k)]) continue;
        std::vector<int> cluster;
        if (FPieces.ByIndex(k).IsPlaced()) {
            group.clear();
            group.push_back({k / cols, k % cols, 0, 0});
            const_cast<TSpriteDraw*>(this)->GatherGroup(k % cols, k / cols, group);
            for (const TSelectedPiece& e : group) {
                const int i = e.Row * cols + e.Col;
                if (seen[static_cast<size_t>(i)]) continue;
                seen[static_cast<size_t>(i)] = 1;
                cluster.push_back(i);
            }
        } else {
            seen[static_cast<size_t>(k)] = 1;
            cluster.push_back(k);
        }
        if (!cluster.empty()) clusters.push_back(std::move(cluster));
    }
    return clusters;
}

// ---- Edges only -----------------------------------------------------------------------------

void TSpriteDraw::UpdateHidden() {
    FHidden.assign(static_cast<size_t>(FPieces.Count()), 0);
    for (const std::vector<int>& cluster : Clusters()) {
        const bool edge = std::any_of(cluster.begin(), cluster.end(),
                                      [this](int k) { return IsEdgePiece(FPieces.ByIndex(k)); });
        if (!edge)
            for (int k : cluster) FHidden[static_cast<size_t>(k)] = 1;
    }
}

void TSpriteDraw::SetEdgesOnly(bool value) {
    if (FPieces.Empty()) return;
    FEdgesOnly = value;
    if (value) {
        UpdateHidden();
        // A hidden piece cannot stay selected: nothing would show what a key moves.
        for (int k = 0; k < FPieces.Count(); ++k)
            if (FHidden[static_cast<size_t>(k)]) FPieces.ByIndex(k).Selected = 0;
    } else {
        FHidden.clear();
    }
    FPainter.MarkStale();
    RebuildBoard();
    Repaint();
}

// ---- Guide picture --------------------------------------------------------------------------

void TSpriteDraw::SetGuidePicture(bool value) {
    if (FPieces.Empty()) return;
    FGuideShown = value;
    if (value && FGuide.Empty()) {
        // The solved picture's alpha means nothing: every pixel is made opaque, then drawn at
        // the guide's opacity.
        BitmapToBitmap32(FSolutionBitmap, FGuide);
        FGuide.SetDrawMode(dmBlend);
        FGuide.SetMasterAlpha(kGuideAlpha);
        // Reduced smoothly in a zoomed view (the board draws it unscaled).
        FGuide.SetStretchFilter(sfLinear);
    }
    FPainter.MarkStale();
    RebuildBoard();
    Repaint();
}

// ---- Edge pieces ----------------------------------------------------------------------------

TSize TSpriteDraw::GatherEdgePieces() {
    TSize need{Width(), Height()};
    if (FPieces.Empty() || FSolve.Running() || !std::holds_alternative<TNoGesture>(FGesture))
        return need;
    std::vector<int> edges;
    int64_t cell = 1;
    for (int k = 0; k < FPieces.Count(); ++k) {
        const TPiece& p = FPieces.ByIndex(k);
        if (p.IsPlaced() || !IsEdgePiece(p)) continue;
        edges.push_back(k);
        cell = std::max<int64_t>(cell, std::max(p.Width, p.Height));
    }
    if (edges.empty()) return need;
    cell += kLayoutGap;

    // The cells lie on a grid aligned with the solved picture's place, ring by ring around it,
    // each ring clockwise from its top-left corner; a cell must lie wholly on the board. When
    // the board's margins hold too few cells, the board grows to the right and down.
    const TBox pic{FBoardAt.X, FBoardAt.Y, int64_t(FBoardAt.X) + FSolutionBitmap.Width(),
                   int64_t(FBoardAt.Y) + FSolutionBitmap.Height()};
    const int64_t nx = std::max<int64_t>(1, (pic.Width() + cell - 1) / cell);
    const int64_t ny = std::max<int64_t>(1, (pic.Height() + cell - 1) / cell);
    std::vector<TPoint> cells;
    int64_t boardW = Width(), boardH = Height();
    for (int attempt = 0; attempt < 64; ++attempt) {
        cells.clear();
        const int64_t iMin = -((pic.Left - kLayoutGap) / cell) - 1;
        const int64_t jMin = -((pic.Top - kLayoutGap) / cell) - 1;
        const int64_t iMax = nx + (boardW - pic.Right) / cell + 1;
        const int64_t jMax = ny + (boardH - pic.Bottom) / cell + 1;
        const int64_t rings = std::max({-iMin, -jMin, iMax - nx, jMax - ny, int64_t(1)});
        for (int64_t ring = 1; ring <= rings && cells.size() < edges.size(); ++ring) {
            // The ring's cells, clockwise: top row, right column, bottom row, left column.
            std::vector<std::pair<int64_t, int64_t>> ij;
            for (int64_t i = -ring; i < nx + ring - 1; ++i) ij.emplace_back(i, -ring);
            for (int64_t j = -ring; j < ny + ring - 1; ++j) ij.emplace_back(nx + ring - 1, j);
            for (int64_t i = nx + ring - 1; i > -ring; --i) ij.emplace_back(i, ny + ring - 1);
            for (int64_t j = ny + ring - 1; j > -ring; --j) ij.emplace_back(-ring, j);
            for (const auto& [i, j] : ij) {
                const int64_t x = pic.Left + i * cell + kLayoutGap / 2;
                const int64_t y = pic.Top + j * cell + kLayoutGap / 2;
                if (x < 0 || y < 0 || x + cell - kLayoutGap > boardW ||
                    y + cell - kLayoutGap > boardH)
                    continue;
                cells.push_back({Sat(x), Sat(y)});
                if (cells.size() == edges.size()) break;
            }
        }
        if (cells.size() >= edges.size()) break;
        boardW += cell * 2;
        boardH += cell * 2;
    }
    if (cells.size() < edges.size()) return need;

    FHistory.Begin(FPieces);
    for (size_t n = 0; n < edges.size(); ++n) {
        TPiece& p = FPieces.ByIndex(edges[n]);
        const TSize size = DisplaySize(p);
        // Centred in its cell.
        const int64_t inner = cell - kLayoutGap;
        p.X = Sat(cells[n].X + (inner - size.Width) / 2);
        p.Y = Sat(cells[n].Y + (inner - size.Height) / 2);
    }
    for (TPiece& p : FPieces)
        if (!p.IsPlaced()) p.Selected = 0;
    for (int k : edges) FPieces.ByIndex(k).Selected = 1;
    // Over every other piece, so that none of the margins' loose pieces hides one of them.
    for (auto it = edges.rbegin(); it != edges.rend(); ++it)
        BringToFront(*it % FPieces.Cols(), *it / FPieces.Cols());
    CommitStep();
    need = {int(std::min<int64_t>(boardW, INT32_MAX)), int(std::min<int64_t>(boardH, INT32_MAX))};
    FPainter.MarkStale();
    RebuildBoard();
    Repaint();
    return need;
}

// ---- Tidy up --------------------------------------------------------------------------------

uint32_t TSpriteDraw::ColourKey(int index) {
    if (FColourKeys.size() != static_cast<size_t>(FPieces.Count()))
        FColourKeys.assign(static_cast<size_t>(FPieces.Count()), UINT32_MAX);
    uint32_t& key = FColourKeys[static_cast<size_t>(index)];
    if (key != UINT32_MAX) return key;
    // The mean colour of the piece's visible pixels, sorted by hue (greys last) and then by
    // lightness, so that sky lies with sky and shadow with shadow.
    // The mean does not depend on the turn: the one the piece holds is decoded as it is.
    TPiece piece = FPieces.ByIndex(index);
    piece.Rotation = static_cast<uint8_t>(piece.HeldTurn());
    TBitmap32 sprite;
    double r = 0, g = 0, b = 0, n = 0;
    if (DecodeSprite(piece, sprite)) {
        const TColor32* bits = sprite.Bits();
        const size_t count = size_t(sprite.Width()) * size_t(sprite.Height());
        for (size_t i = 0; i < count; ++i) {
            const TColor32 c = bits[i];
            if ((c >> 24) < 128) continue;
            r += (c >> 16) & 0xFF;
            g += (c >> 8) & 0xFF;
            b += c & 0xFF;
            ++n;
        }
    }
    if (n > 0) {
        r /= n * 255;
        g /= n * 255;
        b /= n * 255;
    }
    const double hi = std::max({r, g, b}), lo = std::min({r, g, b});
    const double light = (hi + lo) / 2;
    const double chroma = hi - lo;
    uint32_t hueBucket = 12;  // greys
    if (chroma > 0.08) {
        double hue;
        if (hi == r)
            hue = std::fmod((g - b) / chroma + 6, 6);
        else if (hi == g)
            hue = (b - r) / chroma + 2;
        else
            hue = (r - g) / chroma + 4;
        hueBucket = std::min<uint32_t>(11, uint32_t(hue * 2));
    }
    key = hueBucket << 8 | std::min<uint32_t>(255, uint32_t(light * 255));
    return key;
}

TSize TSpriteDraw::TidyUp(bool byColour) {
    TSize need{Width(), Height()};
    if (FPieces.Empty() || FSolve.Running() || !std::holds_alternative<TNoGesture>(FGesture))
        return need;

    struct TItem {
        std::vector<int> Pieces;
        TBox Box;
        uint32_t Key = 0;
    };
    // The colours are those of the board sprites, whatever the view shows.
    if (byColour) MakeModelSprites();
    std::vector<TItem> items;
    for (std::vector<int>& cluster : Clusters()) {
        TItem item;
        item.Box = {INT64_MAX, INT64_MAX, INT64_MIN, INT64_MIN};
        for (int k : cluster) {
            const TPiece& p = FPieces.ByIndex(k);
            const TSize size = DisplaySize(p);
            item.Box.Left = std::min<int64_t>(item.Box.Left, p.X);
            item.Box.Top = std::min<int64_t>(item.Box.Top, p.Y);
            item.Box.Right = std::max<int64_t>(item.Box.Right, int64_t(p.X) + size.Width);
            item.Box.Bottom = std::max<int64_t>(item.Box.Bottom, int64_t(p.Y) + size.Height);
        }
        if (byColour && cluster.size() == 1) item.Key = ColourKey(cluster.front());
        item.Pieces = std::move(cluster);
        items.push_back(std::move(item));
    }
    // Groups first, the largest first; then the loose pieces, by colour when asked, else in
    // their order in the grid.
    std::stable_sort(items.begin(), items.end(), [](const TItem& a, const TItem& b) {
        if (a.Pieces.size() != b.Pieces.size()) return a.Pieces.size() > b.Pieces.size();
        if (a.Pieces.size() > 1) return a.Box.Height() > b.Box.Height();
        return a.Key < b.Key;
    });

    // Rows of items left to right, each row as high as its highest item. The board grows in
    // both directions by a tenth at a time until the rows fit.
    std::vector<TPoint> at(items.size());
    int64_t boardW = std::max(Width(), 1), boardH = std::max(Height(), 1);
    for (int attempt = 0; attempt < 200; ++attempt) {
        int64_t x = kLayoutGap, y = kLayoutGap, rowH = 0, widest = 0;
        for (size_t n = 0; n < items.size(); ++n) {
            const TBox& box = items[n].Box;
            if (x > kLayoutGap && x + box.Width() + kLayoutGap > boardW) {
                x = kLayoutGap;
                y += rowH + kLayoutGap;
                rowH = 0;
            }
            at[n] = {Sat(x), Sat(y)};
            x += box.Width() + kLayoutGap;
            widest = std::max(widest, x);
            rowH = std::max(rowH, box.Height());
        }
        const int64_t bottom = y + rowH + kLayoutGap;
        if (bottom <= boardH && widest <= boardW) break;
        boardW += std::max<int64_t>(1, boardW / 10);
        boardH += std::max<int64_t>(1, boardH / 10);
    }

    FHistory.Begin(FPieces);
    for (size_t n = 0; n < items.size(); ++n) {
        const int64_t dx = int64_t(at[n].X) - items[n].Box.Left;
        const int64_t dy = int64_t(at[n].Y) - items[n].Box.Top;
        for (int k : items[n].Pieces) {
            TPiece& p = FPieces.ByIndex(k);
            p.X = Sat(p.X + dx);
            p.Y = Sat(p.Y + dy);
        }
    }
    CommitStep();
    need = {int(std::min<int64_t>(boardW, INT32_MAX)), int(std::min<int64_t>(boardH, INT32_MAX))};
    FPainter.MarkStale();
    RebuildBoard();
    Repaint();
    return need;
}

}  // namespace jigsaw
