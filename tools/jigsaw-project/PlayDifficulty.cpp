/*
 * Works out what the player makes of a picture of a given size under the project's piece ranges:
 * its difficulty level, and the grid computed from that difficulty's scale.
 */
#include "PlayDifficulty.h"

#include <algorithm>

#include "app/GameSession.h"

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

}  // namespace jigsaw::tool
