#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <stop_token>
#include <thread>

#include "engine/BevelPoly.h"
#include "engine/PieceCutter.h"
#include "engine/PieceGeometry.h"
#include "engine/PieceRecord.h"
#include "graphics/Bitmap32.h"
#include "graphics/Rect.h"

namespace jigsaw {

// The puzzle's own picture decoded at width x height pixels, stretched to that size whatever
// its proportions, smoothly enlarged beyond its own resolution. Called on a thread of its own,
// so it must hold everything it reads (a copy of the picture's bytes, say).
using TPictureSource = std::function<TBitmap32(int width, int height)>;

// The metrics of the grid cut for a view `cellSize` device pixels to a cell: the tab in
// proportion, the knobs' curves scaled alike, the same columns and rows.
[[nodiscard]] TGridMetrics ViewMetrics(const TGridMetrics& model, int cellSize);

// The corner of piece (row, col)'s box in the picture turned by `rotation` quarter turns, with
// the boxes of `metrics`: where the piece's sprite lies relative to the turned picture.
[[nodiscard]] TPoint RotatedCornerIn(const TPieces& pieces, int row, int col, int rotation,
                                     const TGridMetrics& metrics);

// The puzzle's pieces cut again for a view: the same grid cut with the view's metrics, each
// piece in the one turn it lay in when cut (Rotation tells which), and its outline traced
// for that turn.
struct TViewSpriteSet {
    TGridMetrics Metrics;
    TPieces Pieces;
    TBevelPoly Bevel;
    bool Bevelled = false;
};

// Turns a view sprite to the quarter turn `turn`; its sprite and outline in that turn are made
// from the ones it holds when it is next drawn, in microseconds. False when the piece has no
// sprite to turn.
bool TurnViewSprite(TPiece& piece, int turn);

// What a view cut needs: the view's metrics, the states of the pieces (their edges and
// turns; no sprites) and how they are cut.
struct TViewCutRequest {
    TGridMetrics Metrics;
    TPieces States;
    bool NoPieceRotation = false;
    bool Bevelled = true;
    int BevelWidth = 1;  // device pixels (TBevelPoly::SetBevelWidth)
    int Threads = 0;     // 0 chooses by the cores
};

// Cuts a view sprite set from the picture, on the cutting pool. Answers none when `stop` is
// requested before the cut is done, or the picture cannot be had.
[[nodiscard]] std::unique_ptr<TViewSpriteSet> CutViewSprites(TViewCutRequest request,
                                                             const TPictureSource& source,
                                                             std::stop_token stop);

// One view cut in the background, on a thread the job owns. The GUI thread asks Done, never
// waiting; Wait blocks until the cut is over. Destroying the job stops the cut (each cutting
// thread finishes the piece in hand) and joins its thread.
class TViewCutJob {
  public:
    TViewCutJob(TViewCutRequest request, TPictureSource source);
    ~TViewCutJob();
    TViewCutJob(const TViewCutJob&) = delete;
    TViewCutJob& operator=(const TViewCutJob&) = delete;

    [[nodiscard]] const TGridMetrics& Metrics() const noexcept { return FMetrics; }
    [[nodiscard]] bool Done() const noexcept { return FDone.load(std::memory_order_acquire); }
    void Wait();
    // The set once Done (none when the cut failed); the job is spent.
    [[nodiscard]] std::unique_ptr<TViewSpriteSet> Take();

  private:
    TGridMetrics FMetrics;
    std::unique_ptr<TViewSpriteSet> FResult;
    std::atomic<bool> FDone{false};
    std::jthread FThread;  // last: stopped and joined before the result goes
};

}  // namespace jigsaw
