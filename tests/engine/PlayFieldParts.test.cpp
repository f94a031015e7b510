// The play field's parts on their own: the solve animation's timer and steps, the painter on a
// few real pieces, and the gesture a press starts and a release ends.

#include <gtest/gtest.h>

#include <climits>
#include <variant>

#include "engine/ManualClock.h"
#include "engine/PlayFieldFixture.h"
#include "engine/PlayFieldPainter.h"
#include "engine/SolveAnimation.h"
#include "engine/SpriteDraw.h"

namespace jigsaw {
namespace {

using test::TGame;
using test::TManualClock;

// ---- The solve animation --------------------------------------------------------------------

TEST(SolveAnimation, OneTimerKeepsItsFirstIntervalAndStepsStartAgain) {
    TManualClock clock;
    TSolveAnimation solve;
    int ticks = 0;
    solve.Prepare(clock, 20, [&ticks] { ++ticks; });
    ASSERT_TRUE(solve.HasTimer());
    EXPECT_FALSE(solve.Timer()->Enabled());  // nothing runs before Start
    solve.StepX = 3;
    solve.Prepare(clock, 10, [] {});
    EXPECT_EQ(clock.Created, 1);
    EXPECT_EQ(solve.Timer()->Interval(), 20);
    EXPECT_EQ(solve.StepX, TSolveAnimation::kFirstStep);

    solve.Start(TSolveAnimation::TMode::smOnePiece);
    EXPECT_TRUE(solve.Running());
    EXPECT_TRUE(clock.Fire(20));
    EXPECT_EQ(ticks, 1);  // the first tick handler stays
    solve.SetTicking(false);
    EXPECT_FALSE(clock.IsRunning(20));
    solve.SetTicking(true);
    EXPECT_TRUE(clock.IsRunning(20));
    solve.Finish();
    EXPECT_FALSE(solve.Running());
}

TEST(SolveAnimation, ItsTickMayFreeItsOwnTimer) {
    TManualClock clock;
    TSolveAnimation solve;
    solve.Prepare(clock, 10, [&solve] { solve.ReleaseTimer(); });
    solve.Start(TSolveAnimation::TMode::smAll);
    EXPECT_TRUE(clock.Fire(10));
    EXPECT_FALSE(solve.HasTimer());
    solve.SetTicking(true);  // no timer: nothing to hold or resume
    solve.ReleaseTimer();
    EXPECT_FALSE(solve.HasTimer());
}

TEST(SolveAnimation, AdvanceLandsExactlyAndKeepsTheShorterStep) {
    struct TCase {
        int32_t From, Target, Step;
        int32_t After;
        int StepAfter;
    } cases[] = {
        {0, 100, 15, 15, 15},                          // a whole step
        {100, 0, 15, 85, 15},                          // backwards
        {0, 7, 15, 7, 7},                              // the rest is shorter: lands, step shrinks
        {5, 5, 15, 5, 0},                              // there already
        {INT32_MAX - 3, INT32_MAX, 15, INT32_MAX, 3},  // at the edge of the range
    };
    for (const TCase& c : cases) {
        int32_t pos = c.From;
        int step = c.Step;
        TSolveAnimation::Advance(pos, c.Target, step);
        EXPECT_EQ(pos, c.After) << c.From << " to " << c.Target;
        EXPECT_EQ(step, c.StepAfter) << c.From << " to " << c.Target;
    }
    // A shrunk step stays shrunk: the other axis's rest no longer matters.
    int32_t pos = 0;
    int step = 15;
    TSolveAnimation::Advance(pos, 4, step);
    TSolveAnimation::Advance(pos, 40, step);
    EXPECT_EQ(pos, 8);
}

// ---- The painter ----------------------------------------------------------------------------

constexpr TColor32 kWorkspace = 0xFF204060;

// A painter over the pieces of a small game (4 x 3 pieces lying apart on 400 x 300).
struct TPaintBench {
    explicit TPaintBench(TGame& game) : Painter(game.F().Pieces(), ZPos, kWorkspace) {
        ZPos = game.F().ZPos();
        Painter.Start(400, 300);
    }
    TZPos ZPos;
    TPlayFieldPainter Painter;
};

TEST(PlayFieldPainter, ALiftedPieceShowsInTheFrameAsItLiesOnTheBoard) {
    TGame game;
    TPaintBench lifted(game), resting(game);
    TPaintState state;
    state.CurRow = 1;
    state.CurCol = 2;
    lifted.Painter.RebuildBoard(state);
    TPaintState none;
    none.CurRow = -1;  // nothing lifted: every piece rests on the board
    resting.Painter.RebuildBoard(none);

    // The board layer lacks the lifted piece; the frames are the same.
    const TPoint in = game.Inside(1, 2);
    EXPECT_EQ(lifted.Painter.BoardLayer().Pixel(in.X, in.Y), kWorkspace);
    EXPECT_NE(resting.Painter.BoardLayer().Pixel(in.X, in.Y), kWorkspace);
    lifted.Painter.Compose(state, false);
    resting.Painter.Compose(none, false);
    EXPECT_TRUE(lifted.Painter.Frame().SamePixels(resting.Painter.Frame()));
}

// Until something is held, selected or banded, a frame is the board layer itself with the
// current piece drawn in; the back buffer is made from the frame on show at the first rebuild
// or the first other frame. Every frame on the way is the one composed over a copy of the board.
TEST(PlayFieldPainter, TheFirstFramesAreTheBoardLayerUntilSomethingIsLifted) {
    TGame game;
    TPaintBench shared(game);
    TPlayFieldPainter& painter = shared.Painter;
    // The reference: every frame composed whole over the board layer, in a back buffer of its
    // own from the start (a band frame makes it).
    auto reference = [&](const TPaintState& state) {
        TPaintBench bench(game);
        bench.Painter.ComposeBand({0, 0}, {0, 0}, state);
        bench.Painter.RebuildBoard(state);
        TPaintState whole = state;
        whole.Mode = TComposeMode::cmWholeFrame;
        bench.Painter.Compose(whole, false);
        return bench.Painter.Frame();
    };
    TPaintState state;
    state.CurRow = 0;
    state.CurCol = 0;
    state.Bevel = &game.Bevel;  // blended twice where a piece would be drawn twice
    painter.RebuildBoard(state);
    painter.Compose(state, false);
    EXPECT_EQ(&painter.Frame(), &painter.BoardLayer());
    EXPECT_TRUE(painter.Frame().SamePixels(reference(state)));
    EXPECT_EQ(painter.TakeChanged(), (TRect{0, 0, 400, 300}));
    painter.Compose(state, false);  // the same frame again: nothing changed
    EXPECT_EQ(&painter.Frame(), &painter.BoardLayer());
    EXPECT_TRUE(painter.TakeChanged().Empty());

    // Held, with its shadow: the frame moves to the back buffer, with the same pixels as the
    // frame composed over a board without the piece.
    const TBitmap32 shown = painter.Frame();
    TPaintState held = state;
    held.LiveHalo = true;
    painter.Compose(held, false);
    EXPECT_NE(&painter.Frame(), &painter.BoardLayer());
    EXPECT_TRUE(painter.Frame().SamePixels(reference(held)));
    painter.Compose(state, false);  // let go: the back buffer stays
    EXPECT_NE(&painter.Frame(), &painter.BoardLayer());
    EXPECT_TRUE(painter.Frame().SamePixels(shown));

    // A rebuild of a shared board once it was shown keeps the frame on show as it was.
    TPaintBench rebuilt(game);
    rebuilt.Painter.RebuildBoard(state);
    rebuilt.Painter.Compose(state, false);
    (void)rebuilt.Painter.TakeChanged();
    TPaintState other = state;
    other.CurRow = 2;
    other.CurCol = 3;
    rebuilt.Painter.RebuildBoard(other);
    EXPECT_NE(&rebuilt.Painter.Frame(), &rebuilt.Painter.BoardLayer());
    EXPECT_TRUE(rebuilt.Painter.Frame().SamePixels(shown));
    rebuilt.Painter.Compose(other, false);
    EXPECT_TRUE(rebuilt.Painter.Frame().SamePixels(reference(other)));

    // Another current piece without a rebuild between: the board baked with the first one is
    // built again without it.
    TPaintBench moved(game);
    moved.Painter.RebuildBoard(state);
    moved.Painter.Compose(state, false);
    moved.Painter.Compose(other, false);
    EXPECT_TRUE(moved.Painter.Frame().SamePixels(reference(other)));
}

TEST(PlayFieldPainter, ABandIsDrawnOverTheFrameAndGoesWithTheNextFrame) {
    TGame game;
    TPaintBench bench(game);
    TPlayFieldPainter& painter = bench.Painter;
    TPaintState state;
    painter.RebuildBoard(state);
    painter.Compose(state, false);
    const TBitmap32 before = painter.Frame();

    painter.HoldStill();
    EXPECT_TRUE(painter.Stale());
    painter.ComposeBand({396, 298}, {350, 265}, state);  // over the empty board
    EXPECT_EQ(painter.Frame().Pixel(350, 280), 0xFF0000FFu);
    EXPECT_EQ(painter.Frame().Pixel(395, 297), 0xFF0000FFu);
    EXPECT_EQ(painter.Frame().Pixel(370, 280), kWorkspace);

    // The frame after the band rebuilds the stale board and shows no band.
    painter.Compose(state, false);
    EXPECT_FALSE(painter.Stale());
    EXPECT_TRUE(painter.Frame().SamePixels(before));
}

TEST(PlayFieldPainter, TheBoardIsTheWorkspaceUnlessAPictureCoversIt) {
    TGame game;
    TPaintBench bench(game);
    TPlayFieldPainter& painter = bench.Painter;
    EXPECT_EQ(painter.Background().Pixel(0, 0), kWorkspace);

    TBitmap32 small(10, 10);
    small.Clear(0xFF00FF00);
    painter.LayBackground(small, TPlayFieldPainter::blAt, {50, 40});
    TBitmap32 board = painter.Background();
    EXPECT_EQ(board.Pixel(55, 45), 0xFF00FF00u);
    EXPECT_EQ(board.Pixel(49, 45), kWorkspace);

    painter.LayBackground(small, TPlayFieldPainter::blTiled, {0, 0});
    board = painter.Background();
    EXPECT_EQ(board.Pixel(395, 295), 0xFF00FF00u);

    painter.SetSize(80, 60);  // a new size forgets the picture
    board = painter.Background();
    EXPECT_EQ(board.Width(), 80);
    EXPECT_EQ(board.Pixel(5, 5), kWorkspace);
}

// ---- The gesture ----------------------------------------------------------------------------

TEST(PlayFieldGesture, APressStartsOneGestureAndTheReleaseEndsIt) {
    TGame joined;
    joined.Join(0, 1, 0, 0);
    joined.Build();
    const TPoint loose = joined.Inside(2, 3);
    const TPoint inGroup = joined.Inside(0, 0);
    struct TCase {
        const char* Name;
        TPoint At;
        TMouseButton Button;
        size_t Kind;
    } cases[] = {
        {"a loose piece", loose, TMouseButton::mbLeft, 1},
        {"a joined group", inGroup, TMouseButton::mbLeft, 2},
        {"the board, left", {390, 290}, TMouseButton::mbLeft, 3},
        {"the board, right", {390, 290}, TMouseButton::mbRight, 3},
    };
    for (const TCase& c : cases) {
        joined.Press(c.At.X, c.At.Y, c.Button);
        EXPECT_EQ(joined.F().Gesture().index(), c.Kind) << c.Name;
        joined.Host.Move(c.At.X - 3, c.At.Y - 2);
        joined.Host.Up(c.At.X - 3, c.At.Y - 2, c.Button);
        EXPECT_TRUE(std::holds_alternative<TNoGesture>(joined.F().Gesture())) << c.Name;
        EXPECT_TRUE(joined.F().GroupList().empty()) << c.Name;
    }

    // An on-board button: the press arms it, the release runs its command and ends the press.
    int shown = 0;
    joined.F().ShowButtons = true;
    joined.F().ButtonList = {{350, 10, 40, 30, 5}};
    joined.F().DoShowPicture = [&shown](TSender) { ++shown; };
    joined.Press(360, 20);
    EXPECT_TRUE(std::holds_alternative<TButtonPress>(joined.F().Gesture()));
    joined.Host.Up(360, 20);
    EXPECT_TRUE(std::holds_alternative<TNoGesture>(joined.F().Gesture()));
    EXPECT_EQ(shown, 1);
}

TEST(PlayFieldGesture, ADragOfTheSelectionHoldsItAndALeftBandRemembersItsCorners) {
    TGame game;
    for (const TPoint p : {game.Inside(0, 0), game.Inside(1, 1)}) {
        game.Press(p.X, p.Y, TMouseButton::mbLeft, ssCtrl);
        game.Host.Up(p.X, p.Y, TMouseButton::mbLeft, ssCtrl);
    }
    const TPoint at = game.Inside(0, 0);
    game.Press(at.X, at.Y);
    game.Host.Move(at.X + 4, at.Y + 6);
    const auto* drag = std::get_if<TPieceDrag>(&game.F().Gesture());
    ASSERT_NE(drag, nullptr);
    EXPECT_TRUE(drag->Moved);
    EXPECT_EQ(drag->Selection.size(), 2u);
    EXPECT_EQ(game.F().SelectionList().size(), 2u);
    game.Host.Up(at.X + 4, at.Y + 6);
    EXPECT_TRUE(game.F().SelectionList().empty());

    game.Press(395, 295);
    game.Host.Move(300, 200);
    const auto* band = std::get_if<TBandDrag>(&game.F().Gesture());
    ASSERT_NE(band, nullptr);
    EXPECT_EQ(band->Start, (TPoint{395, 295}));
    EXPECT_EQ(band->End, (TPoint{300, 200}));
    EXPECT_TRUE(band->Moved);
    EXPECT_FALSE(band->Right);
}

TEST(PlayFieldGesture, APressAfterAReleaseTheMenuTookStartsAfresh) {
    // The shell opens its menu on a right press on the board, and the menu takes the release:
    // the next press must not go on as part of that band.
    TGame menu, plain;
    for (TGame* g : {&menu, &plain}) {
        g->Join(0, 1, 0, 0);
        g->Build();
    }
    menu.Press(390, 290, TMouseButton::mbRight);
    for (TGame* g : {&menu, &plain}) {
        const TPoint at = g->Inside(0, 0);
        g->Drag(at.X, at.Y, at.X + 40, at.Y + 30);
    }
    EXPECT_EQ(menu.P(0, 0).X, plain.P(0, 0).X);
    EXPECT_TRUE(menu.F().BackBuffer().SamePixels(plain.F().BackBuffer()));
    EXPECT_TRUE(menu.Host.Shown.SamePixels(plain.Host.Shown));
}

}  // namespace
}  // namespace jigsaw
