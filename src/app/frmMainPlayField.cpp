#include <QLabel>

#include <malloc.h>

#include <utility>

#include "app/CommandRouter.h"
#include "app/FormatClock.h"
#include "app/HiDpi.h"
#include "app/PlayFieldHost.h"
#include "app/QtImage.h"
#include "app/QtPlayFieldSeams.h"
#include "app/QtText.h"
#include "app/ShellDialogs.h"
#include "app/ShellSound.h"
#include "app/Translations.h"
#include "app/WindowStyle.h"
#include "app/frmMain.h"
#include "app/frmSolution.h"
#include "engine/JigsawSpriteCreator.h"
#include "engine/SpriteDraw.h"
#include "project/SoundEvents.h"

namespace jigsaw {

bool TfrmMain::HasPlayField() const noexcept {
    return FPlayField != nullptr;
}

void TfrmMain::FreePlayField() {
    if (FPausedWhileMinimised == FPlayField.get()) FPausedWhileMinimised = nullptr;
    // The solution's view goes before the picture it shows.
    FSolutionImage = QImage();
    FPlayField.reset();
    ShowPieceCounts();
}

void TfrmMain::CloseGame() {
    if (FfrmSolution != nullptr) FfrmSolution->hide();
    FLoop->Idle()->RemoveIdleHandler();
    FSound->StopBackgroundMusic();
    FreePlayField();
    // A large puzzle's pieces leave megabytes free in the heap; they go back to the system
    // between games instead of staying with the player as long as it runs.
    malloc_trim(0);
}

void TfrmMain::CreatePlayField(TJigsawSpriteCreator&& creator, int32_t startTicks) {
    FreePlayField();
    TSpriteDrawParam param = FBoard;
    param.PixelRatio = float(FImage321->PixelRatio());
    TPlayFieldEnvironment environment;
    environment.Timers = FLoop->Timers();
    environment.Idle = FLoop->Idle();
    environment.Ask = [this](const std::string& text) {
        return FDialogs.Confirm(TranslateMessage(text));
    };
    environment.WorkspaceColour = clAppWorkSpace32;
    FPlayField = std::make_unique<TSpriteDraw>(*FImage321, param, std::move(creator), environment);
    TSpriteDraw& field = *FPlayField;

    field.BevelPoly = FBevelPoly.get();
    field.ButtonList.clear();
    for (const TSkinButtonRec& button : FProject->Buttons)
        field.ButtonList.push_back(
            {button.Left, button.Top, button.Width, button.Height, button.BoardCommand()});

    // Each on-board button runs the command a skin button with the same action runs.
    auto command = [this](TBoardButtonCommand board) {
        const auto number = static_cast<uint32_t>(SkinCommandOf(board).value());
        return [this, number](TSender) { FCommands->Run(number); };
    };
    field.DoAbout = command(bcAbout);
    field.DoSaveGame = command(bcSaveGame);
    field.DoOpenGame = command(bcOpenGame);
    field.DoHelpGame = command(bcHelp);
    field.DoExitGame = command(bcExit);
    field.DoShowPicture = command(bcShowPicture);

    field.DrawContinue = false;
    field.JigsawMagnet = DevicePixels(FProject->JigsawMagnet, FImage321->PixelRatio());
    field.OnPiecesInRightPlace = [this](TSender, int, int) {
        Guarded([this] { PiecesInRightPlace(); });
    };
    field.OnPiecesRotate = [this](TSender, int, int) {
        Guarded([this] { FSound->PlayGameEvent(sePiecesRotated); });
    };
    field.OnPiecesClick = [this](TSender, int, int) {
        Guarded([this] { FSound->PlayGameEvent(sePiecesClicked); });
    };
    field.OnWin = [this](TSender) { Guarded([this] { WinFlow(); }); };
    field.NoPieceRotation = FProject->NoPieceRotation;
    field.NoPieceShadow = FProject->NoPieceShadow;
    field.FlatPiece = FProject->FlatPiece;
    field.OnLose = [this](TSender) { Guarded([this] { LoseFlow(); }); };
    field.OnTicks = [this](TSender, int32_t& counter) { Guarded([&] { ClockTick(counter); }); };

    field.TimeTrialMode = FProject->TimeTrialMode;
    field.SetTicks(startTicks);
    // The counts are this game's from its first frame on, a restored game's included.
    ShowPieceCounts();
    FSession.StartGame();
    FSound->SetEventSoundsAvailable(!FProject->Waves.empty());
    FSound->StartBackgroundMusic();
}

void TfrmMain::PiecesInRightPlace() {
    FSound->PlayGameEvent(sePiecesInRightPlace);
    ShowPieceCounts();
}

void TfrmMain::ShowPieceCounts() {
    if (!FPlayField) {
        StatusPanel(TStatusPanel::PiecesLeft)->clear();
        StatusPanel(TStatusPanel::PiecesTotal)->clear();
        return;
    }
    StatusPanel(TStatusPanel::PiecesLeft)->setText(QString::number(FPlayField->PiecesLeft()));
    StatusPanel(TStatusPanel::PiecesTotal)->setText(QString::number(FPlayField->PiecesTotal()));
}

void TfrmMain::ClockTick(int32_t counter) {
    const QString text = FormatClock(counter);
    FWindowStyle->ShowClock(text);
    StatusPanel(TStatusPanel::Clock)->setText(text);
    // The automatic solve joins pieces without a word to the shell; the counts follow it with
    // the clock.
    ShowPieceCounts();
}

bool TfrmMain::ClockRuns() const noexcept {
    if (!FPlayField || FSession.GameOver()) return false;
    const TSpriteDraw& field = *FPlayField;
    return !field.Paused() && !field.Won() && !(field.TimeTrialMode && field.Ticks() <= 0);
}

bool TfrmMain::PausePlayField() {
    if (!ClockRuns()) return false;
    FPlayField->SilentPause = true;
    FPlayField->TogglePause();
    return true;
}

void TfrmMain::ResumePlayField() {
    FPlayField->TogglePause();
}

void TfrmMain::MinimisedChanged(bool minimised) {
    // The pause is toggled with the board shown, whatever the last pause asked for.
    const auto togglePause = [](TSpriteDraw& field) {
        const bool silent = std::exchange(field.SilentPause, false);
        field.TogglePause();
        field.SilentPause = silent;
    };
    if (minimised) {
        // A clock that stands still already (a pause under way, a game won or lost) is left
        // alone: resuming would start it again.
        if (FPausedWhileMinimised != nullptr || !ClockRuns()) return;
        TSpriteDraw& field = *FPlayField;
        togglePause(field);
        FPausedWhileMinimised = &field;
        return;
    }
    TSpriteDraw* paused = std::exchange(FPausedWhileMinimised, nullptr);
    // Only the game that was paused goes on; another may have taken its place meanwhile.
    if (paused == nullptr || paused != FPlayField.get() || !paused->Paused()) return;
    togglePause(*paused);
    // Resuming lays the pieces out row by row; the full frame puts them back in the order in
    // which they lie on one another, which is also the order a click picks them in.
    paused->Repaint();
}

void TfrmMain::RepaintPlayField() {
    if (FPlayField) FPlayField->Repaint();
}

void TfrmMain::PassKeyToPlayField(int key) {
    if (FPlayField) FPlayField->KeyDown(key);
}

void TfrmMain::SelectAllPieces() {
    if (!FPlayField) return;
    FPlayField->SelectAll();
    FPlayField->Repaint();
}

bool TfrmMain::PassMouseDownToPlayField(TMouseButton button, TShiftState shift, int x, int y) {
    const TPieceHit hit = FPlayField->MouseDown(FImage321, shift, x, y, button);
    return hit.Col != -1 || hit.Row != -1;
}

void TfrmMain::CreateSolutionWindow() {
    FfrmSolution = new TfrmSolution(this);
    FfrmSolution->SetSolutionSource([this]() -> const QImage* {
        if (!FPlayField) return nullptr;
        // A view of the play field's own picture, made when the window draws: nothing is
        // copied, and nothing is spent on it while the window is not shown.
        const TBitmap32& picture = FPlayField->SolutionBitmap();
        if (picture.Empty()) return nullptr;
        FSolutionImage = ImageView(picture);
        return &FSolutionImage;
    });
    FfrmSolution->hide();
}

void TfrmMain::DestroySolutionWindow() {
    delete FfrmSolution;
    FfrmSolution = nullptr;
}

void TfrmMain::TBXShowClick() {
    if (!FPlayField || FfrmSolution == nullptr) return;
    if (FfrmSolution->isVisible())
        FfrmSolution->hide();
    else
        FfrmSolution->show();
}

}  // namespace jigsaw
