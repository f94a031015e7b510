#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/PieceGeometry.h"
#include "project/JigsawProject2.h"

namespace jigsaw::tool {

// How the player cuts one picture of a project: the difficulty code a game of it plays at (4
// Easy, 3 Normal, 2 Hard; 0 when the player keeps the previous game's) and the grid. The rule
// is the player's own (TGameSession::DifficultyFor): with PieceRanges, a picture's own record
// decides, and a picture without one keeps the previous difficulty and is cut at size factor 1;
// without PieceRanges, PresetRangeMin and PresetRangeMax decide.
struct TPlayCut {
    int Level = 0;
    bool HasRange = true;  // false: PieceRanges is used and holds nothing for this picture
    TGridMetrics Grid;
};
[[nodiscard]] TPlayCut PlayCut(const TJigsawProject2& project, uint32_t pictureID, int width,
                               int height);

// "Easy", "Normal", "Hard", or "kept from the previous game" for 0 and "code N" for others.
[[nodiscard]] std::string DifficultyName(int level);

// What a size factor outside the player's bounds (BoundedScale) plays as, for the factor asked
// by `what` ("--scale 255"); nothing for a factor within them.
[[nodiscard]] std::optional<std::string> FactorBoundNote(const std::string& what, double asked);

// What a DefaultDifficulty beyond the largest size factor plays as; nothing for other codes.
[[nodiscard]] std::optional<std::string> DefaultCodeNote(const TJigsawProject2& project);

}  // namespace jigsaw::tool
