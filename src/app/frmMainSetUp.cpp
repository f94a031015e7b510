#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QPixmap>
#include <QProgressBar>
#include <QStatusBar>
#include <QTimer>
#include <QWindow>

#include "app/InputBlocker.h"
#include "app/PlayFieldHost.h"
#include "app/ProgressPacer.h"
#include "app/QtImage.h"
#include "app/QtText.h"
#include "app/ShellDialogs.h"
#include "app/ShellSound.h"
#include "app/StartUpTrace.h"
#include "app/WindowStyle.h"
#include "app/frmAbout.h"
#include "app/frmMain.h"
#include "app/frmProgressInfo.h"
#include "base/Files.h"
#include "engine/JigsawSpriteCreator.h"
#include "engine/PieceGeometry.h"
#include "graphics/ImageError.h"
#include "persist/JigsawFile.h"
#include "project/SkinRecords.h"

namespace jigsaw {

namespace {

constexpr const char* kNoBitmap =
    QT_TRANSLATE_NOOP("Player", "Project doesn't contain any bitmap.");
constexpr const char* kInvalidData =
    QT_TRANSLATE_NOOP("Player", "Project doesn't contain valid data.");
constexpr const char* kPlaySavedGame =
    QT_TRANSLATE_NOOP("Player", "Project contains saved game data. Play saved game?");

// A Windows colour value (0x00BBGGRR) as an opaque 32-bit pixel colour.
TColor32 Color32FromWinColor(uint32_t color) {
    return Color32(uint8_t(color), uint8_t(color >> 8), uint8_t(color >> 16));
}

}  // namespace

void TfrmMain::SetUpGame(TJigsawFile* savedGame) {
    try {
        SetUpGameSteps(savedGame);
    } catch (const EReadError&) {
        StopSetUpOnStreamError();
    } catch (const EWriteError&) {
        StopSetUpOnStreamError();
    } catch (const EFOpenError&) {
        StopSetUpOnStreamError();
    } catch (const EImageError&) {
        // A picture that cannot be decoded is damaged project data like any other.
        StopSetUpOnStreamError();
    }
}

void TfrmMain::StopSetUpOnStreamError() {
    HideSplash();
    FImage321->FillBitmap(clAppWorkSpace32);
    FDialogs.ShowError(QCoreApplication::translate("Player", kInvalidData));
    Terminate();
}

void TfrmMain::SetUpGameSteps(TJigsawFile* savedGame) {
    FreePlayField();
    BuildPopupMenu(FProject->Menus);
    Application().Title = FProject->Title;
    setWindowTitle(FromProjectText(FProject->Title));
    FSound->SetSoundOn(FProject->SoundOn);
    if (!FProject->Icon.empty()) {
        // An icon that does not decode leaves the program's own; it changes nothing else.
        QPixmap icon;
        if (icon.loadFromData(FProject->Icon.data(), uint(FProject->Icon.size())))
            QApplication::setWindowIcon(QIcon(icon));
    }
    if (FProject->Pictures.empty()) {
        HideSplash();
        FDialogs.ShowError(QCoreApplication::translate("Player", kNoBitmap));
        Terminate();
        return;
    }

    const std::vector<uint32_t>* shapeWords = nullptr;
    if (!LoadPicture(savedGame, shapeWords)) {
        // No picture to play (a picture order this program does not know, or no puzzle picture
        // among the project's): refused like a project without pictures.
        HideSplash();
        FDialogs.ShowError(QCoreApplication::translate("Player", kNoBitmap));
        Terminate();
        return;
    }

    std::unique_ptr<TJigsawFile> presetGame;
    std::unique_ptr<TJigsawSpriteCreator> creator = MakeCreator(savedGame, presetGame);
    creator->SetScale(FSession.ApplyDifficulty().Scale);
    if (!creator->FromFile()) {
        // A new game needs the photograph only at the size of its grid's picture, on this
        // screen: the decoder reduces it as it decodes, at a fraction of the work.
        const TSize own = FSession.CurrentPictureSize();
        const TGridMetrics grid = ComputeGrid(own.Width, own.Height, creator->Scale());
        const double ratio = std::max(devicePixelRatioF(), 1.0);
        creator->GridPictureSize = own;
        FSession.DecodePictureAtLeast(
            {int(std::ceil(std::max(grid.PictureWidth(), 1) * ratio)),
             int(std::ceil(std::max(grid.PictureHeight(), 1) * ratio))});
    }
    FSound->RebuildSoundChannels();
    TracePhase("sound channels");
    ApplyTheme();
    ApplyWindowStyle();
    ShowForTheCut();

    std::vector<TPieceEdges> shapes;
    if (shapeWords != nullptr) {
        shapes.reserve(shapeWords->size());
        for (uint32_t word : *shapeWords) shapes.push_back(ShapeEdges(word));
    }
    // The picture was decoded while the window was being shown.
    FSession.FinishPicture();
    TracePhase("picture decoded, " + std::to_string(FSession.CurrentPicture().Width()) + " x " +
               std::to_string(FSession.CurrentPicture().Height()));
    ConfigureCreator(*creator, shapeWords != nullptr ? &shapes : nullptr);
    MakePieces(*creator);
    // A game cut for its geometry alone cuts its view's pieces from the picture in hand.
    TBitmap32 decoded = creator->GeometryOnly ? FSession.TakePicture() : TBitmap32();
    FSession.ReleasePicture();
    TracePhase("pieces cut: " + std::to_string(creator->Cols() * creator->Rows()) +
               " for a play area of " + std::to_string(creator->PlayWidth) + " x " +
               std::to_string(creator->PlayHeight));
    CreatePlayField(std::move(*creator), FSession.StartTicks(savedGame), std::move(decoded));
    TracePhase("play field");
}

bool TfrmMain::LoadPicture(const TJigsawFile* savedGame, const std::vector<uint32_t>*& shapes) {
    shapes = nullptr;
    FBoard = FSession.ChooseBoard();
    TPictureChoice choice = savedGame != nullptr ? FSession.PictureForSavedGame(*savedGame)
                                                 : FSession.PictureForNewGame();
    if (choice.Kind == TPictureChoice::TKind::AskPlayer)
        choice = FSession.PictureAtPosition(FDialogs.ChooseBitmap(*FProject));
    if (choice.Kind != TPictureChoice::TKind::Picture) return false;
    shapes = FSession.StartLoadingPicture(*choice.Picture);
    return true;
}

std::unique_ptr<TJigsawSpriteCreator> TfrmMain::MakeCreator(
    TJigsawFile* savedGame, std::unique_ptr<TJigsawFile>& presetGame) {
    // A game from a file takes a copy of the picture; a new game's creator reads the session's
    // picture only when it cuts.
    if (savedGame != nullptr) {
        FSession.FinishPicture();
        savedGame->Bitmap = FSession.CurrentPicture();
        return TJigsawSpriteCreator::CreateFromFile(*savedGame);
    }
    if (FSession.OffersPresetGame() &&
        FDialogs.AskInformation(QCoreApplication::translate("Player", kPlaySavedGame))) {
        presetGame = FSession.PresetGame();
        FSession.FinishPicture();
        presetGame->Bitmap = FSession.CurrentPicture();
        return TJigsawSpriteCreator::CreateFromFile(*presetGame);
    }
    return TJigsawSpriteCreator::Create(FSession.CurrentPicture());
}

void TfrmMain::ConfigureCreator(TJigsawSpriteCreator& creator,
                                const std::vector<TPieceEdges>* shapes) {
    creator.ShapeList =
        shapes != nullptr ? std::span<const TPieceEdges>(*shapes) : std::span<const TPieceEdges>();
    creator.BevelPoly = FBevelPoly.get();
    creator.NoPieceRotation = FProject->NoPieceRotation;
    creator.NoPieceShadow = FProject->NoPieceShadow;
    creator.FlatPiece = FProject->FlatPiece;
    creator.OutlineColor = Color32FromWinColor(FProject->OutlineColor);
    creator.DrawOutline = false;
    // On a screen (or at a zoom) whose scale is not 1 the first frame shows pieces cut for the
    // view: the board's own sprites are left until something needs them.
    creator.GeometryOnly = FImage321->Scale() != 1.0;
    // The play area in pixels of the interface; the view cuts pieces for the screen's own.
    creator.PlayWidth = FImage321->Width();
    creator.PlayHeight = FImage321->Height();
}

void TfrmMain::MakePieces(TJigsawSpriteCreator& creator) {
    // Paint, window moves and timers go on while the pieces are cut; input is dropped, so that
    // no command reaches a half-built game and no key acts on the game once it is there.
    TInputBlocker blockInput;
    TProgressPacer pacer;
    const auto started = TProgressPacer::TClock::now();
    creator.OnProgress = [this, &pacer, started](TJigsawSpriteCreator&, int done, int total) {
        const auto now = TProgressPacer::TClock::now();
        if (!pacer.Due(done, total, now)) return;
        if (FProgressInfo != nullptr) {
            FProgressInfo->ProgressBar1()->setRange(0, total);
            FProgressInfo->ProgressBar1()->setValue(done);
            if (!FProgressInfo->isVisible() && done < total &&
                now - started >= FContext.ProgressWindowDelay)
                FProgressInfo->show();
        }
        TInputBlocker::ProcessEvents();
    };
    if (FProject->Splash.Empty()) {
        // Made at once, shown only when the cut takes long enough for a progress bar to tell
        // the player anything (see ProgressWindowDelay).
        auto progress = std::make_unique<TfrmProgressInfo>(this);
        FProgressInfo = progress.get();
        if (FContext.ProgressWindowDelay.count() <= 0) progress->show();
        TInputBlocker::ProcessEvents();
        try {
            creator.CreatePieces();
        } catch (...) {
            FProgressInfo = nullptr;
            throw;
        }
        FProgressInfo = nullptr;
        progress->hide();
    } else {
        creator.CreatePieces();
        HideSplash();
    }
}

void TfrmMain::HideForTheCut() {
    // Only a maximised or full-screen window is sure to get its size back: any other may be
    // dressed in another skin or laid out anew before it is shown.
    FSizeWhenHidden = isVisible() && (isMaximized() || isFullScreen()) ? size() : QSize();
    FStateWhenHidden = windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen);
    hide();
}

void TfrmMain::ShowForTheCut() {
    // The pieces are cut for the area the player sees. How much of the screen a window gets is
    // known only once it is there: a window manager gives a maximised window what its frame
    // leaves, and a window hidden while a game is restarted or restored lays its bars out again
    // only when it is back (its hidden size is not what it shows under openbox). So a hidden
    // window is shown before the game is cut, and takes the input back when the game is there.
    if (isVisible()) return;
    TInputBlocker blockInput;
    // A window hidden for a restart comes back at its old unframed size first, and the
    // manager frames it a moment after it is exposed; a window never shown is framed at once.
    const bool shownBefore = testAttribute(Qt::WA_WState_ExplicitShowHide);
    // Meanwhile the board is empty; the host paints its colour without a bitmap.
    FImage321->FillBitmap(clAppWorkSpace32);
    // A manager may forget, while the window is away, that it was maximised (openbox does, when
    // busy): the window asks for its state again as it comes back.
    if (shownBefore && FSizeWhenHidden.isValid())
        setWindowState(windowState() | FStateWhenHidden);
    show();
    activateWindow();
    if (FSplash != nullptr) FSplash->raise();
    QTimer wake;
    wake.start(5);
    QElapsedTimer waited;
    waited.start();
    while ((windowHandle() == nullptr || !windowHandle()->isExposed()) && waited.elapsed() < 1000)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    if (shownBefore) {
        // Wait until the size has held for a while, which is when the manager is done. A
        // window that has not yet got back the size it was hidden with is not done, however
        // long a busy manager keeps it waiting.
        const auto framing = [this] {
            return FSizeWhenHidden.isValid() && size() != FSizeWhenHidden;
        };
        // The manager's word that the window is no longer maximised may come after it is
        // exposed: the window asks again whenever it hears it, at most twice a second.
        QElapsedTimer asked;
        const auto keepState = [&] {
            if (!FSizeWhenHidden.isValid() ||
                (windowState() & FStateWhenHidden) == FStateWhenHidden ||
                (asked.isValid() && asked.elapsed() < 500))
                return;
            setWindowState(windowState() | FStateWhenHidden);
            asked.start();
        };
        keepState();
        QSize last = size();
        QElapsedTimer quiet;
        quiet.start();
        // A manager that is merely slow gets longer to give a maximised window its size back
        // than one that has nothing left to do gets to settle.
        while ((quiet.elapsed() < 150 && waited.elapsed() < 2000) ||
               (framing() && waited.elapsed() < 6000)) {
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
            keepState();
            if (size() != last) {
                last = size();
                quiet.restart();
            }
        }
    }
    if (shownBefore) {
        TInputBlocker::ProcessEvents();
    } else {
        // A window shown for the first time has its size once it is exposed. Its layouts are
        // settled, but it is not painted yet: painted now, its empty board would be painted
        // and sent to the screen once more, with the pieces, a few milliseconds later.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }
    TracePhase(QStringLiteral("window at: %1 x %2, hidden at %3 x %4, maximised %5")
                   .arg(width()).arg(height()).arg(FSizeWhenHidden.width())
                   .arg(FSizeWhenHidden.height()).arg(isMaximized())
                   .toStdString());
    // The board takes the area the window really got.
    FImage321->SizeBitmapToControl();
    TracePhase("window shown");
}

void TfrmMain::ShowSplash() {
    if (FProject->Splash.Empty()) return;
    TBitmap32 picture;
    FProject->Splash.AssignToBitmap(picture);
    HideSplash();
    FSplash = new TfrmAbout(this);
    FSplash->PrepareSplash(ToQImage(picture));
    FSplash->show();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    TracePhase("splash shown");
}

void TfrmMain::HideSplash() {
    if (FSplash == nullptr) return;
    FSplash->hide();
    delete FSplash;
    FSplash = nullptr;
}

void TfrmMain::ApplyTheme() {
    FWindowStyle->ApplyTheme(*FProject);
    BuildMenuBar(FProject->Menus);
}

void TfrmMain::ApplyWindowStyle() {
    FWindowStyle->ApplyWindowStyle(*FProject);
}

}  // namespace jigsaw
