#pragma once

#include <cstdint>
#include <string>

#include "engine/PieceGeometry.h"
#include "project/JigsawProject2.h"

namespace jigsaw::tool {

// How the player cuts one picture of a project: the difficulty code a game of it plays at (4
// Easy, 3 Normal, 2 Hard; 0 when the player keeps the previous game's) and the grid. This
// follows the player's rule: with PieceRanges, a picture's own record decides (exactly 0-50 is
// Easy, exactly 51-100 Normal, a minimum above 100 Hard, else DefaultDifficulty), and a picture
// without one keeps the previous difficulty and is cut at size factor 1; without PieceRanges,
// PresetRangeMin and PresetRangeMax decide (0-49 Easy, 50-100 Normal, above 100 Hard, else
// DefaultDifficulty). A range whose bounds both exceed 1 fits the grid to its maximum;
// otherwise the difficulty code is the size factor.
struct TPlayCut {
    int Level = 0;
    bool HasRange = true;  // false: PieceRanges is used and holds nothing for this picture
    TGridMetrics Grid;
};
[[nodiscard]] TPlayCut PlayCut(const TJigsawProject2& project, uint32_t pictureID, int width,
                               int height);

// "Easy", "Normal", "Hard", or "kept from the previous game" for 0 and "code N" for others.
[[nodiscard]] std::string DifficultyName(int level);

}  // namespace jigsaw::tool
