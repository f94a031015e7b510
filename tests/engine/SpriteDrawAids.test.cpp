// The play aids: undo and redo of the player's gestures, gathering the edge pieces, edges
// only, tidying up and the guide picture.

#include <gtest/gtest.h>

#include <vector>

#include "engine/PlayFieldFixture.h"
#include "engine/PlayHistory.h"
#include "engine/SpriteDraw.h"

namespace jigsaw {
namespace {

using test::TGame;

void Nudge(TGame& game, int row, int col, int dx, int dy) {
    const TPoint at = game.Inside(row, col);
    const TPieceHit hit = game.Press(at.X, at.Y);
    ASSERT_EQ(hit, (TPieceHit{col, row}));
    game.Host.Move(at.X + dx, at.Y + dy);
    game.IdleFrame();
    game.Host.Up(at.X + dx, at.Y + dy);
}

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

TEST(SpriteDrawAids, UndoPutsADroppedPieceBackAndRedoMovesItAgain) {
    TGame game;
    const TPoint before{game.P(1, 1).X, game.P(1, 1).Y};
    Nudge(game, 1, 1, 23, 17);
    const TPoint after{game.P(1, 1).X, game.P(1, 1).Y};
    ASSERT_NE(after.X, before.X);
    EXPECT_EQ(game.F().History().UndoSteps(), 1u);

    ASSERT_TRUE(game.F().Undo());
    EXPECT_EQ(game.P(1, 1).X, before.X);
    EXPECT_EQ(game.P(1, 1).Y, before.Y);
    EXPECT_FALSE(game.F().Undo());  // nothing more to undo

    ASSERT_TRUE(game.F().Redo());
    EXPECT_EQ(game.P(1, 1).X, after.X);
    EXPECT_EQ(game.P(1, 1).Y, after.Y);
    EXPECT_FALSE(game.F().Redo());
}

TEST(SpriteDrawAids, AnUndoneJoinPartsThePiecesAndRedoJoinsThem) {
    TGame game;
    const TPoint place = game.PlaceBeside(0, 1, 0, 0, 0);
    game.State(0, 1).X = place.X + 3;
    game.State(0, 1).Y = place.Y;
    game.Build();
    Nudge(game, 0, 1, -1, 0);
    ASSERT_EQ(game.F().PiecesLeft(), 10);

    ASSERT_TRUE(game.F().Undo());
    EXPECT_EQ(game.F().PiecesLeft(), 12);
    EXPECT_EQ(game.P(0, 1).X, place.X + 3);
    EXPECT_EQ(game.P(0, 0).Placed, 0);
    // Parted: a press on the first piece lifts it alone.
    const TPoint at = game.Inside(0, 0);
    game.Press(at.X, at.Y);
    EXPECT_TRUE(game.F().GroupList().empty());
    game.Host.Up(at.X, at.Y);

    ASSERT_TRUE(game.F().Redo());
    EXPECT_EQ(game.F().PiecesLeft(), 10);
    EXPECT_EQ(game.P(0, 1).X, place.X);
    const TPoint again = game.Inside(0, 0);
    game.Press(again.X, again.Y);
    EXPECT_EQ(game.F().GroupList().size(), 2u);
    game.Host.Up(again.X, again.Y);
}

TEST(SpriteDrawAids, TurnsKeysAndGroupDropsAreStepsButSelectingIsNot) {
    TGame game;
    game.Join(0, 1, 0, 0);
    game.Build();
    // A turn of a loose piece.
    const TPoint loose = game.Inside(2, 3);
    game.Press(loose.X, loose.Y, TMouseButton::mbRight);
    game.Host.Up(loose.X, loose.Y, TMouseButton::mbRight);
    EXPECT_EQ(game.P(2, 3).Rotation, 1);
    // A Ctrl toggle changes no piece's place: no step.
    const TPoint sel = game.Inside(2, 0);
    game.Press(sel.X, sel.Y, TMouseButton::mbLeft, ssCtrl);
    game.Host.Up(sel.X, sel.Y);
    // An arrow key moves the selection.
    game.F().KeyDown(39);
    EXPECT_EQ(game.P(2, 0).X, game.State(2, 0).X + 4);
    // A group drop.
    Nudge(game, 0, 0, 30, 30);
    EXPECT_EQ(game.F().History().UndoSteps(), 3u);

    ASSERT_TRUE(game.F().Undo());
    EXPECT_EQ(game.P(0, 0).X, game.State(0, 0).X);
    EXPECT_EQ(game.P(0, 1).X, game.State(0, 1).X);
    EXPECT_EQ(game.P(0, 1).Placed, 1);
    ASSERT_TRUE(game.F().Undo());
    EXPECT_EQ(game.P(2, 0).X, game.State(2, 0).X);
    ASSERT_TRUE(game.F().Undo());
    EXPECT_EQ(game.P(2, 3).Rotation, 0);
    // A new step forgets the steps undone.
    Nudge(game, 1, 2, 5, 5);
    EXPECT_FALSE(game.F().History().CanRedo());
}

TEST(SpriteDrawAids, ASolveForgetsTheHistory) {
    TGame game;
    Nudge(game, 1, 1, 20, 0);
    ASSERT_TRUE(game.F().History().CanUndo());
    game.F().SolveOnePiece();
    EXPECT_FALSE(game.F().History().CanUndo());
    EXPECT_FALSE(game.F().Undo());
}

TEST(SpriteDrawAids, HistoryKeepsAtLeastTwoHundredSteps) {
    TPieces pieces(2, 2);
    TPlayHistory history;
    for (int i = 0; i < 1200; ++i) {
        history.Begin(pieces);
        pieces.ByIndex(i % 4).X += 1;
        ASSERT_TRUE(history.Commit(pieces));
    }
    EXPECT_GE(history.Steps(), TPlayHistory::kMinSteps);
    EXPECT_LE(history.Steps(), TPlayHistory::kMaxSteps);
    int undone = 0;
    while (history.Undo(pieces)) ++undone;
    EXPECT_EQ(size_t(undone), history.Steps());
    EXPECT_EQ(pieces.ByIndex(0).X, 300 - undone / 4);
}

TEST(SpriteDrawAids, EdgePiecesLieApartOnTheBoardAroundThePictureAndAreSelected) {
    TGame game(5, 4, 600, 500);
    for (TPieceState& s : game.States) {
        s.X = 200;
        s.Y = 200;
    }
    game.Build();
    const TSize need = game.F().GatherEdgePieces();
    EXPECT_EQ(need, (TSize{600, 500}));
    std::vector<TBox> edges;
    const TBox picture{game.F().BoardX(), game.F().BoardY(),
                       game.F().BoardX() + game.F().SolutionBitmap().Width(),
                       game.F().BoardY() + game.F().SolutionBitmap().Height()};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 5; ++c) {
            const TPiece& p = game.P(r, c);
            const bool edge = r == 0 || c == 0 || r == 3 || c == 4;
            EXPECT_EQ(TSpriteDraw::IsEdgePiece(p), edge);
            EXPECT_EQ(p.Selected, edge ? 1 : 0);
            if (!edge) continue;
            const TBox b = BoxOf(p);
            EXPECT_GE(b.L, 0);
            EXPECT_GE(b.T, 0);
            EXPECT_LE(b.R, 600);
            EXPECT_LE(b.B, 500);
            EXPECT_FALSE(Overlap(b, picture)) << r << "," << c;
            edges.push_back(b);
        }
    ASSERT_EQ(edges.size(), 14u);
    // They lie over every other piece.
    for (size_t z = 0; z < edges.size(); ++z) {
        const TZPosEntry e = game.F().ZPos()[z];
        EXPECT_TRUE(TSpriteDraw::IsEdgePiece(game.P(e.Row, e.Col))) << z;
    }
    for (size_t i = 0; i < edges.size(); ++i)
        for (size_t j = i + 1; j < edges.size(); ++j) EXPECT_FALSE(Overlap(edges[i], edges[j]));
    // One step: undone, every piece is back in the pile.
    ASSERT_TRUE(game.F().Undo());
    for (const TPiece& p : game.F().Pieces()) EXPECT_EQ(p.X, 200);
}

TEST(SpriteDrawAids, EdgesOnlyHidesInnerPiecesUnlessJoinedToAnEdge) {
    TGame game(4, 4, 500, 500);
    game.Join(1, 2, 0, 2);  // an inner piece joined to an edge piece
    game.Build();
    game.F().SetEdgesOnly(true);
    EXPECT_TRUE(game.F().Hidden(2, 2));
    EXPECT_TRUE(game.F().Hidden(1, 1));
    EXPECT_FALSE(game.F().Hidden(1, 2));
    EXPECT_FALSE(game.F().Hidden(0, 0));
    // A hidden piece is not picked.
    const TPiece& inner = game.P(2, 2);
    const auto hit = game.F().PieceAt(inner.X + inner.Width / 2, inner.Y + inner.Height / 2);
    EXPECT_FALSE(hit && hit->Row == 2 && hit->Col == 2);
    // Nor selected unseen.
    game.F().SelectAll();
    EXPECT_EQ(game.P(2, 2).Selected, 0);
    EXPECT_EQ(game.P(0, 0).Selected, 1);
    game.F().SetEdgesOnly(false);
    EXPECT_FALSE(game.F().Hidden(2, 2));
}

TEST(SpriteDrawAids, TidyUpLeavesNoTwoPiecesOverlappingAndKeepsGroupsAndTurns) {
    for (bool byColour : {false, true}) {
        TGame game(5, 4, 600, 500);
        for (TPieceState& s : game.States) {
            s.X = 100;
            s.Y = 120;
        }
        game.State(2, 2).Rotation = 3;
        game.Join(0, 1, 0, 0);
        game.Build();
        const TPoint offset{game.P(0, 1).X - game.P(0, 0).X, game.P(0, 1).Y - game.P(0, 0).Y};
        const TSize need = game.F().TidyUp(byColour);
        EXPECT_EQ(need, (TSize{600, 500}));
        EXPECT_EQ(game.P(2, 2).Rotation, 3);
        EXPECT_EQ(game.P(0, 1).X - game.P(0, 0).X, offset.X);
        EXPECT_EQ(game.P(0, 1).Y - game.P(0, 0).Y, offset.Y);
        // The group comes first, at the top left.
        EXPECT_LE(std::min(game.P(0, 0).Y, game.P(0, 1).Y), 4);
        std::vector<TBox> loose;
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 5; ++c) {
                const TBox b = BoxOf(game.P(r, c));
                EXPECT_GE(b.L, 0);
                EXPECT_LE(b.R, 600);
                EXPECT_LE(b.B, 500);
                if (!game.P(r, c).IsPlaced()) loose.push_back(b);
            }
        for (size_t i = 0; i < loose.size(); ++i)
            for (size_t j = i + 1; j < loose.size(); ++j)
                EXPECT_FALSE(Overlap(loose[i], loose[j])) << i << " " << j;
    }
}

TEST(SpriteDrawAids, TidyUpOnATooSmallBoardAsksForALargerOne) {
    TGame game(5, 4, 120, 100);
    const TSize need = game.F().TidyUp(false);
    EXPECT_GT(need.Width, 120);
    EXPECT_GT(need.Height, 100);
    for (const TPiece& p : game.F().Pieces()) {
        const TBox b = BoxOf(p);
        EXPECT_LE(b.R, need.Width);
        EXPECT_LE(b.B, need.Height);
    }
}

TEST(SpriteDrawAids, TheGuidePictureShowsFaintlyUnderThePiecesAndHides) {
    TGame game(4, 3, 400, 300);
    for (TPieceState& s : game.States) {
        s.X = 0;
        s.Y = 0;
    }
    game.Build();
    game.F().RebuildBoard();
    game.F().Repaint();
    const TBitmap32 plain = game.F().BackBuffer();
    game.F().SetGuidePicture(true);
    const TBitmap32 guided = game.F().BackBuffer();
    // A pixel in the middle of the picture's place, where no piece lies.
    const int x = game.F().BoardX() + game.F().SolutionBitmap().Width() / 2;
    const int y = game.F().BoardY() + game.F().SolutionBitmap().Height() / 2;
    ASSERT_FALSE(game.F().PieceAt(x, y));
    const TColor32 board = plain.Pixel(x, y), shown = guided.Pixel(x, y);
    const TColor32 picture =
        game.F().SolutionBitmap().Pixel(x - game.F().BoardX(), y - game.F().BoardY());
    auto channel = [](TColor32 c, int shift) { return int((c >> shift) & 0xFF); };
    for (int shift : {0, 8, 16}) {
        const int expected =
            channel(board, shift) + (channel(picture, shift) - channel(board, shift)) / 5;
        EXPECT_NEAR(channel(shown, shift), expected, 3) << shift;
    }
    // A piece lies over the guide: the pixel at its middle is the piece's own.
    const TPoint inside = game.Inside(0, 0);
    EXPECT_EQ(guided.Pixel(inside.X, inside.Y), plain.Pixel(inside.X, inside.Y));

    game.F().SetGuidePicture(false);
    EXPECT_EQ(game.F().BackBuffer().Pixel(x, y), board);
}

}  // namespace
}  // namespace jigsaw
