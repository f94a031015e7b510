#include "PlayDifficulty.h"

namespace jigsaw::tool {
namespace {

constexpr int kEasy = 4;
constexpr int kNormal = 3;
constexpr int kHard = 2;

}  // namespace

TPlayCut PlayCut(const TJigsawProject2& project, uint32_t pictureID, int width, int height) {
    TPlayCut cut;
    int32_t min = 0;
    int32_t max = 0;
    if (!project.PieceRanges.empty()) {
        const TPieceRangeRec* range = nullptr;
        for (const auto& r : project.PieceRanges) {
            if (r.PictureID == pictureID) {
                range = &r;
                break;
            }
        }
        if (range == nullptr) {
            cut.HasRange = false;
            cut.Grid = ComputeGrid(width, height, 1.0f);
            return cut;
        }
        min = range->MinPieces;
        max = range->MaxPieces;
        if (min == 0 && max == 50)
            cut.Level = kEasy;
        else if (min == 51 && max == 100)
            cut.Level = kNormal;
        else if (min > 100)
            cut.Level = kHard;
        else
            cut.Level = project.DefaultDifficulty;
    } else {
        min = project.PresetRangeMin;
        max = project.PresetRangeMax;
        if (min >= 0 && max < 50)
            cut.Level = kEasy;
        else if (min >= 50 && max <= 100)
            cut.Level = kNormal;
        else if (min > 100)
            cut.Level = kHard;
        else
            cut.Level = project.DefaultDifficulty;
    }
    cut.Grid = min > 1 && max > 1 ? FindScaleForPieceCount(min, max, width, height)
                                  : ComputeGrid(width, height, static_cast<float>(cut.Level));
    return cut;
}

std::string DifficultyName(int level) {
    switch (level) {
        case kEasy:
            return "Easy";
        case kNormal:
            return "Normal";
        case kHard:
            return "Hard";
        case 0:
            return "kept from the previous game";
        default:
            return "code " + std::to_string(level);
    }
}

}  // namespace jigsaw::tool
