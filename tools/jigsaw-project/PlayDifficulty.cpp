#include "PlayDifficulty.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/ZoomSteps.h"
#include "session/GameSession.h"

namespace jigsaw::tool {

TPlayCut PlayCut(const TJigsawProject2& project, uint32_t pictureID, int width, int height) {
    TPlayCut cut;
    // An empty list counts as having a range; false means that ranges exist but none names this
    // picture.
    cut.HasRange = project.PieceRanges.empty() ||
                   std::ranges::any_of(project.PieceRanges, [pictureID](const TPieceRangeRec& r) {
                       return r.PictureID == pictureID;
                   });
    // Level 0 stands for the previous game's difficulty, which a picture without a range keeps.
    const TDifficulty difficulty =
        TGameSession::DifficultyFor(project, pictureID, width, height, 0);
    cut.Level = difficulty.Level;
    cut.Grid = ComputeGrid(width, height, difficulty.Scale);
    return cut;
}

TZoomHint ZoomHint(const TGridMetrics& grid) {
    TZoomHint hint;
    hint.PieceSize = grid.CellSize;
    // Below 100 % pieces only shrink, so the steps from 100 % up are the candidates.
    double zoom = kZoomSteps.back();
    for (double step : kZoomSteps) {
        if (step >= 1.0 && grid.CellSize * step >= kComfortablePieceSize) {
            zoom = step;
            break;
        }
    }
    hint.ZoomPercent = static_cast<int>(std::lround(zoom * 100.0));
    hint.TooSmall = grid.CellSize * zoom < kSmallestPlayablePieceSize;
    return hint;
}

std::string DifficultyName(int level) {
    switch (level) {
        case dcEasy:
            return "Easy";
        case dcNormal:
            return "Normal";
        case dcHard:
            return "Hard";
        // Matches the 0 that PlayCut passes as the previous level.
        case 0:
            return "kept from the previous game";
        default:
            return "code " + std::to_string(level);
    }
}

namespace {

std::string FactorText(double factor) {
    std::ostringstream text;
    text << factor;
    return text.str();
}

}  // namespace

std::optional<std::string> FactorBoundNote(const std::string& what, double asked) {
    const double plays = BoundedScale(static_cast<float>(asked));
    if (plays == static_cast<double>(static_cast<float>(asked))) return std::nullopt;
    const bool beyond = asked > plays;
    return what +
           (beyond ? " is beyond the largest size factor, "
                   : " is below the smallest size factor, ") +
           FactorText(plays) + "; the player cuts at " + FactorText(plays) +
           " (docs/manifest.md, \"What a grid may cost\")";
}

std::optional<std::string> DefaultCodeNote(const TJigsawProject2& project) {
    if (project.DefaultDifficulty <= kMaxSizeFactor) return std::nullopt;
    const std::string largest = FactorText(kMaxSizeFactor);
    return "DefaultDifficulty " + std::to_string(project.DefaultDifficulty) +
           " is beyond the largest size factor, " + largest +
           ": where no range decides, the player cuts at " + largest +
           " and the game enters no hall-of-fame table";
}

}  // namespace jigsaw::tool
