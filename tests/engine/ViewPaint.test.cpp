// The play field drawn for a scaled view: pieces cut again for the view in the background,
// placed so that joined pieces meet exactly, the same pixels as a game cut at that scale.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <thread>
#include <tuple>

#include "PlayFieldFixture.h"
#include "engine/SpriteHelpers.h"

namespace jigsaw::test {
namespace {

// The game's picture resized to the size asked, as the sprite creator resizes it: what a cut
// made straight at that scale starts from.
TPictureSource ResizedPicture(const TBitmap32& picture) {
    auto source = std::make_shared<TBitmap32>(picture);
    return [source](int width, int height) {
        TBitmap32 out;
        ResizeBitmap(*source, out, width, height, 0);
        return out;
    };
}

// The frame of a game cut straight at size factor `scale` onto a width x height board, each
// piece at `place(row, col, field)` in the turn `states` gives it, its bevel `bevelWidth`
// pixels wide as a view of that scale draws it.
struct TDirectCut {
    TTestHost Host;
    TBevelPoly Bevel;
    std::unique_ptr<TSpriteDraw> Field;

    TDirectCut(const std::vector<TPieceState>& states, int cols, int rows, float scale, int width,
               int height,
               const std::function<TPoint(int row, int col, const TSpriteDraw& probe)>& place,
               int bevelWidth)
        : Host(width, height) {
        Bevel.SetBevelWidth(bevelWidth);
        TJigsawPieceData file;
        file.Bitmap = GradientPicture(96, 72);
        file.PiecesX = cols;
        file.PiecesY = rows;
        file.ArrayData = states;
        // A first field tells each piece's turned corner in this grid.
        auto cut = [&] {
            TJigsawSpriteCreator creator(file);
            creator.SetScale(scale);
            creator.BevelPoly = &Bevel;
            creator.PlayWidth = width;
            creator.PlayHeight = height;
            creator.CreatePieces();
            auto field = std::make_unique<TSpriteDraw>(Host, TSpriteDrawParam{}, creator,
                                                       TPlayFieldEnvironment{});
            field->BevelPoly = &Bevel;
            return field;
        };
        Field = cut();
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c) {
                const TPoint at = place(r, c, *Field);
                file.ArrayData[size_t(r * cols + c)].X = at.X;
                file.ArrayData[size_t(r * cols + c)].Y = at.Y;
            }
        Field.reset();
        Field = cut();
        Field->Repaint();
    }
};

// A view of the whole board at `scale`.
TViewPort WholeBoard(const TGame& game, double scale) {
    return {scale,
            {0, 0, int(std::lround(game.Host.Width() * scale)),
             int(std::lround(game.Host.Height() * scale))}};
}

TEST(ViewPaint, AnAssembledPuzzleStaysExactlyJoinedThrough100To350AndBack) {
    // Joined at an offset that the view's scale does not take to whole pixels.
    TGame game(4, 3, 200, 150);
    game.Assemble(37, 23);
    game.Build();
    TSpriteDraw& f = game.F();
    f.SetPictureSource(ResizedPicture(GradientPicture(96, 72)));
    f.Repaint();
    const TBitmap32 at100 = game.Host.Shown;
    const std::vector<TPieceState> before = game.States;

    game.Host.SetView(WholeBoard(game, 3.5));
    // Until the view's pieces are there, the board's are shown enlarged.
    EXPECT_EQ(game.Host.Shown.Width(), 700);
    ASSERT_TRUE(f.WaitForViewSprites());
    const TBitmap32 at350 = game.Host.Shown;

    // The same frame as the puzzle cut at 3.5 times the size factor and laid at the offset
    // scaled: every piece meets its neighbours as in that cut.
    const TDirectCut direct(
        game.States, 4, 3, 7.0f, 700, 525,
        [](int r, int c, const TSpriteDraw& probe) {
            const TPoint corner = probe.RotatedCorner(r, c);
            return TPoint{int(std::lround(37 * 3.5)) + corner.X,
                          int(std::lround(23 * 3.5)) + corner.Y};
        },
        4);
    EXPECT_TRUE(at350.SamePixels(direct.Host.Shown));

    // Back at 100 %: the board's own frame again, every position as it was.
    game.Host.SetView(WholeBoard(game, 1.0));
    EXPECT_FALSE(f.Painter().HasViewSprites());
    EXPECT_TRUE(game.Host.Shown.SamePixels(at100));
    for (int k = 0; k < f.PiecesTotal(); ++k) {
        EXPECT_EQ(f.Pieces().ByIndex(k).X, before[size_t(k)].X) << k;
        EXPECT_EQ(f.Pieces().ByIndex(k).Y, before[size_t(k)].Y) << k;
    }
    EXPECT_TRUE(f.IsWon());
}

TEST(ViewPaint, ACrispViewAt400MatchesADirectCutAndATurnedPieceIsTurnedInTheView) {
    // Loose pieces in every turn, apart from one another.
    TGame game(4, 3, 260, 200);
    for (int k = 0; k < 12; ++k) {
        game.States[size_t(k)].X = 5 + (k % 4) * 62;
        game.States[size_t(k)].Y = 4 + (k / 4) * 62;
        game.States[size_t(k)].Rotation = uint8_t(k % 4);
    }
    game.Build();
    TSpriteDraw& f = game.F();
    f.SetPictureSource(ResizedPicture(GradientPicture(96, 72)));
    f.Repaint();
    // A part of the board: the view's frame is the size of the visible part alone.
    game.Host.SetView({4.0, {100, 60, 700, 460}});
    ASSERT_TRUE(f.WaitForViewSprites());
    EXPECT_EQ(game.Host.Shown.Width(), 600);
    EXPECT_EQ(game.Host.Shown.Height(), 400);

    // A piece turned after the cut: its view sprite is turned with it.
    const TPoint grip = game.Inside(1, 1);
    ASSERT_TRUE(f.TurnByKey(grip.X, grip.Y, true));
    ASSERT_EQ(game.P(1, 1).Rotation, 2);
    f.Repaint();

    // The same pieces cut at four times the size factor, each at its place scaled.
    std::vector<TPieceState> states;
    for (const TPiece& p : f.Pieces()) states.push_back(p.State());
    const TDirectCut direct(
        states, 4, 3, 8.0f, 1040, 800,
        [&](int r, int c, const TSpriteDraw& probe) {
            const TPiece& p = f.Pieces()[r][size_t(c)];
            const TPoint model = f.RotatedCorner(r, c);
            const TPoint own = probe.RotatedCorner(r, c);
            return TPoint{int(std::lround((p.X - model.X) * 4.0)) + own.X,
                          int(std::lround((p.Y - model.Y) * 4.0)) + own.Y};
        },
        4);
    long differ = 0;
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 600; ++x)
            differ += game.Host.Shown.Pixel(x, y) != direct.Host.Shown.Pixel(x + 100, y + 60);
    EXPECT_EQ(differ, 0);
}

// A game set up for a screen whose scale is 2 (the test host's view), its view's pieces cut
// from the game's picture and its first frame shown; cut whole or for its geometry alone.
void StartAtScaleTwo(TGame& game, bool geometryOnly) {
    game.GeometryOnlyCut = geometryOnly;
    for (int k = 0; k < 12; ++k) {
        game.States[size_t(k)].X = 5 + (k % 4) * 48;
        game.States[size_t(k)].Y = 4 + (k / 4) * 48;
        game.States[size_t(k)].Rotation = uint8_t(k % 4);
    }
    game.Host.Viewed = true;
    game.Host.ViewPort = WholeBoard(game, 2.0);
    TSpriteDraw& f = game.Build();
    f.SetPictureSource(ResizedPicture(GradientPicture(96, 72)));
    ASSERT_TRUE(f.WaitForViewSprites());
    f.Repaint();
}

TEST(ViewPaint, AGameCutForItsGeometryAloneDrawsAsAWholeCutAtEveryScale) {
    // Each column: the frame after the view goes to this scale (1: the board's own sprites;
    // 3: the board's enlarged while the view's cut runs), then the view's own at 3.
    for (const double next : {1.0, 3.0}) {
        SCOPED_TRACE(next);
        TGame whole(4, 3, 200, 150), bare(4, 3, 200, 150);
        StartAtScaleTwo(whole, false);
        StartAtScaleTwo(bare, true);
        // No board sprite was cut, and no board bevel traced, for the first frame.
        EXPECT_FALSE(bare.F().HasModelSprites());
        for (int k = 0; k < 12; ++k) EXPECT_FALSE(bare.F().Pieces().ByIndex(k).HasSprite()) << k;
        EXPECT_FALSE(bare.Bevel.Contains(0, 0));
        for (int k = 0; k < 12; ++k) {
            const TPiece& a = whole.F().Pieces().ByIndex(k);
            const TPiece& b = bare.F().Pieces().ByIndex(k);
            EXPECT_EQ(std::tuple(a.HomeX, a.HomeY, a.Width, a.Height),
                      std::tuple(b.HomeX, b.HomeY, b.Width, b.Height))
                << k;
        }
        EXPECT_TRUE(bare.Host.Shown.SamePixels(whole.Host.Shown));

        whole.Host.SetView(WholeBoard(whole, next));
        bare.Host.SetView(WholeBoard(bare, next));
        EXPECT_TRUE(bare.F().HasModelSprites());
        EXPECT_TRUE(bare.Host.Shown.SamePixels(whole.Host.Shown));
        if (next == 1.0) continue;
        ASSERT_TRUE(whole.F().WaitForViewSprites());
        ASSERT_TRUE(bare.F().WaitForViewSprites());
        EXPECT_TRUE(bare.Host.Shown.SamePixels(whole.Host.Shown));
    }
}

TEST(ViewPaint, ATidyByColourOfAGameCutForItsGeometryAloneLaysThePiecesAsAWholeCut) {
    TGame whole(4, 3, 200, 150), bare(4, 3, 200, 150);
    StartAtScaleTwo(whole, false);
    StartAtScaleTwo(bare, true);
    const TSize need = bare.F().TidyUp(true);
    EXPECT_EQ(need, whole.F().TidyUp(true));
    for (int k = 0; k < 12; ++k) {
        const TPiece& a = whole.F().Pieces().ByIndex(k);
        const TPiece& b = bare.F().Pieces().ByIndex(k);
        EXPECT_EQ(std::tuple(a.X, a.Y, a.Rotation), std::tuple(b.X, b.Y, b.Rotation)) << k;
    }
    EXPECT_TRUE(bare.Host.Shown.SamePixels(whole.Host.Shown));
}

// How many pixels of the bevel a settled piece's straight left side shows: along the row
// through the middle of piece (row, 0), from its first pixel, those that differ from the same
// frame drawn flat.
int LeftBevelWidth(TGame& game, int row) {
    TSpriteDraw& f = game.F();
    const TViewPort view = WholeBoard(game, f.Painter().View().Scale);
    const TRect box = [&] {
        const TPoint at = f.Painter().ViewPlace(row, 0);
        const TPiece& p = game.P(row, 0);
        return TRect{at.X, at.Y, at.X + int(std::lround(p.Width * view.Scale)),
                     at.Y + int(std::lround(p.Height * view.Scale))};
    }();
    // A view moved and moved back draws the board afresh.
    auto redraw = [&] {
        TViewPort moved = view;
        moved.Visible.Left += 1;
        game.Host.SetView(moved);
        game.Host.SetView(view);
        return game.Host.Shown;
    };
    f.Repaint();
    const TBitmap32 bevelled = redraw();
    f.BevelPoly = nullptr;
    const TBitmap32 flat = redraw();
    f.BevelPoly = &game.Bevel;
    EXPECT_EQ(flat.Width(), bevelled.Width());
    EXPECT_GE(flat.Width(), box.Right);
    EXPECT_GE(flat.Height(), box.Bottom);
    if (flat.Width() != bevelled.Width() || flat.Width() < box.Right || flat.Height() < box.Bottom)
        return -1;
    const int y = (box.Top + box.Bottom) / 2;
    int x = std::max(box.Left, 0);
    while (x < box.Right && flat.Pixel(x, y) == game.Environment.WorkspaceColour) ++x;
    int width = 0;
    while (x + width < box.Right && bevelled.Pixel(x + width, y) != flat.Pixel(x + width, y))
        ++width;
    return width;
}

TEST(ViewPaint, TheBevelAndTheHaloOfAPieceScaleWithTheView) {
    TGame game(4, 3, 400, 300);
    TSpriteDraw& f = game.F();
    f.SetPictureSource(ResizedPicture(GradientPicture(96, 72)));
    const int at100 = LeftBevelWidth(game, 1);
    ASSERT_GE(at100, 1);
    game.Host.SetView(WholeBoard(game, 4.0));
    ASSERT_TRUE(f.WaitForViewSprites());
    EXPECT_NEAR(LeftBevelWidth(game, 1), 4 * at100, 1);
    // A held piece's halo reaches 16 view pixels beyond the piece's straight right side.
    {
        const TBitmap32 before = game.Host.Shown;
        const TPoint grip = game.Inside(1, 3);
        game.Press(grip.X, grip.Y);
        game.Host.Move(grip.X + 1, grip.Y);
        game.IdleFrame();
        // The view's sprite, where the frame shows it.
        const TPiece& v = f.Painter().ViewSprites()->Pieces[1][3];
        const TPoint at = f.Painter().ViewPlace(1, 3);
        TBitmap32 sprite;
        ASSERT_TRUE(DecodeSprite(v, sprite));
        const int row = sprite.Height() / 2;
        int right = -1;
        for (int x = 0; x < sprite.Width(); ++x)
            if (sprite.Pixel(x, row) != 0) right = x;
        int reach = -1;
        for (int x = 0; x < before.Width(); ++x)
            if (game.Host.Shown.Pixel(x, at.Y + row + 16) != before.Pixel(x, at.Y + row + 16))
                reach = x;
        EXPECT_EQ(reach, at.X + right + 16);
        game.Host.Up(grip.X + 1, grip.Y);
    }
    // The board's own stays as it was.
    game.Host.SetView(WholeBoard(game, 1.0));
    EXPECT_EQ(LeftBevelWidth(game, 1), at100);
}

TEST(ViewPaint, APictureBackgroundIsEnlargedSmoothly) {
    // A picture whose neighbouring pixels all differ: enlarged by repeating pixels, it would
    // show blocks of equal pixels as large as the scale.
    TBitmap32 picture(50, 40);
    uint32_t seed = 12345;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 50; ++x) {
            seed = seed * 1103515245u + 12345u;
            picture.SetPixel(x, y, 0xFF000000 | (seed >> 8));
        }
    const TPieces pieces;
    const TZPos zpos;
    TPlayFieldPainter painter(pieces, zpos, 0xFF808080);
    painter.Start(50, 40);
    painter.LayBackground(picture, TPlayFieldPainter::blAt, {0, 0});
    painter.SetView({4.0, {20, 16, 180, 144}}, TGridMetrics{}, TGridMetrics{});
    painter.RebuildBoard(TPaintState{});
    const TBitmap32& board = painter.BoardLayer();
    ASSERT_EQ(board.Width(), 160);
    long blocks = 0;
    for (int y = 0; y + 4 <= board.Height(); ++y)
        for (int x = 0; x + 4 <= board.Width(); ++x) {
            bool same = true;
            for (int dy = 0; dy < 4 && same; ++dy)
                for (int dx = 0; dx < 4 && same; ++dx)
                    same = board.Pixel(x + dx, y + dy) == board.Pixel(x, y);
            blocks += same;
        }
    EXPECT_EQ(blocks, 0);

    // A scroll draws only what came into view, with the guide over the background: the same
    // pixels as the view drawn whole.
    TBitmap32 guide = picture;
    guide.SetDrawMode(dmBlend);
    guide.SetMasterAlpha(60);
    TPaintState withGuide;
    withGuide.Guide = &guide;
    withGuide.GuideAt = {3, -2};
    painter.RebuildBoard(withGuide);
    TPlayFieldPainter whole(pieces, zpos, 0xFF808080);
    whole.Start(50, 40);
    whole.LayBackground(picture, TPlayFieldPainter::blAt, {0, 0});
    for (const TRect& visible :
         {TRect{57, -7, 217, 121}, TRect{50, 30, 210, 158}, TRect{-100, 0, 60, 128}}) {
        painter.SetView({4.0, visible}, TGridMetrics{}, TGridMetrics{});
        painter.RebuildBoard(withGuide);
        whole.SetView({4.0, visible}, TGridMetrics{}, TGridMetrics{});
        whole.SetView({1.0, {}}, TGridMetrics{}, TGridMetrics{});
        whole.SetView({4.0, visible}, TGridMetrics{}, TGridMetrics{});
        whole.RebuildBoard(withGuide);
        EXPECT_TRUE(painter.BoardLayer().SamePixels(whole.BoardLayer())) << visible.Left;
    }
}

TEST(ViewPaint, APauseHidesThePiecesAtTheViewsScaleToo) {
    TGame game(4, 3, 200, 150);
    TSpriteDraw& f = game.F();
    f.Repaint();
    f.TogglePause();
    game.Host.SetView(WholeBoard(game, 2.0));
    ASSERT_TRUE(f.WaitForViewSprites());
    // The word at twice its size in the middle of the view, and nothing else but the board.
    const TBitmap32& shown = game.Host.Shown;
    ASSERT_EQ(shown.Width(), 400);
    ASSERT_FALSE(game.Host.Texts.empty());
    EXPECT_EQ(game.Host.Texts.back().Size, 72);
    long other = 0;
    for (int y = 0; y < shown.Height(); ++y)
        for (int x = 0; x < shown.Width(); ++x)
            other += shown.Pixel(x, y) != game.Environment.WorkspaceColour &&
                     shown.Pixel(x, y) != 0xFFFFFF00;
    EXPECT_EQ(other, 0);
}

// The view's cut runs on a thread of the play field's own: a play field that goes, or a
// newer zoom, stops it, and what it made belongs to the zoom it was made for.
TEST(ViewPaintThreads, TheViewsCutStopsWithThePlayFieldAndANewerZoomWins) {
    TGame game(4, 3, 200, 150);
    game.Host.SetView(WholeBoard(game, 4.0));
    ASSERT_TRUE(game.F().ViewCutRunning());
    game.Field.reset();  // stopped and joined, whatever it was doing

    game.Host.Viewed = false;
    TSpriteDraw& f = game.Build();
    f.Repaint();
    game.Host.SetView(WholeBoard(game, 4.0));
    game.Host.SetView(WholeBoard(game, 2.5));
    // The GUI thread learns of the end from its timer, never waiting for it.
    for (int i = 0; i < 2000 && !f.Painter().HasViewSprites(); ++i) {
        (void)game.Clock.Fire(8);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(f.Painter().HasViewSprites());
    EXPECT_EQ(f.Painter().ViewSprites()->Metrics.CellSize, 75);
    EXPECT_FALSE(f.ViewCutRunning());
    EXPECT_FALSE(game.Clock.IsRunning(8));
    // Back at 1 the view's pieces go.
    game.Host.SetView(WholeBoard(game, 1.0));
    EXPECT_EQ(f.Painter().ViewSprites(), nullptr);
    EXPECT_EQ(game.Host.Shown.Width(), 200);
}

}  // namespace
}  // namespace jigsaw::test
