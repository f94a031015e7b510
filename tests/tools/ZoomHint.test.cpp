// The zoom the tool advises for a game's pieces, against the player's own zoom steps.

#include <gtest/gtest.h>

#include "PlayDifficulty.h"

namespace jigsaw::tool::test {
namespace {

TEST(ZoomHint, TheSmallestZoomStepGivingFortyPixelPieces) {
    struct TCase {
        int CellSize;
        int Zoom;
        bool TooSmall;
    };
    const TCase cases[] =
        {
            {60, 100, false},  // larger pieces are never zoomed out to 40 px
            {40, 100, false}, {39, 125, false}, {27, 150, false}, {26, 200, false},
            {16, 250, false}, {15, 300, false}, {14, 300, false}, {13, 350, false},
            {11, 400, false}, {8, 500, false},  {6, 700, false},  {5, 800, false},
            {4, 800, false},  // 32 px at the largest zoom: small, still playable
            {3, 800, true},   // 24 px even at 800 %
            {0, 800, true},
        };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.CellSize);
        TGridMetrics grid;
        grid.CellSize = c.CellSize;
        const TZoomHint hint = ZoomHint(grid);
        EXPECT_EQ(hint.PieceSize, c.CellSize);
        EXPECT_EQ(hint.ZoomPercent, c.Zoom);
        EXPECT_EQ(hint.TooSmall, c.TooSmall);
    }
}

}  // namespace
}  // namespace jigsaw::tool::test
