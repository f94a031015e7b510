#include <QLabel>

#include <malloc.h>

#include <utility>

#include "app/FormatClock.h"
#include "app/HiDpi.h"
#include "app/PlayFieldHost.h"
#include "app/QtImage.h"
#include "app/QtPlayFieldSeams.h"
#include "app/QtText.h"
#include "app/ShellDialogs.h"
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
}

void TfrmMain::CloseGame() {
    if (FfrmSolution != nullptr) FfrmSolution->hide();
    FIdle->RemoveIdleHandler();
    StopBackgroundMusic();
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
    environment.Timers = FTimers;
    environment.Idle = FIdle;
    environment.Ask = [this](const std::string& text) {
        return FDialogs.Confirm(FromSystemText(text));
    };
    environment.WorkspaceColour = clAppWorkSpace32;
    FPlayField = std::make_unique<TSpriteDraw>(*FImage321, param, std::move(creator), environment);
    TSpriteDraw& field = *FPlayField;

    field.BevelPoly = FBevelPoly.get();
    field.ButtonList.clear();
    for (const TSkinButtonRec& button : FProject->Buttons)
        field.ButtonList.push_back(
            {button.Left, button.Top, button.Width, button.Height, button.Command});

    auto command = [this](uint32_t number) {
        return
            [this, number](TSender) { Guarded([&] { RunCommand(number, TScriptParameter()); }); };
    };
    field.DoAbout = command(cmAbout);
    field.DoSaveGame = command(cmSaveGame);
    field.DoOpenGame = command(cmOpenSavedGame);
    field.DoHelpGame = command(cmHelpContents);
    field.DoExitGame = command(cmExit);
    field.DoShowPicture = command(cmShowSolution);

    field.DrawContinue = false;
    field.JigsawMagnet = DevicePixels(FMagnet, FImage321->PixelRatio());
    field.OnPiecesInRightPlace = [this](TSender, int, int) {
        Guarded([this] { PiecesInRightPlace(); });
    };
    field.OnPiecesRotate = [this](TSender, int, int) {
        Guarded([this] {
            if (FEventSoundsAvailable) PlayEvent(sePiecesRotated);
        });
    };
    field.OnPiecesClick = [this](TSender, int, int) {
        Guarded([this] {
            if (FEventSoundsAvailable) PlayEvent(sePiecesClicked);
        });
    };
    field.OnWin = [this](TSender) { Guarded([this] { WinFlow(); }); };
    field.NoPieceRotation = FProject->NoPieceRotation;
    field.NoPieceShadow = FProject->NoPieceShadow;
    field.FlatPiece = FProject->FlatPiece;
    field.OnLose = [this](TSender) { Guarded([this] { LoseFlow(); }); };
    field.OnTicks = [this](TSender, int32_t& counter) { Guarded([&] { ClockTick(counter); }); };

    FTimeTrialSeconds = FProject->Ticks;
    field.TimeTrialMode = FProject->TimeTrialMode;
    field.SetTicks(startTicks);
    FSession.StartGame();
    FEventSoundsAvailable = !FProject->Waves.empty();
    StartBackgroundMusic();
}

void TfrmMain::PiecesInRightPlace() {
    if (FEventSoundsAvailable) PlayEvent(sePiecesInRightPlace);
    if (!FPlayField) return;
    StatusPanel(0)->setText(QString::number(FPlayField->PiecesLeft()));
    StatusPanel(1)->setText(QString::number(FPlayField->PiecesTotal()));
}

void TfrmMain::ClockTick(int32_t counter) {
    const QString text = FormatClock(counter);
    FWindowStyle->ShowClock(text);
    StatusPanel(5)->setText(text);
}

void TfrmMain::PausePlayField() {
    FPlayField->SilentPause = true;
    FPlayField->TogglePause();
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
        if (FPausedWhileMinimised != nullptr || !FPlayField) return;
        TSpriteDraw& field = *FPlayField;
        // A clock that stands still already (a pause under way, a game won or lost) is left
        // alone: resuming would start it again.
        if (field.Paused() || field.Won() || (field.TimeTrialMode && field.Ticks() <= 0)) return;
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
