#include "engine/ViewSprites.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <utility>

#include "base/Numbers.h"
#include "engine/RLE.h"
#include "engine/SpriteHelpers.h"

namespace jigsaw {

namespace {

// Thrown by the cutting work when the cut is to stop: the pool then ends every worker.
struct TCutStopped {};

// Beyond this many pixels a view's picture (and about as much again for its pieces) would cost
// more memory than a game may take: such a view keeps its pieces enlarged from the board's.
constexpr int64_t kMaxViewPicturePixels = int64_t{40} * 1024 * 1024;

}  // namespace

TGridMetrics ViewMetrics(const TGridMetrics& model, int cellSize) {
    TGridMetrics m = model;
    if (model.CellSize <= 0) return m;
    m.CellSize = cellSize;
    m.TabSize = Round(4.0 * double(cellSize) / 15.0);
    // The knob curves span 15 units of the scale. The model's cell is that span rounded to a
    // pixel, and the zoom would multiply the rounding until the curves no longer meet the
    // cell's corners: the outline would stay open and a piece be filled to its box. The view's
    // scale is taken from its cell instead.
    m.Scale = float(double(cellSize) / 15.0);
    return m;
}

TPoint RotatedCornerIn(const TPieces& pieces, int row, int col, int rotation,
                       const TGridMetrics& metrics) {
    if (!pieces.Contains(row, col)) return {0, 0};
    auto box = [&](int r, int c) {
        return PieceRect(r, c, pieces[r][static_cast<size_t>(c)].Edges(), metrics);
    };
    const TPieceBox b = box(row, col);
    switch (rotation % 4) {
        case 1:
            return {box(pieces.Rows() - 1, col).Bottom - b.Bottom, b.Left - box(row, 0).Left};
        case 2:
            return {box(row, pieces.Cols() - 1).Right - b.Right,
                    box(pieces.Rows() - 1, col).Bottom - b.Bottom};
        case 3:
            return {b.Top - box(0, col).Top, box(row, pieces.Cols() - 1).Right - b.Right};
        default:
            return {b.Left, b.Top};
    }
}

bool TurnViewSprite(TPiece& piece, int turn) {
    if (!piece.HasSprite()) return false;
    // The piece keeps one turn's sprite and outline and makes another from it when it is next
    // drawn so (TPiece::SpriteFor, TBevelPoly::DrawPieceBevel).
    piece.Rotation = static_cast<uint8_t>(turn & 3);
    return true;
}

std::unique_ptr<TViewSpriteSet> CutViewSprites(TViewCutRequest request,
                                               const TPictureSource& source, std::stop_token stop) {
    const TGridMetrics& m = request.Metrics;
    if (!source || m.Cols <= 0 || m.Rows <= 0 || stop.stop_requested()) return nullptr;
    if (int64_t{m.PictureWidth()} * m.PictureHeight() > kMaxViewPicturePixels) return nullptr;
    TBitmap32 picture = source(m.PictureWidth(), m.PictureHeight());
    if (picture.Width() != m.PictureWidth() || picture.Height() != m.PictureHeight())
        return nullptr;
    LiftOffBlack(picture);

    auto set = std::make_unique<TViewSpriteSet>();
    set->Metrics = m;
    set->Pieces = std::move(request.States);
    set->Bevelled = request.Bevelled;
    if (set->Bevelled) {
        set->Bevel.SetBevelWidth(request.BevelWidth);
        set->Bevel.SetTotalPiecesX(m.Cols);
        set->Bevel.SetTotalPiecesY(m.Rows);
    }
    TCutOptions options;
    options.NoPieceRotation = request.NoPieceRotation;
    options.BevelPoly = set->Bevelled ? &set->Bevel : nullptr;
    const int threads = request.Threads > 0 ? request.Threads : CutThreadsFor(set->Pieces.Count());
    try {
        CutPieces(set->Pieces, picture, m, options, threads, [&](TPiece& piece) {
            if (stop.stop_requested()) throw TCutStopped{};
            if (request.NoPieceRotation) piece.Rotation = 0;
        });
    } catch (const TCutStopped&) {
        return nullptr;
    }
    return set;
}

TViewCutJob::TViewCutJob(TViewCutRequest request, TPictureSource source)
    : FMetrics(request.Metrics) {
    FThread = std::jthread([this, request = std::move(request),
                            source = std::move(source)](std::stop_token stop) mutable {
        try {
            FResult = CutViewSprites(std::move(request), source, stop);
        } catch (...) {
            // A picture that fails to decode leaves the view with the scaled sprites.
            FResult.reset();
        }
        FDone.store(true, std::memory_order_release);
    });
}

TViewCutJob::~TViewCutJob() {
    FThread.request_stop();
    if (FThread.joinable()) FThread.join();
}

void TViewCutJob::Wait() {
    if (FThread.joinable()) FThread.join();
}

std::unique_ptr<TViewSpriteSet> TViewCutJob::Take() {
    if (!Done()) return nullptr;
    Wait();
    return std::move(FResult);
}

}  // namespace jigsaw
