// The play aids through the main window's commands: undo and redo, the edge pieces, edges only,
// tidying up and the guide picture.

#include <gtest/gtest.h>

#include <vector>

#include "ShellTestSupport.h"
#include "app/PlayFieldHost.h"
#include "app/frmMain.h"
#include "engine/SpriteDraw.h"
#include "persist/JigsawFile.h"

namespace jigsaw::test {
namespace {

using TfrmMainPlayAids = TShellTest;

struct TBox {
    int64_t L, T, R, B;
};
TBox BoxOf(const TPiece& p) {
    const bool turned = p.Rotation % 2 == 1;
    const int w = turned ? p.Height : p.Width, h = turned ? p.Width : p.Height;
    return {p.X, p.Y, int64_t(p.X) + w, int64_t(p.Y) + h};
}
bool Overlap(const TBox& a, const TBox& b) {
    return a.L < b.R && b.L < a.R && a.T < b.B && b.T < a.B;
}

// The pieces' boxes, of the loose pieces only or of every piece.
std::vector<TBox> Boxes(const TSpriteDraw& field, bool looseOnly) {
    std::vector<TBox> boxes;
    for (int r = 0; r < field.PiecesY(); ++r)
        for (const TPiece& p : field.Pieces()[r])
            if (!looseOnly || !p.IsPlaced()) boxes.push_back(BoxOf(p));
    return boxes;
}

void ExpectApart(const std::vector<TBox>& boxes) {
    for (size_t i = 0; i < boxes.size(); ++i)
        for (size_t j = i + 1; j < boxes.size(); ++j)
            EXPECT_FALSE(Overlap(boxes[i], boxes[j])) << i << " " << j;
}

TEST_F(TfrmMainPlayAids, UndoPutsADroppedPieceBackAndRedoMovesItAgain) {
    auto project = NewProject();
    AddPictures(*project, 1);
    TfrmMain& main = Play(*project);
    TSpriteDraw& field = Field();
    // The top piece, pressed at its box's middle and dropped 40 pixels to the right.
    const TZPosEntry top = field.ZPos().front();
    const TPiece& piece = field.Pieces()[top.Row][top.Col];
    const TPoint before{piece.X, piece.Y};
    const int x = piece.X + piece.Width / 2, y = piece.Y + piece.Height / 2;
    ASSERT_EQ(field.MouseDown(&main.Image321(), 0, x, y, TMouseButton::mbLeft),
              (TPieceHit{top.Col, top.Row}));
    field.MouseMove(&main.Image321(), 0, x + 40, y);
    field.MouseUp(&main.Image321(), TMouseButton::mbLeft, 0, x + 40, y);
    const TPoint after{piece.X, piece.Y};
    ASSERT_NE(after.X, before.X);

    main.RunCommand(cmUndo, TScriptParameter());
    EXPECT_EQ(piece.X, before.X);
    EXPECT_EQ(piece.Y, before.Y);
    // The saved game has the piece where the undo put it, and the history outlives the save.
    const std::string file = PathOf("undone.jsw");
    Dialogs.SaveNames = {QString::fromStdString(file)};
    main.RunCommand(cmSaveGame, TScriptParameter());
    TJigsawFile saved;
    saved.LoadFromFile(file);
    const TPieceState& stored = saved.ArrayData[size_t(top.Row * field.PiecesX() + top.Col)];
    EXPECT_EQ(stored.X, before.X);
    EXPECT_EQ(stored.Y, before.Y);
    main.RunCommand(cmRedo, TScriptParameter());
    EXPECT_EQ(piece.X, after.X);
    EXPECT_EQ(piece.Y, after.Y);
}

TEST_F(TfrmMainPlayAids, EdgePiecesLieApartOnTheBoardAndTidyUpLeavesNoOverlap) {
    auto project = NewProject();
    AddPictures(*project, 1);
    TfrmMain& main = Play(*project);
    TSpriteDraw& field = Field();

    main.RunCommand(cmEdgePieces, TScriptParameter());
    std::vector<TBox> edges;
    for (int r = 0; r < field.PiecesY(); ++r)
        for (const TPiece& p : field.Pieces()[r]) {
            if (p.IsPlaced() || !TSpriteDraw::IsEdgePiece(p)) continue;
            EXPECT_EQ(p.Selected, 1);
            const TBox b = BoxOf(p);
            EXPECT_GE(b.L, 0);
            EXPECT_GE(b.T, 0);
            EXPECT_LE(b.R, field.Width());
            EXPECT_LE(b.B, field.Height());
            edges.push_back(b);
        }
    ASSERT_FALSE(edges.empty());
    ExpectApart(edges);

    for (uint32_t command : {cmTidyUp, cmTidyByColour}) {
        main.RunCommand(command, TScriptParameter());
        const std::vector<TBox> boxes = Boxes(field, true);
        ExpectApart(boxes);
        for (const TBox& b : boxes) {
            EXPECT_LE(b.R, field.Width());
            EXPECT_LE(b.B, field.Height());
        }
    }
    // Each aid that moved a piece was one step; on a picture of one colour the tidy by colour
    // finds every piece already where it would lay it.
    EXPECT_EQ(field.History().UndoSteps(), 2u);
}

TEST_F(TfrmMainPlayAids, TheGuidePictureShowsAndHides) {
    auto project = NewProject();
    AddPictures(*project, 1);
    TfrmMain& main = Play(*project);
    TSpriteDraw& field = Field();
    // Every piece away from the picture's place, so that the guide would show there.
    main.RunCommand(cmTidyUp, TScriptParameter());
    const int x = field.BoardX() + field.SolutionBitmap().Width() / 2;
    const int y = field.BoardY() + field.SolutionBitmap().Height() / 2;
    if (field.PieceAt(x, y)) GTEST_SKIP() << "the tidy pile covers the picture's place";
    const TColor32 board = main.Image321().Bitmap().Pixel(x, y);
    main.RunCommand(cmGuidePicture, TScriptParameter());
    EXPECT_TRUE(field.GuidePicture());
    EXPECT_NE(main.Image321().Bitmap().Pixel(x, y), board);
    main.RunCommand(cmGuidePicture, TScriptParameter());
    EXPECT_FALSE(field.GuidePicture());
    EXPECT_EQ(main.Image321().Bitmap().Pixel(x, y), board);
}

TEST_F(TfrmMainPlayAids, EdgesOnlyTogglesAndTheAidsDoNothingWithoutAGame) {
    auto project = NewProject();
    AddPictures(*project, 1);
    TfrmMain& main = Play(*project);
    main.RunCommand(cmEdgesOnly, TScriptParameter());
    EXPECT_TRUE(Field().EdgesOnly());
    main.RunCommand(cmEdgesOnly, TScriptParameter());
    EXPECT_FALSE(Field().EdgesOnly());
    main.CloseGame();
    for (uint32_t command :
         {cmUndo, cmRedo, cmEdgePieces, cmEdgesOnly, cmTidyUp, cmTidyByColour, cmGuidePicture})
        main.RunCommand(command, TScriptParameter());
    EXPECT_EQ(main.PlayField(), nullptr);
}

}  // namespace
}  // namespace jigsaw::test
