#pragma once

#include <cstdint>
#include <vector>

#include "graphics/Rect.h"

namespace jigsaw {

// A coarse record of which parts of a frame must be drawn again: the frame is cut into square
// tiles and a rectangle marks every tile it touches. The marked area always covers every
// rectangle marked, and a little more, which is harmless to redraw.
class TDirtyTiles {
  public:
    static constexpr int kTileShift = 5;  // 32 x 32 pixel tiles
    static constexpr int kTileSize = 1 << kTileShift;

    // Clears every mark for a frame of width x height pixels.
    void Reset(int width, int height);
    // Marks every tile that the rectangle (clipped to the frame) touches; answers whether a
    // tile was newly marked.
    bool Mark(const TRect& r);
    // Whether any tile that the rectangle (clipped) touches is marked.
    [[nodiscard]] bool Intersects(const TRect& r) const;
    [[nodiscard]] bool Empty() const noexcept { return FBounds.Empty(); }
    // The smallest rectangle around every marked tile, clipped to the frame.
    [[nodiscard]] TRect Bounds() const noexcept { return FBounds; }

    // Calls f(rect) for each run of marked tiles in a tile row, clipped to the frame; the runs
    // do not overlap and together are exactly the marked area.
    template <typename F>
    void ForEachRun(F&& f) const {
        for (int ty = 0; ty < FRows; ++ty) {
            const uint8_t* row = FMarks.data() + static_cast<size_t>(ty) * FCols;
            for (int tx = 0; tx < FCols;) {
                if (!row[tx]) {
                    ++tx;
                    continue;
                }
                const int start = tx;
                while (tx < FCols && row[tx]) ++tx;
                f(TRect{start << kTileShift, ty << kTileShift, tx << kTileShift,
                        (ty + 1) << kTileShift}
                      .Intersect(TRect{0, 0, FWidth, FHeight}));
            }
        }
    }

  private:
    // The tiles a rectangle touches, or an empty range when it lies outside the frame.
    [[nodiscard]] TRect TileRange(const TRect& r) const;

    int FWidth = 0;
    int FHeight = 0;
    int FCols = 0;
    int FRows = 0;
    std::vector<uint8_t> FMarks;
    TRect FBounds;
};

}  // namespace jigsaw
