// The play field's model and set-up: construction from a cut, the z-order, the properties with
// their rules, the host's handlers, and the board backgrounds.

#include "engine/SpriteDraw.h"

#include <gtest/gtest.h>

#include "engine/PlayFieldFixture.h"
#include "graphics/ImageError.h"
#include "graphics/Jpeg.h"

namespace jigsaw {
namespace {

using test::TGame;

TEST(SpriteDraw, NewFieldOnANineBySevenCut) {
    TGame game(9, 7, 900, 700);
    TSpriteDraw& f = game.F();
    EXPECT_EQ(f.PiecesX(), 9);
    EXPECT_EQ(f.PiecesY(), 7);
    EXPECT_EQ(f.PiecesTotal(), 63);
    EXPECT_EQ(f.PiecesLeft(), 63);
    // Column by column, so piece (0, 0) is on top and picked first.
    ASSERT_EQ(f.ZPos().size(), 63u);
    EXPECT_EQ(f.ZPos()[0], (TZPosEntry{0, 0}));
    EXPECT_EQ(f.ZPos()[1], (TZPosEntry{0, 1}));
    EXPECT_EQ(f.ZPos()[7], (TZPosEntry{1, 0}));
    EXPECT_EQ(f.ZPos()[62], (TZPosEntry{8, 6}));
    EXPECT_EQ(f.JigsawMagnet, 5);
    EXPECT_FALSE(f.ShowButtons);
    EXPECT_EQ(f.BoardOffX(), 0);
    EXPECT_EQ(f.BoardOffY(), 0);
    // The solved picture lies centred: 9 x 30 - 16 by 7 x 30 - 16 pixels.
    EXPECT_EQ(f.SolutionBitmap().Width(), 254);
    EXPECT_EQ(f.SolutionBitmap().Height(), 194);
    EXPECT_EQ(f.BoardX(), (900 - 254) / 2);
    EXPECT_EQ(f.BoardY(), (700 - 194) / 2);
    // The clock exists, stopped, until Ticks is written.
    ASSERT_NE(game.Clock.Find(1000), nullptr);
    EXPECT_FALSE(game.Clock.IsRunning(1000));
    EXPECT_EQ(game.Clock.Live.size(), 1u);
}

TEST(SpriteDraw, CopiesEverySpriteOfTheCreator) {
    TGame game;
    // The creator is gone by now; the field's sprites are its own and decode to the cut.
    for (const TPiece& p : game.F().Pieces()) {
        for (int q = 0; q < 4; ++q) EXPECT_GT(p.SpriteSizes(q), 0);
        TBitmap32 sprite;
        EXPECT_TRUE(DecodeSprite(p, sprite));
    }
    EXPECT_EQ(game.P(1, 2).HomeX, game.State(1, 2).HomeX);
}

// The shell hands its creator over rather than letting the field copy it: the field is the
// same, and the creator keeps nothing of what it gave.
TEST(SpriteDraw, AFieldThatTakesTheCreatorsPiecesIsTheOneThatCopiesThem) {
    TGame game(5, 4, 500, 400);
    game.Field.reset();
    TJigsawPieceData file;
    file.Bitmap = test::GradientPicture(96, 72);
    file.PiecesX = game.Cols;
    file.PiecesY = game.Rows;
    file.ArrayData = game.States;
    auto cut = [&] {
        auto creator = std::make_unique<TJigsawSpriteCreator>(file);
        creator->SetScale(2.0f);
        creator->BevelPoly = &game.Bevel;
        creator->PlayWidth = game.Host.Width();
        creator->PlayHeight = game.Host.Height();
        creator->CreatePieces();
        return creator;
    };
    auto shown = [&](TSpriteDraw& field) {
        field.BevelPoly = &game.Bevel;
        field.Repaint();
        return field.BackBuffer();
    };

    const std::unique_ptr<TJigsawSpriteCreator> copiedFrom = cut();
    auto copy = std::make_unique<TSpriteDraw>(game.Host, game.Param, *copiedFrom, game.Environment);
    const TPieces copiedPieces = copy->Pieces();
    const TBitmap32 copiedSolution = copy->SolutionBitmap();
    const TBitmap32 copiedFrame = shown(*copy);
    copy.reset();

    std::unique_ptr<TJigsawSpriteCreator> takenFrom = cut();
    auto taken = std::make_unique<TSpriteDraw>(game.Host, game.Param, std::move(*takenFrom),
                                               game.Environment);
    EXPECT_TRUE(takenFrom->Pieces().Empty());
    EXPECT_TRUE(takenFrom->ScaledPicture().Empty());
    ASSERT_EQ(taken->Pieces().Rows(), copiedPieces.Rows());
    ASSERT_EQ(taken->Pieces().Cols(), copiedPieces.Cols());
    for (int r = 0; r < copiedPieces.Rows(); ++r)
        for (int c = 0; c < copiedPieces.Cols(); ++c) {
            const TPiece& a = taken->Pieces()[r][size_t(c)];
            const TPiece& b = copiedPieces[r][size_t(c)];
            EXPECT_EQ(a.State(), b.State()) << r << ", " << c;
            EXPECT_EQ(a.HeldTurn(), b.HeldTurn()) << r << ", " << c;
            EXPECT_EQ(a.HeldSprite(), b.HeldSprite()) << r << ", " << c;
        }
    EXPECT_TRUE(taken->SolutionBitmap().SamePixels(copiedSolution));
    EXPECT_TRUE(shown(*taken).SamePixels(copiedFrame));
}

TEST(SpriteDraw, IndexOutsideTheGridIsNotTaken) {
    TGame game;  // 4 x 3
    TSpriteDraw& f = game.F();
    struct TCase {
        int value;
        int expectX;
        int expectY;
    } cases[] = {{2, 2, 2}, {-1, 2, 2}, {4, 2, 2}, {3, 3, 2}, {0, 0, 0}};
    for (const TCase& c : cases) {
        f.SetIndexX(c.value);
        f.SetIndexY(c.value);
        EXPECT_EQ(f.IndexX(), c.expectX) << c.value;
        EXPECT_EQ(f.IndexY(), c.expectY) << c.value;
    }
}

TEST(SpriteDraw, WritingTicksStartsTheClockEvenWhenStopped) {
    TGame game;
    TSpriteDraw& f = game.F();
    f.SetTicks(17);
    EXPECT_EQ(f.Ticks(), 17);
    EXPECT_TRUE(game.Clock.IsRunning(1000));
    game.Clock.Find(1000)->SetEnabled(false);
    f.SetTicks(3);
    EXPECT_TRUE(game.Clock.IsRunning(1000));
    ASSERT_TRUE(game.Clock.Fire(1000));
    EXPECT_EQ(f.Ticks(), 4);  // counting up outside a time trial
}

TEST(SpriteDraw, PiecesLeftIsCountedOnRead) {
    TGame game;
    game.State(0, 0).Placed = 1;
    game.State(2, 3).Placed = 1;
    game.Build();
    EXPECT_EQ(game.F().PiecesLeft(), 10);
}

TEST(SpriteDraw, TakesTheHostsHandlersAndGivesThemBack) {
    TGame game;
    game.Field.reset();  // the host's own handlers are there before any play field
    std::vector<std::pair<int, int>> moves;
    int ups = 0;
    game.Host.OnMouseMove = [&](TSender, TShiftState, int x, int y) { moves.emplace_back(x, y); };
    game.Host.OnMouseUp = [&](TSender, TMouseButton, TShiftState, int, int) { ++ups; };
    game.Build();

    // The field's own handler runs first, then the host's with the arguments unclamped.
    const TPoint in = game.Inside(0, 0);
    game.Press(in.X, in.Y);
    game.Host.Move(-40, 1000);
    EXPECT_EQ(moves, (std::vector<std::pair<int, int>>{{-40, 1000}}));
    // The held piece followed the mouse clamped to 5 ... W - 5 and 5 ... H - 5.
    const TPiece& p = game.P(0, 0);
    EXPECT_EQ(p.X, 5 - (in.X - game.State(0, 0).X));
    EXPECT_EQ(p.Y, 295 - (in.Y - game.State(0, 0).Y));
    game.Host.Up(-40, 1000);
    EXPECT_EQ(ups, 1);

    game.Field.reset();
    game.Host.Move(1, 2);
    game.Host.Up(1, 2);
    EXPECT_EQ(moves.size(), 2u);
    EXPECT_EQ(moves.back(), (std::pair<int, int>{1, 2}));
    EXPECT_EQ(ups, 2);
}

TEST(SpriteDraw, WithoutPiecesTheMouseDoesNothing) {
    TGame game;
    game.Cols = game.Rows = 0;
    game.States.clear();
    game.Field.reset();
    int calls = 0;
    game.Host.OnMouseMove = [&](TSender, TShiftState, int, int) { ++calls; };
    game.Host.OnMouseUp = [&](TSender, TMouseButton, TShiftState, int, int) { ++calls; };
    game.Build();
    EXPECT_EQ(game.F().PiecesTotal(), 0);
    EXPECT_EQ(game.Press(10, 10), TPieceHit{});
    game.Host.Move(10, 10);
    game.Host.Up(10, 10);
    game.F().KeyDown(37);
    game.F().Repaint();
    game.F().AutoSolve();
    game.F().SolveOnePiece();
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(game.Questions.empty());
}

// ---- Backgrounds ----------------------------------------------------------------------------

std::vector<uint8_t> JpegOf(int w, int h) {
    TBitmap32 b(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b.SetPixel(x, y, Color32(uint8_t(x * 255 / w), uint8_t(y * 255 / h), 80));
    return EncodeJpeg(b);
}

TEST(SpriteDraw, SmallBackgroundTiledFromTheTopLeft) {
    TGame game;
    const std::vector<uint8_t> jpeg = JpegOf(70, 50);
    const TBitmap32 picture = DecodeJpeg(jpeg);
    game.Param.BackgroundStream = std::span<const uint8_t>(jpeg);
    game.Param.BackgroundStyle = 2;
    game.Build();
    const TBitmap32& bg = game.F().Background();
    ASSERT_EQ(bg.Width(), 400);
    ASSERT_EQ(bg.Height(), 300);
    EXPECT_EQ(game.F().BackgroundStyle, 2);
    for (int y = 0; y < 300; y += 7)
        for (int x = 0; x < 400; x += 11)
            ASSERT_EQ(bg.Pixel(x, y), picture.Pixel(x % 70, y % 50)) << x << "," << y;
}

TEST(SpriteDraw, LargeBackgroundShownUnscaledWhateverTheStyle) {
    const std::vector<uint8_t> jpeg = JpegOf(420, 310);
    const TBitmap32 picture = DecodeJpeg(jpeg);
    for (int style : {0, 1, 2, 3, 9}) {
        TGame game;
        game.Param.BackgroundStream = std::span<const uint8_t>(jpeg);
        game.Param.BackgroundStyle = style;
        game.Build();
        EXPECT_TRUE(game.F().Background().SamePixels(picture)) << style;
        // The board shows its top-left play-sized part.
        game.F().Repaint();
        const TBitmap32& frame = game.Host.Bitmap;
        ASSERT_EQ(frame.Width(), 400);
        EXPECT_EQ(frame.Pixel(399, 299), picture.Pixel(399, 299)) << style;
    }
}

TEST(SpriteDraw, CentredAndStretchedSmallBackgrounds) {
    const std::vector<uint8_t> jpeg = JpegOf(100, 80);
    const TBitmap32 picture = DecodeJpeg(jpeg);
    TGame game;
    game.Param.BackgroundStream = std::span<const uint8_t>(jpeg);
    game.Param.BackgroundStyle = 1;
    game.Build();
    EXPECT_EQ(game.F().Background().Pixel(150, 110), picture.Pixel(0, 0));
    EXPECT_EQ(game.F().Background().Pixel(149, 110), game.Environment.WorkspaceColour);

    game.Param.BackgroundStyle = 3;
    game.Build();
    TBitmap32 stretched(400, 300);
    stretched.StretchDraw(stretched.BoundsRect(), picture);
    EXPECT_TRUE(game.F().Background().SamePixels(stretched));
}

TEST(SpriteDraw, AtAPixelRatioTheBackgroundIsEnlargedToCoverTheSameBoard) {
    // Tiled: the tile is twice as large, smoothly enlarged.
    const std::vector<uint8_t> tile = JpegOf(70, 50);
    TGame game;
    game.Param.BackgroundStream = std::span<const uint8_t>(tile);
    game.Param.BackgroundStyle = 2;
    game.Param.PixelRatio = 2.0f;
    game.Build();
    const TBitmap32 bg = game.F().Background();
    for (int y = 0; y < 150; y += 9)
        for (int x = 0; x < 250; x += 13)
            ASSERT_EQ(bg.Pixel(x, y), bg.Pixel(x + 140, y + 100)) << x << "," << y;
    int unlikeTheirNeighbour = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x + 1 < 140; x += 2)
            unlikeTheirNeighbour += bg.Pixel(x, y) != bg.Pixel(x + 1, y);
    EXPECT_GT(unlikeTheirNeighbour, 100 * 70 / 2);  // not each pixel doubled

    // A picture larger than the board shows the same part of it as at a ratio of 1, its
    // top-left part whatever the style, over the whole board.
    const std::vector<uint8_t> large = JpegOf(420, 310);
    game.Param.BackgroundStream = std::span<const uint8_t>(large);
    std::vector<TBitmap32> shown;
    for (int style : {0, 1, 2}) {
        game.Param.BackgroundStyle = style;
        game.Build();
        shown.push_back(game.F().Background());
        ASSERT_EQ(shown.back().Width(), 400) << style;
        ASSERT_EQ(shown.back().Height(), 300) << style;
        EXPECT_TRUE(shown.back().SamePixels(shown.front())) << style;
    }
    TBitmap32 quarter(400, 300);
    TBitmap32 picture = DecodeJpeg(large);
    picture.SetStretchFilter(sfLinear);
    quarter.StretchDraw(quarter.BoundsRect(), {0, 0, 200, 150}, picture);
    EXPECT_TRUE(shown.front().SamePixels(quarter));
}

TEST(SpriteDraw, DamagedBackgroundRaisesItsError) {
    TGame game;
    std::vector<uint8_t> jpeg = JpegOf(64, 64);
    jpeg.resize(jpeg.size() / 3);
    game.Param.BackgroundStream = std::span<const uint8_t>(jpeg);
    EXPECT_THROW(game.Build(), EImageError);
    // The host got its handlers back from the half-built field.
    EXPECT_FALSE(game.Host.OnMouseMove);
}

TEST(SpriteDraw, SetBoardResizesEveryLayer) {
    TGame game;
    TSpriteDraw& f = game.F();
    f.SetBoard(TSpriteDrawParam{}, 320, 200);
    f.RebuildBoard();
    f.Repaint();
    EXPECT_EQ(f.Width(), 320);
    EXPECT_EQ(f.Background().Width(), 320);
    EXPECT_EQ(f.BoardLayer().Height(), 200);
    EXPECT_EQ(game.Host.Bitmap.Width(), 320);
    EXPECT_EQ(f.Background().Pixel(0, 0), game.Environment.WorkspaceColour);
}

}  // namespace
}  // namespace jigsaw
