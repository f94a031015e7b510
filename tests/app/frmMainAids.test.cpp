// The play aids of the shell: their keys, a new game, the progress text, the controls card,
// turning by key and saved games of another picture.

#include <QAction>
#include <QCursor>
#include <QLabel>

#include <filesystem>

#include "ShellTestSupport.h"
#include "app/PlayFieldHost.h"
#include "app/ShellSound.h"
#include "engine/SpriteDraw.h"
#include "persist/HighScore.h"
#include "persist/JigsawFile.h"

namespace jigsaw::test {
namespace {

using TfrmMainAids = TShellTest;

QKeyCombination Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    return QKeyCombination(modifiers, key);
}

constexpr auto kCtrl = Qt::ControlModifier;
constexpr auto kShift = Qt::ShiftModifier;

TEST_F(TfrmMainAids, EveryAidHasItsKeyUnlessAMenuItemHasIt) {
    auto project = NewProject();
    AddPictures(*project, 1);
    TfrmMain& main = Play(*project);
    struct TCase {
        QKeyCombination Key;
        std::optional<uint32_t> Command;
    };
    const TCase cases[] = {
        {Key(Qt::Key_N, kCtrl), cmNewGame},
        {Key(Qt::Key_Z, kCtrl), cmUndo},
        {Key(Qt::Key_Z, kCtrl | kShift), cmRedo},
        {Key(Qt::Key_Y, kCtrl), cmRedo},
        {Key(Qt::Key_E), cmEdgePieces},
        {Key(Qt::Key_E, kShift), cmEdgesOnly},
        {Key(Qt::Key_T), cmTidyUp},
        {Key(Qt::Key_T, kShift), cmTidyByColour},
        {Key(Qt::Key_G), cmGuidePicture},
        // Ctrl+plus as typed with Shift on most layouts, and from the keypad.
        {Key(Qt::Key_Plus, kCtrl | kShift), cmZoomIn},
        {Key(Qt::Key_Plus, kCtrl | Qt::KeypadModifier), cmZoomIn},
        {Key(Qt::Key_Equal, kCtrl), cmZoomIn},
        {Key(Qt::Key_Minus, kCtrl), cmZoomOut},
        {Key(Qt::Key_0, kCtrl), cmZoomActual},
        {Key(Qt::Key_9, kCtrl), cmZoomFit},
        {Key(Qt::Key_R), cmTurnClockwise},
        {Key(Qt::Key_R, kShift), cmTurnAnticlockwise},
        // The window's own Help menu gives F1 to its contents, which show the card without a
        // help file.
        {Key(Qt::Key_F1), std::nullopt},
        {Key(Qt::Key_R, kCtrl), std::nullopt},
        {Key(Qt::Key_Q), std::nullopt},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(main.AidCommandForKey(c.Key), c.Command)
            << QKeySequence(c.Key).toString().toStdString();

    main.RunCommandKey(Key(Qt::Key_F1));
    EXPECT_EQ(Dialogs.Count("Controls"), 1);
}

TEST_F(TfrmMainAids, AProjectsMenuItemKeepsTheKeyItShowsAfterATab) {
    auto project = NewProject();
    AddPictures(*project, 1);
    TMenuExRec& game =
        project->AddMenuItem("mnuGame", "&Game", project->Menus, mtMenuBar, -1, 0, true);
    project->AddMenuItem("mnuOpen", "&Open\tCtrl+N", game.Children, mtMenuBar, cmOpenSavedGame, 0,
                         true);
    project->AddMenuItem("popSound", "Sound\tG", project->Menus, mtPopup, cmSound, 0, true);
    TfrmMain& main = Play(*project);
    EXPECT_EQ(main.AidCommandForKey(Key(Qt::Key_N, kCtrl)), std::nullopt);
    EXPECT_EQ(main.AidCommandForKey(Key(Qt::Key_G)), std::nullopt);
    // The project's menus have no F1: it shows the card.
    EXPECT_EQ(main.AidCommandForKey(Key(Qt::Key_F1)), cmControls);

    // The key runs the item, also while the menu bar is hidden and from the popup menu that is
    // not open.
    main.SetMenuBarVisible(false);
    Dialogs.OpenNames = {std::nullopt};
    EXPECT_TRUE(main.RunCommandKey(Key(Qt::Key_N, kCtrl)));
    EXPECT_TRUE(Dialogs.Asked("Open|"));
    EXPECT_FALSE(Dialogs.Asked("Confirm|Give up"));
    const bool soundOn = main.Sound().SoundOn();
    EXPECT_TRUE(main.RunCommandKey(Key(Qt::Key_G)));
    EXPECT_NE(main.Sound().SoundOn(), soundOn);
}

TEST_F(TfrmMainAids, NewGameAsksThenOffersTheChooserAgainAndLeavesTheHallOfFameAlone) {
    auto project = NewProject();
    AddPictures(*project, 2);
    project->PictureOrder = poPlayerChooses;
    Dialogs.Choices = {0};
    TfrmMain& main = Play(*project);
    ASSERT_EQ(main.Session().CurrentPictureId(), 1u);
    main.RunCommand(cmOnePieceSolve, TScriptParameter());
    RunSolveAnimation();
    const TSpriteDraw* first = main.PlayField();

    // No: the game goes on as it was.
    Dialogs.Confirms = {false};
    main.RunCommand(cmNewGame, TScriptParameter());
    EXPECT_EQ(Dialogs.Count("Confirm|Give up this game and start a new one?"), 1);
    EXPECT_EQ(main.PlayField(), first);
    EXPECT_EQ(Dialogs.Count("Choose"), 1);
    EXPECT_TRUE(Clock.IsRunning(1000));

    // Yes: the chooser again, a fresh game of the picture chosen, no win and no help counted.
    Dialogs.Confirms = {true};
    Dialogs.Choices = {1};
    main.RunCommand(cmNewGame, TScriptParameter());
    EXPECT_EQ(Dialogs.Count("Choose"), 2);
    ASSERT_NE(main.PlayField(), nullptr);
    EXPECT_EQ(main.Session().CurrentPictureId(), 2u);
    EXPECT_EQ(Field().PiecesLeft(), Field().PiecesTotal());
    EXPECT_FALSE(Dialogs.Asked("Win|"));
    EXPECT_FALSE(Dialogs.Asked("EnterName"));
    EXPECT_FALSE(std::filesystem::exists(kHighScoreFileName));
    EXPECT_TRUE(main.isVisible());

    // A game that is over is not asked about.
    Dialogs.Log.clear();
    Dialogs.Choices = {0};
    SolveAsThePlayer();
    Dialogs.Log.clear();
    Dialogs.Choices = {0};
    main.RunCommand(cmNewGame, TScriptParameter());
    EXPECT_FALSE(Dialogs.Asked("Confirm|Give up"));
}

TEST(ProgressText, CountsThePiecesInPlaceAndRoundsThePerCentDown) {
    EXPECT_EQ(ProgressText(0, 42), "0 of 42 pieces in place (0 %)");
    EXPECT_EQ(ProgressText(21, 42), "21 of 42 pieces in place (50 %)");
    EXPECT_EQ(ProgressText(41, 42), "41 of 42 pieces in place (97 %)");
    EXPECT_EQ(ProgressText(42, 42), "42 of 42 pieces in place (100 %)");
    EXPECT_EQ(ProgressText(0, 0), "0 of 0 pieces in place (0 %)");
}

TEST_F(TfrmMainAids, TheProgressIsThereFromTheFirstFrameAndAfterEachSolveAndRestore) {
    auto project = NewProject();
    AddPictures(*project, 1);
    TfrmMain& main = Play(*project);
    const QLabel* progress = main.StatusPanel(TStatusPanel::Progress);
    const int32_t total = Field().PiecesTotal();
    EXPECT_EQ(progress->text(), ProgressText(0, total));

    main.RunCommand(cmOnePieceSolve, TScriptParameter());
    RunSolveAnimation();
    const int32_t placed = total - Field().PiecesLeft();
    ASSERT_GT(placed, 0);
    EXPECT_EQ(progress->text(), ProgressText(placed, total));

    const std::string file = PathOf("progress.jsw");
    Dialogs.SaveNames = {QString::fromStdString(file)};
    main.RunCommand(cmSaveGame, TScriptParameter());
    Dialogs.Confirms = {true};
    main.RunCommand(cmNewGame, TScriptParameter());
    ASSERT_EQ(progress->text(), ProgressText(0, total));
    Dialogs.OpenNames = {QString::fromStdString(file)};
    main.RunCommand(cmOpenSavedGame, TScriptParameter());
    EXPECT_EQ(progress->text(), ProgressText(placed, total));
}

TEST_F(TfrmMainAids, TheControlsCardComesWithItsCommandAndInPlaceOfAMissingHelpFile) {
    auto project = NewProject();
    AddPictures(*project, 1);
    TfrmMain& main = Play(*project);
    main.RunCommand(cmControls, TScriptParameter());
    main.RunCommand(cmHelpContents, TScriptParameter());
    EXPECT_EQ(Dialogs.Count("Controls"), 2);
    // The clock stood still while the card was up, and goes on.
    EXPECT_TRUE(Clock.IsRunning(1000));
}

TEST_F(TfrmMainAids, RAndShiftRTurnThePieceUnderThePointer) {
    auto project = NewProject();
    AddPictures(*project, 1);
    TfrmMain& main = Play(*project);
    std::optional<TPieceHit> hit;
    QPoint at;
    for (int y = 0; y < main.Image321().Height() && !hit; y += 4)
        for (int x = 0; x < main.Image321().Width() && !hit; x += 4)
            if ((hit = Field().PieceAt(x, y))) at = {x, y};
    ASSERT_TRUE(hit);
    const double ratio = main.Image321().PixelRatio();
    QCursor::setPos(main.Image321().mapToGlobal(QPoint(int(at.x() / ratio), int(at.y() / ratio))));
    if (main.Image321().BoardPointAt(main.Image321().mapFromGlobal(QCursor::pos())) != at)
        GTEST_SKIP() << "the platform does not move the pointer";
    const auto rotation = [&] {
        return Field().Pieces()[size_t(hit->Row)][size_t(hit->Col)].Rotation;
    };
    const int before = rotation();
    EXPECT_TRUE(main.RunCommandKey(Key(Qt::Key_R)));
    EXPECT_EQ(rotation(), (before + 1) % 4);
    EXPECT_TRUE(main.RunCommandKey(Key(Qt::Key_R, kShift)));
    EXPECT_TRUE(main.RunCommandKey(Key(Qt::Key_R, kShift)));
    EXPECT_EQ(rotation(), (before + 3) % 4);
}

TEST_F(TfrmMainAids, ASavedGameOfAnotherPictureIsRestoredThereWhenThePlayerAgrees) {
    auto project = NewProject();
    AddPictures(*project, 2);
    project->PictureOrder = poPlayerChooses;
    Dialogs.Choices = {0};
    TfrmMain& main = Play(*project);
    main.RunCommand(cmOnePieceSolve, TScriptParameter());
    RunSolveAnimation();
    const int32_t left = Field().PiecesLeft();
    const std::string file = PathOf("first.jsw");
    Dialogs.SaveNames = {QString::fromStdString(file)};
    main.RunCommand(cmSaveGame, TScriptParameter());

    Dialogs.Confirms = {true};
    Dialogs.Choices = {1};
    main.RunCommand(cmNewGame, TScriptParameter());
    ASSERT_EQ(main.Session().CurrentPictureId(), 2u);
    const TSpriteDraw* second = main.PlayField();

    // No: nothing changes, and nothing is refused either.
    Dialogs.Log.clear();
    Dialogs.Confirms = {false};
    Dialogs.OpenNames = {QString::fromStdString(file)};
    main.RunCommand(cmOpenSavedGame, TScriptParameter());
    EXPECT_TRUE(Dialogs.Asked("Confirm|This game was saved with another picture of this puzzle"));
    EXPECT_FALSE(Dialogs.Asked("Error|"));
    EXPECT_EQ(main.PlayField(), second);
    EXPECT_EQ(main.Session().CurrentPictureId(), 2u);

    // Yes: the game goes on on its own picture.
    Dialogs.Log.clear();
    Dialogs.Confirms = {true};
    Dialogs.OpenNames = {QString::fromStdString(file)};
    main.RunCommand(cmOpenSavedGame, TScriptParameter());
    ASSERT_NE(main.PlayField(), nullptr);
    EXPECT_EQ(main.Session().CurrentPictureId(), 1u);
    EXPECT_EQ(Field().PiecesLeft(), left);
    EXPECT_FALSE(Dialogs.Asked("Choose"));

    // From another program it is refused as before, without a question.
    TJigsawFile other;
    other.PiecesX = Field().PiecesX();
    other.PiecesY = Field().PiecesY();
    other.Difficulty = float(dcEasy);
    other.SetPieces(Field().Pieces());
    other.AppPath = "/elsewhere/jigsaw";
    other.ImageID = 2;
    other.SaveToFile(PathOf("other.jsw"));
    Dialogs.Log.clear();
    Dialogs.OpenNames = {QString::fromStdString(PathOf("other.jsw"))};
    main.RunCommand(cmOpenSavedGame, TScriptParameter());
    EXPECT_FALSE(Dialogs.Asked("Confirm|"));
    EXPECT_TRUE(Dialogs.Asked("Error|Unable to load JSW file."));
}

}  // namespace
}  // namespace jigsaw::test
