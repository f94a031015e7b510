#pragma once

// The rules of the game the main window runs that need no window: which picture is played and
// on which board, how hard the game is and how large its pieces, the project's preset game,
// the clock a game starts from, the solve counter and what a win leads to. The main window
// asks and shows; this class decides and answers values, so it is tested without a window.

#include <cstdint>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/PieceGeometry.h"
#include "engine/SpriteDrawParam.h"
#include "graphics/Bitmap32.h"
#include "graphics/Rect.h"
#include "project/JigsawProject2.h"

namespace jigsaw {

class TJigsawFile;

// The picture a game is to play: one of the project's records, the player's choice among the
// puzzle pictures, or none (a picture order this program does not know, no puzzle picture).
struct TPictureChoice {
    enum class TKind { None, Picture, AskPlayer };
    TKind Kind = TKind::None;
    const TBMPData* Picture = nullptr;  // with Kind Picture

    [[nodiscard]] static TPictureChoice Of(const TBMPData* picture) {
        return picture != nullptr ? TPictureChoice{TKind::Picture, picture} : TPictureChoice{};
    }
};

// The board of the project's background index: the background picture's bytes and the style
// found for it when the index names a background picture, else no picture and style 0.
[[nodiscard]] TSpriteDrawParam BoardOfBackgroundIndex(const TJigsawProject2& project);

// A game's difficulty code and the size factor its pieces are cut with.
struct TDifficulty {
    int32_t Level = dcNormal;
    float Scale = 1.0f;
};

// The banner of the win result window.
struct TWinText {
    std::string Text;
    int PointSize = 18;
};

// What the player is asked once a game is won.
enum class TAfterWin {
    OfferNextPicture,   // "Next Bitmap": next, same, or stop
    OfferFirstPicture,  // "No more image to play. Play again from first image?"
    OfferPlayAgain,     // "Play again?"
};

class TGameSession {
  public:
    // The project the games are set up from; not owned. A new one is given at every load; the
    // difficulty and the position in the picture sequence carry over.
    void SetProject(const TJigsawProject2* project);

    // --- The picture
    // The project's picture order: all puzzle pictures in project order, then one of them.
    [[nodiscard]] TPictureChoice ChoosePicture();
    // A new game's picture: the only record when the project holds one, whatever it is, or
    // else ChoosePicture.
    [[nodiscard]] TPictureChoice PictureForNewGame();
    // A restored game's picture: the one it was saved with. A version 4 file names it; older
    // ones were saved from the picture in play. Without such a record, as for a new game.
    [[nodiscard]] TPictureChoice PictureForSavedGame(const TJigsawFile& savedGame);
    // The record at a position of the project's picture list (the chooser answers one).
    [[nodiscard]] TPictureChoice PictureAtPosition(int position) const;
    // The picture a restored game was saved with: the one a version 4 file names, for older
    // files the current one.
    [[nodiscard]] uint32_t SavedGamePictureId(const TJigsawFile& savedGame) const;
    // The project's record of a picture, or none.
    [[nodiscard]] const TBMPData* PictureRecord(uint32_t id) const;
    // The board a game is played on: the project's background picture when the project holds
    // more than one record and the record it names is a background; the plain board otherwise.
    [[nodiscard]] TSpriteDrawParam ChooseBoard() const;
    // Decodes the picture to play and makes it the current one. Answers the piece shapes the
    // project stores for it, or none when it stores none or is not to use them.
    const std::vector<uint32_t>* LoadPicture(const TBMPData& picture);
    // LoadPicture with the decoding on a thread of its own, so that the window can be shown
    // meanwhile: the picture's size is read (and a header that cannot be decoded refused) at
    // once, its pixels are there after FinishPicture, which raises what the decoding raised.
    // The decoding starts with DecodePictureAtLeast, or else in FinishPicture.
    const std::vector<uint32_t>* StartLoadingPicture(const TBMPData& picture);
    // Starts the decoding of the picture StartLoadingPicture named, reduced while it is decoded
    // where that leaves at least `size` pixels each way (CurrentPictureSize stays its own).
    void DecodePictureAtLeast(TSize size);
    void FinishPicture();

    // --- The difficulty
    // The difficulty the project's piece ranges give a picture of that size; `level` is the
    // code in use, kept when the ranges are per picture and none is this picture's. The factor
    // is held within BoundedScale's bounds: a code beyond them keeps its level.
    [[nodiscard]] static TDifficulty DifficultyFor(const TJigsawProject2& project,
                                                   uint32_t pictureId, int width, int height,
                                                   int32_t level);
    // The difficulty of the current picture, which becomes the session's level.
    TDifficulty ApplyDifficulty();

    // --- Games made from saved states
    // The project carries a preset game the player may start from.
    [[nodiscard]] bool OffersPresetGame() const;
    // The project's preset game as a saved game of its grid, its default difficulty and the
    // piece states at the start of its bytes. Raises EReadError when the bytes are too few or
    // the grid cannot be restored (CanRestore).
    [[nodiscard]] std::unique_ptr<TJigsawFile> PresetGame() const;
    // The cells a restored game's pieces get: those of the difficulty of the picture it was
    // saved with (the current one for files that do not name theirs), measured by the
    // picture's header alone. A file naming a picture the project does not hold is measured by
    // the current one.
    [[nodiscard]] TGridMetrics RestoredMetrics(const TJigsawFile& savedGame) const;
    // Whether a saved game's grid may be rebuilt: RestorableGrid with the cells it would get.
    // Every restored game, from a file or the project's preset, passes here before it is cut.
    [[nodiscard]] bool CanRestore(const TJigsawFile& savedGame) const;

    // --- The clock
    // Where a game's clock starts: the project's allowance (or 0), or for a restored game the
    // reading it was saved with, so that saving and opening again gives no time back.
    [[nodiscard]] int32_t StartTicks(const TJigsawFile* savedGame) const;

    // --- The solve counter: 0 for a game the player solved alone.
    void CountOnePieceSolve() { ++FSolveCount; }
    void CountAutoSolve(int32_t piecesTotal) { FSolveCount = piecesTotal; }
    [[nodiscard]] int32_t SolveCount() const noexcept { return FSolveCount; }

    // --- The end of a game
    // A game is over once it is won or lost; its clock never starts again.
    void StartGame() { FGameOver = false; }
    void EndGame() { FGameOver = true; }
    [[nodiscard]] bool GameOver() const noexcept { return FGameOver; }
    // The result of a win with that many pieces.
    [[nodiscard]] TWinText WinText(int32_t piecesTotal) const;
    // The win may enter the hall of fame: nothing was solved for the player.
    [[nodiscard]] bool CleanWin() const noexcept { return FSolveCount == 0; }
    // The hall-of-fame table of the session's difficulty, if it has one.
    [[nodiscard]] std::optional<uint8_t> HallOfFameTable() const;
    // The next game starts with a clean counter.
    void ClearSolveCount() { FSolveCount = 0; }
    // What follows a win.
    [[nodiscard]] TAfterWin AfterWin() const;
    // The player's answers after a win: the next picture in the sequence, or the first again.
    void NextPicture() { ++FPictureIndex; }
    void FirstPicture() { FPictureIndex = 0; }

    // --- State
    [[nodiscard]] int32_t Level() const noexcept { return FLevel; }
    [[nodiscard]] int32_t PictureIndex() const noexcept { return FPictureIndex; }
    void SetPictureIndex(int32_t index) noexcept { FPictureIndex = index; }
    [[nodiscard]] uint32_t CurrentPictureId() const noexcept { return FCurrentPictureId; }
    // The decoded picture, until its pieces are cut; its size stays known afterwards.
    [[nodiscard]] const TBitmap32& CurrentPicture() const noexcept { return FCurrentPicture; }
    [[nodiscard]] TSize CurrentPictureSize() const noexcept { return FCurrentPictureSize; }
    // The pieces are cut: the game needs the picture's size alone, and its pixels (as large as
    // the photograph) are given back before the board's layers are made.
    void ReleasePicture() { FCurrentPicture = TBitmap32(); }
    // The same, handing the pixels over to whoever cuts from them next.
    [[nodiscard]] TBitmap32 TakePicture() { return std::exchange(FCurrentPicture, TBitmap32()); }
    [[nodiscard]] const std::vector<const TBMPData*>& PlayablePictures() const noexcept {
        return FPlayablePictures;
    }

  private:
    const TJigsawProject2* FProject = nullptr;
    int32_t FLevel = dcNormal;
    int32_t FPictureIndex = 0;
    std::vector<const TBMPData*> FPlayablePictures;
    TBitmap32 FCurrentPicture;
    TSize FCurrentPictureSize;
    std::future<TBitmap32> FDecoding;  // the picture being decoded, between Start and Finish
    std::vector<uint8_t> FToDecode;    // its bytes until the decoding starts
    uint32_t FCurrentPictureId = 0;
    int32_t FSolveCount = 0;
    bool FGameOver = false;
};

}  // namespace jigsaw
