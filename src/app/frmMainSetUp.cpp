#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QPixmap>
#include <QProgressBar>
#include <QStatusBar>

#include "app/PlayFieldHost.h"
#include "app/WindowStyle.h"
#include "app/QtImage.h"
#include "app/QtText.h"
#include "app/ShellDialogs.h"
#include "app/frmAbout.h"
#include "app/frmMain.h"
#include "app/frmProgressInfo.h"
#include "base/Files.h"
#include "base/Random.h"
#include "engine/JigsawSpriteCreator.h"
#include "engine/PieceGeometry.h"
#include "graphics/ImageError.h"
#include "graphics/Jpeg.h"
#include "persist/JigsawFile.h"
#include "project/SkinRecords.h"

namespace jigsaw {

namespace {

constexpr const char* kNoBitmap = "Project doesn't contain any bitmap.";
constexpr const char* kInvalidData = "Project doesn't contain valid data.";
constexpr const char* kPlaySavedGame = "Project contains saved game data. Play saved game?";
constexpr size_t kPieceStateSize = 40;

// A Windows colour value (0x00BBGGRR) as an opaque 32-bit pixel colour.
TColor32 Color32FromWinColor(uint32_t color) {
    return Color32(uint8_t(color), uint8_t(color >> 8), uint8_t(color >> 16));
}

// The project's saved-game slot as a restored game: its grid, its default difficulty and the
// piece states at the start of its bytes.
std::unique_ptr<TJigsawFile> PresetGame(const TJigsawProject2& project) {
    const int64_t cols = project.SavedPiecesX, rows = project.SavedPiecesY;
    if (cols <= 0 || rows <= 0 ||
        cols * rows > int64_t(project.SavedPieces.size() / kPieceStateSize))
        throw EReadError();
    auto game = std::make_unique<TJigsawFile>();
    game->PiecesX = project.SavedPiecesX;
    game->PiecesY = project.SavedPiecesY;
    game->Difficulty = project.DefaultDifficulty;
    TMemoryStream states(project.SavedPieces.data(), size_t(cols * rows) * kPieceStateSize);
    game->ArrayData.resize(size_t(cols * rows));
    for (TPieceState& state : game->ArrayData) state = ReadPieceState(states);
    return game;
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
    FDialogs.ShowError(kInvalidData);
    Terminate();
}

void TfrmMain::SetUpGameSteps(TJigsawFile* savedGame) {
    FreePlayField();
    BuildPopupMenu(FProject->Menus);
    Application().Title = FProject->Title;
    setWindowTitle(FromProjectText(FProject->Title));
    FWindowPosition = FProject->WindowPosition;
    FSoundOn = FProject->SoundOn;
    if (!FProject->Icon.empty()) {
        // An icon that does not decode leaves the program's own; it changes nothing else.
        QPixmap icon;
        if (icon.loadFromData(FProject->Icon.data(), uint(FProject->Icon.size())))
            QApplication::setWindowIcon(QIcon(icon));
    }
    if (FProject->Pictures.empty()) {
        HideSplash();
        FDialogs.ShowError(kNoBitmap);
        Terminate();
        return;
    }

    const std::vector<uint32_t>* shapeWords = nullptr;
    const std::optional<uint32_t> pictureId = LoadPicture(shapeWords);
    if (!pictureId) {
        // No picture to play (a picture order this program does not know, or no puzzle picture
        // among the project's): refused like a project without pictures.
        HideSplash();
        FDialogs.ShowError(kNoBitmap);
        Terminate();
        return;
    }
    FCurrentPictureId = *pictureId;

    std::unique_ptr<TJigsawFile> presetGame;
    std::unique_ptr<TJigsawSpriteCreator> creator = MakeCreator(savedGame, presetGame);
    ApplyDifficulty(*FProject, FCurrentPictureId, FCurrentPicture, FLevel, *creator);
    RebuildSoundChannels();
    ApplyTheme();
    FSkinIndex = FProject->SkinIndex;
    ApplyWindowStyle();

    std::vector<TPieceEdges> shapes;
    if (shapeWords != nullptr) {
        shapes.reserve(shapeWords->size());
        for (uint32_t word : *shapeWords) shapes.push_back(ShapeEdges(word));
    }
    ConfigureCreator(*creator, shapeWords != nullptr ? &shapes : nullptr);
    MakePieces(*creator);
    CreatePlayField(*creator);
}

std::optional<uint32_t> TfrmMain::LoadPicture(const std::vector<uint32_t>*& shapes) {
    FBackgroundIndex = FProject->BackgroundIndex;
    FBackgroundData = nullptr;
    FBackgroundStyle = 0;
    const auto& pictures = FProject->Pictures;
    const TBMPData* picture = nullptr;
    if (pictures.size() == 1) {
        picture = &pictures.front();
        FBackgroundStyle = FProject->DefaultBackgroundStyle;
    } else {
        const TBMPData* background = nullptr;
        if (FBackgroundIndex >= 0 && size_t(FBackgroundIndex) < pictures.size() &&
            IsBackgroundPicture(pictures[size_t(FBackgroundIndex)].ID))
            background = &pictures[size_t(FBackgroundIndex)];
        if (background != nullptr) FBackgroundData = &background->Data;
        picture = ChoosePicture();
        if (background != nullptr) {
            for (const TBackgroundRec& style : FProject->BackgroundStyles) {
                if (style.PictureID == background->ID) {
                    FBackgroundStyle = style.BackgroundStyle;
                    break;
                }
            }
        }
    }
    shapes = nullptr;
    if (picture == nullptr) return std::nullopt;
    FCurrentPicture = DecodeJpeg(picture->Data);
    if (FProject->UseStoredShapes) shapes = FProject->GetPieceShapes(picture->ID);
    return picture->ID;
}

const TBMPData* TfrmMain::ChoosePicture() {
    FPlayablePictures.clear();
    for (const TBMPData& picture : FProject->Pictures)
        if (IsPuzzlePicture(picture.ID)) FPlayablePictures.push_back(&picture);
    const int32_t playable = static_cast<int32_t>(FPlayablePictures.size());
    switch (FProject->PictureOrder) {
        case 0: {
            if (playable == 1) return FPlayablePictures.front();
            const int position = FDialogs.ChooseBitmap(*FProject);
            if (position < 0 || size_t(position) >= FProject->Pictures.size()) return nullptr;
            return &FProject->Pictures[size_t(position)];
        }
        case 1:
            if (FPictureIndex >= playable || FPictureIndex < 0) FPictureIndex = 0;
            return playable > 0 ? FPlayablePictures[size_t(FPictureIndex)] : nullptr;
        case 2:
            return playable > 0 ? FPlayablePictures[size_t(Random(playable))] : nullptr;
        default:
            return nullptr;
    }
}

std::unique_ptr<TJigsawSpriteCreator> TfrmMain::MakeCreator(
    TJigsawFile* savedGame, std::unique_ptr<TJigsawFile>& presetGame) {
    if (savedGame != nullptr) {
        savedGame->Bitmap = FCurrentPicture;
        return TJigsawSpriteCreator::CreateFromFile(*savedGame);
    }
    if (FProject->SavedPiecesX != 0 || FProject->SavedPiecesY != 0) {
        if (FDialogs.AskInformation(kPlaySavedGame)) {
            presetGame = PresetGame(*FProject);
            presetGame->Bitmap = FCurrentPicture;
            return TJigsawSpriteCreator::CreateFromFile(*presetGame);
        }
    }
    return TJigsawSpriteCreator::Create(FCurrentPicture);
}

void TfrmMain::ApplyDifficulty(const TJigsawProject2& project, uint32_t pictureId,
                               const TBitmap32& picture, int32_t& level,
                               TJigsawSpriteCreator& creator) {
    int32_t min = 0, max = 0;
    if (!project.PieceRanges.empty()) {
        const TPieceRangeRec* range = nullptr;
        for (const TPieceRangeRec& r : project.PieceRanges) {
            if (r.PictureID == pictureId) {
                range = &r;
                break;
            }
        }
        if (range == nullptr) return;
        min = range->MinPieces;
        max = range->MaxPieces;
        // The exact ranges a picture is given in the project editor for the three difficulties.
        if (min == 0 && max == 50)
            level = dcEasy;
        else if (min == 51 && max == 100)
            level = dcNormal;
        else if (min > 100)
            level = dcHard;
        else
            level = project.DefaultDifficulty;
    } else {
        min = project.PresetRangeMin;
        max = project.PresetRangeMax;
        if (min >= 0 && max < 50)
            level = dcEasy;
        else if (min >= 50 && max <= 100)
            level = dcNormal;
        else if (min > 100)
            level = dcHard;
        else
            level = project.DefaultDifficulty;
    }
    if (min > 1 && max > 1)
        creator.SetScale(FindScaleForPieceCount(min, max, picture.Width(), picture.Height()).Scale);
    else
        creator.SetScale(static_cast<float>(level));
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
    FMagnet = FProject->JigsawMagnet;
    creator.DrawOutline = false;
    // The play area in the screen's device pixels, and the pieces cut for them.
    creator.PlayWidth = FImage321->Width();
    creator.PlayHeight = FImage321->Height();
    creator.PixelRatio = float(FImage321->PixelRatio());
}

void TfrmMain::MakePieces(TJigsawSpriteCreator& creator) {
    creator.OnProgress = [this](TJigsawSpriteCreator&, int done, int total) {
        if (FProgressInfo != nullptr) {
            FProgressInfo->ProgressBar1()->setRange(0, total);
            FProgressInfo->ProgressBar1()->setValue(done);
        }
        // Paint and timers go on while the pieces are cut; input waits until the game exists,
        // so that no command can reach a half-built game.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    if (FProject->Splash.Empty()) {
        auto progress = std::make_unique<TfrmProgressInfo>(this);
        FProgressInfo = progress.get();
        progress->show();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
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

void TfrmMain::ShowSplash() {
    if (FProject->Splash.Empty()) return;
    TBitmap32 picture;
    FProject->Splash.AssignToBitmap(picture);
    HideSplash();
    FSplash = new TfrmAbout(this);
    FSplash->PrepareSplash(ToQImage(picture));
    FSplash->show();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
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
    // Before the first project the window is laid out as an ordinary one.
    if (FProject)
        FWindowStyle->ApplyWindowStyle(*FProject, FSkinIndex);
    else
        FWindowStyle->OrdinaryLayout();
}

}  // namespace jigsaw
