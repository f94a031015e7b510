#include "engine/SpriteHelpers.h"

#include <gtest/gtest.h>

#include <random>

#include "engine/RLE.h"

namespace jigsaw {
namespace {

// A bitmap whose pixel (x, y) is a distinct opaque value.
TBitmap32 Numbered(int w, int h) {
    TBitmap32 b(w, h);
    // The values stay distinct while the width is at most 100, since a row step adds 100: pixel
    // (2, 1) gets 103. The added 1 keeps pixel (0, 0) from being plain black.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) b.SetPixel(x, y, 0xFF000000 | uint32_t(y * 100 + x + 1));
    return b;
}

TEST(SpriteHelpers, RotationsMoveEveryPixelWhereItBelongs) {
    const TBitmap32 src = Numbered(3, 2);
    struct Case {
        void (*rotate)(const TBitmap32&, TBitmap32&);
        // The size expected after turning, and the function that gives the destination of source
        // pixel (x, y).
        int w, h;
        std::pair<int, int> (*to)(int x, int y);
    };
    for (const Case& c : std::vector<Case>{
             {Rotate90, 2, 3,
              [](int x, int y) {
                  // The 2 here is the source's height. The source's top left (0, 0) goes to (1, 0)
                  // and its bottom right (2, 1) to (0, 2), which is a clockwise quarter turn.
                  return std::pair{2 - 1 - y, x};
              }},
             {Rotate180, 3, 2,
              [](int x, int y) {
                  return std::pair{3 - 1 - x, 2 - 1 - y};
              }},
             {Rotate270, 2, 3,
              [](int x, int y) {
                  // The 3 is the source's width: (0, 0) goes to (0, 2), the bottom left, so this
                  // turn is counter-clockwise.
                  return std::pair{y, 3 - 1 - x};
              }},
         }) {
        TBitmap32 dst;
        c.rotate(src, dst);
        ASSERT_EQ(dst.Width(), c.w);
        ASSERT_EQ(dst.Height(), c.h);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x) {
                auto [tx, ty] = c.to(x, y);
                EXPECT_EQ(dst.Pixel(tx, ty), src.Pixel(x, y));
            }
    }
    TBitmap32 turned;
    Rotate90(src, turned);
    EXPECT_EQ(turned.Pixel(1, 0), src.Pixel(0, 0));  // top right is the source's top left
    // Zero turns must still write the destination, replacing the turned 2 by 3 picture left there
    // by the call before.
    RotateQuarterTurns(src, turned, 0);
    EXPECT_TRUE(turned.SamePixels(src));
}

TEST(SpriteHelpers, DrawCenteredShowsTheMiddleOfALargerPicture) {
    TBitmap32 dst(2, 2);
    DrawCentered(dst, Numbered(6, 4));  // drawn at (-2, -1)
    // Half the difference in size gives the offset: (2 - 6) / 2 = -2 and (2 - 4) / 2 = -1.
    // Destination (0, 0) therefore shows source pixel (2, 1).
    EXPECT_EQ(dst.Pixel(0, 0), Numbered(6, 4).Pixel(2, 1));
    EXPECT_EQ(dst.Pixel(1, 1), Numbered(6, 4).Pixel(3, 2));

    TBitmap32 big(6, 4);
    DrawCentered(big, Numbered(2, 2));  // drawn at (2, 1)
    EXPECT_EQ(big.Pixel(2, 1), Numbered(2, 2).Pixel(0, 0));
    EXPECT_EQ(big.Pixel(1, 1), 0u);
}

TEST(SpriteHelpers, DrawTiledCoversFromTheTopLeft) {
    TBitmap32 dst(5, 3);
    const TBitmap32 tile = Numbered(2, 2);
    DrawTiled(dst, tile);
    // The tile does not divide the destination evenly, so the last column and row are cut: x = 4
    // shows tile column 0 and y = 2 shows tile row 0.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) EXPECT_EQ(dst.Pixel(x, y), tile.Pixel(x % 2, y % 2));
    DrawTiled(dst, TBitmap32());  // an empty picture draws nothing and ends
}

TEST(SpriteHelpers, DrawStretchedFillsTheWholeDestination) {
    TBitmap32 dst(4, 4);
    // With a single source pixel the result is the same however the stretching samples or mixes,
    // so an uncovered pixel is the only thing that can differ.
    TBitmap32 one(1, 1);
    one.SetPixel(0, 0, 0xFF123456);
    DrawStretched(dst, one);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(dst.Pixel(x, y), 0xFF123456u);
}

TEST(SpriteHelpers, BitmapToBitmap32KeysOutOnlyTheKeyColour) {
    TBitmap32 src(3, 1);
    src.SetPixel(0, 0, 0x00000000);  // black without alpha: still black
    src.SetPixel(1, 0, 0x12101010);
    src.SetPixel(2, 0, 0xFF000001);
    TBitmap32 dst;
    // The key is compared by colour without alpha, so 0x00000000 matches 0xFF000000. The two near
    // blacks do not match and come out opaque, whatever alpha they had.
    BitmapToBitmap32(src, dst, TTransparency::KeyColour, 0xFF000000);
    EXPECT_EQ(dst.DrawMode(), dmBlend);
    EXPECT_EQ(dst.Pixel(0, 0), 0u);
    EXPECT_EQ(dst.Pixel(1, 0), 0xFF101010u);
    EXPECT_EQ(dst.Pixel(2, 0), 0xFF000001u);
    // Without the transparency arguments no colour is keyed out, and the same black pixel becomes
    // opaque.
    BitmapToBitmap32(src, dst);
    EXPECT_EQ(dst.Pixel(0, 0), 0xFF000000u);
    EXPECT_EQ(dst.Pixel(1, 0), 0xFF101010u);
}

TEST(SpriteHelpers, ResizeBitmapWithNearestNeighbour) {
    TBitmap32 dst;
    ResizeBitmap(Numbered(2, 1), dst, 4, 2, 0);
    ASSERT_EQ(dst.Width(), 4);
    ASSERT_EQ(dst.Height(), 2);
    // Each source pixel fills two columns and both rows, so columns 0 and 1 show the first pixel
    // and columns 2 and 3 the second.
    EXPECT_EQ(dst.Pixel(0, 1), Numbered(2, 1).Pixel(0, 0));
    EXPECT_EQ(dst.Pixel(3, 0), Numbered(2, 1).Pixel(1, 0));
    ResizeBitmap(Numbered(2, 1), dst, 0, 0, 0);
    EXPECT_TRUE(dst.Empty());
}

// A piece whose turn-q sprite is `sprite` turned q times, for every q, holding turn `held`.
TPiece PieceOf(const TBitmap32& sprite, int x, int y, int held = 0) {
    TPiece p;
    p.X = x;
    p.Y = y;
    p.Width = sprite.Width();
    p.Height = sprite.Height();
    TBitmap32 turned;
    RotateQuarterTurns(sprite, turned, held);
    p.SetSprite(held, TRLE::EncodeWords(std::span<const uint32_t>(
                          turned.Bits(), size_t(turned.Width()) * size_t(turned.Height()))));
    return p;
}

TEST(SpriteHelpers, DecodeSpriteTakesTheCurrentTurnsSize) {
    TPiece p = PieceOf(Numbered(3, 2), 0, 0, 2);
    TBitmap32 scratch;
    for (uint8_t q : {0, 1, 3, 2}) {
        p.Rotation = q;
        ASSERT_TRUE(DecodeSprite(p, scratch));
        EXPECT_EQ(scratch.Width(), q % 2 ? 2 : 3);
        TBitmap32 expected;
        RotateQuarterTurns(Numbered(3, 2), expected, q);
        EXPECT_TRUE(scratch.SamePixels(expected)) << int(q);
    }
    p.SetSprite(0, {});
    p.Rotation = 2;
    EXPECT_FALSE(DecodeSprite(p, scratch));
    p.Rotation = 9;
    EXPECT_FALSE(DecodeSprite(p, scratch));
}

TEST(SpriteHelpers, HaloIsAFaintLightGreyWhereTheSpriteIsOpaque) {
    TColor32 b = 0xFF000000;
    HaloPixelCombine(0xFF123456, b, 255);
    EXPECT_EQ(b, BlendColorAlpha(0xFFC8C8C8, 0xFF000000, 32));
    EXPECT_EQ(RedComponent(b), 25);  // 200 * 32 / 255
    TColor32 untouched = 0xFF445566;
    HaloPixelCombine(0, untouched, 255);
    EXPECT_EQ(untouched, 0xFF445566u);
}

TEST(SpriteHelpers, SpriteDrawingPlacesSpriteAndHalo) {
    TBitmap32 sprite(2, 2);
    sprite.Clear(0xFF0000FF);
    sprite.SetPixel(1, 1, 0);  // a transparent corner
    const TPiece p = PieceOf(sprite, 3, 2);
    TBitmap32 blend, shadow;
    blend.SetDrawMode(dmBlend);
    PrepareShadowScratch(shadow);

    TBitmap32 dst(10, 10);
    dst.Clear(0xFF000000);
    DrawSprite(dst, blend, p, 0, 0, nullptr);
    EXPECT_EQ(dst.Pixel(3, 2), 0xFF0000FFu);
    // The sprite lies at (3, 2), so its transparent corner (1, 1) falls on (4, 3) and must leave
    // the ground as it was.
    EXPECT_EQ(dst.Pixel(4, 3), 0xFF000000u);  // the transparent corner

    const TColor32 halo = BlendColorAlpha(0xFFC8C8C8, 0xFF000000, 32);
    dst.Clear(0xFF000000);
    DrawSpriteWithShadow(dst, blend, shadow, nullptr, 0, 0, p);
    EXPECT_EQ(dst.Pixel(3, 2), 0xFF0000FFu);
    EXPECT_EQ(dst.Pixel(7, 6), halo);         // halo 4 right, 4 down
    EXPECT_EQ(dst.Pixel(8, 7), 0xFF000000u);  // not under the transparent corner

    dst.Clear(0xFF000000);
    DrawSpriteShadow(dst, shadow, p);
    EXPECT_EQ(dst.Pixel(3, 2), 0xFF000000u);
    EXPECT_EQ(dst.Pixel(7, 6), halo);
}

TEST(SpriteHelpers, HaloIsDrawnWhateverCombinerTheShadowScratchHad) {
    TBitmap32 sprite(2, 2);
    sprite.Clear(0xFF0000FF);
    const TPiece p = PieceOf(sprite, 0, 0);
    const TColor32 halo = BlendColorAlpha(0xFFC8C8C8, 0xFF000000, 32);
    for (bool alone : {false, true}) {
        TBitmap32 blend, shadow;
        blend.SetDrawMode(dmBlend);
        // A scratch shared with some other custom drawing.
        shadow.SetDrawMode(dmCustom);
        // This combiner would paint opaque red, so if either drawing kept it, pixel (5, 5) would
        // not have the halo's colour. The sprite covers only 0 to 1 each way, so the halo shows
        // alone there.
        shadow.SetOnPixelCombine([](TColor32, TColor32& b, TColor32) { b = 0xFFFF0000; });
        TBitmap32 dst(8, 8);
        dst.Clear(0xFF000000);
        if (alone)
            DrawSpriteShadow(dst, shadow, p);
        else
            DrawSpriteWithShadow(dst, blend, shadow, nullptr, 0, 0, p);
        EXPECT_EQ(dst.Pixel(5, 5), halo) << alone;
    }
}

// A sprite as the cutter makes them, a blob of opaque pixels in a transparent surround, with
// some translucent and some opaque black pixels in it that a real one would not have.
TBitmap32 RandomSprite(std::mt19937& random, int w, int h) {
    TBitmap32 sprite(w, h);
    const int cx = int(random() % unsigned(w)), cy = int(random() % unsigned(h));
    const int r = 1 + int(random() % unsigned(std::max(w, h)));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Outside the circle seven pixels in eight stay 0; the rest become stray specks that
            // break the blob into short runs.
            if ((x - cx) * (x - cx) + (y - cy) * (y - cy) > r * r && random() % 8 != 0) continue;
            TColor32 c = 0xFF000000 | (random() & 0xFFFFFF);
            // The alpha runs from 0 to 254, so a pixel can be fully transparent and still not be a
            // zero word. The next line may replace it by opaque black, which is no zero word
            // either.
            if (random() % 9 == 0) c = (random() % 255) << 24 | (c & 0xFFFFFF);
            if (random() % 13 == 0) c = 0xFF000000;
            sprite.SetPixel(x, y, c);
        }
    return sprite;
}

// The encoded sprite of turn q damaged now and then: cut short, a zero in a literal run, or a
// count made too large.
void Damage(std::mt19937& random, TEncodedSprite& words) {
    // An empty list would make the remainders below divide by zero. Only three of the six cases do
    // damage, so about half the calls leave the sprite whole.
    if (words.empty()) return;
    switch (random() % 6) {
        case 0:
            words.resize(random() % words.size());
            break;
        case 1:
            // The word is picked from the whole list, so it may be a count as well as a pixel.
            words[random() % words.size()] = 0;
            break;
        case 2:
            words[0] += random() % 50;
            break;
        default:
            break;
    }
}

// The piece's sprite in the turn it lies in, damaged.
void DamageCurrentTurn(std::mt19937& random, TPiece& p) {
    TEncodedSprite sprite = p.SpriteFor(p.Rotation);
    Damage(random, sprite);
    p.SetSprite(p.Rotation, std::move(sprite));
}

// The drawings the play field's fast paths must equal: the sprite decoded into a scratch
// bitmap and drawn blended from there, and the halo drawn through the halo combiner.
void ReferenceSprite(TBitmap32& dst, const TPiece& piece, uint8_t master) {
    TBitmap32 scratch;
    // When the decode fails nothing is drawn, so the fast path must leave the ground untouched for
    // the same data.
    if (!DecodeSprite(piece, scratch)) return;
    scratch.SetDrawMode(dmBlend);
    scratch.SetMasterAlpha(master);
    dst.Draw(piece.X, piece.Y, scratch);
}
void ReferenceHalo(TBitmap32& dst, const TPiece& piece) {
    TBitmap32 scratch;
    if (!DecodeSprite(piece, scratch)) return;
    PrepareShadowScratch(scratch);
    dst.Draw(piece.X + 4, piece.Y + 4, scratch);
}

TBitmap32 RandomGround(std::mt19937& random, int w, int h) {
    TBitmap32 b(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) b.SetPixel(x, y, TColor32(random()));
    return b;
}

TEST(SpriteHelpers, SpritesDrawnFromTheirRunsEqualTheDecodedDrawing) {
    std::mt19937 random(31337);
    const uint8_t masters[] = {255, 127, 0, 1};
    for (int round = 0; round < 1500; ++round) {
        TPiece p = PieceOf(RandomSprite(random, 1 + int(random() % 14), 1 + int(random() % 12)),
                           int(random() % 40) - 18, int(random() % 34) - 17);
        p.Rotation = uint8_t(random() % 4);
        if (round % 3 == 0) DamageCurrentTurn(random, p);
        const uint8_t master = round % 5 == 4 ? uint8_t(random()) : masters[round % 4];
        const TBitmap32 ground = RandomGround(random, 20, 16);
        TBitmap32 blend, shadow;
        blend.SetDrawMode(dmBlend);
        blend.SetMasterAlpha(master);

        TBitmap32 fast = ground, reference = ground;
        DrawSprite(fast, blend, p, 0, 0, nullptr);
        ReferenceSprite(reference, p, master);
        ASSERT_TRUE(fast.SamePixels(reference)) << "sprite, round " << round;

        fast = ground;
        reference = ground;
        DrawSpriteShadow(fast, shadow, p);
        ReferenceHalo(reference, p);
        ASSERT_TRUE(fast.SamePixels(reference)) << "halo, round " << round;

        fast = ground;
        reference = ground;
        DrawSpriteWithShadow(fast, blend, shadow, nullptr, 0, 0, p);
        ReferenceHalo(reference, p);
        ReferenceSprite(reference, p, master);
        ASSERT_TRUE(fast.SamePixels(reference)) << "sprite with halo, round " << round;
    }
}

TEST(SpriteHelpers, VisibleHaloUnderItsSpriteGivesTheWholeHaloUnderIt) {
    std::mt19937 random(2718);
    for (int round = 0; round < 1500; ++round) {
        TPiece p = PieceOf(RandomSprite(random, 1 + int(random() % 14), 1 + int(random() % 12)),
                           int(random() % 40) - 18, int(random() % 34) - 17);
        p.Rotation = uint8_t(random() % 4);
        if (round % 3 == 0) DamageCurrentTurn(random, p);
        const TBitmap32 ground = RandomGround(random, 20, 16);
        TBitmap32 blend;
        blend.SetDrawMode(dmBlend);
        TBitmap32 fast = ground, reference = ground;
        DrawHaloRuns(fast, p, VisibleHaloRuns(p));
        DrawSprite(fast, blend, p, 0, 0, nullptr);
        ReferenceHalo(reference, p);
        ReferenceSprite(reference, p, 255);
        ASSERT_TRUE(fast.SamePixels(reference)) << "round " << round;
    }
}

TEST(SpriteHelpers, VisibleHaloOfASolidSquareIsItsLowerRightBand) {
    TBitmap32 square(10, 10);
    square.Clear(0xFF336699);
    const TPiece p = PieceOf(square, 0, 0);
    const THaloRuns runs = VisibleHaloRuns(p);
    // Rows 4 to 9 show the four columns right of the square, rows 10 to 13 the whole halo.
    ASSERT_EQ(runs.size(), 10u);
    EXPECT_EQ(runs.front(), (THaloRun{10, 4, 4}));
    EXPECT_EQ(runs[6], (THaloRun{4, 10, 10}));
    TPiece none = p;
    none.SetSprite(0, {});
    EXPECT_TRUE(VisibleHaloRuns(none).empty());
}

}  // namespace
}  // namespace jigsaw
