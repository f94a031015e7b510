#include "GridOptions.h"

#include <algorithm>
#include <cmath>

#include "Command.h"
#include "PlayDifficulty.h"

namespace jigsaw::tool {
namespace {

// Beyond this a factor is no more than a typing mistake; the player's own bound lies far below.
constexpr double kMaxScale = 1000.0;

int32_t RangeBound(const std::string& text, const char* what) {
    long long value = ParseInteger(text, what);
    // Clamping keeps an oversized bound meaningful: 5000000000 becomes 2147483647 instead of
    // wrapping in the cast.
    return static_cast<int32_t>(std::clamp<long long>(value, INT32_MIN, INT32_MAX));
}

}  // namespace

TGridMetrics ParseGridChoice(const std::vector<std::string>& args, int width, int height,
                             std::vector<std::string>& notes) {
    const bool hasScale = HasFlag(args, "--scale");
    const bool hasRange = HasFlag(args, "--range");
    if (hasScale == hasRange) throw EUsage("give either --scale or --range");
    if (hasScale) {
        double scale = ParseDouble(OptionValue(args, "--scale"), "--scale");
        if (!(scale > 0.0) || scale > kMaxScale)
            throw EUsage("--scale must be greater than 0 and at most 1000");
        const std::string text = OptionValue(args, "--scale");
        if (auto note = FactorBoundNote("--scale " + text, scale)) notes.push_back(*note);
        return ComputeGrid(width, height, BoundedScale(static_cast<float>(scale)));
    }
    auto it = std::find(args.begin(), args.end(), "--range");
    if (args.end() - it < 3) throw EUsage("--range needs MIN and MAX");
    const int32_t min = RangeBound(*(it + 1), "MIN");
    const int32_t max = RangeBound(*(it + 2), "MAX");
    return FindScaleForPieceCount(min, max, width, height);
}

}  // namespace jigsaw::tool
