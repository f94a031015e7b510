// One cut piece, in turns 0 and 1 with its bevel, compared pixel for pixel with a stored
// picture. When a change to the cut or the bevel is intended, regenerate the picture with
//   JIGSAW_UPDATE_GOLDEN=1 build/tests/engine/engine_tests --gtest_filter='CutPieceGolden.*'
// look at tests/engine/golden/cut-piece.png and commit it.

#include <gtest/gtest.h>

#include "engine/GoldenPicture.h"
#include "engine/JigsawSpriteCreator.h"
#include "engine/SpriteHelpers.h"

namespace jigsaw {
namespace {

const std::string kGolden = std::string(JIGSAW_TEST_SOURCE_DIR) + "/golden/cut-piece.png";

TBitmap32 Picture() {
    TBitmap32 b(60, 60);
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 60; ++x)
            b.SetPixel(x, y,
                       (x / 6 + y / 6) % 2 ? Color32(uint8_t(60 + 3 * x), 180, uint8_t(40 + 3 * y))
                                           : Color32(230, uint8_t(90 + 2 * y), 50));
    return b;
}

// Piece (1, 1) of a 3 x 3 restored game at scale 2.5: a socket on the left and at the bottom,
// knobs on top and on the right.
TBitmap32 Render() {
    TJigsawPieceData file;
    file.PiecesX = 3;
    file.PiecesY = 3;
    file.Bitmap = Picture();
    TPieces edges(3, 3);
    AssignEdges(edges, [](int32_t) { return 0; });  // every inner side code 1
    for (const TPiece& p : edges) file.ArrayData.push_back(p.State());
    TBevelPoly bevel;
    TJigsawSpriteCreator creator(file);
    creator.SetScale(2.5f);
    creator.BevelPoly = &bevel;
    creator.CreatePieces();

    TPiece piece = creator.Pieces()[1][1];
    const int gap = 4;
    TBitmap32 sheet(piece.Width + piece.Height + 3 * gap,
                    std::max(piece.Width, piece.Height) + 2 * gap);
    sheet.Clear(0xFF406080);
    TBitmap32 scratch;
    scratch.SetDrawMode(dmBlend);
    piece.X = gap;
    piece.Y = gap;
    DrawSprite(sheet, scratch, piece, 1, 1, &bevel);
    piece.Rotation = 1;
    piece.X = 2 * gap + piece.Width;
    DrawSprite(sheet, scratch, piece, 1, 1, &bevel);
    return sheet;
}

TEST(CutPieceGolden, TurnsZeroAndOneWithBevel) {
    test::ExpectGoldenPicture(Render(), kGolden);
}

}  // namespace
}  // namespace jigsaw
