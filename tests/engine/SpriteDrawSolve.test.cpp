// Solving on request: the automatic solve after its question, and the one-piece solve.

#include <gtest/gtest.h>

#include "engine/PlayFieldFixture.h"
#include "engine/SpriteDraw.h"

namespace jigsaw {
namespace {

using test::TGame;

TEST(SpriteDrawSolve, AnsweringNoChangesNothing) {
    TGame game;
    game.Answer = false;
    // The count is taken before the request, so the later check is about timers the refused solve
    // would have made, whatever the game had created before.
    const int timers = game.Clock.Created;
    game.F().AutoSolve();
    EXPECT_EQ(game.Questions, (std::vector<std::string>{"Solve all pieces?"}));
    EXPECT_FALSE(game.F().AutoSolving());
    EXPECT_EQ(game.Clock.Created, timers);
    EXPECT_EQ(game.P(1, 1).X, game.State(1, 1).X);
}

TEST(SpriteDrawSolve, AutomaticSolveGlidesFifteenPixelsATick) {
    TGame game;
    // Home positions are relative to the board's corner, so adding bx and by gives a piece's place
    // on the field. The extra 100 leaves each piece 100 pixels too far right and already at its
    // right height.
    const int bx = game.F().BoardX(), by = game.F().BoardY();
    for (TPieceState& s : game.States) {
        s.X = s.HomeX + bx + 100;
        s.Y = s.HomeY + by;
    }
    // One piece starts turned twice. The loop below expects turn 0 for every piece from the first
    // tick on, so turning is not spread over the glide.
    game.State(2, 1).Rotation = 2;
    game.Build();
    TSpriteDraw& f = game.F();
    f.JigsawMagnet = 7;
    f.SetTicks(0);
    int wins = 0;
    f.OnWin = [&](TSender s) {
        EXPECT_EQ(s, game.Field.get());
        ++wins;
    };
    f.AutoSolve();
    ASSERT_TRUE(f.AutoSolving());
    ASSERT_TRUE(game.Clock.IsRunning(20));
    // Presses are ignored while solving.
    EXPECT_EQ(game.Press(game.Inside(0, 0).X, game.Inside(0, 0).Y), TPieceHit{});

    // Distance left after each tick, starting from 100: 100 - 15 = 85, then 70, and so on to 10.
    // The seventh step is cut to the 10 pixels left, so no piece runs past its place.
    const int expected[] = {85, 70, 55, 40, 25, 10, 0};
    for (int tick = 0; tick < 7; ++tick) {
        ASSERT_TRUE(game.Clock.Fire(20));
        for (const TPiece& p : f.Pieces()) {
            EXPECT_EQ(p.X - p.HomeX - bx, expected[tick]) << tick;
            EXPECT_EQ(p.Y - p.HomeY - by, 0);
            EXPECT_EQ(p.Rotation, 0);
        }
        // All twelve still count as left after the seventh tick, although each already lies
        // exactly at home. Arriving and being placed are separate ticks.
        EXPECT_EQ(f.PiecesLeft(), 12) << tick;
    }
    ASSERT_TRUE(game.Clock.Fire(20));  // the eighth places every piece
    EXPECT_EQ(f.PiecesLeft(), 0);
    EXPECT_EQ(wins, 0);
    EXPECT_GT(game.Host.Copies, 0);
    ASSERT_TRUE(game.Clock.Fire(20));  // the ninth finds the win
    EXPECT_EQ(wins, 1);
    EXPECT_TRUE(f.Won());
    EXPECT_FALSE(f.AutoSolving());
    EXPECT_EQ(game.Clock.Find(20), nullptr);  // released: it never ticks again
    EXPECT_FALSE(game.Clock.IsRunning(1000));
}

TEST(SpriteDrawSolve, TheSolvedPictureShowsNoSelection) {
    // Pieces selected before the solve (by the band, Ctrl+A or the edge gathering) would lie in
    // the finished picture at half their opacity.
    TGame game;
    TSpriteDraw& f = game.F();
    f.SelectAll();
    ASSERT_EQ(game.P(0, 0).Selected, 1);
    f.AutoSolve();
    for (int tick = 0; tick < 400 && !f.Won(); ++tick) ASSERT_TRUE(game.Clock.Fire(20));
    ASSERT_TRUE(f.Won());
    for (const TPiece& p : f.Pieces()) EXPECT_EQ(p.Selected, 0);
}

TEST(SpriteDrawSolve, PausingHoldsTheSolve) {
    TGame game;
    game.F().AutoSolve();
    game.F().SilentPause = true;
    game.F().TogglePause();
    EXPECT_FALSE(game.Clock.IsRunning(20));
    game.F().TogglePause();
    EXPECT_TRUE(game.Clock.IsRunning(20));
    // A second request while one runs is ignored.
    game.F().AutoSolve();
    // Both requests must come to nothing while the automatic solve runs. The single question shows
    // that the second AutoSolve returned before asking.
    game.F().SolveOnePiece();
    EXPECT_EQ(game.Questions.size(), 1u);
    EXPECT_FALSE(game.F().OnePieceSolving());
}

// The parameter is the magnet setting, and the outcome checked is the same for each value.
class SpriteDrawOnePiece : public ::testing::TestWithParam<int> {};

TEST_P(SpriteDrawOnePiece, JoinsTheLooseNeighbourWhereverItLies) {
    const int magnet = GetParam();
    TGame game;
    // The pressed piece (1, 1) lies turned twice; its first neighbour, (0, 1) above it, lies
    // loose and turned once somewhere else.
    game.State(1, 1).Rotation = 2;
    game.State(0, 1).Rotation = 1;
    game.State(0, 1).X = 250;
    game.State(0, 1).Y = 200;
    game.Build();
    TSpriteDraw& f = game.F();
    f.JigsawMagnet = uint8_t(magnet);
    // A press and release makes (1, 1) the current piece, which is the one SolveOnePiece moves.
    const TPoint at = game.Inside(1, 1);
    game.Press(at.X, at.Y);
    game.Host.Up(at.X, at.Y);
    std::vector<std::pair<int, int>> joined;
    // The handler receives the column before the row, while State and P take the row first.
    f.OnPiecesInRightPlace = [&](TSender s, int col, int row) {
        EXPECT_EQ(s, game.Field.get());
        joined.emplace_back(col, row);
    };
    f.SolveOnePiece();
    ASSERT_TRUE(f.OnePieceSolving());
    EXPECT_EQ(game.P(1, 1).Rotation, 1);  // turned like the neighbour before it moves
    // Only the turn has changed so far; the position waits for the first tick of the timer with
    // interval 10.
    EXPECT_EQ(game.P(1, 1).X, game.State(1, 1).X);
    ASSERT_NE(game.Clock.Find(10), nullptr);

    const TPoint place = game.PlaceBeside(1, 1, 0, 1, 1);
    int ticks = 0;
    // Fire returning false ends the loop once the timer is gone. The limit of 100 keeps a solve
    // that never finishes from hanging the test.
    while (game.Clock.Fire(10) && ticks < 100) {
        ++ticks;
        const TPiece& p = game.P(1, 1);
        if (f.OnePieceSolving()) {
            EXPECT_LE(std::abs(p.X - place.X), std::abs(game.State(1, 1).X - place.X));
        }
    }
    EXPECT_FALSE(f.OnePieceSolving());
    // One join is reported, for the piece that moved and not for the neighbour, although both end
    // up marked as placed.
    EXPECT_EQ(joined, (std::vector<std::pair<int, int>>{{1, 1}}));
    EXPECT_EQ(game.P(1, 1).X, place.X);
    EXPECT_EQ(game.P(1, 1).Y, place.Y);
    EXPECT_EQ(game.P(1, 1).Placed, 1);
    EXPECT_EQ(game.P(0, 1).Placed, 1);
    EXPECT_EQ(game.P(0, 1).X, 250);  // the neighbour stayed where it was
    EXPECT_EQ(game.Clock.Find(10), nullptr);
    EXPECT_EQ(f.CurCol(), 1);
    EXPECT_EQ(f.CurRow(), 1);
    // Joined: a press picks up both.
    const TPoint again = game.Inside(1, 1);
    game.Press(again.X, again.Y);
    EXPECT_EQ(f.GroupList().size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Magnets, SpriteDrawOnePiece, ::testing::Values(5, 0));

TEST(SpriteDrawSolve, OnePieceOfAPlacedPieceDoesNothingVisible) {
    TGame game;
    game.Join(0, 1, 0, 0);
    game.Build();
    game.F().SolveOnePiece();  // piece (0, 0) until a press
    EXPECT_FALSE(game.F().OnePieceSolving());
    // A refused one-piece solve leaves its timer created but stopped, unlike a finished one, after
    // which Find(10) gives null.
    ASSERT_NE(game.Clock.Find(10), nullptr);
    EXPECT_FALSE(game.Clock.IsRunning(10));
    EXPECT_EQ(game.P(0, 0).X, game.State(0, 0).X);
    // The timer stays, and keeps its interval for a later automatic solve.
    game.F().AutoSolve();
    EXPECT_TRUE(game.Clock.IsRunning(10));
}

TEST(SpriteDrawSolve, OnePieceSolveCompletingThePuzzleWinsOnItsLastTick) {
    TGame game;
    game.Assemble(30, 20);
    // Takes one piece out of the finished picture and lays it elsewhere, so a single join
    // completes the puzzle.
    game.State(2, 3).Placed = 0;
    game.State(2, 3).X = 300;
    game.State(2, 3).Y = 10;
    game.Build();
    TSpriteDraw& f = game.F();
    f.SetTicks(0);
    const TPoint at = game.Inside(2, 3);
    game.Press(at.X, at.Y);
    game.Host.Up(at.X, at.Y);
    int wins = 0;
    f.OnWin = [&](TSender s) {
        EXPECT_EQ(s, game.Field.get());
        ++wins;
    };
    f.SolveOnePiece();
    int ticks = 0;
    while (game.Clock.Fire(10) && ticks < 100) ++ticks;
    // The win comes while the one-piece timer is being fired, without any tick of an automatic
    // solve. Counting to exactly one also rules out a second report from a later tick.
    EXPECT_EQ(wins, 1);
    EXPECT_TRUE(f.Won());
    EXPECT_FALSE(game.Clock.IsRunning(1000));
    EXPECT_EQ(f.PiecesLeft(), 0);
}

// The automatic solve of the finest cut a 4 : 3 picture gets, 157 x 118 pieces of 4 pixels:
// every piece glides at the same pace whatever their number, so the solve lasts as long as the
// farthest piece needs (the last, 300 pixels away: 20 ticks, placed on the 21st, the win found
// on the 22nd), and the solved board is one group that a press lifts whole.
TEST(SpriteDrawSolve, EighteenThousandPiecesAreSolvedInTheTicksOfTheFarthest) {
    TGame game(157, 118, 1920, 1080, 0.25f);
    const int bx = game.F().BoardX(), by = game.F().BoardY();
    for (size_t k = 0; k < game.States.size(); ++k) {
        TPieceState& s = game.States[k];
        s.X = s.HomeX + bx + (k + 1 == game.States.size() ? 300 : int(k * 7919 % 300));
        s.Y = s.HomeY + by - int(k * 104729 % 200);
        s.Rotation = uint8_t(k % 4);
    }
    game.Build();
    TSpriteDraw& f = game.F();
    ASSERT_EQ(f.PiecesTotal(), 18526);
    f.JigsawMagnet = 7;
    f.SetTicks(0);
    int wins = 0;
    f.OnWin = [&](TSender) { ++wins; };
    f.AutoSolve();
    int ticks = 0;
    while (wins == 0 && ticks < 100 && game.Clock.Fire(20)) ++ticks;
    EXPECT_EQ(ticks, 22);
    EXPECT_EQ(wins, 1);
    EXPECT_EQ(f.PiecesLeft(), 0);
    EXPECT_TRUE(f.IsWon());
    for (const TPiece& p : f.Pieces()) {
        ASSERT_EQ(p.X, p.HomeX + bx);
        ASSERT_EQ(p.Y, p.HomeY + by);
    }
    const TPoint at = game.Inside(60, 80);
    game.Press(at.X, at.Y);
    EXPECT_EQ(f.GroupList().size(), 18526u);
}

}  // namespace
}  // namespace jigsaw
