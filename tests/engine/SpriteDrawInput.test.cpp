// The play field's rules: picking, snapping, groups, turning, winning, the clock and the time
// trial, pausing, keys, the band and the on-board buttons.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/PlayFieldFixture.h"
#include "engine/SpriteDraw.h"

namespace jigsaw {
namespace {

using test::TGame;

// Presses piece (row, col) at its centre, moves the mouse by (dx, dy) and releases.
void Nudge(TGame& game, int row, int col, int dx, int dy) {
    const TPoint at = game.Inside(row, col);
    const TPieceHit hit = game.Press(at.X, at.Y);
    ASSERT_EQ(hit, (TPieceHit{col, row}));
    game.Host.Move(at.X + dx, at.Y + dy);
    game.IdleFrame();
    game.Host.Up(at.X + dx, at.Y + dy);
}

TEST(SpriteDrawInput, TheTransparentCornerOfABoxPicksItsPiece) {
    TGame game;
    // Piece (1, 1) has knobs or sockets all round, so its box's corner is transparent; piece
    // (0, 2) lies below it in the z-order with an opaque pixel under that corner.
    const TPieceState& a = game.State(1, 1);
    TBitmap32 sprite;
    {
        TPiece probe = game.P(1, 1);
        probe.Rotation = 0;
        ASSERT_TRUE(DecodeSprite(probe, sprite));
        ASSERT_EQ(sprite.Pixel(0, 0), 0u);
    }
    TPieceState& b = game.State(0, 2);
    b.X = a.X - b.Width / 2;
    b.Y = a.Y - b.Height / 2;
    game.Build();
    {
        TPiece probe = game.P(0, 2);
        probe.Rotation = 0;
        ASSERT_TRUE(DecodeSprite(probe, sprite));
        ASSERT_NE(sprite.Pixel(b.Width / 2, b.Height / 2), 0u);
    }
    EXPECT_EQ(game.Press(a.X, a.Y), (TPieceHit{1, 1}));
    EXPECT_EQ(game.F().CurCol(), 1);
    EXPECT_EQ(game.F().CurRow(), 1);
    game.Host.Up(a.X, a.Y);
    // The box is half-open: one pixel past it is the other piece.
    EXPECT_EQ(game.Press(a.X - 1, a.Y), (TPieceHit{2, 0}));
}

TEST(SpriteDrawInput, MagnetDecidesTheSnap) {
    struct TCase {
        int magnet;
        int off;
        bool snaps;
    } cases[] = {{7, 5, true}, {4, 5, false}, {5, 5, true}, {0, 0, true}, {0, 1, false}};
    for (const TCase& c : cases) {
        TGame game;
        const TPoint place = game.PlaceBeside(0, 1, 0, 0, 0);
        game.State(0, 1).X = place.X + c.off + 1;  // the drop is one pixel back to the left
        game.State(0, 1).Y = place.Y;
        game.Build();
        game.F().JigsawMagnet = uint8_t(c.magnet);
        int inPlace = 0;
        game.F().OnPiecesInRightPlace = [&](TSender s, int col, int row) {
            EXPECT_EQ(s, &game.Host);
            EXPECT_EQ(col, 1);
            EXPECT_EQ(row, 0);
            ++inPlace;
        };
        Nudge(game, 0, 1, -1, 0);
        EXPECT_EQ(inPlace, c.snaps ? 1 : 0) << c.magnet << " " << c.off;
        EXPECT_EQ(game.P(0, 1).X, c.snaps ? place.X : place.X + c.off);
        EXPECT_EQ(game.P(0, 0).Placed, c.snaps ? 1 : 0);
        EXPECT_EQ(game.F().PiecesLeft(), c.snaps ? 10 : 12);
    }
}

// A drop within reach of several neighbours' places snaps to the first of them in the order
// of the grid, row by row: above, left, right, below.
TEST(SpriteDrawInput, OfSeveralNeighboursInReachTheFirstInGridOrderTakesTheDrop) {
    TGame game;
    const TPoint above = game.PlaceBeside(1, 1, 0, 1, 0);
    // Each other neighbour is laid so that its place for (1, 1) lies a few pixels off.
    const struct { int Row, Col, DX, DY; } others[] = {{1, 0, 3, 0}, {1, 2, -3, 0}, {2, 1, 0, 3}};
    for (const auto& o : others) {
        const TPoint place = game.PlaceBeside(1, 1, o.Row, o.Col, 0);
        game.State(o.Row, o.Col).X += above.X + o.DX - place.X;
        game.State(o.Row, o.Col).Y += above.Y + o.DY - place.Y;
    }
    game.State(1, 1).X = above.X + 1;
    game.State(1, 1).Y = above.Y + 1;
    game.Build();
    game.F().JigsawMagnet = 7;
    Nudge(game, 1, 1, -1, -1);
    EXPECT_EQ(game.P(1, 1).X, above.X);
    EXPECT_EQ(game.P(1, 1).Y, above.Y);
    EXPECT_EQ(game.P(0, 1).Placed, 1);
    for (const auto& o : others) EXPECT_EQ(game.P(o.Row, o.Col).Placed, 0) << o.Row << o.Col;
}

TEST(SpriteDrawInput, NeighboursWithDifferentTurnsNeverSnap) {
    TGame game;
    const TPoint place = game.PlaceBeside(0, 1, 0, 0, 0);
    game.State(0, 1).X = place.X + 1;
    game.State(0, 1).Y = place.Y;
    game.State(0, 1).Rotation = 1;
    game.Build();
    Nudge(game, 0, 1, -1, 0);
    EXPECT_EQ(game.F().PiecesLeft(), 12);
}

TEST(SpriteDrawInput, SnappedPiecesCountAndMoveTogether) {
    TGame game;
    const TPoint besideA = game.PlaceBeside(0, 1, 0, 0, 0);
    game.State(0, 1).X = besideA.X + 2;
    game.State(0, 1).Y = besideA.Y;
    game.Build();
    Nudge(game, 0, 1, -1, 0);
    EXPECT_EQ(game.F().PiecesLeft(), 10);

    // A third piece beside the joined pair: one more joins.
    game.States.clear();
    for (const TPiece& p : game.F().Pieces()) game.States.push_back(p.State());
    const TPoint besideB = game.PlaceBeside(0, 2, 0, 1, 0);
    game.State(0, 2).X = besideB.X + 2;
    game.State(0, 2).Y = besideB.Y - 1;
    game.Build();
    Nudge(game, 0, 2, -1, 0);
    EXPECT_EQ(game.F().PiecesLeft(), 9);

    // A left press on either picks up all three.
    std::vector<TPoint> before;
    for (int c = 0; c < 3; ++c) before.push_back({game.P(0, c).X, game.P(0, c).Y});
    const TPoint at = game.Inside(0, 0);
    game.Press(at.X, at.Y);
    EXPECT_EQ(game.F().GroupList().size(), 3u);
    game.Host.Move(at.X + 30, at.Y + 20);
    game.IdleFrame();
    game.Host.Up(at.X + 30, at.Y + 20);
    EXPECT_TRUE(game.F().GroupList().empty());
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(game.P(0, c).X, before[size_t(c)].X + 30) << c;
        EXPECT_EQ(game.P(0, c).Y, before[size_t(c)].Y + 20) << c;
    }
}

TEST(SpriteDrawInput, TurningAGroupPutsTheSecondPieceBelow) {
    TGame game;
    game.Join(0, 1, 0, 0);
    game.Build();
    std::vector<std::pair<int, int>> turned;
    game.F().OnPiecesRotate = [&](TSender, int col, int row) { turned.emplace_back(col, row); };
    const TPoint at = game.Inside(0, 0);
    game.Press(at.X, at.Y, TMouseButton::mbRight);
    game.Host.Up(at.X, at.Y, TMouseButton::mbRight);

    const TPiece& a = game.P(0, 0);
    const TPiece& b = game.P(0, 1);
    EXPECT_EQ(turned, (std::vector<std::pair<int, int>>{{0, 0}}));
    EXPECT_EQ(a.X, game.State(0, 0).X);  // the pressed piece stays where it is
    EXPECT_EQ(a.Y, game.State(0, 0).Y);
    EXPECT_EQ(a.Rotation, 1);
    EXPECT_EQ(b.Rotation, 1);
    EXPECT_GT(b.Y, a.Y + 10);
    EXPECT_LT(std::abs(b.X - a.X), 12);
    const TPoint ca = game.Corner(0, 0, 1);
    const TPoint cb = game.Corner(0, 1, 1);
    EXPECT_EQ(b.X - a.X, cb.X - ca.X);
    EXPECT_EQ(b.Y - a.Y, cb.Y - ca.Y);
    // Still joined: a press picks up both.
    game.Press(at.X, at.Y);
    EXPECT_EQ(game.F().GroupList().size(), 2u);
}

TEST(SpriteDrawInput, WinTestWantsTheSameOffsetOnBothAxes) {
    struct TCase {
        int rightDX;
        int rightDY;
        bool allPlaced;
        bool won;
    } cases[] = {
        {50, 20, true, true},      // one piece
        {50, 120, true, false},    // two halves, one above the other's place
        {-70, 20, true, false},    // two halves side by side at the same height
        {-70, 120, true, false},   // neither
        {50, 20, false, false},    // a loose piece
    };
    for (const TCase& c : cases) {
        TGame game;
        game.Assemble(50, 20);
        for (int r = 0; r < game.Rows; ++r)
            for (int col = 2; col < game.Cols; ++col) {
                game.State(r, col).X = game.State(r, col).HomeX + c.rightDX;
                game.State(r, col).Y = game.State(r, col).HomeY + c.rightDY;
            }
        game.State(1, 1).Placed = c.allPlaced ? 1 : 0;
        game.Build();
        EXPECT_EQ(game.F().IsWon(), c.won) << c.rightDX << "," << c.rightDY;
    }
}

TEST(SpriteDrawInput, ReleaseCompletingThePuzzleWins) {
    TGame game;
    game.AssembleButTheLast();
    game.F().SetTicks(0);
    std::vector<TSender> wins;
    game.F().OnWin = [&](TSender s) { wins.push_back(s); };
    Nudge(game, 2, 3, -1, 0);
    EXPECT_EQ(wins, (std::vector<TSender>{game.Field.get()}));
    EXPECT_TRUE(game.F().Won());
    EXPECT_FALSE(game.Clock.IsRunning(1000));
    EXPECT_EQ(game.F().CurCol(), 0);
    EXPECT_EQ(game.F().CurRow(), 0);
}

TEST(SpriteDrawInput, TimeTrialFromThreeIsLostOnTheFourthTick) {
    TGame game;
    TSpriteDraw& f = game.F();
    f.TimeTrialMode = true;
    f.SetTicks(3);
    std::vector<int> counts;
    std::vector<TSender> losses;
    f.OnTicks = [&](TSender s, int32_t& count) {
        EXPECT_EQ(s, game.Clock.Find(1000));
        counts.push_back(count);
    };
    f.OnLose = [&](TSender s) { losses.push_back(s); };
    f.OnWin = [&](TSender) { ADD_FAILURE() << "won"; };
    for (int tick = 1; tick <= 3; ++tick) {
        ASSERT_TRUE(game.Clock.Fire(1000));
        EXPECT_TRUE(losses.empty()) << tick;
    }
    EXPECT_EQ(f.Ticks(), 0);
    const test::TManualTimer* timer = game.Clock.Find(1000);
    ASSERT_TRUE(game.Clock.Fire(1000));
    EXPECT_EQ(losses, (std::vector<TSender>{timer}));
    EXPECT_EQ(counts, (std::vector<int>{2, 1, 0, 0}));
    EXPECT_EQ(f.Ticks(), 0);
    EXPECT_FALSE(game.Clock.IsRunning(1000));
}

TEST(SpriteDrawInput, TimeTrialCompletedWithTwoLeftWinsAtTheRelease) {
    TGame game;
    game.AssembleButTheLast();
    TSpriteDraw& f = game.F();
    f.TimeTrialMode = true;
    f.SetTicks(3);
    ASSERT_TRUE(game.Clock.Fire(1000));
    EXPECT_EQ(f.Ticks(), 2);
    std::vector<TSender> wins;
    f.OnWin = [&](TSender s) { wins.push_back(s); };
    Nudge(game, 2, 3, -1, 0);
    EXPECT_EQ(wins, (std::vector<TSender>{&game.Host}));
    EXPECT_FALSE(game.Clock.IsRunning(1000));
    EXPECT_EQ(f.Ticks(), 2);
}

TEST(SpriteDrawInput, ClockTickOfACompletedTimeTrialWins) {
    TGame game;
    game.Assemble(40, 30);
    game.Build();
    game.F().TimeTrialMode = true;
    game.F().SetTicks(5);
    int wins = 0;
    game.F().OnWin = [&](TSender s) {
        EXPECT_EQ(s, game.Clock.Find(1000));
        ++wins;
    };
    ASSERT_TRUE(game.Clock.Fire(1000));
    EXPECT_EQ(wins, 1);
    EXPECT_EQ(game.F().Ticks(), 5);  // a win does not take a second off
    EXPECT_FALSE(game.Clock.IsRunning(1000));
}

TEST(SpriteDrawInput, PlayFieldDestroyedByItsWinOrLoseHandler) {
    // The handler frees the play field; nothing of it may be touched afterwards (run under
    // AddressSanitizer to see that).
    {
        TGame game;
        game.AssembleButTheLast();
        game.F().OnWin = [&](TSender) { game.Field.reset(); };
        Nudge(game, 2, 3, -1, 0);
        EXPECT_EQ(game.Field, nullptr);
        EXPECT_FALSE(game.Host.OnMouseUp);
        EXPECT_TRUE(game.Clock.Live.empty());
    }
    {
        TGame game;
        game.Assemble(40, 30);
        game.Build();
        game.F().TimeTrialMode = true;
        game.F().SetTicks(5);
        game.F().OnWin = [&](TSender) { game.Field.reset(); };
        ASSERT_TRUE(game.Clock.Fire(1000));
        EXPECT_EQ(game.Field, nullptr);
    }
    {
        TGame game;
        game.F().TimeTrialMode = true;
        game.F().SetTicks(0);
        game.F().OnLose = [&](TSender) { game.Field.reset(); };
        ASSERT_TRUE(game.Clock.Fire(1000));
        EXPECT_EQ(game.Field, nullptr);
    }
    {
        TGame game;
        game.Assemble(game.F().BoardX() + 3, game.F().BoardY());
        for (TPieceState& s : game.States) s.Placed = 0;
        game.Build();
        game.F().OnWin = [&](TSender) { game.Field.reset(); };
        game.F().AutoSolve();
        for (int tick = 0; tick < 5 && game.Field; ++tick) ASSERT_TRUE(game.Clock.Fire(20));
        EXPECT_EQ(game.Field, nullptr);
        EXPECT_TRUE(game.Clock.Live.empty());
    }
}

TEST(SpriteDrawInput, RightPressWithoutTurningOnlyLetsGoOfTheSelection) {
    TGame game;
    game.F().NoPieceRotation = true;
    int turns = 0;
    game.F().OnPiecesRotate = [&](TSender, int, int) { ++turns; };
    const TPoint at = game.Inside(1, 2);
    const TZPos before = game.F().ZPos();
    game.Press(at.X, at.Y, TMouseButton::mbRight);
    game.Host.Up(at.X, at.Y, TMouseButton::mbRight);
    EXPECT_EQ(game.P(1, 2).Rotation, 0);
    EXPECT_EQ(game.P(1, 2).X, game.State(1, 2).X);
    EXPECT_EQ(game.F().ZPos(), before);

    game.Press(at.X, at.Y, TMouseButton::mbLeft, ssCtrl);
    game.Host.Up(at.X, at.Y);
    ASSERT_EQ(game.P(1, 2).Selected, 1);
    game.Press(at.X, at.Y, TMouseButton::mbRight);
    game.Host.Up(at.X, at.Y, TMouseButton::mbRight);
    EXPECT_EQ(game.P(1, 2).Selected, 0);
    EXPECT_EQ(game.P(1, 2).Rotation, 0);
    EXPECT_EQ(turns, 0);

    // With turning on, a right press turns a loose piece clockwise, 3 back to 0.
    game.F().NoPieceRotation = false;
    for (int expected : {1, 2, 3, 0}) {
        game.Press(game.Inside(1, 2).X, game.Inside(1, 2).Y, TMouseButton::mbRight);
        game.Host.Up(0, 0, TMouseButton::mbRight);
        EXPECT_EQ(game.P(1, 2).Rotation, expected);
    }
    EXPECT_EQ(turns, 4);
    EXPECT_EQ(game.F().ZPos()[0], (TZPosEntry{2, 1}));
}

TEST(SpriteDrawInput, ArrowKeysMoveTheSelectionOrTheFirstGroup) {
    TGame game;
    TSpriteDraw& f = game.F();
    auto positions = [&] {
        std::vector<TPoint> out;
        for (const TPiece& p : f.Pieces()) out.push_back({p.X, p.Y});
        return out;
    };
    const std::vector<TPoint> start = positions();
    for (int key : {37, 38, 39, 40, 65}) f.KeyDown(key);
    EXPECT_EQ(positions(), start);  // nothing selected and nothing joined

    for (TPoint at : {game.Inside(0, 1), game.Inside(2, 2)}) {
        game.Press(at.X, at.Y, TMouseButton::mbLeft, ssCtrl);
        game.Host.Up(at.X, at.Y);
    }
    struct TCase {
        int key, dx, dy;
    } cases[] = {{37, -4, 0}, {38, 0, -4}, {39, 4, 0}, {40, 0, 4}, {13, 0, 0}};
    for (const TCase& c : cases) {
        const TPiece a = game.P(0, 1), b = game.P(2, 2), other = game.P(1, 1);
        f.KeyDown(c.key);
        EXPECT_EQ(game.P(0, 1).X - a.X, c.dx) << c.key;
        EXPECT_EQ(game.P(0, 1).Y - a.Y, c.dy) << c.key;
        EXPECT_EQ(game.P(2, 2).X - b.X, c.dx) << c.key;
        EXPECT_EQ(game.P(1, 1).X, other.X);
    }
    EXPECT_TRUE(f.SelectionList().empty());

    // Nothing selected: the first joined group, row by row, moves instead.
    TGame joined;
    joined.Join(1, 2, 1, 1);
    joined.Build();
    joined.F().KeyDown(40);
    EXPECT_EQ(joined.P(1, 1).Y, joined.State(1, 1).Y + 4);
    EXPECT_EQ(joined.P(1, 2).Y, joined.State(1, 2).Y + 4);
    EXPECT_EQ(joined.P(0, 0).Y, joined.State(0, 0).Y);
    EXPECT_TRUE(joined.F().GroupList().empty());
}

TEST(SpriteDrawInput, BandSelectsLoosePiecesOnlyWhenDraggedDownRight) {
    TGame game;
    game.State(1, 1).Placed = 1;  // a joined piece is never selected by a band
    game.Build();
    TSpriteDraw& f = game.F();
    auto selected = [&] {
        int n = 0;
        for (const TPiece& p : f.Pieces()) n += p.Selected;
        return n;
    };
    // From the bottom right to the top left: nothing.
    EXPECT_EQ(game.Press(398, 298), TPieceHit{});
    game.Host.Move(3, 3);
    game.IdleFrame();
    game.Host.Up(3, 3);
    EXPECT_EQ(selected(), 0);

    // From the top left to below the second row: the loose pieces whose corner lies inside.
    game.Press(2, 2);
    game.Host.Move(200, 150);
    game.IdleFrame();
    // The band is drawn over the still frame in opaque blue.
    EXPECT_EQ(f.BackBuffer().Pixel(2, 100), 0xFF0000FFu);
    EXPECT_EQ(f.BackBuffer().Pixel(100, 149), 0xFF0000FFu);
    game.Host.Up(200, 150);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c) {
            const bool inside = r < 2 && c < 3 && !(r == 1 && c == 1);
            EXPECT_EQ(game.P(r, c).Selected, inside ? 1 : 0) << r << "," << c;
        }
    // A press on one of them drags the whole selection.
    const TPoint at = game.Inside(0, 0);
    game.Press(at.X, at.Y);
    EXPECT_EQ(f.SelectionList().size(), 5u);
    game.Host.Move(at.X + 7, at.Y + 9);
    game.Host.Up(at.X + 7, at.Y + 9);
    EXPECT_EQ(game.P(0, 2).X, game.State(0, 2).X + 7);
    EXPECT_EQ(game.P(1, 0).Y, game.State(1, 0).Y + 9);
    EXPECT_EQ(game.P(1, 1).X, game.State(1, 1).X);
    EXPECT_TRUE(f.SelectionList().empty());

    // A right press on empty space selects all loose pieces with Shift, none without.
    game.Press(398, 298, TMouseButton::mbRight, ssShift);
    game.Host.Up(398, 298, TMouseButton::mbRight);
    EXPECT_EQ(selected(), 11);
    game.Press(398, 298, TMouseButton::mbRight);
    game.Host.Up(398, 298, TMouseButton::mbRight);
    EXPECT_EQ(selected(), 0);
}

TEST(SpriteDrawInput, OnBoardButtonsRunTheirCommands) {
    for (int command = 0; command <= 6; ++command) {
        TGame game;
        // The button lies over piece (0, 0); an armed button moves no piece.
        const TPoint at = game.Inside(0, 0);
        TSpriteDraw& f = game.F();
        f.ShowButtons = true;
        f.ButtonList = {{300, 250, 40, 30, 9}, {at.X - 5, at.Y - 5, 10, 10, command}};
        std::vector<int> ran;
        TNotifyEvent* hooks[] = {&f.DoOpenGame, &f.DoSaveGame, &f.DoExitGame,
                                 &f.DoAbout,    &f.DoHelpGame, &f.DoShowPicture};
        for (int i = 0; i < 6; ++i)
            *hooks[i] = [&ran, &f, i](TSender s) {
                EXPECT_EQ(s, &f);
                ran.push_back(i);
            };
        game.Host.Move(at.X, at.Y);  // hover
        EXPECT_EQ(game.Press(at.X, at.Y), TPieceHit{});
        game.Host.Move(at.X + 30, at.Y + 30);
        EXPECT_EQ(game.P(0, 0).X, game.State(0, 0).X);
        game.Host.Up(at.X + 30, at.Y + 30);
        EXPECT_EQ(ran, command < 6 ? std::vector<int>{command} : std::vector<int>{}) << command;
        // A press over a button arms it even without hovering first.
        game.Host.Move(10, 290);
        EXPECT_EQ(game.Press(at.X, at.Y), TPieceHit{});
    }
}

TEST(SpriteDrawInput, PauseStopsTheTimersAndShowsTheText) {
    TGame game;
    TSpriteDraw& f = game.F();
    f.SetTicks(0);
    const int presents = game.Host.Presents;
    f.TogglePause();
    EXPECT_TRUE(f.Paused());
    EXPECT_FALSE(game.Clock.IsRunning(1000));
    ASSERT_EQ(game.Host.Texts.size(), 1u);
    const auto& t = game.Host.Texts[0];
    EXPECT_EQ(t.Text, "Paused");
    EXPECT_EQ(t.Size, 36);
    EXPECT_EQ(t.Colour, 0xFFFFFF00u);  // yellow
    EXPECT_EQ(t.X, 200 - 108 / 2);
    EXPECT_EQ(t.Y, 150 - 36 / 2);
    EXPECT_EQ(game.Host.Presents, presents + 1);
    // The board is hidden: only the background and the text.
    EXPECT_EQ(f.BackBuffer().Pixel(game.Inside(0, 0).X, game.Inside(0, 0).Y),
              game.Environment.WorkspaceColour);
    // Pieces can still be picked while paused.
    EXPECT_EQ(game.Press(game.Inside(0, 0).X, game.Inside(0, 0).Y), (TPieceHit{0, 0}));
    game.Host.Up(0, 0);

    game.Clock.Find(1000)->SetEnabled(false);
    f.TogglePause();
    EXPECT_FALSE(f.Paused());
    EXPECT_TRUE(game.Clock.IsRunning(1000));  // resuming restarts even a stopped clock
    EXPECT_EQ(game.Host.Texts.size(), 1u);

    // Silently: the timers only.
    f.SilentPause = true;
    const int before = game.Host.Presents;
    f.TogglePause();
    EXPECT_FALSE(game.Clock.IsRunning(1000));
    EXPECT_EQ(game.Host.Presents, before);
    EXPECT_EQ(game.Host.Texts.size(), 1u);
    f.TogglePause();
    EXPECT_TRUE(game.Clock.IsRunning(1000));
}

// ---- Joined pieces and pieces in reach ------------------------------------------------------

TEST(SpriteDrawInput, AnyPlacedByteButZeroJoinsThePieceToItsGroup) {
    // A byte other than 0 and 1 can only come from outside this play field; it is joined.
    TGame game;
    game.Join(0, 1, 0, 0);
    game.State(0, 1).Placed = 2;
    game.Build();
    EXPECT_EQ(game.F().PiecesLeft(), 10);
    const TPoint at = game.Inside(0, 0);
    game.Press(at.X, at.Y);
    EXPECT_EQ(game.F().GroupList().size(), 2u);
    game.Host.Move(at.X + 30, at.Y + 20);
    game.Host.Up(at.X + 30, at.Y + 20);
    for (int c : {0, 1}) {
        EXPECT_EQ(game.P(0, c).X, game.State(0, c).X + 30) << c;
        EXPECT_EQ(game.P(0, c).Y, game.State(0, c).Y + 20) << c;
    }
    // Nothing selected: the arrow keys move that pair, the first joined group.
    game.F().KeyDown(39);
    EXPECT_EQ(game.P(0, 1).X, game.State(0, 1).X + 34);
    // Selecting all leaves joined pieces out, whatever their byte.
    game.F().SelectAll();
    EXPECT_EQ(game.P(0, 1).Selected, 0);
}

// The middle of a piece's box as it shows.
TPoint Middle(const TPiece& p) {
    const bool turned = p.Rotation % 2 == 1;
    return {p.X + (turned ? p.Height : p.Width) / 2, p.Y + (turned ? p.Width : p.Height) / 2};
}

// Every piece's middle lies where the pointer reaches: 5 pixels or more inside every edge.
::testing::AssertionResult AllInReach(TGame& game) {
    const int w = game.Host.Width(), h = game.Host.Height();
    for (int r = 0; r < game.Rows; ++r)
        for (int c = 0; c < game.Cols; ++c) {
            const TPoint m = Middle(game.P(r, c));
            if (m.X < 5 || m.X > w - 5 || m.Y < 5 || m.Y > h - 5)
                return ::testing::AssertionFailure()
                       << "piece (" << r << ", " << c << ") has its middle at " << m.X << ", "
                       << m.Y;
        }
    return ::testing::AssertionSuccess();
}

std::vector<TPoint> Positions(TGame& game) {
    std::vector<TPoint> out;
    for (const TPiece& p : game.F().Pieces()) out.push_back({p.X, p.Y});
    return out;
}

// The pieces numbered in `moved` all went by one shift along (dx, dy) and no other piece
// moved; the moved middle nearest that edge lies exactly on the bound.
void ExpectStoppedAtTheEdge(TGame& game, const std::vector<TPoint>& before,
                            const std::vector<int>& moved, int dx, int dy,
                            const std::string& what) {
    const std::vector<TPoint> after = Positions(game);
    const TPoint shift{after[size_t(moved[0])].X - before[size_t(moved[0])].X,
                       after[size_t(moved[0])].Y - before[size_t(moved[0])].Y};
    EXPECT_NE(shift.X * dx + shift.Y * dy, 0) << what;
    EXPECT_EQ(shift.X * dy + shift.Y * dx, 0) << what;  // nothing across the drag
    std::vector<uint8_t> isMoved(before.size(), 0);
    int nearest = INT32_MIN;
    for (int k : moved) {
        isMoved[size_t(k)] = 1;
        EXPECT_EQ(after[size_t(k)].X - before[size_t(k)].X, shift.X) << what << " piece " << k;
        EXPECT_EQ(after[size_t(k)].Y - before[size_t(k)].Y, shift.Y) << what << " piece " << k;
        const TPoint m = Middle(game.F().Pieces().ByIndex(k));
        nearest = std::max(nearest, m.X * dx + m.Y * dy);
    }
    for (size_t k = 0; k < before.size(); ++k)
        if (!isMoved[k]) {
            EXPECT_EQ(after[k].X, before[k].X) << what << " piece " << k;
            EXPECT_EQ(after[k].Y, before[k].Y) << what << " piece " << k;
        }
    const int bound = dx < 0 || dy < 0 ? -5 : (dx > 0 ? game.Host.Width() : game.Host.Height()) - 5;
    EXPECT_EQ(nearest, bound) << what;
}

TEST(SpriteDrawInput, TheMiddleOfEveryBoxIsOnItsPiece) {
    // What the bound keeps in reach is something the player sees and can press, at every
    // size factor and in every turn.
    for (float scale : {0.5f, 1.0f, 2.0f, 3.0f, 4.0f}) {
        TJigsawSpriteCreator creator(test::GradientPicture(400, 300));
        creator.SetScale(scale);
        creator.PlayWidth = 800;
        creator.PlayHeight = 600;
        creator.CreatePieces();
        TBitmap32 sprite;
        for (const TPiece& p : creator.Pieces())
            for (uint8_t q = 0; q < 4; ++q) {
                TPiece turned = p;
                turned.Rotation = q;
                ASSERT_TRUE(DecodeSprite(turned, sprite));
                EXPECT_NE(sprite.Pixel(sprite.Width() / 2, sprite.Height() / 2), 0u)
                    << "scale " << scale << ", turn " << int(q);
            }
    }
}

struct TEdge {
    const char* Name;
    int DX, DY;  // the way to the edge
};
constexpr TEdge kEdges[] = {{"left", -1, 0}, {"right", 1, 0}, {"up", 0, -1}, {"down", 0, 1}};

TEST(SpriteDrawInput, DraggedPiecesKeepTheirMiddlesWhereThePointerReaches) {
    enum TMoved { mvLone, mvSelection, mvGroup };
    for (TMoved movedKind : {mvLone, mvSelection, mvGroup})
        for (const TEdge& e : kEdges) {
            const std::string what = std::string(movedKind == mvLone        ? "a piece "
                                                 : movedKind == mvSelection ? "a selection "
                                                                            : "a group ") +
                                     e.Name;
            TGame game;
            if (movedKind == mvGroup) {
                game.Assemble(150, 110);  // the whole puzzle joined, mid-board
                game.Build();
            }
            if (movedKind == mvSelection) game.F().SelectAll();
            // The piece farthest from the edge is pressed, on the side of its box away from
            // the edge, so that a lone piece held there would leave most of itself beyond it.
            const int row = e.DY < 0 ? game.Rows - 1 : e.DY > 0 ? 0 : 1;
            const int col = e.DX < 0 ? game.Cols - 1 : e.DX > 0 ? 0 : 1;
            TPoint at = game.Inside(row, col);
            if (movedKind != mvGroup) {
                const TPiece& p = game.P(row, col);
                at = Middle(p);
                at.X -= e.DX * (p.Width / 2 - 1);
                at.Y -= e.DY * (p.Height / 2 - 1);
            }
            const TPieceHit hit = game.Press(at.X, at.Y);
            ASSERT_EQ(hit, (TPieceHit{col, row})) << what;
            std::vector<int> moved{row * game.Cols + col};
            const int count = game.Cols * game.Rows;
            if (movedKind != mvLone)
                for (int k = 1; k < count; ++k) moved.push_back((moved[0] + k) % count);
            const std::vector<TPoint> before = Positions(game);

            // Far past the edge, back to where the press was, past the edge again, let go.
            const TPoint beyond{at.X + e.DX * 1000, at.Y + e.DY * 1000};
            game.Host.Move(beyond.X, beyond.Y);
            game.IdleFrame();
            EXPECT_TRUE(AllInReach(game)) << what << " while held";
            game.Host.Move(at.X, at.Y);
            EXPECT_EQ(Positions(game), before) << what << ": back under the pointer";
            game.Host.Move(beyond.X, beyond.Y);
            game.Host.Up(beyond.X, beyond.Y);
            EXPECT_TRUE(AllInReach(game)) << what;
            ExpectStoppedAtTheEdge(game, before, moved, e.DX, e.DY, what);
        }
}

TEST(SpriteDrawInput, ArrowKeysStopWhereAMiddleWouldLeaveTheBoard) {
    const std::map<int, int> keyOf = {{-1, 37}, {-2, 38}, {1, 39}, {2, 40}};
    for (bool group : {false, true})
        for (const TEdge& e : kEdges) {
            const std::string what = std::string(group ? "a group " : "a selection ") + e.Name;
            TGame game;
            if (group) {
                game.Assemble(150, 110);
                game.Build();
            } else {
                game.F().SelectAll();
            }
            const std::vector<TPoint> before = Positions(game);
            for (int i = 0; i < 200; ++i) game.F().KeyDown(keyOf.at(e.DX + 2 * e.DY));
            EXPECT_TRUE(AllInReach(game)) << what;
            std::vector<int> all;
            for (int k = 0; k < game.Cols * game.Rows; ++k) all.push_back(k);
            ExpectStoppedAtTheEdge(game, before, all, e.DX, e.DY, what);
        }
}

TEST(SpriteDrawInput, APieceAlreadyBeyondTheEdgeOnlyComesBack) {
    // As a saved game may hold it: the selection never takes it further out, and brings it
    // back; across that edge the selection moves freely.
    TGame game;
    game.State(0, 0).X = -200;
    game.Build();
    game.F().SelectAll();
    const TPoint at = game.Inside(1, 3);
    game.Press(at.X, at.Y);
    const std::vector<TPoint> before = Positions(game);
    game.Host.Move(at.X - 60, at.Y + 20);
    for (size_t k = 0; k < before.size(); ++k) {
        EXPECT_EQ(game.F().Pieces().ByIndex(int(k)).X, before[k].X) << k;
        EXPECT_EQ(game.F().Pieces().ByIndex(int(k)).Y, before[k].Y + 20) << k;
    }
    game.Host.Move(at.X + 30, at.Y);
    game.Host.Up(at.X + 30, at.Y);
    for (size_t k = 0; k < before.size(); ++k) {
        EXPECT_EQ(game.F().Pieces().ByIndex(int(k)).X, before[k].X + 30) << k;
        EXPECT_EQ(game.F().Pieces().ByIndex(int(k)).Y, before[k].Y) << k;
    }
}

}  // namespace
}  // namespace jigsaw

namespace jigsaw {
namespace {

// R turns what the right button turns, to the same places; Shift+R goes back.
TEST(SpriteDrawInput, TurningByKeyDoesWhatTheRightButtonDoes) {
    TGame byMouse, byKey;
    for (TGame* game : {&byMouse, &byKey}) {
        game->Join(0, 1, 0, 0);
        game->Build();
    }
    const TPoint at = byMouse.Inside(0, 0);
    byMouse.Press(at.X, at.Y, TMouseButton::mbRight);
    byMouse.Host.Up(at.X, at.Y, TMouseButton::mbRight);
    int turns = 0;
    byKey.F().OnPiecesRotate = [&](TSender, int, int) { ++turns; };
    ASSERT_TRUE(byKey.F().TurnByKey(at.X, at.Y, true));
    EXPECT_EQ(turns, 1);
    for (int c : {0, 1}) {
        EXPECT_EQ(byKey.P(0, c).Rotation, byMouse.P(0, c).Rotation) << c;
        EXPECT_EQ(byKey.P(0, c).X, byMouse.P(0, c).X) << c;
        EXPECT_EQ(byKey.P(0, c).Y, byMouse.P(0, c).Y) << c;
    }
    ASSERT_TRUE(byKey.F().TurnByKey(at.X, at.Y, false));
    for (int c : {0, 1}) {
        EXPECT_EQ(byKey.P(0, c).Rotation, 0) << c;
        EXPECT_EQ(byKey.P(0, c).X, byKey.State(0, c).X) << c;
        EXPECT_EQ(byKey.P(0, c).Y, byKey.State(0, c).Y) << c;
    }

    // A loose piece anticlockwise: 0, 3, 2.
    const TPoint loose = byKey.Inside(1, 2);
    for (int expected : {3, 2}) {
        ASSERT_TRUE(byKey.F().TurnByKey(loose.X, loose.Y, false));
        EXPECT_EQ(byKey.P(1, 2).Rotation, expected);
    }
}

TEST(SpriteDrawInput, TurningByKeyTurnsTheSelectionWhereverThePointerIs) {
    TGame game;
    for (auto [row, col] : {std::pair{1, 1}, std::pair{1, 2}}) {
        const TPoint at = game.Inside(row, col);
        game.Press(at.X, at.Y, TMouseButton::mbLeft, ssCtrl);
        game.Host.Up(at.X, at.Y);
    }
    ASSERT_TRUE(game.F().TurnByKey(-50, -50, true));
    EXPECT_EQ(game.P(1, 1).Rotation, 1);
    EXPECT_EQ(game.P(1, 2).Rotation, 1);
    EXPECT_EQ(game.P(0, 0).Rotation, 0);
    // They stay selected, and turn on together.
    ASSERT_TRUE(game.F().TurnByKey(-50, -50, true));
    EXPECT_EQ(game.P(1, 1).Rotation, 2);

    // Nothing selected and nothing under the pointer, or turning switched off: nothing turns.
    game.F().DeselectAll();
    EXPECT_FALSE(game.F().TurnByKey(-50, -50, true));
    game.F().NoPieceRotation = true;
    const TPoint at = game.Inside(0, 0);
    EXPECT_FALSE(game.F().TurnByKey(at.X, at.Y, true));
    EXPECT_EQ(game.P(0, 0).Rotation, 0);
}

// A selection turned by the key comes to the top as if each of its pieces, and each group
// holding one, had been turned in turn, row by row: the last turned lies uppermost, a group
// with its smallest piece on top, and every other piece keeps its order beneath.
TEST(SpriteDrawInput, TurningASelectionByKeyStacksItAsTurnsInTurn) {
    TGame game;
    game.Join(1, 1, 1, 0);  // a group of (1, 0) and (1, 1)
    game.Build();
    for (auto [row, col] : {std::pair{0, 2}, std::pair{1, 1}, std::pair{2, 3}}) {
        TPiece& p = const_cast<TPiece&>(game.P(row, col));
        p.Selected = 1;
    }
    const TZPos before = game.F().ZPos();
    ASSERT_TRUE(game.F().TurnByKey(-50, -50, true));
    const TZPos& z = game.F().ZPos();
    ASSERT_EQ(z.size(), before.size());
    // Turned last: (2, 3); then the group, smallest first; then (0, 2).
    const std::vector<TZPosEntry> top{{3, 2}, {0, 1}, {1, 1}, {2, 0}};
    EXPECT_TRUE(std::equal(top.begin(), top.end(), z.begin()));
    std::vector<TZPosEntry> rest;
    for (const TZPosEntry& e : before)
        if (std::find(top.begin(), top.end(), e) == top.end()) rest.push_back(e);
    EXPECT_TRUE(std::equal(rest.begin(), rest.end(), z.begin() + 4));
    EXPECT_EQ(game.P(1, 0).Rotation, 1);
    EXPECT_EQ(game.P(2, 3).Rotation, 1);
}

}  // namespace
}  // namespace jigsaw
