// A fair clock: minimising the main window pauses the game with the "Paused" board up, and
// showing it again lets the clock go on.

#include <algorithm>

#include "ShellTestSupport.h"
#include "engine/SpriteDraw.h"

namespace jigsaw::test {
namespace {

using TfrmMainMinimise = TShellTest;

// The pixels of the board in the yellow that "Paused" is written in.
int PausedPixels(const TSpriteDraw& field) {
    const TBitmap32& frame = field.BackBuffer();
    const TColor32* bits = frame.Bits();
    return int(
        std::count(bits, bits + size_t(frame.Width()) * size_t(frame.Height()), 0xFFFFFF00u));
}

TEST_F(TfrmMainMinimise, TheClockStandsStillWhileMinimisedAndGoesOnWhenShown) {
    auto project = NewProject();
    AddPictures(*project, 1);
    TfrmMain& main = Play(*project);
    ASSERT_NE(main.PlayField(), nullptr);
    main.show();
    Tick(3);
    EXPECT_EQ(Field().Ticks(), 3);
    EXPECT_EQ(PausedPixels(Field()), 0);
    Field().Repaint();
    const TBitmap32 before = Field().BackBuffer();

    main.setWindowState(Qt::WindowMinimized | Qt::WindowMaximized);
    EXPECT_TRUE(Field().Paused());
    EXPECT_FALSE(Clock.IsRunning(1000));
    Tick(10);
    EXPECT_EQ(Field().Ticks(), 3);
    EXPECT_GT(PausedPixels(Field()), 0);

    main.setWindowState(Qt::WindowMaximized);
    EXPECT_FALSE(Field().Paused());
    // The pieces are back, lying on one another as before.
    EXPECT_TRUE(Field().BackBuffer().SamePixels(before));
    Tick(2);
    EXPECT_EQ(Field().Ticks(), 5);

    // The close question still pauses silently and resumes on No.
    main.close();
    EXPECT_TRUE(Dialogs.Asked("Confirm|Quit Test Game?"));
    EXPECT_TRUE(Clock.IsRunning(1000));
    EXPECT_EQ(PausedPixels(Field()), 0);
    main.setWindowState(Qt::WindowMinimized);
    EXPECT_FALSE(Clock.IsRunning(1000));
    main.setWindowState(Qt::WindowNoState);
    EXPECT_TRUE(Clock.IsRunning(1000));
}

// Closing the minimised window (from the desktop's task bar) asks with the clock still standing;
// after No it stays paused until the window is shown again.
TEST_F(TfrmMainMinimise, TheCloseQuestionWhileMinimisedLeavesTheClockStill) {
    auto project = NewProject();
    AddPictures(*project, 1);
    TfrmMain& main = Play(*project);
    main.show();
    Tick(2);
    main.setWindowState(Qt::WindowMinimized);
    ASSERT_TRUE(Field().Paused());
    bool asked = false;
    Dialogs.OnConfirm = [&] {
        EXPECT_FALSE(Clock.IsRunning(1000));
        asked = true;
    };
    Dialogs.Confirms = {false};
    EXPECT_FALSE(main.close());
    EXPECT_TRUE(asked);
    EXPECT_TRUE(Field().Paused());
    EXPECT_FALSE(Clock.IsRunning(1000));
    main.setWindowState(Qt::WindowNoState);
    EXPECT_FALSE(Field().Paused());
    Tick(1);
    EXPECT_EQ(Field().Ticks(), 3);
}

TEST_F(TfrmMainMinimise, AClockThatHasStoppedIsNotStartedAgain) {
    auto project = NewProject();
    AddPictures(*project, 1);
    project->TimeTrialMode = true;
    project->Ticks = 2;
    TfrmMain& main = Play(*project);
    main.show();
    bool checked = false;
    // The time ran out: the lose flow asks whether to play again, with the clock stopped.
    Dialogs.OnPlayAgain = [&] {
        ASSERT_NE(main.PlayField(), nullptr);
        main.setWindowState(Qt::WindowMinimized);
        EXPECT_FALSE(Field().Paused());
        main.setWindowState(Qt::WindowNoState);
        EXPECT_FALSE(Field().Paused());
        EXPECT_FALSE(Clock.IsRunning(1000));
        checked = true;
    };
    Dialogs.PlayAgains = {2};  // "Stop"
    Tick(3);
    EXPECT_TRUE(checked);
}

}  // namespace
}  // namespace jigsaw::test
