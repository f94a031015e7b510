/*
 * Keeps one byte per 32-pixel tile, row by row, along with a running bounding rectangle in pixels.
 * Reset sizes the grid and has to come first, because a frame of zero size clips every rectangle
 * away. Mark and Intersects both turn pixels into tile ranges through TileRange, so they clip and
 * round alike.
 */
#include "engine/DirtyTiles.h"

#include <algorithm>

namespace jigsaw {

void TDirtyTiles::Reset(int width, int height) {
    FWidth = std::max(width, 0);
    FHeight = std::max(height, 0);
    FCols = (FWidth + kTileSize - 1) >> kTileShift;
    FRows = (FHeight + kTileSize - 1) >> kTileShift;
    FMarks.assign(static_cast<size_t>(FCols) * static_cast<size_t>(FRows), 0);
    FBounds = {};
}

TRect TDirtyTiles::TileRange(const TRect& r) const {
    const TRect clip = r.Intersect(TRect{0, 0, FWidth, FHeight});
    if (clip.Empty()) return {};
    // Right and Bottom are exclusive, so the last pixel touched is one less: a Right of 64 gives
    // the tile end 2, and 65 gives 3.
    return {clip.Left >> kTileShift, clip.Top >> kTileShift, ((clip.Right - 1) >> kTileShift) + 1,
            ((clip.Bottom - 1) >> kTileShift) + 1};
}

bool TDirtyTiles::Mark(const TRect& r) {
    const TRect t = TileRange(r);
    if (t.Empty()) return false;
    bool added = false;
    for (int ty = t.Top; ty < t.Bottom; ++ty) {
        uint8_t* row = FMarks.data() + static_cast<size_t>(ty) * FCols;
        for (int tx = t.Left; tx < t.Right; ++tx) {
            added = added || !row[tx];
            row[tx] = 1;
        }
    }
    // The last tiles may reach past the frame: at width 100 the fourth tile ends at 128 and is cut
    // back to 100.
    const TRect pixels = TRect{t.Left << kTileShift, t.Top << kTileShift, t.Right << kTileShift,
                               t.Bottom << kTileShift}
                             .Intersect(TRect{0, 0, FWidth, FHeight});
    FBounds =
        FBounds.Empty()
            ? pixels
            : TRect{std::min(FBounds.Left, pixels.Left), std::min(FBounds.Top, pixels.Top),
                    std::max(FBounds.Right, pixels.Right), std::max(FBounds.Bottom, pixels.Bottom)};
    return added;
}

bool TDirtyTiles::Intersects(const TRect& r) const {
    const TRect t = TileRange(r);
    for (int ty = t.Top; ty < t.Bottom; ++ty) {
        const uint8_t* row = FMarks.data() + static_cast<size_t>(ty) * FCols;
        for (int tx = t.Left; tx < t.Right; ++tx)
            if (row[tx]) return true;
    }
    return false;
}

}  // namespace jigsaw
