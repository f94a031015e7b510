#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/BevelPoly.h"
#include "engine/PieceGeometry.h"
#include "engine/PieceRecord.h"
#include "graphics/Bitmap32.h"

namespace jigsaw {

// How the pieces of one puzzle are cut.
struct TCutOptions {
    bool NoPieceRotation = false;  // every sprite is made unturned
    bool DrawOutline = false;      // a visible outline over every piece
    TColor32 OutlineColor = 0xFF808080;
    TBevelPoly* BevelPoly = nullptr;  // receives the traced outlines when set
    // Only the boxes (HomeX, HomeY, Width, Height): no mask, no sprite, no outline. For a
    // game whose pieces are drawn from another cut (a view of another scale).
    bool GeometryOnly = false;
};

// Cuts the pieces of one scaled picture (already lifted off pure black) one at a time, keeping
// its scratch bitmaps from piece to piece. A cutter reads the picture and writes only the piece
// it is given and that piece's outlines in the BevelPoly, so cutters on several threads can cut
// different pieces of one puzzle at once, each thread with its own cutter.
class TPieceCutter {
  public:
    TPieceCutter(const TBitmap32& scaledPicture, const TGridMetrics& metrics,
                 const TCutOptions& options)
        : FPicture(scaledPicture), FMetrics(metrics), FOptions(options) {}

    // Cuts piece (row, col) with the edges it holds: its HomeX, HomeY, Width and Height from
    // its box, its sprite in the quarter turn it lies in (turn 0 without rotation), and that
    // turn's outline traced into the BevelPoly. With GeometryOnly, the box alone.
    void Cut(TPiece& piece, int row, int col);

    // The unturned piece as a bitmap of its box size: the picture inside the outline and on it,
    // pure black outside (not transparent: the outline, if drawn, may be black too).
    void CutBitmap(int row, int col, const TPieceEdges& edges, TBitmap32& cut);

  private:
    // The mask of piece (row, col) in FMask, its box's size.
    void MakeMask(int row, int col, const TPieceEdges& edges, const TPieceBox& box);
    // Every pixel of the box from the picture where the mask shows it, `outside` elsewhere.
    void FillFromPicture(const TPieceBox& box, TColor32 outside, TBitmap32& out);

    const TBitmap32& FPicture;
    TGridMetrics FMetrics;
    TCutOptions FOptions;
    TBitmap32 FOutline;
    std::vector<uint8_t> FMask;
    std::vector<TPoint> FSeeds;
    std::vector<int> FColumns;
    TBitmap32 FSprite;
    TBitmap32 FTurned;
};

// How many threads cut `pieces` pieces when the caller does not choose: a thread is worth
// starting for a few dozen pieces, and beyond kMaxCutThreads the picture's memory, not the
// cores, sets the pace. Always at least 1.
inline constexpr int kMaxCutThreads = 8;
[[nodiscard]] int CutThreadsFor(int pieces);

// Cuts every piece of `pieces` (row-major, with the grid of `metrics`) from the picture on
// `threads` threads, each with a cutter of its own. `before`, when given, runs on the cutting
// thread just before each piece is cut, and may throw to end the cut: every worker is then
// stopped and the exception reaches the caller. `done`, when given, is called on the calling
// thread after each piece, piece after piece in order.
void CutPieces(TPieces& pieces, const TBitmap32& picture, const TGridMetrics& metrics,
               const TCutOptions& options, int threads,
               const std::function<void(TPiece&)>& before = {},
               const std::function<void(int)>& done = {});

// Cuts one piece out of a scaled picture (already lifted off pure black): a bitmap of the
// piece's box size showing the picture inside the outline and on it, pure black outside. The
// picture's box area is stretched over the bitmap, which is one pixel larger each way.
void CutPieceBitmap(const TBitmap32& scaledPicture, int row, int col, const TPieceEdges& edges,
                    const TGridMetrics& metrics, TBitmap32& cut);

}  // namespace jigsaw
