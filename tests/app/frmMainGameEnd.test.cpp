// The end of a game (win, loss, next picture, play again, stop), the hall of fame, the solve
// commands, and saving and opening games.

#include <QFile>
#include <QLabel>

#include <filesystem>

#include "ShellTestSupport.h"
#include "base/Files.h"
#include "engine/SpriteDraw.h"
#include "persist/HighScore.h"
#include "persist/JigsawFile.h"

namespace jigsaw::test {
namespace {

class TfrmMainGameEnd : public TShellTest {
  protected:
    // A game of one picture on Easy, with nothing but the answers the test gives.
    TfrmMain& PlayEasy(int pictures = 1, uint8_t order = 0) {
        FProject = NewProject();
        AddPictures(*FProject, pictures);
        FProject->PictureOrder = order;
        return Play(*FProject);
    }
    void WriteScores(const std::vector<THighScoreData>& entries) {
        THighScore scores;
        for (const auto& e : entries) scores.AddScore(e);
        scores.SaveToFile(kHighScoreFileName);
    }
    THighScore ReadScores() {
        THighScore scores;
        scores.LoadFromFile(kHighScoreFileName);
        return scores;
    }

    std::unique_ptr<TJigsawProject2> FProject;
};

TEST_F(TfrmMainGameEnd, ACleanWinOnAnEmptyHallOfFameTakesTheNameAndWritesTheFile) {
    TfrmMain& main = PlayEasy();
    ASSERT_EQ(main.Session().Level(), dcEasy);
    Tick(65);
    Dialogs.Names = {"Ann"};
    SolveAsThePlayer();

    EXPECT_EQ(Dialogs.LastWin.Text, "You Win!");
    EXPECT_EQ(Dialogs.LastWin.PointSize, 18);
    EXPECT_EQ(Dialogs.LastWin.Time, "Time Elapsed: 00:01:05");
    EXPECT_TRUE(Dialogs.LastWin.HallOfFame.empty());  // no file yet
    EXPECT_TRUE(Dialogs.Asked("EnterName"));
    EXPECT_TRUE(Dialogs.Asked("HallOfFame|Best Top Ten (Easy)"));
    ASSERT_EQ(Dialogs.LastHallOfFame.size(), 10u);
    EXPECT_EQ(Dialogs.LastHallOfFame[0], (THighScoreData{"Ann", 65, hsEasy}));
    EXPECT_EQ(Dialogs.LastHallOfFame[1].Time, -1);
    EXPECT_EQ(ReadScores().GetEasyScore(0), (THighScoreData{"Ann", 65, hsEasy}));
    EXPECT_EQ(main.StatusPanel(TStatusPanel::Clock)->text(), "");

    // "Play again?" was answered No: the game stops and the window closes without asking.
    EXPECT_EQ(Dialogs.Log.back(), "Confirm|Play again?");
    EXPECT_EQ(main.PlayField(), nullptr);
    EXPECT_FALSE(main.isVisible());
    EXPECT_EQ(Dialogs.Count("Confirm|Quit"), 0);
}

TEST_F(TfrmMainGameEnd, ACleanWinThatDoesNotQualifyShowsNoHallOfFameButRewritesIt) {
    std::vector<THighScoreData> best;
    for (int i = 0; i < 10; ++i) best.push_back({"P" + std::to_string(i), 10 + i, hsEasy});
    WriteScores(best);
    {
        // Bytes after the end of the tables go when the file is written again.
        std::vector<uint8_t> bytes = ReadFileBytes(kHighScoreFileName);
        bytes.insert(bytes.end(), {1, 2, 3, 4});
        WriteFileBytes(kHighScoreFileName, bytes);
    }
    const auto before = std::filesystem::file_size(kHighScoreFileName);
    PlayEasy();
    Tick(30);
    SolveAsThePlayer();
    EXPECT_FALSE(Dialogs.Asked("EnterName"));
    EXPECT_FALSE(Dialogs.Asked("HallOfFame"));
    EXPECT_EQ(std::filesystem::file_size(kHighScoreFileName), before - 4);
    ASSERT_EQ(Dialogs.LastWin.HallOfFame.size(), 10u);
    EXPECT_EQ(Dialogs.LastWin.HallOfFame[0].PlayerName, "P0");
}

// A hall of fame that cannot be read is left as it is, said once, and the win goes on without
// it; one that cannot be written is said too. Either way the player is asked what comes next.
TEST_F(TfrmMainGameEnd, AHallOfFameThatCannotBeReadOrWrittenIsSaidOnceAndTheWinGoesOn) {
    const std::vector<uint8_t> damaged = {'H', 'G', 'S', 'C', 0x21, 0x10, 0xFF, 0xFF, 0xFF};
    WriteFile(kHighScoreFileName, damaged);
    PlayEasy();
    Dialogs.Names = {"Ann"};
    Dialogs.Confirms = {true};  // "Play again?"
    SolveAsThePlayer();
    const QString unreadable =
        "Error|The hall of fame highscorefile.dat cannot be read (Stream read error). It is left "
        "as it is, and the games are not entered in it.";
    EXPECT_EQ(Dialogs.Count(unreadable), 1);
    EXPECT_TRUE(Dialogs.Asked("Win|You Win!"));
    EXPECT_TRUE(Dialogs.LastWin.HallOfFame.empty());
    EXPECT_FALSE(Dialogs.Asked("EnterName"));
    EXPECT_TRUE(Dialogs.Asked("Confirm|Play again?"));
    EXPECT_EQ(ReadFileBytes(kHighScoreFileName), damaged);
    ASSERT_NE(Window->PlayField(), nullptr);  // played again

    // The next win says nothing more about it.
    Dialogs.Confirms = {true};
    SolveAsThePlayer();
    EXPECT_EQ(Dialogs.Count(unreadable), 1);
    EXPECT_EQ(Dialogs.Count("Win|You Win!"), 2);
    EXPECT_EQ(ReadFileBytes(kHighScoreFileName), damaged);

    // A folder where the file should be: nothing to read, and the write fails.
    std::filesystem::remove(kHighScoreFileName);
    std::filesystem::create_directory(kHighScoreFileName);
    Dialogs.Log.clear();
    SolveAsThePlayer();
    EXPECT_TRUE(Dialogs.Asked("EnterName"));
    EXPECT_EQ(Dialogs.Count("Error|The hall of fame highscorefile.dat cannot be written"), 1);
    EXPECT_EQ(Dialogs.Log.back(), "Confirm|Play again?");
}

// Once a game is won its clock stays stopped, whatever is asked afterwards.
TEST_F(TfrmMainGameEnd, AFinishedGamesClockNeverStartsAgain) {
    TfrmMain& main = PlayEasy(2, 1);
    Dialogs.NextBitmaps = {0};  // the question closed without an answer: the game stays
    SolveAsThePlayer();
    ASSERT_NE(main.PlayField(), nullptr);
    ASSERT_TRUE(Field().Won());
    const int32_t reading = Field().Ticks();
    Dialogs.Confirms = {false};  // "Quit ...?" No
    EXPECT_FALSE(main.close());
    Dialogs.SaveNames = {std::nullopt};
    main.RunCommand(cmSaveGame, TScriptParameter());
    EXPECT_FALSE(Clock.IsRunning(1000));
    Tick(3);
    EXPECT_EQ(Field().Ticks(), reading);
}

TEST_F(TfrmMainGameEnd, SolveCommandsMarkTheWinAndTheCounterStartsCleanAgain) {
    TfrmMain& main = PlayEasy();
    main.RunCommand(cmOnePieceSolve, TScriptParameter());
    RunSolveAnimation();
    EXPECT_EQ(main.Session().SolveCount(), 1);
    Dialogs.Confirms = {
        true, true};  // "Solve all pieces?" within the player's own solve, then play again
    Field().AutoSolve();
    RunSolveAnimation();
    EXPECT_EQ(Dialogs.LastWin.Text, "You win but you cheat 1X");
    EXPECT_EQ(Dialogs.LastWin.PointSize, 14);
    EXPECT_FALSE(Dialogs.Asked("EnterName"));
    EXPECT_EQ(main.Session().SolveCount(), 0);
    ASSERT_NE(main.PlayField(), nullptr);  // played again

    // No to "Solve all pieces?" changes nothing; Yes counts every piece as solved.
    Dialogs.Confirms = {false};
    main.RunCommand(cmAutoSolve, TScriptParameter());
    EXPECT_EQ(main.Session().SolveCount(), 0);
    EXPECT_FALSE(Field().AutoSolving());
    Dialogs.Confirms = {true};
    main.RunCommand(cmAutoSolve, TScriptParameter());
    EXPECT_EQ(main.Session().SolveCount(), Field().PiecesTotal());
    RunSolveAnimation();
    EXPECT_EQ(Dialogs.LastWin.Text, "Auto solve complete.");
    EXPECT_EQ(Dialogs.Count("EnterName"), 0);
    EXPECT_FALSE(std::filesystem::exists(kHighScoreFileName));
}

TEST_F(TfrmMainGameEnd, InSequenceTheNextPictureIsOfferedUntilTheLastOne) {
    FProject = NewProject();
    FProject->PictureOrder = 1;
    AddPictures(*FProject, 2, 1);
    AddBackground(*FProject);
    AddPictures(*FProject, 1, 3);
    TfrmMain& main = Play(*FProject);
    main.Session().SetPictureIndex(1);
    main.RestartGame();
    ASSERT_EQ(main.Session().CurrentPictureId(), 2u);

    Dialogs.NextBitmaps = {6};  // "No, Play Current Bitmap"
    SolveAsThePlayer();
    EXPECT_EQ(main.Session().CurrentPictureId(), 2u);
    EXPECT_EQ(main.Session().PictureIndex(), 1);

    Dialogs.NextBitmaps = {1};  // "Yes, Play Next Bitmap"
    SolveAsThePlayer();
    EXPECT_EQ(main.Session().CurrentPictureId(), 3u);
    EXPECT_EQ(main.Session().PictureIndex(), 2);
    EXPECT_EQ(Dialogs.Count("NextBitmap"), 2);

    Dialogs.Confirms = {true};
    SolveAsThePlayer();
    EXPECT_EQ(Dialogs.Count("NextBitmap"), 2);
    EXPECT_TRUE(Dialogs.Asked("Confirm|No more image to play. Play again from first image?"));
    EXPECT_EQ(main.Session().CurrentPictureId(), 1u);
    EXPECT_EQ(main.Session().PictureIndex(), 0);

    Dialogs.NextBitmaps = {2};  // "No, Stop Game"
    SolveAsThePlayer();
    EXPECT_EQ(main.PlayField(), nullptr);
    EXPECT_EQ(main.Session().PictureIndex(), 0);
}

TEST_F(TfrmMainGameEnd, LosingAndTryingAgainReadsTheProjectFromItsFile) {
    FProject = NewProject("First");
    AddPictures(*FProject, 1);
    FProject->TimeTrialMode = true;
    FProject->Ticks = 3;
    TfrmMain& main = Play(*FProject);
    FProject->Title = "Second";
    Dialogs.OnPlayAgain = [&] { WriteFile("game.prj", Bytes(*FProject)); };
    Dialogs.PlayAgains = {1};
    Tick(3);
    EXPECT_FALSE(Dialogs.Asked("Lose"));  // lost on the tick that finds no time left
    Tick(1);
    EXPECT_TRUE(Dialogs.Asked("Lose|Lose|You Lose!|Your estimated time to solve: 00:00:03"));
    EXPECT_EQ(main.StatusPanel(TStatusPanel::Clock)->text(), "");
    ASSERT_NE(main.PlayField(), nullptr);
    EXPECT_EQ(main.Project().Title, "Second");
    EXPECT_EQ(Field().Ticks(), 3);

    Dialogs.PlayAgains = {2};  // "Stop"
    Tick(4);
    EXPECT_EQ(main.PlayField(), nullptr);
    EXPECT_FALSE(main.isVisible());
    EXPECT_EQ(Dialogs.Count("Confirm|Quit"), 0);
}

TEST_F(TfrmMainGameEnd, ASavedGameIsWrittenAndOpenedAgainWithItsPieces) {
    TfrmMain& main = PlayEasy();
    Tick(12);
    const std::string file = PathOf("mine.jsw");
    Dialogs.SaveNames = {QString::fromStdString(file)};
    main.RunCommand(cmSaveGame, TScriptParameter());
    EXPECT_EQ(Dialogs.Log.back(), "Save|Save Jigsaw Data");
    EXPECT_EQ(Dialogs.SaveFilter, "Jigsaw Saved Data (*.jsw)|*.jsw");
    EXPECT_EQ(Dialogs.SaveSuffix, "jsw");
    EXPECT_TRUE(Clock.IsRunning(1000));  // the game goes on

    TJigsawFile saved;
    saved.LoadFromFile(file);
    EXPECT_EQ(saved.Version, 4);
    EXPECT_EQ(saved.PiecesX, Field().PiecesX());
    EXPECT_EQ(saved.PiecesY, Field().PiecesY());
    EXPECT_EQ(saved.Ticks, 12);
    EXPECT_EQ(saved.AppPath, Player);
    EXPECT_EQ(saved.ImageID, main.Session().CurrentPictureId());
    EXPECT_FLOAT_EQ(saved.Difficulty, float(dcEasy));
    const TPieceState first = saved.ArrayData[0];
    EXPECT_EQ(first.X, Field().Pieces()[0][0].X);

    // The pieces move, then the saved game brings them back.
    main.RunCommand(cmOnePieceSolve, TScriptParameter());
    RunSolveAnimation();
    Dialogs.OpenNames = {QString::fromStdString(file)};
    main.RunCommand(cmOpenSavedGame, TScriptParameter());
    EXPECT_TRUE(Dialogs.Asked("Open|Open Jigsaw Saved Data"));
    ASSERT_NE(main.PlayField(), nullptr);
    EXPECT_TRUE(main.isVisible());
    EXPECT_EQ(Field().Pieces()[0][0].X, first.X);
    EXPECT_EQ(Field().Pieces()[0][0].Y, first.Y);
    EXPECT_EQ(Field().Pieces()[0][0].Placed, first.Placed);
}

// A restored game is rebuilt from the picture it was saved with, without asking the player
// again, and its clock goes on from the saved reading: in a time trial the time left stays
// what it was.
TEST_F(TfrmMainGameEnd, ARestoredGamePlaysItsPictureAndItsClockGoesOn) {
    for (bool timeTrial : {false, true}) {
        FProject = NewProject();
        AddPictures(*FProject, 2);
        FProject->TimeTrialMode = timeTrial;
        FProject->Ticks = timeTrial ? 100 : 0;
        Dialogs.Choices = {1};  // the second picture
        TfrmMain& main = Play(*FProject);
        ASSERT_EQ(main.Session().CurrentPictureId(), 2u);
        Tick(30);
        const int32_t reading = Field().Ticks();
        EXPECT_EQ(reading, timeTrial ? 70 : 30);
        const std::string file = PathOf("restored.jsw");
        Dialogs.SaveNames = {QString::fromStdString(file)};
        main.RunCommand(cmSaveGame, TScriptParameter());

        Dialogs.Log.clear();
        Dialogs.Choices = {0};  // what the chooser would answer, were it asked
        Dialogs.OpenNames = {QString::fromStdString(file)};
        main.RunCommand(cmOpenSavedGame, TScriptParameter());
        ASSERT_NE(main.PlayField(), nullptr);
        EXPECT_FALSE(Dialogs.Asked("Choose")) << timeTrial;
        EXPECT_EQ(main.Session().CurrentPictureId(), 2u) << timeTrial;
        EXPECT_EQ(Field().Ticks(), reading) << timeTrial;
        Tick(1);
        EXPECT_EQ(Field().Ticks(), reading + (timeTrial ? -1 : 1)) << timeTrial;
        Window.reset();
    }
}

// The piece counts on the status bar are those of the game in play from its first frame on,
// through solves by hand and by the solver, a restored game and the next game.
TEST_F(TfrmMainGameEnd, ThePieceCountsAreThoseOfTheGameInPlay) {
    TfrmMain& main = PlayEasy(2, 1);
    const auto shown = [&] {
        return main.StatusPanel(TStatusPanel::PiecesLeft)->text() + " " +
               main.StatusPanel(TStatusPanel::PiecesTotal)->text();
    };
    const auto ofField = [&] {
        return QString("%1 %2").arg(Field().PiecesLeft()).arg(Field().PiecesTotal());
    };
    const int total = Field().PiecesTotal();
    EXPECT_EQ(shown(), QString("%1 %1").arg(total));

    main.RunCommand(cmOnePieceSolve, TScriptParameter());
    RunSolveAnimation();
    EXPECT_EQ(shown(), ofField());
    const QString saved = shown();
    const std::string file = PathOf("counts.jsw");
    Dialogs.SaveNames = {QString::fromStdString(file)};
    main.RunCommand(cmSaveGame, TScriptParameter());

    // The solver: the counts follow it while it works and end with none left.
    Dialogs.Confirms = {true};  // "Solve all pieces?"
    Dialogs.NextBitmaps = {0};  // the game stays as it ended
    const int before = Field().PiecesLeft();
    main.RunCommand(cmAutoSolve, TScriptParameter());
    for (int i = 0; i < 1000 && Field().AutoSolving() && Field().PiecesLeft() == before; ++i)
        Clock.Fire(20);
    ASSERT_TRUE(Field().AutoSolving());  // pieces are in place, but not yet all
    Tick(1);
    EXPECT_EQ(shown(), ofField());
    RunSolveAnimation();
    ASSERT_TRUE(Dialogs.Asked("NextBitmap"));
    EXPECT_EQ(shown(), QString("0 %1").arg(total));

    Dialogs.OpenNames = {QString::fromStdString(file)};
    main.RunCommand(cmOpenSavedGame, TScriptParameter());
    ASSERT_NE(main.PlayField(), nullptr);
    EXPECT_EQ(shown(), saved);

    // The next picture's game starts with its own counts.
    Dialogs.Confirms = {true};
    Dialogs.NextBitmaps = {1};  // "Yes, Play Next Bitmap"
    main.RunCommand(cmAutoSolve, TScriptParameter());
    RunSolveAnimation();
    ASSERT_EQ(main.Session().CurrentPictureId(), 2u);
    EXPECT_EQ(shown(), QString("%1 %1").arg(Field().PiecesTotal()));
}

TEST_F(TfrmMainGameEnd, SavedGamesOfAnotherPictureOrDamagedOnesAreRefusedAndTheGameGoesOn) {
    TfrmMain& main = PlayEasy();
    const std::string file = PathOf("other.jsw");
    Dialogs.SaveNames = {QString::fromStdString(file)};
    main.RunCommand(cmSaveGame, TScriptParameter());
    TJigsawFile other;
    other.LoadFromFile(file);
    other.ImageID = main.Session().CurrentPictureId() + 1;
    other.SetPieces(Field().Pieces());
    other.SaveToFile(file);
    const std::string damaged = WriteFile("damaged.jsw", {1, 2, 3});
    const QString refusal =
        "Unable to load JSW file. %1 was not generated by this application or image used for "
        "jigsaw pieces and/or total pieces have changed. This may lead to incorrect result.";

    const TSpriteDraw* field = main.PlayField();
    for (const std::string& name : {file, damaged}) {
        Dialogs.Log.clear();
        Dialogs.OpenNames = {QString::fromStdString(name)};
        main.RunCommand(cmOpenSavedGame, TScriptParameter());
        EXPECT_EQ(Dialogs.Log.back(), "Error|" + refusal.arg(QString::fromStdString(name))) << name;
        EXPECT_EQ(main.PlayField(), field);
    }

    Dialogs.OpenNames = {QString::fromStdString(PathOf("absent.jsw"))};
    main.RunCommand(cmOpenSavedGame, TScriptParameter());
    EXPECT_EQ(Dialogs.Log.back(),
              "Error|File " + QString::fromStdString(PathOf("absent.jsw")) + " not found.");
    Dialogs.OpenNames = {std::nullopt};
    main.RunCommand(cmOpenSavedGame, TScriptParameter());
    EXPECT_EQ(main.PlayField(), field);
}

TEST_F(TfrmMainGameEnd, AFailedSaveIsReportedAndTheGameGoesOn) {
    TfrmMain& main = PlayEasy();
    Dialogs.SaveNames = {QString::fromStdString(PathOf("no/such/folder/game.jsw"))};
    main.RunCommand(cmSaveGame, TScriptParameter());
    EXPECT_EQ(Dialogs.Log.back(), "Error|Unable to save game");
    EXPECT_TRUE(Clock.IsRunning(1000));
    EXPECT_FALSE(Field().Paused());

    // Cancelling the dialog resumes the game too.
    Dialogs.SaveNames = {std::nullopt};
    main.RunCommand(cmSaveGame, TScriptParameter());
    EXPECT_TRUE(Clock.IsRunning(1000));
    EXPECT_FALSE(Field().Paused());
}

TEST_F(TfrmMainGameEnd, WithoutAGameTheCommandsThatNeedOneDoNothing) {
    TfrmMain& main = PlayEasy();
    main.StopGame();
    EXPECT_EQ(main.StatusPanel(TStatusPanel::PiecesLeft)->text(), "");
    for (uint32_t command : {cmSaveGame, cmAutoSolve, cmOnePieceSolve, cmShowSolution})
        main.RunCommand(command, TScriptParameter());
    EXPECT_TRUE(Dialogs.Log.empty());
    EXPECT_EQ(main.Session().SolveCount(), 0);
}

}  // namespace
}  // namespace jigsaw::test
