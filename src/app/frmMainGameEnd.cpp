#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>

#include "app/Form.h"
#include "app/FormatClock.h"
#include "app/InputBlocker.h"
#include "app/PlayFieldHost.h"
#include "app/QtText.h"
#include "app/ShellDialogs.h"
#include "app/ShellSound.h"
#include "app/Translations.h"
#include "app/frmMain.h"
#include "engine/JigsawSpriteCreator.h"
#include "engine/SpriteDraw.h"
#include "graphics/Jpeg.h"
#include "persist/HighScore.h"
#include "persist/JigsawFile.h"
#include "project/SoundEvents.h"

namespace jigsaw {

namespace {

// The file type's name is translated, its pattern is not.
constexpr const char* kJswFilter = QT_TRANSLATE_NOOP("Player", "Jigsaw Saved Data (*.jsw)|*.jsw");

QString HallOfFameHeading(uint8_t table) {
    switch (table) {
        case hsEasy:
            return QCoreApplication::translate("Player", "Best Top Ten (Easy)");
        case hsNormal:
            return QCoreApplication::translate("Player", "Best Top Ten (Normal)");
        default:
            return QCoreApplication::translate("Player", "Best Top Ten (Hard)");
    }
}

std::vector<THighScoreData> TopTen(const THighScore& scores, uint8_t table) {
    std::vector<THighScoreData> places;
    for (int32_t i = 0; i < THighScore::kTopTen; ++i) places.push_back(scores.GetScore(table, i));
    return places;
}

bool HallOfFameFileExists() {
    return QFileInfo(kHighScoreFileName).isFile();
}

// The file layer writes the saved game next to its final name and puts it in place only once
// it is complete, so that a save that fails leaves the file that was there before as it was.
void WriteSavedGame(TJigsawFile& file, const QString& name) {
    file.SaveToFile(ToFileName(name));
}

}  // namespace

void TfrmMain::WinFlow() {
    FSession.EndGame();
    ShowPieceCounts();
    FSound->StopBackgroundMusic();
    FSound->PlayGameEvent(sePlayerWin);
    const TWinText text = FSession.WinText(FPlayField->PiecesTotal());
    TWinResultText result;
    result.Text = TranslateMessage(text.Text);
    result.PointSize = text.PointSize;
    const bool hallOfFameFile = HallOfFameFileExists();
    std::optional<THighScore> scores = ReadHallOfFame();
    if (auto table = FSession.HallOfFameTable(); hallOfFameFile && scores && table)
        result.HallOfFame = TopTen(*scores, *table);
    result.Time = QCoreApplication::translate("Player", "Time Elapsed: %1")
                      .arg(FormatClock(FPlayField->Ticks()));
    FDialogs.ShowWinResult(result);
    FSound->StopWaveSounds();
    StatusPanel(TStatusPanel::Clock)->clear();
    if (FSession.CleanWin() && scores) EnterHallOfFame(*scores);
    FSession.ClearSolveCount();

    switch (FSession.AfterWin()) {
        case TAfterWin::OfferNextPicture:
            switch (FDialogs.NextBitmap()) {
                case mrOk:  // "Yes, Play Next Bitmap"
                    FSession.NextPicture();
                    RestartGame();
                    break;
                case mrYes:  // "No, Play Current Bitmap"
                    RestartGame();
                    break;
                case mrCancel:  // "No, Stop Game"
                    StopAndClose();
                    break;
                default:
                    break;
            }
            break;
        case TAfterWin::OfferFirstPicture:
        case TAfterWin::OfferPlayAgain:
            if (FDialogs.Confirm(
                    FSession.AfterWin() == TAfterWin::OfferFirstPicture
                        ? QCoreApplication::translate(
                              "Player", "No more image to play. Play again from first image?")
                        : QCoreApplication::translate("Player", "Play again?"))) {
                FSession.FirstPicture();
                RestartGame();
            } else {
                StopAndClose();
            }
            break;
    }
}

std::optional<THighScore> TfrmMain::ReadHallOfFame() {
    THighScore scores;
    if (!HallOfFameFileExists()) return scores;
    try {
        scores.LoadFromFile(kHighScoreFileName);
        FHallOfFameReported = false;
        return scores;
    } catch (const std::exception& error) {
        // The entries in the file are the players'; a file that cannot be read is left exactly
        // as it is, said once (not at every win while it stays so), and the win goes on
        // without it.
        if (!FHallOfFameReported)
            FDialogs.ShowError(
                QCoreApplication::translate(
                    "Player",
                    "The hall of fame %1 cannot be read (%2). It is left as it is, and the "
                    "games are not entered in it.")
                    .arg(kHighScoreFileName, TranslateMessage(error.what())));
        FHallOfFameReported = true;
        return std::nullopt;
    }
}

void TfrmMain::EnterHallOfFame(THighScore& scores) {
    if (auto table = FSession.HallOfFameTable()) {
        const int32_t time = FPlayField->Ticks();
        int32_t place = -1;
        if (scores.IsTopTen(*table, time, place)) {
            const QString name = FDialogs.EnterName();
            scores.AddScore({ToProjectText(name), time, *table});
            FDialogs.ShowHallOfFame(HallOfFameHeading(*table), TopTen(scores, *table));
        }
    }
    try {
        scores.SaveToFile(kHighScoreFileName);
    } catch (const std::exception& error) {
        FDialogs.ShowError(
            QCoreApplication::translate("Player", "The hall of fame %1 cannot be written (%2).")
                .arg(kHighScoreFileName, TranslateMessage(error.what())));
    }
}

void TfrmMain::LoseFlow() {
    FSession.EndGame();
    FSound->StopBackgroundMusic();
    FSound->PlayGameEvent(sePlayerLose);
    FDialogs.ShowLoseResult(
        QCoreApplication::translate("Player", "Lose"),
        QCoreApplication::translate("Player", "You Lose!"),
        QCoreApplication::translate("Player", "Your estimated time to solve: %1")
            .arg(FormatClock(FProject->Ticks)));
    FSound->StopWaveSounds();
    StatusPanel(TStatusPanel::Clock)->clear();
    if (FDialogs.PlayAgain() == 1) {
        OpenProjectSource();
    } else {
        StopGame();
        FCloseWithoutAsking = true;
        close();
    }
}

void TfrmMain::RestartGame() {
    HideForTheCut();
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
    StatusPanel(TStatusPanel::PiecesLeft)->clear();
    StatusPanel(TStatusPanel::PiecesTotal)->clear();
    FreePlayField();
    FSound->StopBackgroundMusic();
}

void TfrmMain::StopAndClose() {
    FSession.FirstPicture();
    StopGame();
    FCloseWithoutAsking = true;
    close();
}

void TfrmMain::tbxOnePieceSolveClick() {
    if (!FPlayField) return;
    FPlayField->SolveOnePiece();
    FSession.CountOnePieceSolve();
    ShowPieceCounts();
}

void TfrmMain::tbxAutoSolveClick() {
    if (!FPlayField) return;
    FPlayField->AutoSolve();
    if (FPlayField && FPlayField->AutoSolving()) FSession.CountAutoSolve(FPlayField->PiecesTotal());
}

void TfrmMain::tbxSaveClick() {
    FSound->StopBackgroundMusic();
    if (!FPlayField) return;
    const int32_t ticks = FPlayField->Ticks();
    const bool paused = PausePlayField();
    try {
        const std::optional<QString> name =
            FDialogs.SaveFileName(QCoreApplication::translate("Player", "Save Jigsaw Data"),
                                  QCoreApplication::translate("Player", kJswFilter), "jsw");
        if (name) {
            TJigsawFile file;
            file.PiecesX = FPlayField->PiecesX();
            file.PiecesY = FPlayField->PiecesY();
            file.Difficulty = static_cast<float>(FSession.Level());
            file.Ticks = ticks;
            file.ImageID = FSession.CurrentPictureId();
            file.AppPath = FContext.ApplicationPath;
            file.SetPieces(FPlayField->Pieces());
            WriteSavedGame(file, *name);
        }
    } catch (const EInOutError&) {
        FDialogs.ShowError(QCoreApplication::translate("Player", "Unable to save game"));
    } catch (const EWriteError&) {
        FDialogs.ShowError(QCoreApplication::translate("Player", "Write Stream Error"));
    } catch (const std::exception& error) {
        ReportError(error);
    }
    // The game goes on after a failed save as after a good one: the player keeps playing and
    // can try again elsewhere. A game already over stays as it is.
    if (!FPlayField || FSession.GameOver()) return;
    if (paused) ResumePlayField();
    FSound->RebuildSoundChannels();
    FSound->StartBackgroundMusic();
}

void TfrmMain::tbxOpenFromProjectClick() {
    try {
        const std::optional<QString> name =
            FDialogs.OpenFileName(QCoreApplication::translate("Player", "Open Jigsaw Saved Data"),
                                  QCoreApplication::translate("Player", kJswFilter));
        if (!name) return;
        if (QFileInfo(*name).isFile())
            OpenSavedGame(*name);
        else
            FDialogs.ShowError(
                QCoreApplication::translate("Player", "File %1 not found.").arg(*name));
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
        FDialogs.ShowError(TranslateMessage(JigsawFileRefusalMessage(ToFileName(name))));
        return;
    }
    if (const TBMPData* picture = OtherPictureOf(*file)) {
        // A game of another picture of this project is restored on that picture once the
        // player agrees; every other rule still holds for it.
        if (!FSession.CanRestore(*file)) {
            FDialogs.ShowError(TranslateMessage(JigsawFileRefusalMessage(ToFileName(name))));
            return;
        }
        const QString question =
            QCoreApplication::translate(
                "Player",
                "This game was saved with another picture of this puzzle, \"%1\". Switch "
                "to that picture and go on with the saved game?")
                .arg(FromProjectText(picture->Name));
        if (FDialogs.Confirm(question)) StartSavedGame(*file);
        return;
    }
    const bool accepted =
        FPlayField
            ? AcceptJigsawFile(*file, FContext.ApplicationPath, FPlayField->PiecesX(),
                               FPlayField->PiecesY(), FSession.CurrentPictureId())
            : AcceptJigsawFile(*file, FContext.ApplicationPath, 0, 0, FSession.CurrentPictureId());
    // The grid of an accepted file (of version 2 above all, which nothing else checks) must be
    // one a game may cost at the piece size the restored game gets, on any screen; the game in
    // progress goes on otherwise, as after any refusal.
    if (!accepted || !FSession.CanRestore(*file)) {
        FDialogs.ShowError(TranslateMessage(JigsawFileRefusalMessage(ToFileName(name))));
        return;
    }
    StartSavedGame(*file);
}

const TBMPData* TfrmMain::OtherPictureOf(const TJigsawFile& file) const {
    if (file.Version != 4 || file.AppPath != FContext.ApplicationPath || !FProject) return nullptr;
    if (file.ImageID == FSession.CurrentPictureId() || !IsPuzzlePicture(file.ImageID))
        return nullptr;
    return FSession.PictureRecord(file.ImageID);
}

void TfrmMain::StartSavedGame(TJigsawFile& savedGame) {
    HideForTheCut();
    CloseGame();
    struct TShowAgain {
        TfrmMain* Window;
        ~TShowAgain() {
            Window->show();
            Window->activateWindow();
        }
    } showAgain{this};
    TInputBlocker blockInput;
    SetUpGame(&savedGame);
    // The restored reading is on the clock at once, not only from its next tick on.
    if (FPlayField) ClockTick(FPlayField->Ticks());
    RepaintPlayField();
}

}  // namespace jigsaw
