#include "engine/PieceRecord.h"

#include <gtest/gtest.h>

namespace jigsaw {
namespace {

// X is negative and Y needs more than 16 bits, so a lost sign or a narrowed field shows in the
// bytes.
TPieceState SampleState() {
    TPieceState s;
    s.SetEdges({0, 1, 2, 1});
    s.X = -5;
    s.Y = 70000;
    s.HomeX = 12;
    s.HomeY = 13;
    s.StartX = 100;
    s.StartY = 200;
    s.Width = 30;
    s.Height = 20;
    s.Rotation = 3;
    s.StartRotation = 2;
    s.Placed = 1;
    return s;
}

TEST(PieceRecord, StoredFormIsFortyLittleEndianBytes) {
    TMemoryStream out;
    WritePieceState(out, SampleState());
    ASSERT_EQ(out.Size(), kPieceStateSize);
    const auto b = out.Bytes();
    EXPECT_EQ(b[0], 0);
    EXPECT_EQ(b[1], 1);
    EXPECT_EQ(b[2], 2);
    EXPECT_EQ(b[3], 1);
    EXPECT_EQ(b[4], 0xFB);  // X = -5
    EXPECT_EQ(b[7], 0xFF);
    EXPECT_EQ(b[8], 0x70);  // Y = 70000 = 0x11170
    EXPECT_EQ(b[9], 0x11);
    EXPECT_EQ(b[10], 0x01);
    EXPECT_EQ(b[28], 30);  // Width
    EXPECT_EQ(b[32], 20);  // Height
    EXPECT_EQ(b[36], 3);
    EXPECT_EQ(b[37], 2);
    EXPECT_EQ(b[38], 1);
    EXPECT_EQ(b[39], 0);

    // The write leaves the stream at its end, so reading back needs a rewind.
    out.Seek(0);
    EXPECT_EQ(ReadPieceState(out), SampleState());
}

TEST(PieceRecord, ShortRecordFailsAndLastByteIsIgnored) {
    TMemoryStream out;
    WritePieceState(out, SampleState());
    std::vector<uint8_t> bytes(out.Bytes().begin(), out.Bytes().end());
    bytes[39] = 0x55;
    TMemoryStream in(bytes);
    EXPECT_EQ(ReadPieceState(in), SampleState());
    // The last byte's value is ignored, yet it must be present: 39 bytes are too few.
    bytes.pop_back();
    TMemoryStream shortIn(bytes);
    EXPECT_THROW((void)ReadPieceState(shortIn), EReadError);
}

TEST(PieceRecord, AnyPlacedByteButZeroReadsAsJoined) {
    for (auto [stored, read] : {std::pair{0, 0}, {1, 1}, {2, 1}, {255, 1}}) {
        TMemoryStream out;
        WritePieceState(out, SampleState());
        std::vector<uint8_t> bytes(out.Bytes().begin(), out.Bytes().end());
        bytes[38] = uint8_t(stored);
        TMemoryStream in(bytes);
        const TPieceState s = ReadPieceState(in);
        EXPECT_EQ(s.Placed, read) << stored;
        EXPECT_EQ(s.IsPlaced(), read == 1) << stored;
    }
    TPieceState hand;  // filled by hand, not read: still joined
    hand.Placed = 2;
    EXPECT_TRUE(hand.IsPlaced());
}

TEST(PieceRecord, StateCopiedOutAndBackKeepsSpritesAndSelection) {
    TPiece p;
    p.SetState(SampleState());
    p.SetSprite(1, {600, 0});
    p.Selected = 1;
    TPieceState state = p.State();
    state.X = 9;
    p.SetState(state);
    EXPECT_EQ(p.X, 9);
    EXPECT_EQ(p.HeldSprite(), (TEncodedSprite{600, 0}));
    EXPECT_EQ(p.HeldTurn(), 1);
    EXPECT_EQ(p.SpriteSizes(1), 8);
    EXPECT_EQ(p.SpriteSizes(4), 0);
    EXPECT_EQ(p.Selected, 1);
}

// A sprite of 3 x 2 pixels, all different, cut in turn 0: every other turn is made from the
// one held, in any order, and is its pixels turned clockwise (the records written out by hand).
TEST(PieceRecord, AnotherTurnIsMadeFromTheHeldOne) {
    TPiece p;
    p.Width = 3;
    p.Height = 2;
    // 1 2 3
    // 0 5 6
    p.SetSprite(0, {3, 1, 2, 3, 1, 0, 2, 5, 6});
    const TEncodedSprite turns[4] = {
        {3, 1, 2, 3, 1, 0, 2, 5, 6},
        {1, 0, 5, 1, 5, 2, 6, 3},     // 0 1 / 5 2 / 6 3
        {2, 6, 5, 1, 0, 3, 3, 2, 1},  // 6 5 0 / 3 2 1
        {5, 3, 6, 2, 5, 1, 1, 0},     // 3 6 / 2 5 / 1 0
    };
    for (int q : {2, 1, 1, 3, 0, 3, 2, 0}) {
        EXPECT_EQ(p.SpriteFor(q), turns[q]) << q;
        EXPECT_EQ(p.HeldTurn(), q);
    }
    EXPECT_TRUE(p.SpriteFor(4).empty());
    EXPECT_TRUE(p.SpriteFor(-1).empty());
    EXPECT_EQ(p.HeldTurn(), 0);  // a turn that does not exist changes nothing

    TPiece none;  // no sprite: no turn of it either
    none.Width = 3;
    none.Height = 2;
    EXPECT_TRUE(none.SpriteFor(1).empty());
    EXPECT_FALSE(none.HasSprite());
}

TEST(PieceRecord, PiecesAreNumberedRowByRow) {
    TPieces pieces(3, 4);
    EXPECT_EQ(pieces.Count(), 12);
    pieces[2][2].X = 42;
    EXPECT_EQ(pieces.ByIndex(10).X, 42);
    TPieces copy = pieces;
    copy[2][2].SetSprite(0, {1, 7});
    EXPECT_FALSE(pieces[2][2].HasSprite());  // copies never share sprites
    pieces.SetSize(-1, 5);
    EXPECT_TRUE(pieces.Empty());
    EXPECT_EQ(pieces.Rows(), 0);
    EXPECT_FALSE(pieces.Contains(0, 0));
}

}  // namespace
}  // namespace jigsaw
