#pragma once

#include <cstdint>
#include <vector>

#include "engine/PieceRecord.h"
#include "graphics/Bitmap32.h"

namespace jigsaw {

// The piece states of a saved game or of a project's preset game, row by row.
using TJigsawArrayData = std::vector<TPieceState>;

// What a restored game hands the sprite creator: the grid size, every piece's state and the
// picture to cut. The saved-game file (TJigsawFile) is one of these; a project's preset game
// fills one by hand.
struct TJigsawPieceData {
    TBitmap32 Bitmap;
    int32_t PiecesX = 0;
    int32_t PiecesY = 0;
    TJigsawArrayData ArrayData;
};

}  // namespace jigsaw
