#include "engine/PieceCutter.h"

#include <algorithm>
#include <span>
#include <utility>

#include "engine/OrderedWork.h"
#include "engine/PieceOutline.h"
#include "engine/RLE.h"
#include "engine/SpriteHelpers.h"
#include "graphics/Canvas.h"

namespace jigsaw {
namespace {

// The mask of a piece while it is cut: the drawn outline, the area filled inside it, and what
// lies outside.
enum TMaskPixel : uint8_t { mpOpen, mpPiece, mpOutside };

// Sets the 4-connected area of `from` pixels around (x, y) to `to`; a start on another value
// sets nothing. A span fill with its own stack (kept by the caller between fills), so the size
// of the area never reaches the call stack.
void FillArea(std::vector<uint8_t>& mask, int w, int h, int x, int y, uint8_t from, uint8_t to,
              std::vector<TPoint>& seeds) {
    auto row = [&](int py) {
        return mask.data() + static_cast<size_t>(py) * static_cast<size_t>(w);
    };
    if (row(y)[x] != from) return;
    seeds.assign(1, {x, y});
    while (!seeds.empty()) {
        const TPoint s = seeds.back();
        seeds.pop_back();
        uint8_t* line = row(s.Y);
        if (line[s.X] != from) continue;
        int left = s.X, right = s.X;
        while (left > 0 && line[left - 1] == from) --left;
        while (right < w - 1 && line[right + 1] == from) ++right;
        std::fill(line + left, line + right + 1, to);
        for (int ny : {s.Y - 1, s.Y + 1}) {
            if (ny < 0 || ny >= h) continue;
            const uint8_t* next = row(ny);
            bool inRun = false;
            for (int px = left; px <= right; ++px) {
                const bool open = next[px] == from;
                if (open && !inRun) seeds.push_back({px, ny});
                inRun = open;
            }
        }
    }
}

// The colour a visible pixel keeps in a sprite: pure black is the sprite's transparent 0.
constexpr TColor32 Keyed(TColor32 c) {
    return (c & 0x00FFFFFF) == 0 ? 0 : c | 0xFF000000;
}

}  // namespace

// Which pixels of the box show the picture: the outline, the area filled from the middle of
// the grid cell, and any pocket the outline closes off from that area where a knob's neck
// meets a straight side. What lies outside is what the box's border reaches without crossing
// the outline. The fill from inside comes first, as a straight side may leave a gap on the
// box's border that the inside reaches too.
void TPieceCutter::MakeMask(int row, int col, const TPieceEdges& edges, const TPieceBox& box) {
    const int w = std::max(box.Width(), 0);
    const int h = std::max(box.Height(), 0);
    const bool reused = FOutline.Width() == w && FOutline.Height() == h;
    FOutline.SetSize(w, h);
    if (reused) FOutline.Clear(0);
    TCanvas canvas(FOutline);
    canvas.SetPenColor(clWhite32);
    DrawPieceOutline(canvas, row, col, edges, FMetrics);

    FMask.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
    const TColor32* bits = FOutline.Bits();
    for (size_t i = 0; i < FMask.size(); ++i) FMask[i] = bits[i] == clWhite32 ? mpPiece : mpOpen;
    if (FMask.empty()) return;
    // The fill starts in the middle of the piece's grid cell, which no knob or socket reaches.
    // The middle of the box is not safe: at small sizes a socket's curve can pass through it,
    // and a fill started on the outline fills nothing.
    const TPoint corner = PieceGridCorner(edges, FMetrics);
    FillArea(FMask, w, h, std::clamp(corner.X + FMetrics.CellSize / 2, 0, w - 1),
             std::clamp(corner.Y + FMetrics.CellSize / 2, 0, h - 1), mpOpen, mpPiece, FSeeds);
    for (int x = 0; x < w; ++x) {
        FillArea(FMask, w, h, x, 0, mpOpen, mpOutside, FSeeds);
        FillArea(FMask, w, h, x, h - 1, mpOpen, mpOutside, FSeeds);
    }
    for (int y = 0; y < h; ++y) {
        FillArea(FMask, w, h, 0, y, mpOpen, mpOutside, FSeeds);
        FillArea(FMask, w, h, w - 1, y, mpOpen, mpOutside, FSeeds);
    }
}

// The box's area of the picture, right and bottom excluded, is one pixel narrower and lower
// than the piece: stretched over it by nearest neighbour, the picture is enlarged by one pixel
// each way, so the right and bottom border pieces get picture in their last column and row
// too. A box reaching off the picture (only a damaged restored game has one) takes the part
// that lies on it; none at all leaves the whole box `outside`.
void TPieceCutter::FillFromPicture(const TPieceBox& box, TColor32 outside, TBitmap32& out) {
    const int w = std::max(box.Width(), 0);
    const int h = std::max(box.Height(), 0);
    out.SetSize(w, h);
    const TRect part =
        TRect{box.Left, box.Top, box.Right, box.Bottom}.Intersect(FPicture.BoundsRect());
    FColumns.resize(static_cast<size_t>(w));
    for (int x = 0; x < w; ++x)
        FColumns[static_cast<size_t>(x)] = part.Left + NearestSource(x, part.Width(), w);
    for (int y = 0; y < h; ++y) {
        const uint8_t* mask = FMask.data() + static_cast<size_t>(y) * static_cast<size_t>(w);
        TColor32* line = out.ScanLine(y);
        if (part.Empty()) {
            std::fill(line, line + w, outside);
            continue;
        }
        const TColor32* picture = FPicture.ScanLine(part.Top + NearestSource(y, part.Height(), h));
        for (int x = 0; x < w; ++x)
            line[x] = mask[x] == mpOutside ? outside
                                           : picture[FColumns[static_cast<size_t>(x)]] | clBlack32;
    }
}

void TPieceCutter::CutBitmap(int row, int col, const TPieceEdges& edges, TBitmap32& cut) {
    const TPieceBox box = PieceRect(row, col, edges, FMetrics);
    MakeMask(row, col, edges, box);
    FillFromPicture(box, clBlack32, cut);
    cut.SetDrawMode(dmOpaque);
}

void TPieceCutter::Cut(TPiece& piece, int row, int col) {
    const TPieceEdges edges = piece.Edges();
    const TPieceBox box = PieceRect(row, col, edges, FMetrics);
    piece.HomeX = box.Left;
    piece.HomeY = box.Top;
    if (FOptions.GeometryOnly) {
        piece.Width = std::max(box.Width(), 0);
        piece.Height = std::max(box.Height(), 0);
        return;
    }
    MakeMask(row, col, edges, box);
    // Straight into the sprite: outside is transparent. Pure black would be too, but the
    // picture has none (it is lifted off black), so every pixel taken from it stays visible.
    FillFromPicture(box, 0, FSprite);
    if (FOptions.DrawOutline) {
        TCanvas canvas(FSprite);
        canvas.SetPenColor(Keyed(FOptions.OutlineColor));
        DrawPieceOutline(canvas, row, col, edges, FMetrics);
    }
    piece.Width = FSprite.Width();
    piece.Height = FSprite.Height();

    // Only the turn the piece lies in is made; another is made from it when the piece is first
    // drawn so (see TPiece). Without rotation every piece lies unturned.
    const int q = FOptions.NoPieceRotation ? 0 : piece.Rotation & 3;
    if (q > 0) RotateQuarterTurns(FSprite, FTurned, q);
    const TBitmap32& turned = q == 0 ? FSprite : FTurned;
    if (FOptions.BevelPoly != nullptr) FOptions.BevelPoly->TraceOutline(turned, col, row, q);
    const size_t words = static_cast<size_t>(turned.Width()) * static_cast<size_t>(turned.Height());
    TEncodedSprite sprite;
    TRLE::EncodeWords(std::span<const uint32_t>(turned.Bits(), words), sprite);
    piece.SetSprite(q, std::move(sprite));
}

int CutThreadsFor(int pieces) {
    return std::clamp(std::min(UsableCores(), pieces / 32), 1, kMaxCutThreads);
}

void CutPieces(TPieces& pieces, const TBitmap32& picture, const TGridMetrics& metrics,
               const TCutOptions& options, int threads, const std::function<void(TPiece&)>& before,
               const std::function<void(int)>& done) {
    // Cutting draws nothing and each piece writes only its own record and outline, so the
    // pieces are cut on several threads at once.
    threads = std::max(threads, 1);
    std::vector<TPieceCutter> cutters;
    cutters.reserve(static_cast<size_t>(threads));
    for (int t = 0; t < threads; ++t) cutters.emplace_back(picture, metrics, options);
    const int cols = pieces.Cols();
    ForEachInOrder(
        pieces.Count(), threads,
        [&](int worker, int k) {
            TPiece& piece = pieces.ByIndex(k);
            if (before) before(piece);
            cutters[static_cast<size_t>(worker)].Cut(piece, k / cols, k % cols);
        },
        [&](int k) {
            if (done) done(k);
        });
}

void CutPieceBitmap(const TBitmap32& scaledPicture, int row, int col, const TPieceEdges& edges,
                    const TGridMetrics& metrics, TBitmap32& cut) {
    TPieceCutter(scaledPicture, metrics, {}).CutBitmap(row, col, edges, cut);
}

}  // namespace jigsaw
