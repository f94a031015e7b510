#include "engine/JigsawSpriteCreator.h"

#include <algorithm>

#include "base/Random.h"
#include "engine/PieceOutline.h"
#include "engine/RLE.h"
#include "engine/SpriteHelpers.h"
#include "graphics/Canvas.h"
#include "graphics/ImageError.h"

namespace jigsaw {
namespace {

// Positions restored from a file are kept within a range that no arithmetic of the play field
// can overflow; a real game never comes near it.
constexpr int32_t kMaxRestoredPosition = 1 << 20;

int32_t ClampPosition(int32_t v) {
    return std::clamp(v, -kMaxRestoredPosition, kMaxRestoredPosition);
}

int32_t ScatterRange(int32_t playSize) {
    return static_cast<int32_t>(std::max<int64_t>(int64_t{playSize} - 50, INT32_MIN));
}

// The mask of a piece while it is cut: the drawn outline, the area filled inside it, and what
// lies outside.
enum TMaskPixel : uint8_t { mpOpen, mpPiece, mpOutside };

// Sets the 4-connected area of `from` pixels around (x, y) to `to`; a start on another value
// sets nothing. A span fill with its own stack, so the size of the area never reaches the call
// stack.
void FillArea(std::vector<uint8_t>& mask, int w, int h, int x, int y, uint8_t from, uint8_t to) {
    auto at = [&](int px, int py) -> uint8_t& {
        return mask[static_cast<size_t>(py) * static_cast<size_t>(w) + static_cast<size_t>(px)];
    };
    if (at(x, y) != from) return;
    std::vector<TPoint> seeds{{x, y}};
    while (!seeds.empty()) {
        const TPoint s = seeds.back();
        seeds.pop_back();
        if (at(s.X, s.Y) != from) continue;
        int left = s.X, right = s.X;
        while (left > 0 && at(left - 1, s.Y) == from) --left;
        while (right < w - 1 && at(right + 1, s.Y) == from) ++right;
        for (int px = left; px <= right; ++px) at(px, s.Y) = to;
        for (int ny : {s.Y - 1, s.Y + 1}) {
            if (ny < 0 || ny >= h) continue;
            bool inRun = false;
            for (int px = left; px <= right; ++px) {
                const bool open = at(px, ny) == from;
                if (open && !inRun) seeds.push_back({px, ny});
                inRun = open;
            }
        }
    }
}

// Which pixels of a piece bitmap with its outline drawn in white on black show the picture: the
// outline, the area filled from `seed`, and any pocket the outline closes off from that area
// where a knob's neck meets a straight side. What lies outside is what the box's border reaches
// without crossing the outline. The fill from inside comes first, as a straight side may leave
// a gap on the box's border that the inside reaches too.
std::vector<uint8_t> PieceMask(const TBitmap32& outlined, TPoint seed) {
    const int w = outlined.Width(), h = outlined.Height();
    std::vector<uint8_t> mask(static_cast<size_t>(w) * static_cast<size_t>(h));
    const TColor32* bits = outlined.Bits();
    for (size_t i = 0; i < mask.size(); ++i) mask[i] = bits[i] == clWhite32 ? mpPiece : mpOpen;
    if (mask.empty()) return mask;
    FillArea(mask, w, h, seed.X, seed.Y, mpOpen, mpPiece);
    for (int x = 0; x < w; ++x) {
        FillArea(mask, w, h, x, 0, mpOpen, mpOutside);
        FillArea(mask, w, h, x, h - 1, mpOpen, mpOutside);
    }
    for (int y = 0; y < h; ++y) {
        FillArea(mask, w, h, 0, y, mpOpen, mpOutside);
        FillArea(mask, w, h, w - 1, y, mpOpen, mpOutside);
    }
    return mask;
}

TPieceEdges KnownEdges(const TPieceEdges& e) {
    return {KnownEdgeCode(e.EdgeLeft), KnownEdgeCode(e.EdgeTop), KnownEdgeCode(e.EdgeRight),
            KnownEdgeCode(e.EdgeBottom)};
}

}  // namespace

TJigsawSpriteCreator::TJigsawSpriteCreator(const TBitmap32& picture) : FSource(&picture) {
    Randomize();
}

TJigsawSpriteCreator::TJigsawSpriteCreator(TBitmap32&& picture)
    : FOwnedSource(std::move(picture)) {
    Randomize();
}

TJigsawSpriteCreator::TJigsawSpriteCreator(const TJigsawPieceData& file) : FFile(&file) {
    Randomize();
}

int32_t TJigsawSpriteCreator::Draw(int32_t n) const {
    return RandomSource ? RandomSource(n) : Random(n);
}

void TJigsawSpriteCreator::CreatePieces() {
    PrepareGrid();
    BuildPieces();
}

void TJigsawSpriteCreator::PrepareGrid() {
    const float ratio = PixelRatio > 0.0f ? PixelRatio : 1.0f;
    FMetrics = MetricsForScale(FScale * ratio);
    if (FFile != nullptr) {
        FMetrics.Cols = std::max(FFile->PiecesX, 0);
        FMetrics.Rows = std::max(FFile->PiecesY, 0);
    } else {
        const TGridMetrics grid = ComputeGrid(FSource->Width(), FSource->Height(), FScale);
        FMetrics.Cols = grid.Cols;
        FMetrics.Rows = grid.Rows;
    }
    const int64_t width =
        int64_t{FMetrics.Cols} * FMetrics.CellSize - 2 * int64_t{FMetrics.TabSize};
    const int64_t height =
        int64_t{FMetrics.Rows} * FMetrics.CellSize - 2 * int64_t{FMetrics.TabSize};
    if (FMetrics.Cols == 0 || FMetrics.Rows == 0) {
        FPictureRect = {};
    } else {
        // A size factor or a restored grid too large for any bitmap fails here, before anything
        // is allocated.
        CheckBitmapSize(std::max<int64_t>(width, 0), std::max<int64_t>(height, 0));
        FPictureRect = {0, 0, static_cast<int>(std::max<int64_t>(width, 0)),
                        static_cast<int>(std::max<int64_t>(height, 0))};
    }
    ResizeBitmap(SourcePicture(), FScaledPicture, FPictureRect.Width(), FPictureRect.Height(), 0);

    // Pure black is kept for the outside of a piece: every near-black pixel is lifted off it.
    TColor32* bits = FScaledPicture.Bits();
    const size_t count =
        static_cast<size_t>(FScaledPicture.Width()) * static_cast<size_t>(FScaledPicture.Height());
    for (size_t i = 0; i < count; ++i) {
        const TColor32 p = bits[i];
        if (RedComponent(p) < 30 && GreenComponent(p) < 30 && BlueComponent(p) < 30)
            bits[i] = 0xFF101010;
        else
            bits[i] = p | 0xFF000000;
    }
}

void TJigsawSpriteCreator::TakeStateFromFile(TPiece& piece, int row, int col) const {
    const size_t k =
        static_cast<size_t>(row) * static_cast<size_t>(FMetrics.Cols) + static_cast<size_t>(col);
    // A preset game built by hand may hold fewer records than its grid; the missing pieces
    // start from an empty state.
    TPieceState state = k < FFile->ArrayData.size() ? FFile->ArrayData[k] : TPieceState{};
    state.SetEdges(KnownEdges(state.Edges()));
    state.X = ClampPosition(state.X);
    state.Y = ClampPosition(state.Y);
    state.Rotation = static_cast<uint8_t>(state.Rotation % 4);
    // Without rotation only the unturned sprite is made, and the player cannot turn a piece:
    // a turned piece from a game saved with rotation on would be invisible and never fit.
    if (NoPieceRotation) state.Rotation = state.StartRotation = 0;
    piece.SetState(state);
}

void TJigsawSpriteCreator::DrawNewPiece(TPiece& piece) {
    piece.X = Draw(ScatterRange(PlayWidth));
    piece.Y = Draw(ScatterRange(PlayHeight));
    piece.StartX = piece.X;
    piece.StartY = piece.Y;
    piece.Rotation = NoPieceRotation ? 0 : static_cast<uint8_t>(Draw(4));
    piece.StartRotation = piece.Rotation;
    piece.Placed = 0;
}

void TJigsawSpriteCreator::BuildPieces() {
    const int rows = FMetrics.Rows;
    const int cols = FMetrics.Cols;
    FPieces.SetSize(rows, cols);
    if (BevelPoly != nullptr) {
        BevelPoly->SetTotalPiecesX(cols);
        BevelPoly->SetTotalPiecesY(rows);
    }
    FProgressTotal = FPieces.Count();
    FProgressCount = 0;
    const bool usePreset =
        !ShapeList.empty() && ShapeList.size() == static_cast<size_t>(FProgressTotal);

    // Every random draw is made first, in the order of the pieces; cutting draws nothing, so
    // the pieces are the same as if each had been cut right after its draws.
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            TPiece& piece = FPieces[r][static_cast<size_t>(c)];
            if (FFile != nullptr) {
                TakeStateFromFile(piece, r, c);
                continue;
            }
            DrawNewPiece(piece);
            if (usePreset)
                piece.SetEdges(KnownEdges(ShapeList[static_cast<size_t>(r * cols + c)]));
            else
                AssignPieceEdges(FPieces, r, c, RandomSource);
        }
    }

    TBitmap32 scratch;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            CutPiece(FPieces[r][static_cast<size_t>(c)], r, c, scratch);
            ReportProgress();
        }
    }
}

void TJigsawSpriteCreator::CutPiece(TPiece& piece, int row, int col, TBitmap32& cut) const {
    const TPieceBox box = PieceRect(row, col, piece.Edges(), FMetrics);
    piece.HomeX = box.Left;
    piece.HomeY = box.Top;
    CutPieceBitmap(FScaledPicture, row, col, piece.Edges(), FMetrics, cut);
    if (DrawOutline) {
        TCanvas canvas(cut);
        canvas.SetPenColor(OutlineColor | 0xFF000000);
        DrawPieceOutline(canvas, row, col, piece.Edges(), FMetrics);
    }
    piece.Width = cut.Width();
    piece.Height = cut.Height();

    TBitmap32 sprite;
    BitmapToBitmap32(cut, sprite, TTransparency::KeyColour, 0);
    TBitmap32 turned;
    const int turns = NoPieceRotation ? 1 : 4;
    for (int q = 0; q < 4; ++q) piece.Sprites[static_cast<size_t>(q)].clear();
    for (int q = 0; q < turns; ++q) {
        const TBitmap32& source = q == 0 ? sprite : turned;
        if (q > 0) RotateQuarterTurns(sprite, turned, q);
        if (!FlatPiece && BevelPoly != nullptr) BevelPoly->TraceOutline(source, col, row, q);
        const size_t words =
            static_cast<size_t>(source.Width()) * static_cast<size_t>(source.Height());
        TRLE::EncodeWords(std::span<const uint32_t>(source.Bits(), words),
                          piece.Sprites[static_cast<size_t>(q)]);
    }
}

void TJigsawSpriteCreator::ReportProgress() {
    ++FProgressCount;
    if (OnProgress) OnProgress(*this, FProgressCount, FProgressTotal);
}

void TJigsawSpriteCreator::GeneratePieceStates() {
    PrepareGrid();
    FPieces.SetSize(FMetrics.Rows, FMetrics.Cols);
    for (int r = 0; r < FPieces.Rows(); ++r) {
        for (int c = 0; c < FPieces.Cols(); ++c) {
            TPiece& piece = FPieces[r][static_cast<size_t>(c)];
            if (FFile != nullptr) {
                TakeStateFromFile(piece, r, c);
                continue;
            }
            piece.SetEdges({});
            DrawNewPiece(piece);
            piece.HomeX = 0;
            piece.HomeY = 0;
            AssignPieceEdges(FPieces, r, c, RandomSource);
        }
    }
}

void CutPieceBitmap(const TBitmap32& scaledPicture, int row, int col, const TPieceEdges& edges,
                    const TGridMetrics& metrics, TBitmap32& cut) {
    const TPieceBox box = PieceRect(row, col, edges, metrics);
    const int w = std::max(box.Width(), 0);
    const int h = std::max(box.Height(), 0);
    cut.SetSize(w, h);
    cut.SetDrawMode(dmOpaque);
    cut.Clear(clBlack32);
    TCanvas canvas(cut);
    canvas.SetPenColor(clWhite32);
    DrawPieceOutline(canvas, row, col, edges, metrics);
    // The fill starts in the middle of the piece's grid cell, which no knob or socket reaches.
    // The middle of the box is not safe: at small sizes a socket's curve can pass through it,
    // and a fill started on the outline fills nothing.
    const TPoint corner = PieceGridCorner(edges, metrics);
    const std::vector<uint8_t> mask =
        PieceMask(cut, {std::clamp(corner.X + metrics.CellSize / 2, 0, std::max(w - 1, 0)),
                        std::clamp(corner.Y + metrics.CellSize / 2, 0, std::max(h - 1, 0))});

    // The box's area of the picture, right and bottom excluded, is one pixel narrower and lower
    // than the piece: stretched over it, the picture is enlarged by one pixel each way, so the
    // right and bottom border pieces get picture in their last column and row too.
    TBitmap32 stretched(w, h);
    StretchNearest(stretched, TRect{box.Left, box.Top, box.Right, box.Bottom}, scaledPicture, 0);
    TColor32* out = cut.Bits();
    const TColor32* in = stretched.Bits();
    const size_t count = static_cast<size_t>(w) * static_cast<size_t>(h);
    for (size_t i = 0; i < count; ++i) out[i] = mask[i] == mpOutside ? clBlack32 : in[i] | clBlack32;
}

}  // namespace jigsaw
