#include <QFileInfo>
#include <QLabel>
#include <QSaveFile>

#include "app/FormatClock.h"
#include "app/PlayFieldHost.h"
#include "app/QtText.h"
#include "app/ShellDialogs.h"
#include "app/frmMain.h"
#include "engine/JigsawSpriteCreator.h"
#include "engine/SpriteDraw.h"
#include "persist/HighScore.h"
#include "persist/JigsawFile.h"
#include "project/SoundEvents.h"

namespace jigsaw {

namespace {

constexpr const char* kJswFilter = "Jigsaw Saved Data (*.jsw)|*.jsw";

// The hall-of-fame table of a difficulty code, if it has one.
std::optional<uint8_t> HallOfFameTable(int32_t level) {
    switch (level) {
        case dcEasy:
            return hsEasy;
        case dcNormal:
            return hsNormal;
        case dcHard:
            return hsHard;
        default:
            return std::nullopt;
    }
}

QString HallOfFameHeading(uint8_t table) {
    switch (table) {
        case hsEasy:
            return "Best Top Ten (Easy)";
        case hsNormal:
            return "Best Top Ten (Normal)";
        default:
            return "Best Top Ten (Hard)";
    }
}

std::vector<THighScoreData> TopTen(const THighScore& scores, uint8_t table) {
    std::vector<THighScoreData> places;
    for (int32_t i = 0; i < THighScore::kTopTen; ++i) places.push_back(scores.GetScore(table, i));
    return places;
}

// The piece size the set-up gives a game restored from the file, as it gives a new game of the
// current picture: a creator that is never used takes it the same way.
TGridMetrics RestoredMetrics(TfrmMain& main, const TJigsawFile& savedGame) {
    TJigsawSpriteCreator probe(savedGame);
    int32_t level = main.Level();
    TfrmMain::ApplyDifficulty(main.Project(), main.CurrentPictureId(), main.CurrentPicture(), level,
                              probe);
    return MetricsForScale(probe.Scale());
}

bool HallOfFameFileExists() {
    return QFileInfo(kHighScoreFileName).isFile();
}

// Writes the saved game next to its final name and puts it in place only once it is complete,
// so that a save that fails leaves the file that was there before as it was.
void WriteSavedGame(TJigsawFile& file, const QString& name) {
    const std::vector<uint8_t> bytes = file.SaveToBytes();
    QSaveFile out(name);
    if (!out.open(QIODevice::WriteOnly))
        throw EInOutError("Cannot create file \"" + ToFileName(name) + "\".");
    if (out.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size())) !=
        qint64(bytes.size())) {
        out.cancelWriting();
        throw EWriteError();
    }
    if (!out.commit()) throw EWriteError();
}

}  // namespace

void TfrmMain::WinFlow() {
    StopBackgroundMusic();
    if (FEventSoundsAvailable) PlayEvent(sePlayerWin);
    TWinResultText result;
    if (FSolveCount == 0) {
        result.Text = "You Win!";
        result.PointSize = 18;
    } else if (FSolveCount == FPlayField->PiecesTotal()) {
        result.Text = "Auto solve complete.";
        result.PointSize = 14;
    } else {
        result.Text = QString("You win but you cheat %1X").arg(FSolveCount);
        result.PointSize = 14;
    }
    if (HallOfFameFileExists()) {
        THighScore scores;
        scores.LoadFromFile(kHighScoreFileName);
        if (auto table = HallOfFameTable(FLevel)) result.HallOfFame = TopTen(scores, *table);
    }
    result.Time = "Time Elapsed: " + FormatClock(FPlayField->Ticks());
    FDialogs.ShowWinResult(result);
    StopWaveSounds();
    StatusPanel(5)->clear();
    if (FSolveCount == 0) EnterHallOfFame();
    FSolveCount = 0;

    if (FProject->PictureOrder == 1) {
        if (FPictureIndex < static_cast<int32_t>(FPlayablePictures.size()) - 1) {
            switch (FDialogs.NextBitmap()) {
                case 1:
                    ++FPictureIndex;
                    RestartGame();
                    break;
                case 6:
                    RestartGame();
                    break;
                case 2:
                    StopAndClose();
                    break;
                default:
                    break;
            }
        } else if (FDialogs.Confirm("No more image to play. Play again from first image?")) {
            FPictureIndex = 0;
            RestartGame();
        } else {
            StopAndClose();
        }
    } else if (FDialogs.Confirm("Play again?")) {
        FPictureIndex = 0;
        RestartGame();
    } else {
        StopAndClose();
    }
}

void TfrmMain::EnterHallOfFame() {
    THighScore scores;
    if (HallOfFameFileExists()) scores.LoadFromFile(kHighScoreFileName);
    if (auto table = HallOfFameTable(FLevel)) {
        const int32_t time = FPlayField->Ticks();
        int32_t place = -1;
        if (scores.IsTopTen(*table, time, place)) {
            const QString name = FDialogs.EnterName();
            scores.AddScore({ToProjectText(name), time, *table});
            FDialogs.ShowHallOfFame(HallOfFameHeading(*table), TopTen(scores, *table));
        }
    }
    scores.SaveToFile(kHighScoreFileName);
}

void TfrmMain::LoseFlow() {
    StopBackgroundMusic();
    if (FEventSoundsAvailable) PlayEvent(sePlayerLose);
    FDialogs.ShowLoseResult("Lose", "You Lose!",
                            "Your estimated time to solve: " + FormatClock(FTimeTrialSeconds));
    StopWaveSounds();
    StatusPanel(5)->clear();
    if (FDialogs.PlayAgain() == 1) {
        OpenProjectSource();
    } else {
        StopGame();
        FCloseWithoutAsking = true;
        close();
    }
}

void TfrmMain::RestartGame() {
    hide();
    // The window comes back whatever happens while the project is read again: a hidden window
    // without a game would leave the player nothing to close.
    struct TShowAgain {
        TfrmMain* Window;
        ~TShowAgain() {
            Window->show();
            Window->activateWindow();
        }
    } showAgain{this};
    LoadProject(FProjectBytes);
}

void TfrmMain::StopGame() {
    const TColor32 buttonFace = palette().color(QPalette::Button).rgb();
    FImage321->FillBitmap(buttonFace);
    StatusPanel(0)->clear();
    StatusPanel(1)->clear();
    FreePlayField();
    StopBackgroundMusic();
}

void TfrmMain::StopAndClose() {
    FPictureIndex = 0;
    StopGame();
    FCloseWithoutAsking = true;
    close();
}

void TfrmMain::tbxOnePieceSolveClick() {
    if (!FPlayField) return;
    FPlayField->SolveOnePiece();
    ++FSolveCount;
}

void TfrmMain::tbxAutoSolveClick() {
    if (!FPlayField) return;
    FPlayField->AutoSolve();
    if (FPlayField && FPlayField->AutoSolving()) FSolveCount = FPlayField->PiecesTotal();
}

void TfrmMain::tbxSaveClick() {
    StopBackgroundMusic();
    if (!FPlayField) return;
    const int32_t ticks = FPlayField->Ticks();
    PausePlayField();
    try {
        const std::optional<QString> name =
            FDialogs.SaveFileName("Save Jigsaw Data", kJswFilter, "jsw");
        if (name) {
            TJigsawFile file;
            file.PiecesX = FPlayField->PiecesX();
            file.PiecesY = FPlayField->PiecesY();
            file.Difficulty = static_cast<float>(FLevel);
            file.Ticks = ticks;
            file.ImageID = FCurrentPictureId;
            file.AppPath = FContext.ApplicationPath;
            file.SetPieces(FPlayField->Pieces());
            WriteSavedGame(file, *name);
        }
    } catch (const EInOutError&) {
        FDialogs.ShowError("Unable to save game");
    } catch (const EWriteError&) {
        FDialogs.ShowError("Write Stream Error");
    } catch (const std::exception& error) {
        ReportError(error);
    }
    // The game goes on after a failed save as after a good one: the player keeps playing and
    // can try again elsewhere.
    if (!FPlayField) return;
    ResumePlayField();
    RebuildSoundChannels();
    StartBackgroundMusic();
}

void TfrmMain::tbxOpenFromProjectClick() {
    try {
        const std::optional<QString> name =
            FDialogs.OpenFileName("Open Jigsaw Saved Data", kJswFilter);
        if (!name) return;
        if (QFileInfo(*name).isFile())
            OpenSavedGame(*name);
        else
            FDialogs.ShowError("File " + *name + " not found.");
    } catch (const std::exception&) {
        // A saved game that fails while the game is rebuilt from it leaves no game; there is
        // nothing to say beyond what the set-up has said already.
        FreePlayField();
    }
}

void TfrmMain::OpenSavedGame(const QString& name) {
    auto file = std::make_unique<TJigsawFile>();
    try {
        file->LoadFromFile(ToFileName(name));
    } catch (const EJigsawFileError&) {
        // A file that is no saved game at all is refused like one of another game; the game in
        // progress goes on.
        FDialogs.ShowError(FromSystemText(JigsawFileRefusalMessage(ToFileName(name))));
        return;
    }
    const bool accepted =
        FPlayField ? AcceptJigsawFile(*file, FContext.ApplicationPath, FPlayField->PiecesX(),
                                      FPlayField->PiecesY(), FCurrentPictureId)
                   : AcceptJigsawFile(*file, FContext.ApplicationPath, 0, 0, FCurrentPictureId);
    // The grid of an accepted file (of version 2 above all, which nothing else checks) must be
    // one this game could have made at the piece size the restored game gets; the game in
    // progress goes on otherwise, as after any refusal.
    if (!accepted || !RestorableGrid(*file, RestoredMetrics(*this, *file), FImage321->width(),
                                     FImage321->height())) {
        FDialogs.ShowError(FromSystemText(JigsawFileRefusalMessage(ToFileName(name))));
        return;
    }
    StartSavedGame(*file);
}

void TfrmMain::StartSavedGame(TJigsawFile& savedGame) {
    hide();
    CloseGame();
    struct TShowAgain {
        TfrmMain* Window;
        ~TShowAgain() {
            Window->show();
            Window->activateWindow();
        }
    } showAgain{this};
    SetUpGame(&savedGame);
    RepaintPlayField();
}

}  // namespace jigsaw
