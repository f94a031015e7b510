// The rules of the games without a window: the difficulty a project's ranges give, the picture
// a restored game plays, where its clock starts, and the project's preset game.

#include <gtest/gtest.h>

#include "app/ProgressPacer.h"
#include "base/Exception.h"
#include "engine/PieceGeometry.h"
#include "graphics/Jpeg.h"
#include "persist/JigsawFile.h"
#include "session/GameSession.h"

namespace jigsaw::test {
namespace {

TBMPData PictureRecord(uint32_t id, int width = 32, int height = 24) {
    TBMPData picture;
    picture.ID = id;
    picture.Name = "Picture " + std::to_string(id);
    picture.Data = EncodeJpeg(TBitmap32(width, height));
    return picture;
}

TEST(TGameSession, RangesGiveTheDifficultyAndTheSizeFactor) {
    constexpr int kWidth = 320, kHeight = 240;
    auto fitted = [&](int32_t min, int32_t max) {
        return FindScaleForPieceCount(min, max, kWidth, kHeight).Scale;
    };
    constexpr int32_t kUnchanged = 99;
    const struct {
        const char* Name;
        bool PerPicture;
        int32_t Min, Max;
        int32_t Level;
        float Scale;  // 0: the level itself
    } cases[] = {
        {"overall [0,49]", false, 0, 49, dcEasy, 0},
        {"overall [0,50]", false, 0, 50, dcHard, 0},  // the project's default, 2 here
        {"overall [50,100]", false, 50, 100, dcNormal, fitted(50, 100)},
        {"overall [101,500]", false, 101, 500, dcHard, fitted(101, 500)},
        {"overall [-5,10]", false, -5, 10, dcHard, 0},
        {"overall [1,40]", false, 1, 40, dcEasy, 0},
        {"picture [0,50]", true, 0, 50, dcEasy, 0},
        {"picture [51,100]", true, 51, 100, dcNormal, fitted(51, 100)},
        {"picture [0,49]", true, 0, 49, dcHard, 0},
        {"picture [150,200]", true, 150, 200, dcHard, fitted(150, 200)},
    };
    for (const auto& c : cases) {
        TJigsawProject2 project;
        project.DefaultDifficulty = dcHard;
        if (c.PerPicture) {
            project.PieceRanges.push_back({42, c.Min, c.Max, false, 0});
        } else {
            project.PresetRangeMin = c.Min;
            project.PresetRangeMax = c.Max;
        }
        const TDifficulty d = TGameSession::DifficultyFor(project, 42, kWidth, kHeight, kUnchanged);
        EXPECT_EQ(d.Level, c.Level) << c.Name;
        EXPECT_FLOAT_EQ(d.Scale, c.Scale == 0 ? float(c.Level) : c.Scale) << c.Name;
    }

    // A picture without a range of its own, when other pictures have one, changes nothing.
    TJigsawProject2 project;
    project.PieceRanges.push_back({7, 0, 50, false, 0});
    const TDifficulty d = TGameSession::DifficultyFor(project, 42, kWidth, kHeight, kUnchanged);
    EXPECT_EQ(d.Level, kUnchanged);
    EXPECT_FLOAT_EQ(d.Scale, 1.0f);
}

// Where no range decides, the default code is the size factor: every code keeps its level (and
// so its hall-of-fame table, or none), and one beyond the bound is cut at the largest factor.
TEST(TGameSession, ADefaultCodeBeyondTheBoundIsCutAtTheLargestFactor) {
    const struct {
        uint8_t Code;
        float Scale;
    } cases[] = {{dcEasy, 4.0f}, {1, 1.0f}, {77, 77.0f}, {78, 77.0f}, {255, 77.0f}, {0, 1.0f}};
    for (const auto& c : cases) {
        TJigsawProject2 project;
        project.DefaultDifficulty = c.Code;
        project.PresetRangeMin = project.PresetRangeMax = -1;
        const TDifficulty d = TGameSession::DifficultyFor(project, 1, 640, 480, dcNormal);
        EXPECT_EQ(d.Level, c.Code) << int(c.Code);
        EXPECT_FLOAT_EQ(d.Scale, c.Scale) << int(c.Code);
    }
}

// A restored game plays the picture it was saved with, whatever the picture order and even
// when the player would otherwise be asked, and its clock goes on from the saved reading.
TEST(TGameSession, ARestoredGamePlaysItsOwnPictureAndKeepsItsClock) {
    TJigsawProject2 project;
    project.Pictures = {PictureRecord(0x10000), PictureRecord(1), PictureRecord(2),
                        PictureRecord(3)};
    project.Ticks = 300;
    TGameSession session;
    session.SetProject(&project);
    ASSERT_EQ(session.PictureForNewGame().Kind, TPictureChoice::TKind::AskPlayer);
    (void)session.LoadPicture(project.Pictures[2]);  // picture 2 in play

    const struct {
        const char* Name;
        uint8_t Order;
        int32_t Version;
        uint32_t ImageID;
        TPictureChoice::TKind Kind;
        uint32_t Picture;
    } cases[] = {
        {"version 4 names its picture", poPlayerChooses, 4, 3, TPictureChoice::TKind::Picture, 3},
        {"even in sequence", poInSequence, 4, 1, TPictureChoice::TKind::Picture, 1},
        {"version 3: the picture in play", poRandom, 3, 0, TPictureChoice::TKind::Picture, 2},
        {"version 2: the picture in play", poPlayerChooses, 2, 0, TPictureChoice::TKind::Picture,
         2},
        {"a picture the project lacks", poPlayerChooses, 4, 9, TPictureChoice::TKind::AskPlayer, 0},
    };
    for (const auto& c : cases) {
        project.PictureOrder = c.Order;
        TJigsawFile saved;
        saved.Version = c.Version;
        saved.ImageID = c.ImageID;
        saved.Ticks = 77;
        const TPictureChoice choice = session.PictureForSavedGame(saved);
        EXPECT_EQ(choice.Kind, c.Kind) << c.Name;
        if (choice.Kind == TPictureChoice::TKind::Picture) {
            EXPECT_EQ(choice.Picture->ID, c.Picture) << c.Name;
        }
        EXPECT_EQ(session.StartTicks(&saved), 77) << c.Name;
    }
    EXPECT_EQ(session.StartTicks(nullptr), 300);
    TJigsawFile preset;  // made from the project, not loaded: no clock of its own
    EXPECT_EQ(session.StartTicks(&preset), 300);
}

TEST(TGameSession, WithoutAPuzzlePictureAmongSeveralRecordsThereIsNothingToPlay) {
    TJigsawProject2 project;
    project.Pictures = {PictureRecord(0x10000), PictureRecord(0x20000)};
    TGameSession session;
    session.SetProject(&project);
    for (uint8_t order : {0, 1, 2, 3}) {
        project.PictureOrder = order;
        EXPECT_EQ(session.PictureForNewGame().Kind, TPictureChoice::TKind::None) << int(order);
    }
    EXPECT_EQ(session.PictureAtPosition(2).Kind, TPictureChoice::TKind::None);
    EXPECT_EQ(session.PictureAtPosition(-1).Kind, TPictureChoice::TKind::None);
}

TEST(TGameSession, APresetGameNeedsAllTheStatesItsGridNames) {
    TJigsawProject2 project;
    project.DefaultDifficulty = dcNormal;
    project.SavedPiecesX = 3;
    project.SavedPiecesY = 2;
    project.SavedPieces.assign(6 * kPieceStateSize, 0);
    project.SavedPieces[kPieceStateSize + 4] = 17;  // X of piece (0, 1)
    TGameSession session;
    session.SetProject(&project);
    ASSERT_TRUE(session.OffersPresetGame());
    const auto game = session.PresetGame();
    EXPECT_EQ(game->PiecesX, 3);
    EXPECT_EQ(game->PiecesY, 2);
    EXPECT_FLOAT_EQ(game->Difficulty, float(dcNormal));
    ASSERT_EQ(game->ArrayData.size(), 6u);
    EXPECT_EQ(game->ArrayData[1].X, 17);

    // A grid that would take gigabytes to rebuild is damaged data however many states it has.
    project.SavedPiecesX = 400;
    project.SavedPiecesY = 100;
    project.SavedPieces.assign(40000 * kPieceStateSize, 0);
    EXPECT_THROW((void)session.PresetGame(), EReadError);
    project.SavedPiecesX = 3;
    project.SavedPiecesY = 2;
    project.SavedPieces.resize(5 * kPieceStateSize + 39);
    EXPECT_THROW((void)session.PresetGame(), EReadError);
    project.SavedPiecesX = -3;
    EXPECT_THROW((void)session.PresetGame(), EReadError);
    project.SavedPiecesX = project.SavedPiecesY = 0;
    EXPECT_FALSE(session.OffersPresetGame());
}

TEST(TGameSession, APresetGamesPlacedByteOfTwoIsJoined) {
    TJigsawProject2 project;
    project.SavedPiecesX = 2;
    project.SavedPiecesY = 1;
    project.SavedPieces.assign(2 * kPieceStateSize, 0);
    project.SavedPieces[kPieceStateSize + 38] = 2;  // Placed of piece (0, 1)
    TGameSession session;
    session.SetProject(&project);
    const auto game = session.PresetGame();
    ASSERT_EQ(game->ArrayData.size(), 2u);
    EXPECT_EQ(game->ArrayData[0].Placed, 0);
    EXPECT_EQ(game->ArrayData[1].Placed, 1);
}

// Progress is shown at most every 30 ms; the first and the last report always are.
TEST(TProgressPacer, ReportsAtMostEveryIntervalAndAlwaysTheLast) {
    using namespace std::chrono_literals;
    TProgressPacer pacer;
    const TProgressPacer::TClock::time_point t0{};
    const struct {
        int Done;
        std::chrono::milliseconds At;
        bool Shown;
    } reports[] = {{1, 0ms, true},   {2, 10ms, false}, {3, 29ms, false}, {4, 30ms, true},
                   {5, 31ms, false}, {6, 59ms, false}, {7, 60ms, true},  {10, 61ms, true}};
    for (const auto& r : reports) EXPECT_EQ(pacer.Due(r.Done, 10, t0 + r.At), r.Shown) << r.Done;
}

}  // namespace
}  // namespace jigsaw::test
