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

// How large a game's pieces look, for a puzzle maker who wants them comfortable to handle: the
// side of a piece's cell at 100 % (CellSize, in pixels of the picture as the player fits it to
// its play area) and the smallest of the player's zoom steps that shows it at least
// kComfortablePieceSize pixels across, or the largest step where none does. TooSmall: even the
// largest step shows pieces under kSmallestPlayablePieceSize pixels.
inline constexpr int kComfortablePieceSize = 40;
inline constexpr int kSmallestPlayablePieceSize = 30;
struct TZoomHint {
    int PieceSize = 0;
    int ZoomPercent = 100;
    bool TooSmall = false;
};
[[nodiscard]] TZoomHint ZoomHint(const TGridMetrics& grid);

// "Easy", "Normal", "Hard", or "kept from the previous game" for 0 and "code N" for others.
[[nodiscard]] std::string DifficultyName(int level);

// What a size factor outside the player's bounds (BoundedScale) plays as, for the factor asked
// by `what` ("--scale 255"); nothing for a factor within them.
[[nodiscard]] std::optional<std::string> FactorBoundNote(const std::string& what, double asked);

// What a DefaultDifficulty beyond the largest size factor plays as; nothing for other codes.
[[nodiscard]] std::optional<std::string> DefaultCodeNote(const TJigsawProject2& project);

}  // namespace jigsaw::tool
