// Frames: composing only what changed gives the same pixels as composing the whole frame, the
// stacking order of a frame, halos and bevels, and where finished frames go.

#include <gtest/gtest.h>

#include <random>

#include "engine/PlayFieldFixture.h"
#include "engine/SpriteDraw.h"

namespace jigsaw {
namespace {

using test::TGame;

// Two pieces joined at (0, 0) and (0, 1), and (2, 2) lying over part of (2, 1).
void Arrange(TGame& game) {
    game.Join(0, 1, 0, 0);
    game.State(2, 2).X = game.State(2, 1).X + 20;
    game.State(2, 1).Rotation = 3;
}

// Where a press picks a piece, and some spots where it picks none.
TPoint RandomSpot(TGame& game, std::mt19937& random) {
    if (random() % 4 == 0) return {int(random() % 400), int(random() % 300)};
    const int k = int(random() % 12);
    return game.Inside(k / 4, k % 4);
}

TEST(SpriteDrawPaint, ChangedAreasGiveTheWholeFrameOverARandomDrag) {
    TGame a, b;
    for (TGame* g : {&a, &b}) {
        Arrange(*g);
        g->Build();
    }
    b.F().ComposeMode = TComposeMode::cmWholeFrame;
    // The same input to both; compared after every step.
    std::mt19937 random(20241218);
    a.Host.CheckChanged = true;
    for (int step = 0; step < 400; ++step) {
        const unsigned op = random() % 16;
        const TPoint at = RandomSpot(a, random);
        const int dx = int(random() % 41) - 20, dy = int(random() % 41) - 20;
        const TShiftState shift = random() % 5 == 0 ? ssCtrl : random() % 7 == 0 ? ssShift : 0;
        const TMouseButton button = op == 0 ? TMouseButton::mbRight : TMouseButton::mbLeft;
        const int key = 37 + int(random() % 4);
        for (TGame* g : {&a, &b}) {
            if (op <= 9) {
                g->Press(at.X, at.Y, button, shift);
                for (int i = 1; i <= 3; ++i) {
                    g->Host.Move(at.X + dx * i, at.Y + dy * i);
                    g->IdleFrame();
                }
                g->Host.Up(at.X + dx * 3, at.Y + dy * 3, button);
            } else if (op <= 12) {
                g->F().KeyDown(key);
            } else if (op == 13) {
                g->F().Repaint();
            } else {
                g->Host.Move(at.X, at.Y);
                g->IdleFrame();
            }
        }
        ASSERT_TRUE(a.F().BackBuffer().SamePixels(b.F().BackBuffer())) << "step " << step;
        ASSERT_EQ(a.Host.ChangedOutside, 0) << "step " << step;
        // Both restart now and then from the same pieces, so the drag wanders over new states.
        if (step % 100 == 99) {
            a.States.clear();
            for (const TPiece& p : a.F().Pieces()) a.States.push_back(p.State());
            b.States = a.States;
            a.Build();
            b.Build();
            b.F().ComposeMode = TComposeMode::cmWholeFrame;
        }
    }
}

// A frame as its stacking order describes it, drawn the plain way: every sprite decoded into a
// scratch bitmap and drawn blended from there, every halo whole through the halo combiner,
// every bevel line by line. The play field draws straight from the runs, lays only the part
// of a group's halos its pieces leave showing and replays recorded bevels, and must come to
// the same pixels.
TBitmap32 PlainFrame(TGame& game, bool groupHalos, bool liveHalo) {
    TSpriteDraw& f = game.F();
    TBitmap32 frame = f.BoardLayer();
    auto sprite = [&](int row, int col, uint8_t master) {
        const TPiece& p = game.P(row, col);
        TBitmap32 scratch;
        if (!DecodeSprite(p, scratch)) return;
        scratch.SetDrawMode(dmBlend);
        scratch.SetMasterAlpha(master);
        frame.Draw(p.X, p.Y, scratch);
        if (!f.FlatPiece) game.Bevel.DrawBevelLines(frame, p.X, p.Y, row, col, p.Rotation);
    };
    auto halo = [&](int row, int col) {
        const TPiece& p = game.P(row, col);
        TBitmap32 scratch;
        if (!DecodeSprite(p, scratch)) return;
        PrepareShadowScratch(scratch);
        frame.Draw(p.X + 4, p.Y + 4, scratch);
    };
    for (int r = 0; r < game.Rows; ++r)
        for (int c = 0; c < game.Cols; ++c)
            if (game.P(r, c).Selected) sprite(r, c, 127);
    if (groupHalos)
        for (const TSelectedPiece& e : f.GroupList()) halo(e.Row, e.Col);
    for (const TSelectedPiece& e : f.GroupList()) sprite(e.Row, e.Col, 255);
    if (f.GroupList().empty() && !game.P(f.CurRow(), f.CurCol()).Selected) {
        if (liveHalo) halo(f.CurRow(), f.CurCol());
        sprite(f.CurRow(), f.CurCol(), 255);
    }
    return frame;
}

TEST(SpriteDrawPaint, DragFramesEqualTheFrameDrawnThePlainWay) {
    // Three pieces joined in an L, so that their knobs and notches show, held as a group and
    // dragged about and partly off the field.
    TGame group;
    group.Join(0, 1, 0, 0);
    group.Join(1, 0, 0, 0);
    group.Build();
    const TPoint at = group.Inside(0, 0);
    group.Press(at.X, at.Y);
    const TPoint moves[] = {{1, 0}, {7, 3}, {-60, -45}, {350, 290}, {-5, 2}, {-300, 10}};
    TPoint to = at;
    for (const TPoint& m : moves) {
        to = {to.X + m.X, to.Y + m.Y};
        group.Host.Move(to.X, to.Y);
        group.IdleFrame();
        ASSERT_EQ(group.F().GroupList().size(), 3u);
        ASSERT_TRUE(group.F().BackBuffer().SamePixels(PlainFrame(group, true, false)))
            << to.X << "," << to.Y;
    }

    // Two selected pieces dragged, half transparent, over the others.
    TGame selection;
    for (const TPoint& p : {selection.Inside(0, 1), selection.Inside(1, 2)}) {
        selection.Press(p.X, p.Y, TMouseButton::mbLeft, ssCtrl);
        selection.Host.Up(p.X, p.Y);
    }
    const TPoint held = selection.Inside(0, 1);
    selection.Press(held.X, held.Y);
    for (const TPoint& m : {TPoint{1, 1}, TPoint{-40, 70}, TPoint{-200, 30}}) {
        selection.Host.Move(held.X + m.X, held.Y + m.Y);
        selection.IdleFrame();
        ASSERT_TRUE(selection.P(0, 1).Selected && selection.P(1, 2).Selected);
        ASSERT_TRUE(selection.F().BackBuffer().SamePixels(PlainFrame(selection, false, false)))
            << m.X << "," << m.Y;
    }

    // A loose piece with its halo dragged over others and off the edge.
    TGame loose;
    const TPoint start = loose.Inside(1, 1);
    loose.Press(start.X, start.Y);
    for (const TPoint& p :
         {TPoint{start.X + 2, start.Y}, loose.Inside(0, 1), loose.Inside(1, 2), TPoint{3, 297}}) {
        loose.Host.Move(p.X, p.Y);
        loose.IdleFrame();
        ASSERT_TRUE(loose.F().GroupList().empty());
        ASSERT_TRUE(loose.F().BackBuffer().SamePixels(PlainFrame(loose, false, true)))
            << p.X << "," << p.Y;
    }
}

TEST(SpriteDrawPaint, DraggingOnePieceRedrawsOnlyAroundIt) {
    TGame game;
    TSpriteDraw& f = game.F();
    f.Repaint();
    const TPoint at = game.Inside(1, 1);
    game.Press(at.X, at.Y);
    EXPECT_EQ(f.ZPos()[0], (TZPosEntry{1, 1}));
    for (int i = 1; i <= 5; ++i) {
        game.Host.Move(at.X + 3 * i, at.Y + 2 * i);
        game.IdleFrame();
        const TRect changed = game.Host.LastChanged;
        // The old and the new place with halo and bevel margins, in whole 32-pixel tiles.
        EXPECT_LE(changed.Width(), 128) << i;
        EXPECT_LE(changed.Height(), 128) << i;
        EXPECT_TRUE(changed.Contains(game.P(1, 1).X, game.P(1, 1).Y));
    }
    game.Host.Up(at.X + 15, at.Y + 10);
    // The frame holds every piece in its place, the moved one on top.
    const TBitmap32 frame = f.BackBuffer();
    f.RebuildBoard();
    f.Compose();
    EXPECT_TRUE(frame.SamePixels(f.BackBuffer()));
}

// A pixel where the piece's sprite is opaque but 4 pixels right and down it is not: there the
// halo shows alone.
TPoint HaloSpot(const TPiece& piece) {
    TBitmap32 sprite;
    EXPECT_TRUE(DecodeSprite(piece, sprite));
    for (int y = sprite.Height() - 1; y >= 0; --y)
        for (int x = sprite.Width() - 1; x >= 0; --x)
            if (sprite.Pixel(x, y) != 0 && (x + 4 >= sprite.Width() || y + 4 >= sprite.Height() ||
                                            sprite.Pixel(x + 4, y + 4) == 0))
                return {piece.X + x + 4, piece.Y + y + 4};
    return {};
}

TEST(SpriteDrawPaint, HaloUnderTheHeldPieceUnlessSwitchedOff) {
    for (bool noShadow : {false, true}) {
        TGame game;
        game.F().FlatPiece = true;
        game.F().NoPieceShadow = noShadow;
        const TPoint at = game.Inside(1, 1);
        game.Press(at.X, at.Y);
        game.Host.Move(at.X + 2, at.Y + 2);
        game.IdleFrame();
        const TPoint spot = HaloSpot(game.P(1, 1));
        const TColor32 board = game.Environment.WorkspaceColour;
        const TColor32 halo = BlendColorAlpha(Color32(200, 200, 200), board, 32);
        EXPECT_EQ(game.F().BackBuffer().Pixel(spot.X, spot.Y), noShadow ? board : halo);
        game.Host.Up(at.X + 2, at.Y + 2);
        // At rest there is no halo.
        EXPECT_EQ(game.F().BackBuffer().Pixel(spot.X, spot.Y), board);
    }
}

TEST(SpriteDrawPaint, FlatPiecesShowTheirSpriteAndBevelledOnesDiffer) {
    for (bool flat : {true, false}) {
        TGame game;
        game.F().FlatPiece = flat;
        game.F().Repaint();
        const TPiece& p = game.P(1, 2);
        TBitmap32 sprite;
        ASSERT_TRUE(DecodeSprite(p, sprite));
        int differing = 0;
        for (int y = 0; y < sprite.Height(); ++y)
            for (int x = 0; x < sprite.Width(); ++x) {
                const TColor32 expected =
                    sprite.Pixel(x, y) != 0 ? sprite.Pixel(x, y) : game.Environment.WorkspaceColour;
                differing += game.Host.Bitmap.Pixel(p.X + x, p.Y + y) != expected;
            }
        if (flat)
            EXPECT_EQ(differing, 0);
        else
            EXPECT_GT(differing, 40);  // the bevel along the outline
    }
}

TEST(SpriteDrawPaint, SelectedPiecesShowHalfTransparent) {
    TGame game;
    game.F().FlatPiece = true;
    const TPoint at = game.Inside(2, 0);
    game.Press(at.X, at.Y, TMouseButton::mbLeft, ssCtrl);
    game.Host.Up(at.X, at.Y);
    const TPiece& p = game.P(2, 0);
    TBitmap32 sprite;
    ASSERT_TRUE(DecodeSprite(p, sprite));
    const int x = sprite.Width() / 2, y = sprite.Height() / 2;
    ASSERT_NE(sprite.Pixel(x, y), 0u);
    EXPECT_EQ(game.Host.Bitmap.Pixel(p.X + x, p.Y + y),
              BlendColorMaster(sprite.Pixel(x, y), game.Environment.WorkspaceColour, 127));
}

TEST(SpriteDrawPaint, AHeldGroupsHalosLieUnderAllItsPieces) {
    TGame game;
    Arrange(game);
    game.Build();
    game.F().FlatPiece = true;
    const TPoint at = game.Inside(0, 0);
    game.Press(at.X, at.Y);
    game.Host.Move(at.X + 40, at.Y + 60);
    game.IdleFrame();
    ASSERT_EQ(game.F().GroupList().size(), 2u);
    // Wherever a member is opaque, the frame shows a member's own pixel, never a halo over it.
    TBitmap32 sprites[2];
    const TPiece* members[2] = {&game.P(0, 0), &game.P(0, 1)};
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(DecodeSprite(*members[i], sprites[i]));
    int checked = 0;
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 400; ++x) {
            bool covered = false, matches = false;
            for (int i = 0; i < 2; ++i) {
                const int sx = x - members[i]->X, sy = y - members[i]->Y;
                if (sx < 0 || sy < 0 || sx >= sprites[i].Width() || sy >= sprites[i].Height())
                    continue;
                const TColor32 c = sprites[i].Pixel(sx, sy);
                if (c == 0) continue;
                covered = true;
                matches = matches || game.F().BackBuffer().Pixel(x, y) == c;
            }
            if (!covered) continue;
            ++checked;
            ASSERT_TRUE(matches) << x << "," << y;
        }
    EXPECT_GT(checked, 1000);
}

TEST(SpriteDrawPaint, BoardTakesBackWhatWasHeldOrMovedByKeys) {
    TGame game;
    Arrange(game);
    game.Build();
    TSpriteDraw& f = game.F();
    auto expectWholeBoard = [&](const char* what) {
        f.Repaint();
        const TBitmap32 frame = f.BackBuffer();
        f.RebuildBoard();
        f.Compose();
        EXPECT_TRUE(frame.SamePixels(f.BackBuffer())) << what;
    };
    // A group dragged and let go.
    game.Drag(game.Inside(0, 0).X, game.Inside(0, 0).Y, 200, 200);
    expectWholeBoard("group released");
    // A group turned.
    game.Press(game.Inside(0, 1).X, game.Inside(0, 1).Y, TMouseButton::mbRight);
    game.Host.Up(0, 0, TMouseButton::mbRight);
    expectWholeBoard("group turned");
    // A selection made with Ctrl, then a right press on empty space, then moved by keys.
    game.Press(game.Inside(2, 2).X, game.Inside(2, 2).Y, TMouseButton::mbLeft, ssCtrl);
    game.Host.Up(0, 0);
    game.Press(398, 298, TMouseButton::mbRight);
    game.Host.Up(398, 298, TMouseButton::mbRight);
    f.KeyDown(39);
    expectWholeBoard("selection dropped");
    // The joined group moved by keys.
    f.KeyDown(40);
    expectWholeBoard("group moved by keys");
}

TEST(SpriteDrawPaint, ARightPressOnTheBoardShowsTheNewSelectionAtOnce) {
    // The shell opens its menu on such a press, which takes the release: the frame shown must
    // be right from the press on.
    TGame game;
    TSpriteDraw& f = game.F();
    for (const TPoint& p : {game.Inside(0, 1), game.Inside(2, 3)}) {
        game.Press(p.X, p.Y, TMouseButton::mbLeft, ssCtrl);
        game.Host.Up(p.X, p.Y);
    }
    for (TShiftState shift : {TShiftState(0), TShiftState(ssShift), TShiftState(0)}) {
        game.Press(398, 298, TMouseButton::mbRight, shift);
        const TBitmap32 shown = game.Host.Shown;
        f.RebuildBoard();
        f.Compose();
        EXPECT_TRUE(shown.SamePixels(f.BackBuffer())) << int(shift);
        EXPECT_TRUE(game.Host.Bitmap.SamePixels(f.BackBuffer())) << int(shift);
        game.Host.Up(398, 298, TMouseButton::mbRight);
    }
}

TEST(SpriteDrawPaint, FramesGoToTheDrawHandlerWhenThereIsOne) {
    TGame game;
    TSpriteDraw& f = game.F();
    EXPECT_FALSE(game.Idle.Installed());
    std::vector<const TColor32*> frames;
    f.SetOnPiecesDraw([&](TSender s, const TColor32* bits) {
        EXPECT_EQ(s, &f);
        frames.push_back(bits);
    });
    EXPECT_TRUE(game.Idle.Installed());
    // The first idle call paints the whole field once and takes the handler away.
    EXPECT_EQ(game.IdleFrame(), TIdleResult::irCallAgain);
    EXPECT_FALSE(game.Idle.Installed());
    EXPECT_EQ(frames, (std::vector<const TColor32*>{f.BackBuffer().Bits()}));
    EXPECT_EQ(game.Host.Presents, 0);
    EXPECT_EQ(game.Host.Copies, 1);
    EXPECT_TRUE(game.Host.Bitmap.SamePixels(f.BackBuffer()));
    // A piece drawn over the board, so the frame shows it.
    EXPECT_NE(f.BackBuffer().Pixel(game.Inside(1, 1).X, game.Inside(1, 1).Y),
              game.Environment.WorkspaceColour);
}

TEST(SpriteDrawPaint, IdleFramesRunOnlyWhenSomethingMovedWhileDragged) {
    TGame game;
    Arrange(game);
    game.Build();
    TSpriteDraw& f = game.F();
    f.Repaint();
    // One frame per move of a held piece, of a held group and of a band, however often idle
    // time comes; none while it is held still, and the application is asked to wait.
    auto framesPerMove = [&](TPoint from, TPoint by) {
        game.Press(from.X, from.Y);
        std::vector<int> frames;
        for (int i = 0; i <= 3; ++i) {
            if (i > 0) game.Host.Move(from.X + by.X * i, from.Y + by.Y * i);
            const int presents = game.Host.Presents;
            EXPECT_EQ(game.IdleFrame(), TIdleResult::irWait);
            EXPECT_EQ(game.IdleFrame(), TIdleResult::irWait);
            frames.push_back(game.Host.Presents - presents);
        }
        EXPECT_TRUE(game.Idle.Installed());
        game.Host.Up(from.X + by.X * 3, from.Y + by.Y * 3);
        return frames;
    };
    const std::vector<int> still{0, 1, 1, 1};
    EXPECT_EQ(framesPerMove(game.Inside(0, 3), {5, 0}), still) << "piece";
    EXPECT_EQ(framesPerMove(game.Inside(0, 0), {0, 5}), still) << "group";
    EXPECT_EQ(framesPerMove({399, 299}, {-30, -20}), still) << "band";
    const TPoint at = game.Inside(0, 3);
    game.Press(at.X, at.Y);
    game.Host.Move(at.X + 5, at.Y);
    game.Host.Up(at.X + 5, at.Y);
    EXPECT_FALSE(game.Idle.Installed());
    EXPECT_FALSE(f.DrawContinue);
    // With the handler still installed by the shell but nothing to draw, it asks to wait.
    f.SetOnPiecesDraw(nullptr);
    EXPECT_EQ(game.IdleFrame(), TIdleResult::irWait);
}

}  // namespace
}  // namespace jigsaw
