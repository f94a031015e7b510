#include "engine/JigsawSpriteCreator.h"

#include <gtest/gtest.h>

#include <map>
#include <numeric>
#include <span>
#include <stdexcept>
#include <thread>

#include "base/Random.h"
#include "engine/PieceCutter.h"
#include "engine/RLE.h"
#include "engine/SpriteHelpers.h"
#include "graphics/ImageError.h"

namespace jigsaw {
namespace {

// A picture with a smooth colour gradient, nowhere near black.
TBitmap32 Gradient(int w, int h) {
    // Red and green run from 40 to 239 and start again every 200 pixels, so column 200 is back at
    // 40. Staying at 40 or above keeps these colours clear of the lifting of near black, which
    // would otherwise change them.
    TBitmap32 b(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b.SetPixel(x, y, Color32(uint8_t(40 + x % 200), uint8_t(40 + y % 200), 128));
    return b;
}

// A creator for a new game, seeded, with rotation and bevel on.
struct TNewGame {
    // Seeding happens here, not at the cut, and the generator is not the creator's own. Building a
    // second game before cutting the first would therefore change the first game's draws; the
    // tests that compare games cut one before they build the next.
    explicit TNewGame(const TBitmap32& picture, uint64_t seed = 1, float scale = 2.0f)
        : Picture(picture), Creator(Picture) {
        RandSeed(seed);
        Creator.SetScale(scale);
        Creator.PlayWidth = 800;
        Creator.PlayHeight = 600;
        // The creator now points into this same object, at Bevel and at Picture. A copy would
        // still refer to the original's members, so a game has to be used where it was built.
        Creator.BevelPoly = &Bevel;
    }
    // Members are built in the order they are declared, so Picture must stay above Creator, whose
    // constructor receives it. Destruction runs the other way, and the creator goes first.
    TBitmap32 Picture;  // the creator cuts it where it lies
    TBevelPoly Bevel;
    TJigsawSpriteCreator Creator;
};

// Decodes the sprite for turn q, whichever way the piece lies. DecodeSprite picks the turn from
// the piece's Rotation, so that is set on a copy and the caller's piece keeps its own. The check
// is an EXPECT because the fatal ASSERT macros need a function that returns void.
TBitmap32 DecodeTurn(const TPiece& piece, int q) {
    TPiece p = piece;
    p.Rotation = uint8_t(q);
    TBitmap32 sprite;
    EXPECT_TRUE(DecodeSprite(p, sprite));
    return sprite;
}

TEST(JigsawSpriteCreator, NewGameCutsAndTracesEveryPieceInItsTurn) {
    TNewGame game(Gradient(160, 120));
    std::vector<std::pair<int, int>> progress;
    game.Creator.OnProgress = [&](TJigsawSpriteCreator& sender, int current, int total) {
        EXPECT_EQ(&sender, &game.Creator);
        progress.emplace_back(current, total);
    };
    game.Creator.CreatePieces();
    const TJigsawSpriteCreator& c = game.Creator;
    ASSERT_EQ(c.Cols(), 7);  // 160 / 30 + 2
    ASSERT_EQ(c.Rows(), 6);  // 120 / 30 + 2
    EXPECT_EQ(c.ScaledPicture().Width(), 7 * 30 - 16);
    EXPECT_EQ(c.ScaledPicture().Height(), 6 * 30 - 16);
    EXPECT_EQ(c.PictureRect(), (TRect{0, 0, 194, 164}));

    ASSERT_EQ(progress.size(), 42u);
    for (size_t i = 0; i < progress.size(); ++i)
        EXPECT_EQ(progress[i], (std::pair<int, int>(int(i) + 1, 42)));

    std::map<int, int> turns;
    for (int r = 0; r < c.Rows(); ++r) {
        for (int col = 0; col < c.Cols(); ++col) {
            const TPiece& p = c.Pieces()[r][size_t(col)];
            const TPieceBox box = PieceRect(r, col, p.Edges(), c.Metrics());
            EXPECT_EQ(p.HomeX, box.Left);
            EXPECT_EQ(p.HomeY, box.Top);
            EXPECT_EQ(p.Width, box.Width());
            EXPECT_EQ(p.Height, box.Height());
            EXPECT_EQ(p.StartX, p.X);
            EXPECT_EQ(p.StartRotation, p.Rotation);
            EXPECT_LT(p.X, 750);
            EXPECT_LT(p.Y, 550);
            EXPECT_EQ(p.Placed, 0);
            ++turns[p.Rotation];
            // Only the turn the piece lies in is made, and its outline traced.
            ASSERT_TRUE(p.HasSprite());
            EXPECT_EQ(p.HeldTurn(), p.Rotation);
            EXPECT_EQ(game.Bevel.TracedTurn(r, col), p.Rotation);
            EXPECT_FALSE(game.Bevel.Polygon(r, col).Points.front().empty());
            const TBitmap32 turn0 = DecodeTurn(p, 0);
            for (int q = 0; q < 4; ++q) {
                TBitmap32 expected;
                RotateQuarterTurns(turn0, expected, q);
                EXPECT_TRUE(DecodeTurn(p, q).SamePixels(expected));
            }
        }
    }
    EXPECT_EQ(turns.size(), 4u);  // 42 pieces take every turn
}

// Lays the unturned sprites at their home positions and counts how many pieces show each pixel of
// the picture.
TEST(JigsawSpriteCreator, PiecesCoverThePictureAndShowIt) {
    TNewGame game(Gradient(200, 150), 3);
    game.Creator.CreatePieces();
    const TJigsawSpriteCreator& c = game.Creator;
    const TBitmap32& picture = c.ScaledPicture();
    std::vector<int> cover(size_t(picture.Width()) * size_t(picture.Height()), 0);
    for (const TPiece& p : c.Pieces()) {
        const TBitmap32 sprite = DecodeTurn(p, 0);
        for (int y = 0; y < sprite.Height(); ++y) {
            for (int x = 0; x < sprite.Width(); ++x) {
                TColor32 v = sprite.Pixel(x, y);
                // A pixel of value 0 is outside the piece. Anything else must be fully opaque, as
                // a piece has no half transparent rim.
                if (v == 0) continue;
                ASSERT_EQ(AlphaComponent(v), 255);
                const int px = p.HomeX + x;
                const int py = p.HomeY + y;
                // A box pixel that falls beyond the picture has no counter, and px + py * width
                // would name a wrong one or run off the vector.
                if (px < 0 || py < 0 || px >= picture.Width() || py >= picture.Height()) continue;
                ++cover[size_t(py) * size_t(picture.Width()) + size_t(px)];
            }
        }
    }
    // The pieces interlock: every pixel of the picture belongs to some piece, and only the
    // outlines, shared by two neighbours, are covered twice or more.
    size_t holes = 0, shared = 0;
    for (int n : cover) {
        holes += n == 0;
        shared += n > 1;
    }
    EXPECT_EQ(holes, 0u);
    // The 8 x 7 grid gives a picture of 224 x 194, or 43456 pixels, so fewer than 5432 may be
    // shared. Pieces cut too wide would cover every pixel and pass the check for holes, but fail
    // here.
    EXPECT_LT(shared, cover.size() / 8);
}

// A large picture is cut where it lies: neither the creator nor the scaling copies it whole.
TEST(JigsawSpriteCreator, ThePictureIsCutWhereItLies) {
    TNewGame game(Gradient(160, 120));
    game.Creator.CreatePieces();
    // Comparing addresses is the point: a copy with equal pixels would fail.
    EXPECT_EQ(&game.Creator.SourcePicture(), &game.Picture);
    TJigsawPieceData file;
    file.PiecesX = file.PiecesY = 3;
    file.Bitmap = game.Picture;
    TJigsawSpriteCreator restored(file);
    restored.CreatePieces();
    EXPECT_EQ(&restored.SourcePicture(), &file.Bitmap);
    // A picture handed over is kept by the creator, and cut the same.
    TJigsawSpriteCreator owner(Gradient(160, 120));
    // The temporary picture is gone after the constructor's statement, so the creator must hold it
    // itself. The scale has to match the 2.0 of TNewGame for the scaled pictures to be equal;
    // PrepareGrid makes that picture without cutting any piece.
    owner.SetScale(2.0f);
    owner.PrepareGrid();
    EXPECT_TRUE(owner.ScaledPicture().SamePixels(game.Creator.ScaledPicture()));
}

// Value 0 marks what lies outside a piece, so black in the picture must stay distinguishable from
// it. Here every visible pixel comes out as 0x10 in each channel.
TEST(JigsawSpriteCreator, PureBlackInsideAPieceIsLiftedNotCutOut) {
    TBitmap32 black(100, 80);
    black.Clear(0xFF000000);
    TNewGame game(black);
    game.Creator.CreatePieces();
    for (const TPiece& p : game.Creator.Pieces()) {
        const TBitmap32 sprite = DecodeTurn(p, 0);
        size_t visible = 0;
        for (int i = 0; i < sprite.Width() * sprite.Height(); ++i) {
            const TColor32 v = sprite.Bits()[i];
            if (v == 0) continue;
            ++visible;
            ASSERT_EQ(v, 0xFF101010u);
        }
        // The centre of every piece shows.
        EXPECT_NE(sprite.Pixel(sprite.Width() / 2, sprite.Height() / 2), 0u);
        // Guards against sprites that are almost empty: the loop above skips pixels of value 0 and
        // would accept them.
        EXPECT_GT(visible, size_t(sprite.Width() * sprite.Height()) / 3);
    }
    // Near black is lifted, lighter colours are kept.
    TBitmap32 grey(30, 30);
    // Tests both sides of the limit. 29 in all three channels is lifted, while a single channel at
    // 30 is enough to keep a colour, even with green and blue at zero.
    grey.Clear(Color32(29, 29, 29));
    grey.SetPixel(0, 0, Color32(30, 0, 0));
    TJigsawSpriteCreator c(grey);
    c.PrepareGrid();
    EXPECT_EQ(c.ScaledPicture().Pixel(5, 5), 0xFF101010u);
    EXPECT_EQ(c.ScaledPicture().Pixel(0, 0), Color32(30, 0, 0));
}

// Pieces cut on several threads are the pieces cut on one, byte for byte, outlines included,
// and the progress comes on the calling thread, piece after piece.
TEST(JigsawSpriteCreator, CuttingOnSeveralThreadsGivesTheSamePieces) {
    struct TCut {
        explicit TCut(int threads) : Game(Gradient(330, 250), 21, 1.25f) {
            Game.Creator.Threads = threads;
            Game.Creator.OnProgress = [this](TJigsawSpriteCreator&, int current, int) {
                Progress.push_back(current);
                OnCallingThread &= std::this_thread::get_id() == Caller;
            };
            Game.Creator.CreatePieces();
        }
        TNewGame Game;
        std::vector<int> Progress;
        std::thread::id Caller = std::this_thread::get_id();
        bool OnCallingThread = true;
    };
    const TCut one(1);
    const int count = one.Game.Creator.Pieces().Count();
    ASSERT_GT(count, 100);
    for (int threads : {2, 3, 8}) {
        const TCut many(threads);
        ASSERT_EQ(many.Game.Creator.Pieces().Count(), count);
        for (int k = 0; k < count; ++k) {
            const TPiece& a = one.Game.Creator.Pieces().ByIndex(k);
            const TPiece& b = many.Game.Creator.Pieces().ByIndex(k);
            ASSERT_EQ(a.State(), b.State()) << threads << " threads, piece " << k;
            ASSERT_EQ(a.HeldTurn(), b.HeldTurn()) << threads << " threads, piece " << k;
            ASSERT_EQ(a.HeldSprite(), b.HeldSprite()) << threads << " threads, piece " << k;
            const int r = k / one.Game.Creator.Cols(), c = k % one.Game.Creator.Cols();
            ASSERT_EQ(one.Game.Bevel.TracedTurn(r, c), many.Game.Bevel.TracedTurn(r, c));
            ASSERT_EQ(one.Game.Bevel.Polygon(r, c).Points, many.Game.Bevel.Polygon(r, c).Points);
            ASSERT_EQ(one.Game.Bevel.Dots(r, c), many.Game.Bevel.Dots(r, c));
        }
        std::vector<int> inOrder(static_cast<size_t>(count));
        std::iota(inOrder.begin(), inOrder.end(), 1);
        EXPECT_EQ(many.Progress, inOrder) << threads;
        EXPECT_TRUE(many.OnCallingThread) << threads;
    }
}

// A piece turned by any path, one turn after another from the turn it was cut in, shows what a
// cut that made every turn at once showed: the unturned cut turned, word for word in its
// encoding, with the outline traced from it, so the piece and its bevel draw the same pixels.
TEST(JigsawSpriteCreator, TurnsMadeLaterAreTheUnturnedCutTurned) {
    struct Case {
        float scale;
        std::vector<int> turns;  // asked for one after another
    };
    const std::vector<Case> cases = {{2.0f, {0, 1, 2, 3}},
                                     {2.0f, {3, 1, 1, 0, 2}},
                                     {3.5f, {2, 0, 3, 2, 1}},
                                     {0.75f, {1, 3, 2, 0}}};
    for (const Case& c : cases) {
        TNewGame game(Gradient(150, 110), 7, c.scale);
        game.Creator.CreatePieces();
        const TJigsawSpriteCreator& creator = game.Creator;
        TPieceCutter unturnedCutter(creator.ScaledPicture(), creator.Metrics(), {});
        TBevelPoly reference;
        reference.SetTotalPiecesX(creator.Cols());
        reference.SetTotalPiecesY(creator.Rows());
        for (int r = 0; r < creator.Rows(); ++r)
            for (int col = 0; col < creator.Cols(); ++col) {
                TPiece piece = creator.Pieces()[r][size_t(col)];
                TPiece unturned = piece;
                unturned.Rotation = 0;
                unturnedCutter.Cut(unturned, r, col);
                ASSERT_EQ(unturned.HeldTurn(), 0);
                const TBitmap32 turn0 = DecodeTurn(unturned, 0);
                for (int q : c.turns) {
                    TBitmap32 expected;
                    RotateQuarterTurns(turn0, expected, q);
                    const size_t words = size_t(expected.Width()) * size_t(expected.Height());
                    const TEncodedSprite encoded =
                        TRLE::EncodeWords(std::span<const uint32_t>(expected.Bits(), words));
                    piece.Rotation = uint8_t(q);
                    ASSERT_EQ(piece.SpriteFor(q), encoded)
                        << c.scale << " piece " << r << "," << col << " turn " << q;
                    EXPECT_EQ(piece.HeldTurn(), q);

                    // The piece and its bevel drawn, against the turned cut and its outline.
                    piece.X = 3;
                    piece.Y = 2;
                    TBitmap32 drawn(expected.Width() + 8, expected.Height() + 8);
                    drawn.Clear(0xFF506070);
                    TBitmap32 wanted = drawn;
                    TBitmap32 scratch;
                    scratch.SetDrawMode(dmBlend);
                    DrawSprite(drawn, scratch, piece, r, col, &game.Bevel);
                    ASSERT_EQ(game.Bevel.TracedTurn(r, col), q);
                    reference.TraceOutline(expected, col, r, q);
                    EXPECT_EQ(game.Bevel.Polygon(r, col).Points, reference.Polygon(r, col).Points);
                    EXPECT_EQ(game.Bevel.Dots(r, col), reference.Dots(r, col));
                    expected.SetDrawMode(dmBlend);
                    wanted.Draw(3, 2, expected);
                    reference.DrawBevel(wanted, 3, 2, r, col, q);
                    ASSERT_TRUE(drawn.SamePixels(wanted))
                        << c.scale << " piece " << r << "," << col << " turn " << q;
                }
            }
    }
}

// A failure in the progress handler ends the cut with that failure once every thread is done.
TEST(JigsawSpriteCreator, AFailingProgressHandlerStopsTheThreads) {
    TNewGame game(Gradient(330, 250), 21, 1.25f);
    game.Creator.Threads = 4;
    int calls = 0;
    // Throws on the fifth piece of a much larger grid. The count of exactly 5 afterwards shows
    // that no further progress is reported once the handler has failed.
    game.Creator.OnProgress = [&](TJigsawSpriteCreator&, int current, int) {
        ++calls;
        if (current == 5) throw std::runtime_error("stop");
    };
    EXPECT_THROW(game.Creator.CreatePieces(), std::runtime_error);
    EXPECT_EQ(calls, 5);
}

TEST(JigsawSpriteCreator, NoPieceRotationMakesOneUnturnedSprite) {
    TNewGame game(Gradient(120, 90));
    game.Creator.NoPieceRotation = true;
    game.Creator.CreatePieces();
    for (int r = 0; r < game.Creator.Rows(); ++r)
        for (int col = 0; col < game.Creator.Cols(); ++col) {
            const TPiece& p = game.Creator.Pieces()[r][size_t(col)];
            EXPECT_EQ(p.Rotation, 0);
            EXPECT_TRUE(p.HasSprite());
            EXPECT_EQ(p.HeldTurn(), 0);
            EXPECT_EQ(game.Bevel.TracedTurn(r, col), 0);
            EXPECT_FALSE(game.Bevel.Polygon(r, col).Points.front().empty());
        }
}

TEST(JigsawSpriteCreator, FlatPieceTracesNothing) {
    TNewGame game(Gradient(120, 90));
    // Outlines of an earlier puzzle are dropped when the creator sets the sizes.
    game.Bevel.SetTotalPiecesX(1);
    game.Bevel.SetTotalPiecesY(1);
    TBitmap32 old(3, 3);
    old.Clear(0xFF0000FF);
    game.Bevel.TraceOutline(old, 0, 0, 0);
    game.Creator.FlatPiece = true;
    game.Creator.CreatePieces();
    EXPECT_EQ(game.Bevel.TotalPiecesX(), game.Creator.Cols());
    EXPECT_EQ(game.Bevel.TotalPiecesY(), game.Creator.Rows());
    for (int r = 0; r < game.Creator.Rows(); ++r)
        for (int col = 0; col < game.Creator.Cols(); ++col) {
            EXPECT_EQ(game.Bevel.TracedTurn(r, col), -1);
            EXPECT_TRUE(game.Bevel.Polygon(r, col).Points.front().empty());
        }
    EXPECT_FALSE(game.Creator.Pieces()[0][0].SpriteFor(3).empty());
}

// Records the range of each draw. A seed reproduces a game only while the number, order and ranges
// of the draws stay as they are, so adding or moving one in the creator changes every seeded game.
TEST(JigsawSpriteCreator, RandomDrawsComeInTheirFixedOrder) {
    struct Case {
        bool noRotation;
        bool preset;
    };
    for (const Case& c : std::vector<Case>{{false, false}, {true, false}, {false, true}}) {
        TJigsawSpriteCreator creator(Gradient(20, 20));  // a 3 x 3 grid at scale 1
        creator.PlayWidth = 300;
        creator.PlayHeight = 40;  // a range below 1 still takes its draw
        creator.NoPieceRotation = c.noRotation;
        // Nine entries match the 3 x 3 grid; a list of another length would be ignored and the
        // edges drawn after all.
        std::vector<TPieceEdges> shapes(9, TPieceEdges{});
        if (c.preset) creator.ShapeList = shapes;
        std::vector<int32_t> ranges;
        // Stands in for the generator and answers 0, which is valid for every range.
        creator.RandomSource = [&](int32_t n) {
            ranges.push_back(n);
            return 0;
        };
        creator.CreatePieces();
        // Per piece: x, y, the turn, then the bottom and the right edge where they are inner.
        std::vector<int32_t> expected;
        for (int r = 0; r < 3; ++r)
            for (int col = 0; col < 3; ++col) {
                // 300 - 50 = 250 and 40 - 50 = -10. Over nine pieces the plain case makes 27 draws
                // for place and turn and 6 + 6 for inner edges, 39 in all; without rotation it is
                // 30, with preset shapes 27.
                expected.insert(expected.end(), {250, -10});
                if (!c.noRotation) expected.push_back(4);
                if (c.preset) continue;
                if (r < 2) expected.push_back(2);
                if (col < 2) expected.push_back(2);
            }
        EXPECT_EQ(ranges, expected) << c.noRotation << c.preset;
    }
}

TEST(JigsawSpriteCreator, GeneratePieceStatesDrawsLikeANewGameButCutsNothing) {
    const TBitmap32 picture = Gradient(160, 120);
    TNewGame cut(picture, 11);
    cut.Creator.CreatePieces();
    TNewGame states(picture, 11);
    states.Creator.GeneratePieceStates();
    ASSERT_EQ(states.Creator.Pieces().Count(), cut.Creator.Pieces().Count());
    for (int k = 0; k < cut.Creator.Pieces().Count(); ++k) {
        const TPiece& a = cut.Creator.Pieces().ByIndex(k);
        const TPiece& b = states.Creator.Pieces().ByIndex(k);
        EXPECT_EQ(a.Edges(), b.Edges());
        EXPECT_EQ(a.X, b.X);
        EXPECT_EQ(a.Rotation, b.Rotation);
        EXPECT_EQ(b.HomeX, 0);
        EXPECT_EQ(b.Width, 0);
        EXPECT_FALSE(b.HasSprite());
    }
}

TEST(JigsawSpriteCreator, PresetShapesFixTheEdgesWhilePositionsVary) {
    const TBitmap32 picture = Gradient(160, 120);
    TNewGame prepared(picture, 5);
    prepared.Creator.GeneratePieceStates();
    std::vector<TPieceEdges> shapes;
    // Collected row by row, the order in which ShapeList is matched to the pieces.
    for (const TPiece& p : prepared.Creator.Pieces()) shapes.push_back(p.Edges());

    TNewGame first(picture, 100);
    first.Creator.ShapeList = shapes;
    first.Creator.CreatePieces();
    TNewGame second(picture, 200);
    second.Creator.ShapeList = shapes;
    second.Creator.CreatePieces();
    int moved = 0;
    for (int k = 0; k < first.Creator.Pieces().Count(); ++k) {
        EXPECT_EQ(first.Creator.Pieces().ByIndex(k).Edges(), shapes[size_t(k)]);
        EXPECT_EQ(second.Creator.Pieces().ByIndex(k).Edges(), shapes[size_t(k)]);
        moved += first.Creator.Pieces().ByIndex(k).X != second.Creator.Pieces().ByIndex(k).X;
    }
    // Two seeds can place a piece at the same x by chance, so a few of the 42 may agree.
    EXPECT_GT(moved, 30);

    // A list of another count (the grid changed since it was made) is ignored.
    shapes.pop_back();
    TNewGame other(picture, 100);
    other.Creator.ShapeList = shapes;
    other.Creator.CreatePieces();
    bool differs = false;
    // The shortened list has 41 entries for 42 pieces, so the loop stops one early to stay inside
    // it.
    for (int k = 0; k < other.Creator.Pieces().Count() - 1; ++k)
        differs |= other.Creator.Pieces().ByIndex(k).Edges() != shapes[size_t(k)];
    EXPECT_TRUE(differs);
}

TEST(JigsawSpriteCreator, RestoredGameTakesGridAndStatesFromTheFile) {
    // The picture alone would give 7 x 6 pieces at this scale; the file says 4 x 3.
    TJigsawPieceData file;
    file.PiecesX = 4;
    file.PiecesY = 3;
    TPieces edges(3, 4);
    RandSeed(9);
    AssignEdges(edges);
    for (int k = 0; k < 12; ++k) {
        // Each record gets its own position, turn and placed flag, so a state restored to the
        // wrong piece is noticed. StartX differs from X to show that the start position is not
        // overwritten with the current one.
        TPieceState s = edges.ByIndex(k).State();
        s.X = 10 * k;
        s.Y = 5 * k;
        s.StartX = 1;
        s.HomeX = 999;  // recomputed
        s.Width = 1;    // recomputed
        s.Rotation = uint8_t(k % 4);
        s.Placed = uint8_t(k % 2);
        file.ArrayData.push_back(s);
    }
    file.Bitmap = Gradient(160, 120);
    TBevelPoly bevel;
    auto creator = TJigsawSpriteCreator::CreateFromFile(file);
    EXPECT_TRUE(creator->FromFile());
    creator->SetScale(2.5f);
    creator->BevelPoly = &bevel;
    creator->PlayWidth = 800;
    creator->PlayHeight = 600;
    std::vector<int32_t> draws;
    // Any draw is recorded, and the list must stay empty: restoring a game takes nothing from the
    // generator.
    creator->RandomSource = [&](int32_t n) {
        draws.push_back(n);
        return 0;
    };
    creator->CreatePieces();
    EXPECT_TRUE(draws.empty());
    ASSERT_EQ(creator->Cols(), 4);
    ASSERT_EQ(creator->Rows(), 3);
    // At scale 2.5 a cell is 38 pixels and two tabs are 20, so four columns give 132 pixels,
    // whatever the width of the stored picture.
    EXPECT_EQ(creator->ScaledPicture().Width(), 4 * 38 - 20);
    for (int k = 0; k < 12; ++k) {
        const TPiece& p = creator->Pieces().ByIndex(k);
        // Home and size must follow from the restored edges and the current metrics, not from the
        // 999 and 1 in the record. Index 7, for example, is row 1, column 3.
        const TPieceBox box = PieceRect(k / 4, k % 4, p.Edges(), creator->Metrics());
        EXPECT_EQ(p.Edges(), edges.ByIndex(k).Edges());
        EXPECT_EQ(p.X, 10 * k);
        EXPECT_EQ(p.Y, 5 * k);
        EXPECT_EQ(p.StartX, 1);
        EXPECT_EQ(p.Rotation, k % 4);
        EXPECT_EQ(p.Placed, k % 2);
        EXPECT_EQ(p.HomeX, box.Left);
        EXPECT_EQ(p.HomeY, box.Top);
        EXPECT_EQ(p.Width, box.Width());
        EXPECT_EQ(p.Height, box.Height());
    }
}

TEST(JigsawSpriteCreator, DamagedRestoredStatesAreMadeSafe) {
    TJigsawPieceData file;
    file.PiecesX = 3;
    file.PiecesY = 3;
    TPieceState s;
    s.SetEdges({9, 9, 9, 9});
    s.Rotation = 7;
    s.X = 2147483647;
    s.Y = -2147483647 - 1;
    file.ArrayData.push_back(s);  // eight records are missing
    file.Bitmap = Gradient(50, 50);
    TJigsawSpriteCreator creator(file);
    creator.CreatePieces();
    const TPiece& p = creator.Pieces()[0][0];
    EXPECT_EQ(p.Edges(), TPieceEdges{});
    EXPECT_EQ(p.Rotation, 3);
    EXPECT_LE(p.X, 1 << 20);
    EXPECT_GE(p.Y, -(1 << 20));
    EXPECT_EQ(creator.Pieces()[2][2].X, 0);
    EXPECT_TRUE(creator.Pieces()[2][2].HasSprite());

    TJigsawPieceData empty;
    empty.PiecesX = -4;
    empty.PiecesY = 3;
    TJigsawSpriteCreator none(empty);
    none.CreatePieces();
    EXPECT_TRUE(none.Pieces().Empty());
}

TEST(JigsawSpriteCreator, RestoredTurnedPiecesAreUnturnedWhenRotationIsOff) {
    TJigsawPieceData file;
    file.PiecesX = 3;
    file.PiecesY = 3;
    TPieceState turned;
    turned.Rotation = 2;
    turned.StartRotation = 1;
    file.ArrayData.assign(9, turned);
    file.Bitmap = Gradient(50, 50);
    TJigsawSpriteCreator creator(file);
    creator.NoPieceRotation = true;
    creator.CreatePieces();
    for (int k = 0; k < 9; ++k) {
        const TPiece& p = creator.Pieces().ByIndex(k);
        EXPECT_EQ(p.Rotation, 0);
        EXPECT_EQ(p.StartRotation, 0);
        EXPECT_FALSE(p.SpriteFor(p.Rotation).empty());  // the piece can be drawn
    }
}

// Factors are held within the bounds, and a restored grid beyond what a game may cost fails
// before anything is allocated for it.
TEST(JigsawSpriteCreator, AbsurdSizesFailCleanly) {
    TJigsawSpriteCreator huge(Gradient(20, 20));
    huge.SetScale(5000.0f);
    EXPECT_EQ(huge.Scale(), kMaxSizeFactor);

    TJigsawPieceData file;
    for (auto [x, y] : {std::pair{100000, 100000}, std::pair{400, 100}, std::pair{69, 3}}) {
        file.PiecesX = x;
        file.PiecesY = y;
        TJigsawSpriteCreator wide(file);
        wide.SetScale(4.0f);
        EXPECT_THROW(wide.CreatePieces(), EImageError) << x << " x " << y;
    }

    // A factor below the smallest gives the grid of the smallest.
    TJigsawSpriteCreator tiny(Gradient(20, 20));
    tiny.SetScale(0.01f);
    EXPECT_EQ(tiny.Scale(), kMinSizeFactor);
    tiny.CreatePieces();
    EXPECT_EQ(tiny.Pieces().Count(), 49);  // 5 x 5 cells of 4 pixels, and the border
    tiny.SetScale(-1.0f);
    EXPECT_EQ(tiny.Scale(), kMinSizeFactor);
}

}  // namespace
}  // namespace jigsaw
