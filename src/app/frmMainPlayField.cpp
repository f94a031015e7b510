#include <QCoreApplication>
#include <QLabel>
#include <QStatusBar>
#include <QTimer>

#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "app/CommandRouter.h"
#include "app/FormatClock.h"
#include "app/PlayFieldHost.h"
#include "app/QtImage.h"
#include "app/QtPlayFieldSeams.h"
#include "app/QtText.h"
#include "app/ShellDialogs.h"
#include "app/ShellSound.h"
#include "app/Translations.h"
#include "app/ViewPicture.h"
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

void TfrmMain::CreatePlayField(TJigsawSpriteCreator&& creator, int32_t startTicks,
                               TBitmap32 decoded) {
    FreePlayField();
    const TSpriteDrawParam param = FBoard;
    TPlayFieldEnvironment environment;
    environment.Timers = FLoop->Timers();
    environment.Idle = FLoop->Idle();
    environment.Ask = [this](const std::string& text) {
        return FDialogs.Confirm(TranslateMessage(text));
    };
    environment.WorkspaceColour = clAppWorkSpace32;
    // The view's scale is held to whole device pixels per cell of this game's grid.
    FImage321->SetCellSize(creator.CellSize());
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
    // The snap distance is the project's, on the board, whatever the screen.
    field.JigsawMagnet = FProject->JigsawMagnet;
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

    // A zoomed view (or a screen of more device pixels than the interface has) gets pieces cut
    // from the puzzle's own picture; on such a screen the first frame already shows them.
    // The first of those cuts is made from the picture just decoded, when the window kept it.
    TPictureSource first =
        decoded.Empty() ? TPictureSource() : DecodedPictureSource(std::move(decoded));
    const TBMPData* picture = FSession.PictureRecord(FSession.CurrentPictureId());
    TPictureSource later = picture != nullptr ? PictureSourceOf(picture->Data) : TPictureSource();
    if (later || first) field.SetPictureSource(std::move(later), std::move(first));
    if (FImage321->Scale() != 1.0) field.WaitForViewSprites();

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

QString ProgressText(int32_t inPlace, int32_t total) {
    const int64_t percent = total > 0 ? int64_t(inPlace) * 100 / total : 0;
    return QCoreApplication::translate("Player", "%1 of %2 pieces in place (%3 %)")
        .arg(inPlace)
        .arg(total)
        .arg(percent);
}

QString TfrmMain::Progress() const {
    if (!FPlayField) return QString();
    const int32_t total = FPlayField->PiecesTotal();
    return ProgressText(total - FPlayField->PiecesLeft(), total);
}

void TfrmMain::ShowPieceCounts() {
    const QString progress = Progress();
    StatusPanel(TStatusPanel::Progress)->setText(progress);
    // A skinned window shows no status bar; its title carries the progress.
    if (FProject && FProject->WindowStyle == wsSkinned) {
        const QString title = FromProjectText(FProject->Title);
        setWindowTitle(progress.isEmpty() ? title : title + " - " + progress);
    }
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
    if (!FPlayField) return;
    // Where the board is larger than the view and nothing is selected, the arrow keys move
    // the view instead of the first joined group.
    const bool arrow = key == VK_LEFT || key == VK_UP || key == VK_RIGHT || key == VK_DOWN;
    const bool selected = std::any_of(FPlayField->Pieces().begin(), FPlayField->Pieces().end(),
                                      [](const TPiece& p) { return p.Selected != 0; });
    if (arrow && !selected && FImage321->Scrollable()) {
        const int step = int(std::lround(40 * FImage321->PixelRatio()));
        FImage321->ScrollBy(key == VK_LEFT    ? -step
                            : key == VK_RIGHT ? step
                                              : 0,
                            key == VK_UP     ? -step
                            : key == VK_DOWN ? step
                                             : 0);
        return;
    }
    FPlayField->KeyDown(key);
}

void TfrmMain::ZoomCommand(uint32_t command) {
    TPlayFieldHost& host = *FImage321;
    switch (command) {
        case cmZoomIn:
            host.SetZoom(host.NextZoomStep(true));
            break;
        case cmZoomOut:
            host.SetZoom(host.NextZoomStep(false));
            break;
        case cmZoomActual:
            host.SetZoom(1.0);
            break;
        case cmZoomFit:
            if (FPlayField)
                host.ZoomToFit(QRect(FPlayField->BoardX(), FPlayField->BoardY(),
                                     FPlayField->SolutionBitmap().Width(),
                                     FPlayField->SolutionBitmap().Height()));
            break;
        default:
            break;
    }
}

void TfrmMain::ShowZoom(double zoom) {
    const QString text =
        QCoreApplication::translate("Player", "Zoom %1 %").arg(int(std::lround(zoom * 100)));
    if (!statusBar()->isHidden()) {
        StatusPanel(TStatusPanel::MenuHint)->setText(text);
    } else {
        if (FProject) setWindowTitle(FromProjectText(FProject->Title) + " - " + text);
        // A skinned window shows no title: the zoom is shown on the play area itself.
        if (windowFlags().testFlag(Qt::FramelessWindowHint)) {
            if (FZoomLabel == nullptr) {
                FZoomLabel = new QLabel(FImage321);
                FZoomLabel->setObjectName("ZoomShown");
                FZoomLabel->setMargin(4);
                FZoomLabel->setAutoFillBackground(true);
                QPalette colours = FZoomLabel->palette();
                colours.setColor(QPalette::Window, QColor(0, 0, 0, 160));
                colours.setColor(QPalette::WindowText, Qt::white);
                FZoomLabel->setPalette(colours);
            }
            FZoomLabel->setText(text);
            FZoomLabel->adjustSize();
            FZoomLabel->move(6, 6);
            FZoomLabel->raise();
            FZoomLabel->show();
        }
    }
    FZoomShown->start();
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
