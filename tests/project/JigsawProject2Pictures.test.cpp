// The container's own use of its pictures: thumbnails, generated shapes, the saved-game slot
// and precomputed cuts.

#include <gtest/gtest.h>

#include "ProjectStreams.h"
#include "engine/JigsawSpriteCreator.h"
#include "engine/PieceGeometry.h"
#include "graphics/ImageError.h"
#include "graphics/Jpeg.h"
#include "project/ExecDataError.h"
#include "project/JigsawProject2.h"

namespace jigsaw {
namespace {

using test::BareProject;
using test::Saved;

// Makes a picture of a single colour, as these tests depend on the size of a picture and not on
// what it shows.
std::vector<uint8_t> Jpeg(int width, int height) {
    TBitmap32 bitmap(width, height);
    bitmap.Clear(0xFF336699);
    return EncodeJpeg(bitmap);
}

TBMPData Picture(uint32_t id, std::vector<uint8_t> data) {
    TBMPData picture;
    picture.ID = id;
    picture.Name = "picture " + std::to_string(id);
    picture.Data = std::move(data);
    return picture;
}

TEST(JigsawProject2Pictures, ThumbnailOfTheFirstPuzzlePicture) {
    struct {
        // A picture of 64 x 64 is kept as it is, while one 65 wide shrinks to a width of 62. The
        // heights are rounded to the nearest number and a half goes to the even one: 600 * 62 /
        // 800 = 46.5 gives 46, and 10 * 62 / 65 = 9.54 gives 10.
        int Width, Height, ThumbWidth, ThumbHeight;
    } cases[] = {{800, 600, 62, 46}, {60, 40, 60, 40}, {64, 64, 64, 64}, {65, 10, 62, 10}};
    for (const auto& c : cases) {
        TJigsawProject2 p;
        p.Pictures.push_back(Picture(0x00010000, Jpeg(10, 10)));  // a background comes first
        p.Pictures.push_back(Picture(0x0042, Jpeg(c.Width, c.Height)));
        TMemoryStream stream = Saved(p);
        // Saving makes the thumbnail in the project being saved, so the source is checked after
        // Saved and not only the project loaded back. Without a range for the picture the preview
        // grid stays 0.
        EXPECT_EQ(p.Preview.Width(), c.ThumbWidth) << c.Width;
        EXPECT_EQ(p.Preview.Height(), c.ThumbHeight) << c.Width;
        EXPECT_EQ(p.PreviewPiecesX, 0);

        TJigsawProject2 back;
        back.LoadFromStream(stream);
        EXPECT_EQ(back.Preview.Width(), c.ThumbWidth);
        EXPECT_EQ(back.Preview.Height(), c.ThumbHeight);
    }
}

TEST(JigsawProject2Pictures, PreviewGridComesFromThePictureRange) {
    TJigsawProject2 p;
    p.Pictures.push_back(Picture(0x0042, Jpeg(640, 480)));
    // The range is found by the picture's ID. Its bounds of 51 to 100 lead to scale 3, and the
    // save works out the preview grid from that.
    p.PieceRanges.push_back({0x0042, 51, 100, false, 0});
    TMemoryStream stream = Saved(p);
    EXPECT_EQ(p.PreviewPiecesX, 11);  // 11 x 8 = 88 pieces at scale 3
    EXPECT_EQ(p.PreviewPiecesY, 8);
    TJigsawProject2 back;
    back.LoadFromStream(stream);
    EXPECT_EQ(back.PreviewPiecesX, 11);
    EXPECT_EQ(back.PreviewPiecesY, 8);
}

TEST(JigsawProject2Pictures, WithoutPuzzlePicturesThePreviewIsKept) {
    TJigsawProject2 p;
    // These values are set by hand. With no puzzle picture to make a preview from, the save must
    // write them unchanged.
    p.PreviewPiecesX = 4;
    p.Preview.SetSize(3, 2);
    p.Preview.Clear(0xFF102030);
    TMemoryStream stream = Saved(p);
    TJigsawProject2 back;
    back.LoadFromStream(stream);
    EXPECT_EQ(back.PreviewPiecesX, 4);
    EXPECT_TRUE(back.Preview.SamePixels(p.Preview));
}

TEST(JigsawProject2Pictures, StoredShapesAreKeptOnlyWhenThereIsOneSetPerPuzzlePicture) {
    TJigsawProject2 source;
    for (uint32_t id = 1; id <= 6; ++id) source.Pictures.push_back(Picture(id, Jpeg(320, 240)));
    source.AssignTo(source);  // nothing
    TJigsawProject2 first;
    source.AssignTo(first);  // shapes are made during this load
    ASSERT_EQ(first.PieceShapes.size(), 6u);
    TGridMetrics grid = ComputeGrid(320, 240, 4);  // the default difficulty
    for (const auto& shapes : first.PieceShapes)
        EXPECT_EQ(shapes.Words.size(), static_cast<size_t>(grid.Cols * grid.Rows));
    EXPECT_EQ(first.PieceShapes[5].PictureID, 6u);

    TJigsawProject2 second;
    // There are now six sets for six pictures, so this load takes them over. Shapes are made at
    // random, so equal words show that none were made again.
    first.AssignTo(second);
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(second.PieceShapes[i].Words, first.PieceShapes[i].Words);

    // With one set missing, all six are made afresh.
    first.PieceShapes.pop_back();
    // A set of one word cannot come from the generator, which makes one word per piece. If the
    // stored sets were still used, this word would turn up in the third project.
    first.PieceShapes[0].Words = {0xDEADBEEF};
    TJigsawProject2 third;
    first.AssignTo(third);
    ASSERT_EQ(third.PieceShapes.size(), 6u);
    EXPECT_NE(third.PieceShapes[0].Words, std::vector<uint32_t>{0xDEADBEEF});
}

TEST(JigsawProject2Pictures, GeneratedShapesInterlockAndFollowTheRange) {
    TJigsawProject2 source;
    source.Pictures.push_back(Picture(7, Jpeg(640, 480)));
    source.PieceRanges.push_back({7, 101, 400, false, 0});
    TJigsawProject2 p;
    source.AssignTo(p);
    ASSERT_EQ(p.PieceShapes.size(), 1u);
    const auto& words = p.PieceShapes[0].Words;
    ASSERT_EQ(words.size(), 21u * 16u);  // scale 1.75 for 101 to 400 pieces
    for (int r = 0; r < 16; ++r) {
        for (int c = 0; c < 21; ++c) {
            // The words are stored row by row from the top, so with 21 columns the piece in row 1,
            // column 2 is word 23 and its left neighbour is word 22.
            TPieceEdges e = ShapeEdges(words[static_cast<size_t>(r * 21 + c)]);
            // An edge value of 0 means a straight border. It must occur on the left only in column
            // 0 and at the bottom only in row 15, the last row.
            EXPECT_EQ(e.EdgeLeft == 0, c == 0);
            EXPECT_EQ(e.EdgeBottom == 0, r == 15);
            if (c > 0) {
                TPieceEdges left = ShapeEdges(words[static_cast<size_t>(r * 21 + c - 1)]);
                // Both pieces hold the same value for the edge they share, which is what makes
                // them fit together.
                EXPECT_EQ(e.EdgeLeft, left.EdgeRight);
            }
        }
    }
}

// The shapes made after a load are what a sprite creator made for the picture makes: under a
// fixed seed, the very same edges.
TEST(JigsawProject2Pictures, GeneratedShapesAreTheSpriteCreatorsUnderAFixedSeed) {
    // The seed must be set before the load and remain until the creator below has run, because
    // both take their random edges from it.
    test::TScopedEnv seed("JIGSAW_SEED", "777");
    const std::vector<uint8_t> jpeg = Jpeg(200, 150);
    TMemoryStream s;
    Picture(0x42, jpeg).Write(s, psPicture);
    TJigsawProject2 p;
    TMemoryStream stream = BareProject(s);
    p.LoadFromStream(stream);
    ASSERT_EQ(p.PieceShapes.size(), 1u);

    auto creator = TJigsawSpriteCreator::Create(DecodeJpeg(jpeg));
    // The scale decides the grid, so it is set before the pieces are generated. The picture has no
    // range, so the load used the default difficulty as well.
    creator->SetScale(p.DefaultDifficulty);
    creator->GeneratePieceStates();
    std::vector<uint32_t> expected;
    for (const auto& piece : creator->Pieces()) expected.push_back(ShapeWord(piece.Edges()));
    ASSERT_EQ(expected.size(), 20u);  // 5 x 4 at scale 4
    EXPECT_EQ(p.PieceShapes[0].Words, expected);
}

TEST(JigsawProject2Pictures, ShapesNeedOnlyThePictureHeaders) {
    // A picture cut off after its headers cannot be shown, yet its shapes can be made.
    std::vector<uint8_t> jpeg = Jpeg(320, 240);
    jpeg.resize(jpeg.size() / 2);
    TMemoryStream s;
    Picture(1, jpeg).Write(s, psPicture);
    TJigsawProject2 p;
    TMemoryStream stream = BareProject(s);
    p.LoadFromStream(stream);
    ASSERT_EQ(p.PieceShapes.size(), 1u);
    EXPECT_FALSE(p.PieceShapes[0].Words.empty());
}

// Each picture's headers are a few bytes while its shapes can be 18 000 words; the shapes made
// for all pictures together are bounded, so a small file of many copies cannot take gigabytes.
TEST(JigsawProject2Pictures, ShapesMadeAtLoadAreBoundedTogether) {
    const std::vector<uint8_t> jpeg = Jpeg(640, 480);
    TJigsawProject2 source;
    for (int i = 0; i < 460; ++i) source.Pictures.push_back(Picture(7, jpeg));
    // All the pictures have ID 7, so this one range applies to every one of them and gives each a
    // grid of 157 x 118 = 18526 pieces.
    source.PieceRanges.push_back({7, 1000, 20000, false, 0});
    TJigsawProject2 copy;
    try {
        source.AssignTo(copy);
        ADD_FAILURE() << "460 pictures of 18 526 pieces each were given shapes";
    } catch (const EExecDataError& e) {
        EXPECT_EQ(e.Message(), "Invalid data.");
    }
    // 460 sets would be 8521960 words and are refused, while 400 sets are 7410400 words and are
    // allowed, so the limit lies between the two. The same target is used again, which shows that
    // a failed load does not spoil it for the next one.
    source.Pictures.resize(400);
    source.AssignTo(copy);
    EXPECT_EQ(copy.PieceShapes.size(), 400u);
    EXPECT_EQ(copy.PieceShapes[0].Words.size(), 157u * 118u);
}

TEST(JigsawProject2Pictures, PuzzlePictureThatIsNoJpegFailsTheLoad) {
    TMemoryStream s;
    Picture(1, {'n', 'o', 't', ' ', 'j', 'p', 'e', 'g'}).Write(s, psPicture);
    TJigsawProject2 p;
    TMemoryStream stream = BareProject(s);
    // The load needs the size of the picture to make its shapes, so the image error has to reach
    // the caller.
    EXPECT_THROW(p.LoadFromStream(stream), EImageError);
}

TEST(JigsawProject2Pictures, StorePresetGameMakesTheSlotAnew) {
    TJigsawProject2 p;
    // The background comes first and has another size. The grid of 11 x 8 expected below shows
    // that the slot is made from the puzzle picture instead.
    p.Pictures.push_back(Picture(0x00010000, Jpeg(100, 100)));
    p.Pictures.push_back(Picture(0x0042, Jpeg(640, 480)));
    p.StorePresetGame = true;
    p.PresetRangeMin = 51;
    p.PresetRangeMax = 100;
    TMemoryStream stream = Saved(p);
    EXPECT_EQ(p.SavedPiecesX, 11);
    EXPECT_EQ(p.SavedPiecesY, 8);
    ASSERT_EQ(p.SavedPieces.size(), 88u * 40u);
    TMemoryStream pieces(p.SavedPieces);
    TPieceState first = ReadPieceState(pieces);
    // The first record is the top left piece: its left and top edges are straight and its home is
    // at x = 0.
    EXPECT_EQ(first.EdgeLeft, 0);
    EXPECT_EQ(first.EdgeTop, 0);
    EXPECT_EQ(first.HomeX, 0);
    EXPECT_GT(first.Width, 0);
    EXPECT_LT(first.X, 640 - 50);
    // Byte 39 is the last one of the first 40-byte record.
    EXPECT_EQ(p.SavedPieces[39], 0);

    TJigsawProject2 back;
    back.LoadFromStream(stream);
    EXPECT_EQ(back.SavedPiecesX, 11);
    EXPECT_EQ(back.SavedPieces, p.SavedPieces);

    // With the range not set the default difficulty gives the scale; 8 x 6 pieces make 1920 bytes.
    TJigsawProject2 q;
    q.Pictures.push_back(Picture(0x0042, Jpeg(640, 480)));
    q.StorePresetGame = true;
    q.PresetRangeMin = -1;
    q.DefaultDifficulty = 4;
    (void)Saved(q);
    // Scale 4 cuts the picture into 7 x 6 = 42 pieces, and at 40 bytes each they take 1680 bytes.
    EXPECT_EQ(q.SavedPiecesX * q.SavedPiecesY, 7 * 6);
    EXPECT_EQ(q.SavedPieces.size(), 7u * 6u * 40u);
}

TEST(JigsawProject2Pictures, PrecomputedCutsAreMadeOnlyWhenThereAreNone) {
    TJigsawProject2 p;
    p.Pictures.push_back(Picture(0x0042, Jpeg(640, 480)));
    p.Pictures.push_back(Picture(0x0043, Jpeg(480, 640)));
    p.PieceRanges.push_back({0x0043, 51, 100, true, 0});
    // Only the first range leads to a cut. This one has its flag off and no lower bound, and the
    // next has the flag on but names a picture that is not there.
    p.PieceRanges.push_back({0x0042, -1, 100, false, 0});
    p.PieceRanges.push_back({0x9999, 51, 100, true, 0});  // no such picture
    TMemoryStream stream = Saved(p);
    ASSERT_EQ(p.PresetCuts.size(), 1u);
    const TPresetCutRec& cut = p.PresetCuts[0];
    EXPECT_EQ(cut.PictureID, 0x0043u);
    EXPECT_EQ(cut.PiecesX * cut.PiecesY * 40, static_cast<int>(cut.Data.size()));

    TJigsawProject2 back;
    back.LoadFromStream(stream);
    ASSERT_EQ(back.PresetCuts.size(), 1u);
    EXPECT_EQ(back.PresetCuts[0].Data, cut.Data);
    (void)Saved(back);
    EXPECT_EQ(back.PresetCuts.size(), 1u);  // kept, not made again
}

TEST(JigsawProject2Pictures, PieceSizeFactorRules) {
    struct {
        // Fixed ranges have their own factor, such as 4 for 0 to 50 and 3 for 51 to 100. The range
        // 1 to 30 lies inside 0 to 50 and still does not get 4, so being inside is not enough. An
        // unset range of -1 falls back to the default passed in, here 3.
        int32_t Min, Max;
        float Factor;
    } cases[] = {{0, 50, 4}, {51, 100, 3}, {101, 400, 1.75f}, {200, 1, 2}, {-1, -1, 3}, {1, 30, 3}};
    for (const auto& c : cases) {
        TPieceRangeRec range{1, c.Min, c.Max, false, 0};
        EXPECT_FLOAT_EQ(PieceSizeFactor(&range, 3, 640, 480), c.Factor) << c.Min << " " << c.Max;
    }
    // A null range stands for a picture without one, and the default comes back as it is.
    EXPECT_FLOAT_EQ(PieceSizeFactor(nullptr, 2, 640, 480), 2);
}

TEST(Splash, BitmapsAreStoredAsJpegFiles) {
    TBitmap32 bitmap(40, 30);
    bitmap.Clear(0xFF808080);
    TSplash splash;
    TBitmap32 untouched(2, 2);
    splash.AssignToBitmap(untouched);  // empty: left as it was
    EXPECT_EQ(untouched.Width(), 2);
    splash.AssignFromBitmap(bitmap);
    EXPECT_FALSE(splash.Empty());
    // The size is read from the stored bytes themselves, which shows that they form a JPEG file
    // and not raw pixels. Pixels are not compared, since JPEG does not keep them exactly.
    EXPECT_EQ(ReadJpegSize(splash.Bytes()), (TSize{40, 30}));
    TBitmap32 back;
    splash.AssignToBitmap(back);
    EXPECT_EQ(back.Width(), 40);
    EXPECT_EQ(back.Height(), 30);
}

}  // namespace
}  // namespace jigsaw
