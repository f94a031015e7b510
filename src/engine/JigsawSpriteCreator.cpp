#include "engine/JigsawSpriteCreator.h"

#include <algorithm>
#include <string>

#include "base/Random.h"
#include "engine/SpriteHelpers.h"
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

TPieceEdges KnownEdges(const TPieceEdges& e) {
    return {KnownEdgeCode(e.EdgeLeft), KnownEdgeCode(e.EdgeTop), KnownEdgeCode(e.EdgeRight),
            KnownEdgeCode(e.EdgeBottom)};
}

}  // namespace

TJigsawSpriteCreator::TJigsawSpriteCreator(const TBitmap32& picture) : FSource(&picture) {
    Randomize();
}

TJigsawSpriteCreator::TJigsawSpriteCreator(TBitmap32&& picture) : FOwnedSource(std::move(picture)) {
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
    FMetrics = MetricsForScale(FScale);
    if (FFile != nullptr) {
        FMetrics.Cols = std::max(FFile->PiecesX, 0);
        FMetrics.Rows = std::max(FFile->PiecesY, 0);
        // A restored grid is measured by its cost before anything is allocated for it; the
        // callers refuse such a file earlier, with their own message.
        TGridMetrics grid = MetricsForScale(FScale);
        grid.Cols = FMetrics.Cols;
        grid.Rows = FMetrics.Rows;
        if (grid.Cols > 0 && grid.Rows > 0 && !PlayableGrid(grid))
            throw EImageError("Grid out of range: " + std::to_string(grid.Cols) + " x " +
                              std::to_string(grid.Rows) + " pieces of " +
                              std::to_string(grid.CellSize) + " pixels");
    } else {
        const bool own = GridPictureSize.Width <= 0 || GridPictureSize.Height <= 0;
        const TGridMetrics grid =
            ComputeGrid(own ? FSource->Width() : GridPictureSize.Width,
                        own ? FSource->Height() : GridPictureSize.Height, FScale);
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

    LiftOffBlack(FScaledPicture);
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
    if (BevelPoly != nullptr && GeometryOnly) {
        // Nothing is traced: the outlines of a game before go, and no empty cell is made.
        *BevelPoly = TBevelPoly();
    } else if (BevelPoly != nullptr) {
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

    TCutOptions options;
    options.NoPieceRotation = NoPieceRotation;
    options.DrawOutline = DrawOutline;
    options.OutlineColor = OutlineColor;
    options.BevelPoly = FlatPiece || GeometryOnly ? nullptr : BevelPoly;
    options.GeometryOnly = GeometryOnly;
    // The progress is reported here, on the calling thread, piece after piece in order.
    CutPieces(FPieces, FScaledPicture, FMetrics, options, CutThreads(FProgressTotal), {},
              [&](int) { ReportProgress(); });
}

int TJigsawSpriteCreator::CutThreads(int pieces) const {
    return Threads > 0 ? Threads : CutThreadsFor(pieces);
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

}  // namespace jigsaw
