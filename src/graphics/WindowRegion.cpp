/*
 * Scans each row with two alternating loops, one skipping transparent pixels and one extending a
 * run of the others, and collects the runs as rectangles.
 */
#include "graphics/WindowRegion.h"

namespace jigsaw {

std::optional<TWindowRegion> CreateRegionFromBitmap(const TBitmap32& bitmap,
                                                    uint32_t transparentColor) {
    if (bitmap.Empty()) return std::nullopt;
    TWindowRegion region;
    const int width = bitmap.Width();
    for (int y = 0; y < bitmap.Height(); ++y) {
        const TColor32* row = bitmap.ScanLine(y);
        int x = 0;
        while (x < width) {
            while (x < width && WinColorOf(row[x]) == transparentColor) ++x;
            if (x == width) break;
            const int x0 = x;
            while (x < width && WinColorOf(row[x]) != transparentColor) ++x;
            // x now stands one past the run, as TRect's excluded Right needs: pixels 1 and 2 give
            // Left 1, Right 3.
            region.push_back({x0, y, x, y + 1});
        }
    }
    if (region.empty()) return std::nullopt;
    return region;
}

}  // namespace jigsaw
