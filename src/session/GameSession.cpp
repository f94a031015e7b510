#include "session/GameSession.h"

#include "base/Exception.h"
#include "base/MemoryStream.h"
#include "base/Random.h"
#include "engine/PieceGeometry.h"
#include "engine/PieceRecord.h"
#include "graphics/Jpeg.h"
#include "persist/HighScore.h"
#include "persist/JigsawFile.h"

namespace jigsaw {

void TGameSession::SetProject(const TJigsawProject2* project) {
    FProject = project;
    // The list points into the project's records.
    FPlayablePictures.clear();
}

TPictureChoice TGameSession::ChoosePicture() {
    FPlayablePictures.clear();
    for (const TBMPData& picture : FProject->Pictures)
        if (IsPuzzlePicture(picture.ID)) FPlayablePictures.push_back(&picture);
    const int32_t playable = static_cast<int32_t>(FPlayablePictures.size());
    if (playable == 0) return {};
    switch (FProject->PictureOrder) {
        case poPlayerChooses:
            if (playable == 1) return TPictureChoice::Of(FPlayablePictures.front());
            return {TPictureChoice::TKind::AskPlayer, nullptr};
        case poInSequence:
            if (FPictureIndex >= playable || FPictureIndex < 0) FPictureIndex = 0;
            return TPictureChoice::Of(FPlayablePictures[size_t(FPictureIndex)]);
        case poRandom:
            return TPictureChoice::Of(FPlayablePictures[size_t(Random(playable))]);
        default:
            return {};
    }
}

TPictureChoice TGameSession::PictureForNewGame() {
    if (FProject->Pictures.size() == 1) return TPictureChoice::Of(&FProject->Pictures.front());
    return ChoosePicture();
}

TPictureChoice TGameSession::PictureForSavedGame(const TJigsawFile& savedGame) {
    if (const TBMPData* picture = PictureRecord(SavedGamePictureId(savedGame)))
        return TPictureChoice::Of(picture);
    return PictureForNewGame();
}

uint32_t TGameSession::SavedGamePictureId(const TJigsawFile& savedGame) const {
    return savedGame.Version >= 4 ? savedGame.ImageID : FCurrentPictureId;
}

const TBMPData* TGameSession::PictureRecord(uint32_t id) const {
    for (const TBMPData& picture : FProject->Pictures)
        if (picture.ID == id) return &picture;
    return nullptr;
}

TPictureChoice TGameSession::PictureAtPosition(int position) const {
    if (position < 0 || size_t(position) >= FProject->Pictures.size()) return {};
    return TPictureChoice::Of(&FProject->Pictures[size_t(position)]);
}

TSpriteDrawParam BoardOfBackgroundIndex(const TJigsawProject2& project) {
    TSpriteDrawParam board;
    const int32_t index = project.BackgroundIndex;
    const auto& pictures = project.Pictures;
    if (index < 0 || size_t(index) >= pictures.size() ||
        !IsBackgroundPicture(pictures[size_t(index)].ID))
        return board;
    const TBMPData& background = pictures[size_t(index)];
    board.BackgroundStream = std::span<const uint8_t>(background.Data);
    for (const TBackgroundRec& style : project.BackgroundStyles) {
        if (style.PictureID == background.ID) {
            board.BackgroundStyle = style.BackgroundStyle;
            break;
        }
    }
    return board;
}

TSpriteDrawParam TGameSession::ChooseBoard() const {
    if (FProject->Pictures.size() != 1) return BoardOfBackgroundIndex(*FProject);
    TSpriteDrawParam board;
    board.BackgroundStyle = FProject->DefaultBackgroundStyle;
    return board;
}

const std::vector<uint32_t>* TGameSession::StartLoadingPicture(const TBMPData& picture) {
    if (FDecoding.valid()) FDecoding.wait();
    FCurrentPicture = TBitmap32();
    FCurrentPictureSize = CheckedJpegSize(picture.Data);
    FCurrentPictureId = picture.ID;
    // The thread decodes a copy of the bytes, so that nothing it reads can go away under it
    // (a set-up that fails before the pixels are taken, a project replaced meanwhile).
    FToDecode = picture.Data;
    return FProject->UseStoredShapes ? FProject->GetPieceShapes(picture.ID) : nullptr;
}

void TGameSession::DecodePictureAtLeast(TSize size) {
    if (FDecoding.valid() || FToDecode.empty()) return;
    FDecoding = std::async(std::launch::async, [data = std::move(FToDecode), size] {
        return DecodeJpeg(data, size);
    });
    FToDecode.clear();
}

void TGameSession::FinishPicture() {
    DecodePictureAtLeast({INT32_MAX, INT32_MAX});
    if (!FDecoding.valid()) return;
    // The size stays the header's: a picture decoded reduced is still the photograph it is.
    FCurrentPicture = FDecoding.get();
}

const std::vector<uint32_t>* TGameSession::LoadPicture(const TBMPData& picture) {
    if (FDecoding.valid()) FDecoding.wait();
    FCurrentPicture = TBitmap32();
    FCurrentPicture = DecodeJpeg(picture.Data);
    FCurrentPictureSize = {FCurrentPicture.Width(), FCurrentPicture.Height()};
    FCurrentPictureId = picture.ID;
    return FProject->UseStoredShapes ? FProject->GetPieceShapes(picture.ID) : nullptr;
}

TDifficulty TGameSession::DifficultyFor(const TJigsawProject2& project, uint32_t pictureId,
                                        int width, int height, int32_t level) {
    int32_t min = 0, max = 0;
    if (!project.PieceRanges.empty()) {
        const TPieceRangeRec* range = nullptr;
        for (const TPieceRangeRec& r : project.PieceRanges) {
            if (r.PictureID == pictureId) {
                range = &r;
                break;
            }
        }
        // Ranges for other pictures only: the level stays, the pieces get the creator's own
        // factor.
        if (range == nullptr) return {level, 1.0f};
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
        return {level, BoundedScale(FindScaleForPieceCount(min, max, width, height).Scale)};
    // The code is the factor: one beyond the bound keeps its level and gets the largest factor.
    return {level, BoundedScale(static_cast<float>(level))};
}

TDifficulty TGameSession::ApplyDifficulty() {
    const TDifficulty difficulty =
        DifficultyFor(*FProject, FCurrentPictureId, FCurrentPictureSize.Width,
                      FCurrentPictureSize.Height, FLevel);
    FLevel = difficulty.Level;
    return difficulty;
}

bool TGameSession::OffersPresetGame() const {
    return FProject->SavedPiecesX != 0 || FProject->SavedPiecesY != 0;
}

TGridMetrics TGameSession::RestoredMetrics(const TJigsawFile& savedGame) const {
    const uint32_t id = SavedGamePictureId(savedGame);
    TSize size = FCurrentPictureSize;
    if (const TBMPData* picture = PictureRecord(id)) size = ReadJpegSize(picture->Data);
    return MetricsForScale(DifficultyFor(*FProject, id, size.Width, size.Height, FLevel).Scale);
}

bool TGameSession::CanRestore(const TJigsawFile& savedGame) const {
    return RestorableGrid(savedGame, RestoredMetrics(savedGame));
}

std::unique_ptr<TJigsawFile> TGameSession::PresetGame() const {
    const int64_t cols = FProject->SavedPiecesX, rows = FProject->SavedPiecesY;
    if (cols <= 0 || rows <= 0 ||
        cols * rows > int64_t(FProject->SavedPieces.size() / kPieceStateSize))
        throw EReadError();
    auto game = std::make_unique<TJigsawFile>();
    game->PiecesX = FProject->SavedPiecesX;
    game->PiecesY = FProject->SavedPiecesY;
    // A grid beyond what a game may cost is damaged data like a slot without its states; it is
    // found before a single state is read.
    if (!CanRestore(*game)) throw EReadError();
    game->Difficulty = FProject->DefaultDifficulty;
    TMemoryStream states(FProject->SavedPieces.data(), size_t(cols * rows) * kPieceStateSize);
    game->ArrayData.resize(size_t(cols * rows));
    for (TPieceState& state : game->ArrayData) state = ReadPieceState(states);
    return game;
}

int32_t TGameSession::StartTicks(const TJigsawFile* savedGame) const {
    // Version 1 files hold no clock; they are never restored, and a preset game holds none
    // either (Version 0).
    if (savedGame != nullptr && savedGame->Version >= 2) return savedGame->Ticks;
    return FProject->Ticks;
}

TWinText TGameSession::WinText(int32_t piecesTotal) const {
    if (FSolveCount == 0) return {"You Win!", 18};
    if (FSolveCount == piecesTotal) return {"Auto solve complete.", 14};
    return {"You win but you cheat " + std::to_string(FSolveCount) + "X", 14};
}

std::optional<uint8_t> TGameSession::HallOfFameTable() const {
    switch (FLevel) {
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

TAfterWin TGameSession::AfterWin() const {
    if (FProject->PictureOrder != poInSequence) return TAfterWin::OfferPlayAgain;
    if (FPictureIndex < static_cast<int32_t>(FPlayablePictures.size()) - 1)
        return TAfterWin::OfferNextPicture;
    return TAfterWin::OfferFirstPicture;
}

}  // namespace jigsaw
