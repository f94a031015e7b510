// Section forms of the project's records: sizes from the format's own examples and round trips.

#include <gtest/gtest.h>

#include <climits>
#include <optional>

#include "project/BannerContainer.h"
#include "project/ExecDataError.h"
#include "project/MenuRecords.h"
#include "project/PictureRecords.h"
#include "project/ProjectSections.h"
#include "project/SkinRecords.h"
#include "project/SoundIDFormatAssoc.h"
#include "project/Splash.h"

namespace jigsaw {
namespace {

// The fill is not zero by default, so bytes that were really read differ from bytes that were
// merely zeroed.
std::vector<uint8_t> Bytes(size_t n, uint8_t fill = 0x5A) {
    return std::vector<uint8_t>(n, fill);
}

// Writes a record's section, checks its tag, and reads it back from the length field.
template <class TRecord, class TWrite>
TRecord RoundTrip(uint16_t tag, TWrite write, size_t* sectionSize = nullptr) {
    TMemoryStream s;
    write(s);
    if (sectionSize) *sectionSize = s.Size();
    s.Seek(0);
    // The tag is taken off here because a record's Read starts at the length field, just as it
    // does when a caller has read the tag to choose the record.
    EXPECT_EQ(s.ReadU16(), tag);
    TRecord back;
    back.Read(s);
    // Read must end exactly where Write ended, or the next section of a project would be read from
    // the wrong place.
    EXPECT_EQ(s.Remaining(), 0u);
    return back;
}

TEST(SkinRecords, SkinWithFortyByteBitmapAndThreeButtonsHasLength94) {
    TSkinRec skin;
    skin.ID = 77;
    skin.WindowStyle = wsSkinned;
    skin.Bitmap = Bytes(40);
    skin.Reserved1 = 5;
    skin.ButtonIDs = {1, 2, 3};
    skin.FieldLeft = 10;
    skin.FieldTop = 20;
    skin.FieldWidth = 300;
    skin.FieldHeight = 200;
    skin.Reserved2 = -4;
    skin.Reserved3 = 9;
    TMemoryStream s;
    skin.Write(s);
    // The length covers neither the two bytes of the tag nor its own four, so the section takes
    // 100 bytes.
    EXPECT_EQ(s.Size(), 2u + 4u + 94u);
    // Steps over the tag onto the length field.
    s.Seek(2);
    EXPECT_EQ(s.ReadU32(), 94u);

    TSkinRec back = RoundTrip<TSkinRec>(psSkin, [&](TMemoryStream& out) { skin.Write(out); });
    EXPECT_EQ(back.ID, 77u);
    EXPECT_EQ(back.WindowStyle, wsSkinned);
    EXPECT_EQ(back.Bitmap, skin.Bitmap);
    EXPECT_EQ(back.ButtonIDs, skin.ButtonIDs);
    EXPECT_EQ(back.FieldWidth, 300);
    EXPECT_EQ(back.Reserved1, 5u);
    EXPECT_EQ(back.Reserved2, -4);
    EXPECT_EQ(back.Reserved3, 9u);
}

// One stored command, two numberings: 1 to 10 on a skin, 0 to 5 on the board. A code outside
// either is kept as it is and gives no command.
TEST(SkinRecords, AButtonsCommandReadsInBothNumberings) {
    const struct {
        int32_t Stored;
        std::optional<TSkinButtonCommand> Skin;
        std::optional<TSkinButtonCommand> BoardAsSkin;
    } cases[] = {
        {INT32_MIN, std::nullopt, std::nullopt},
        {-1, std::nullopt, std::nullopt},
        {0, std::nullopt, sbOpenSavedGame},
        {1, sbOpenSavedGame, sbSaveGame},
        {2, sbSaveGame, sbExit},
        {3, sbExit, sbAbout},
        {4, sbHelpContents, sbHelpContents},
        {5, sbAbout, sbShowSolution},
        {6, sbShowSolution, std::nullopt},
        {10, sbOnePieceSolve, std::nullopt},
        {11, std::nullopt, std::nullopt},
        {INT32_MAX, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        TSkinButtonRec button;
        button.Command = c.Stored;
        EXPECT_EQ(button.SkinCommand(), c.Skin) << c.Stored;
        EXPECT_EQ(int32_t(button.BoardCommand()), c.Stored);
        EXPECT_EQ(SkinCommandOf(button.BoardCommand()), c.BoardAsSkin) << c.Stored;
        // Read back as stored, whatever the code.
        const TSkinButtonRec back =
            RoundTrip<TSkinButtonRec>(psButton, [&](TMemoryStream& out) { button.Write(out); });
        EXPECT_EQ(back.Command, c.Stored);
    }
}

TEST(SkinRecords, ButtonWithFourEightByEightPicturesHasLength1084) {
    TSkinButtonRec button;
    button.ID = 3;
    button.Left = 4;
    button.Top = 5;
    button.Width = 8;
    button.Height = 8;
    // 8 x 8 pixels at four bytes each make 256. The four pictures have different fills so that a
    // swap of two of them shows.
    button.Normal = Bytes(256, 1);
    button.Hover = Bytes(256, 2);
    button.Pressed = Bytes(256, 3);
    button.Fourth = Bytes(256, 4);
    button.Command = 7;
    button.Reserved = 8;
    size_t size = 0;
    TSkinButtonRec back = RoundTrip<TSkinButtonRec>(
        psButton, [&](TMemoryStream& out) { button.Write(out); }, &size);
    // 1068 is 12 bytes of fields, four pictures of 4 + 256 bytes, and 16 bytes behind them. The
    // length field checked below says 1084, which is 16 more than the payload, so code that skips
    // a button section must subtract 16.
    EXPECT_EQ(size, 6u + 1068u);
    TMemoryStream s;
    button.Write(s);
    s.Seek(2);
    EXPECT_EQ(s.ReadU32(), 1084u);
    // On the wire the pressed picture comes before the fourth.
    s.Seek(6 + 12 + 2 * 260 + 4);
    // The offset is 542: the header of 6, 12 bytes of fields, two pictures of 260 with their
    // lengths, and the length of the third. The byte there belongs to the pressed picture, which
    // was filled with 3.
    EXPECT_EQ(s.ReadU8(), 3);
    EXPECT_EQ(back.Pressed, button.Pressed);
    EXPECT_EQ(back.Fourth, button.Fourth);
    EXPECT_EQ(back.Command, 7);
    EXPECT_EQ(back.Reserved, 8);
}

TEST(SkinRecords, ClockDisplayLengthIsItsPayload) {
    TClockDisplayRec clock;
    clock.ID = 1;
    clock.SkinID = 2;
    clock.Left = 3;
    clock.Top = 4;
    clock.Width = 50;
    clock.Height = 20;
    clock.Transparent = true;
    clock.Reserved = 6;
    clock.Color = 0x8000000F;
    // Height and size have to agree, since reading derives the height from the size: 10 gives -13.
    // Another height would not come back as written.
    clock.Font = {"Arial", -13, 10, fsBold | fsItalic, 0x00FF00};
    clock.Data = Bytes(7);
    size_t size = 0;
    TClockDisplayRec back = RoundTrip<TClockDisplayRec>(
        psClockDisplay, [&](TMemoryStream& out) { clock.Write(out); }, &size);
    // 51 bytes are fixed, and to these come the 5 letters of "Arial" and the 7 data bytes, 69 with
    // the header.
    EXPECT_EQ(size, 6u + 51u + 5u + 7u);
    EXPECT_EQ(back.Font.Name, "Arial");
    EXPECT_EQ(back.Font.Height, -13);
    EXPECT_EQ(back.Font.Size, 10);
    EXPECT_EQ(back.Font.Style, fsBold | fsItalic);
    EXPECT_EQ(back.Font.Color, 0x00FF00u);
    EXPECT_EQ(back.Color, 0x8000000Fu);
    EXPECT_TRUE(back.Transparent);
    EXPECT_EQ(back.Data, clock.Data);
    EXPECT_EQ(back.Reserved, 6);
}

TEST(SkinRecords, AClockFontsSizeDecidesItsHeightWhateverHeightWasStored) {
    // The expected heights equal -Size * 96 / 72 rounded to the nearest whole number: 10 gives
    // -13.33 and so -13, 11 gives -14.67 and so -15. A negative size turns the sign round, and
    // size 0 gives 0 whatever was stored.
    const struct {
        int32_t StoredHeight, Size, Height;
    } cases[] = {{-20, 9, -12}, {-12, 9, -12}, {0, 9, -12},   {40, 10, -13},
                 {-5, 12, -16}, {-1, 0, 0},    {-3, -12, 16}, {-9, 11, -15}};
    for (const auto& c : cases) {
        TClockDisplayRec clock;
        clock.Font = {"Tahoma", c.StoredHeight, c.Size, 0, 0};
        TClockDisplayRec back = RoundTrip<TClockDisplayRec>(
            psClockDisplay, [&](TMemoryStream& out) { clock.Write(out); });
        EXPECT_EQ(back.Font.Height, c.Height) << c.StoredHeight << " " << c.Size;
        EXPECT_EQ(back.Font.Size, c.Size);
        // What is written again is the final height, and it stays.
        TClockDisplayRec again = RoundTrip<TClockDisplayRec>(
            psClockDisplay, [&](TMemoryStream& out) { back.Write(out); });
        // A second pass must change nothing, otherwise a project would drift a little with each
        // save.
        EXPECT_EQ(again.Font.Height, c.Height);
    }
}

TEST(PictureRecords, PicturesAndSoundsRoundTripEvenWithoutData) {
    for (size_t dataSize : {size_t{0}, size_t{1}, size_t{300}}) {
        TBMPData picture;
        picture.ID = 0x1234;
        picture.Name = "Harbour";
        picture.Data = Bytes(dataSize);
        size_t size = 0;
        TBMPData back = RoundTrip<TBMPData>(
            psPicture, [&](TMemoryStream& out) { picture.Write(out, psPicture); }, &size);
        // The section is a header of 6, the identifier, a name of 4 + 7 bytes, the data and 4
        // closing bytes, so 300 data bytes make 325. The length field counts the data alone, and a
        // reader has to add the rest itself.
        EXPECT_EQ(size, 6u + 4u + 11u + dataSize + 4u);
        EXPECT_EQ(back.ID, 0x1234u);
        EXPECT_EQ(back.Name, "Harbour");
        EXPECT_EQ(back.Data.size(), dataSize);
    }
}

TEST(PictureRecords, NegativeLengthIsFollowedByNothing) {
    TMemoryStream s;
    // Taken as a signed number this length is below zero. Read must then stop after the length
    // field and leave the record empty.
    s.WriteU32(0x80000000u);
    s.WriteU32(0xAAAAAAAA);  // belongs to the next section
    s.Seek(0);
    TWaveData wave;
    wave.Read(s);
    EXPECT_EQ(wave.ID, 0u);
    EXPECT_TRUE(wave.Name.empty());
    EXPECT_TRUE(wave.Data.empty());
    // Had Read gone on to the identifier, it would have eaten the start of the following section.
    EXPECT_EQ(s.Position(), 4u);
}

TEST(PictureRecords, SoundEventTakesItsCountFromTheLength) {
    TSoundEventRec event{6, {10, 20, 30}, 0};
    size_t size = 0;
    TSoundEventRec back = RoundTrip<TSoundEventRec>(
        psSoundEvent, [&](TMemoryStream& out) { event.Write(out); }, &size);
    // The length field counts just the sounds, here 12 bytes, and the reader gets the count from
    // it: 12 / 4 = 3. The event number and the closing four bytes are not included.
    EXPECT_EQ(size, 6u + 4u + 12u + 4u);
    EXPECT_EQ(back.Event, 6u);
    EXPECT_EQ(back.Sounds, event.Sounds);
}

TEST(PictureRecords, RangesCutsShapesAndBackgroundsRoundTrip) {
    TPieceRangeRec range{0x22, 51, 100, true, 0};
    auto r = RoundTrip<TPieceRangeRec>(psPieceRange, [&](TMemoryStream& o) { range.Write(o); });
    EXPECT_EQ(r.PictureID, 0x22u);
    EXPECT_EQ(r.MinPieces, 51);
    EXPECT_EQ(r.MaxPieces, 100);
    EXPECT_TRUE(r.Precompute);

    // Twelve pieces of 40 bytes, 480 in all.
    TPresetCutRec cut{0x22, 4, 3, Bytes(12 * 40), 0};
    auto c = RoundTrip<TPresetCutRec>(psPresetCut, [&](TMemoryStream& o) { cut.Write(o); });
    EXPECT_EQ(c.PiecesX, 4);
    EXPECT_EQ(c.PiecesY, 3);
    EXPECT_EQ(c.Data, cut.Data);

    TPieceShapesRec shapes{0x22, {0x01020304, 0x00000201}};
    auto sh = RoundTrip<TPieceShapesRec>(psPieceShapes, [&](TMemoryStream& o) { shapes.Write(o); });
    EXPECT_EQ(sh.Words, shapes.Words);

    TBackgroundRec background{0x10000, 2, 9, 0};
    auto b = RoundTrip<TBackgroundRec>(psBackgroundStyle,
                                       [&](TMemoryStream& o) { background.Write(o); });
    EXPECT_EQ(b.BackgroundStyle, 2);
    EXPECT_EQ(b.Reserved, 9);
}

TEST(PictureRecords, PieceRangeOfLengthZeroIsARecordOfZeros) {
    TMemoryStream s;
    // A length of zero with no payload is accepted: the fields come out as zeros, and nothing but
    // the length field itself is consumed.
    s.WriteU32(0);
    s.Seek(0);
    TPieceRangeRec range{9, 9, 9, true, 0};
    range = {};
    range.Read(s);
    EXPECT_EQ(range.PictureID, 0u);
    EXPECT_EQ(range.MinPieces, 0);
    EXPECT_FALSE(range.Precompute);
    EXPECT_EQ(s.Position(), 4u);
}

TEST(PictureRecords, PresetCutShorterThanItsFixedFieldsIsInvalid) {
    TMemoryStream s;
    // Fifteen bytes do not hold the fixed fields. Unlike a piece range, a preset cut is not filled
    // up with zeros but refused, even though the stream has the bytes its length promises.
    s.WriteU32(15);
    for (int i = 0; i < 15; ++i) s.WriteU8(0);
    s.Seek(0);
    TPresetCutRec cut;
    EXPECT_THROW(cut.Read(s), EExecDataError);
}

TEST(PictureRecords, ShapeWordsHoldTheEdgesFromTheLowByteUp) {
    TPieceEdges edges{1, 2, 0, 1};
    // The first edge goes into the lowest byte: 1, 2, 0 and 1 become 01, 02, 00 and 01 from the
    // low end up, which reads as 0x01000201. ShapeEdges must undo this exactly.
    EXPECT_EQ(ShapeWord(edges), 0x01000201u);
    EXPECT_EQ(ShapeEdges(0x01000201u), edges);
    TPieces pieces(2, 3);
    // Six pieces are stored in 40 bytes each, the same measure that the preset cuts and saved
    // games use.
    EXPECT_EQ(StorePieceStates(pieces).size(), 6u * 40u);
}

TEST(PictureRecords, PictureClassesFollowTheIdentifier) {
    struct {
        uint32_t ID;
        // The cases fit a rule on the two halves of the identifier: a puzzle picture has a high
        // half of zero and a background a low half of zero. Hence 0 is both, and 0x00012345, with
        // neither half zero, is none.
        bool Puzzle, Background;
    } cases[] = {{0x00001234, true, false},
                 {0x12340000, false, true},
                 {0, true, true},
                 {0x00012345, false, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(IsPuzzlePicture(c.ID), c.Puzzle) << c.ID;
        EXPECT_EQ(IsBackgroundPicture(c.ID), c.Background) << c.ID;
    }
}

TEST(FixedRecords, LongerRecordsAreReadAndPassedOverShorterOnesZeroFilled) {
    TMemoryStream s;
    s.WriteU32(40);
    for (int i = 0; i < 40; ++i) s.WriteU8(static_cast<uint8_t>(i + 1));
    // Stands for the start of whatever follows the record.
    s.WriteU8(0xEE);
    s.Seek(0);
    TMemoryStream record = ReadFixedRecord(s, 12);
    EXPECT_EQ(record.Size(), 12u);
    EXPECT_EQ(record.ReadU8(), 1);
    // The position is 4 + 40, not 4 + 12: the 28 bytes that were not wanted are passed over too,
    // so the caller goes on at the next section.
    EXPECT_EQ(s.Position(), 44u);

    TMemoryStream t;
    t.WriteU32(2);
    t.WriteU8(4);
    t.WriteU8(9);
    t.Seek(0);
    TMemoryStream shorter = ReadFixedRecord(t, 12);
    EXPECT_EQ(shorter.ReadU8(), 4);
    EXPECT_EQ(shorter.ReadU8(), 9);
    // The stream held two bytes of the twelve asked for, so what is read from here on is the zero
    // fill.
    EXPECT_EQ(shorter.ReadU16(), 0);
    EXPECT_EQ(shorter.ReadU32(), 0u);
    EXPECT_EQ(t.Remaining(), 0u);
}

TEST(SoundFormats, FirstEntryOfAnIdentifierCountsAndTablesRoundTrip) {
    TSoundIDFormatAssoc formats;
    formats.Add(5, kSoundCodeWAV);
    formats.Add(7, kSoundCodeMP3);
    // The second entry for 5 is kept in the table and saved with it, but lookups go on answering
    // with the first.
    formats.Add(5, kSoundCodeWMA);
    EXPECT_EQ(formats.FormatOf(5), kSoundCodeWAV);
    EXPECT_EQ(formats.FormatOf(99), kSoundCodeUnknown);
    EXPECT_EQ(formats.Items(3), nullptr);
    EXPECT_EQ(formats.Items(-1), nullptr);

    TMemoryStream s;
    formats.SaveToStream(s);
    // An entry takes 16 bytes, a tag and a size of four bytes each and a payload of 8. The end
    // record adds 8, so three entries make 56.
    EXPECT_EQ(s.Size(), 3u * 16u + 8u);
    s.Seek(0);
    TSoundIDFormatAssoc back;
    back.LoadFromStream(s);
    ASSERT_EQ(back.Count(), 3);
    EXPECT_EQ(back.Items(1)->SoundID, 7u);
    EXPECT_EQ(back.Items(1)->Format, kSoundCodeMP3);
}

// The player and the tool ask for the format of every sound; a table of many entries must not
// be scanned whole for each of them.
TEST(SoundFormats, LookupsInAGreatTableStayCheap) {
    constexpr uint32_t n = 1000000;
    TSoundIDFormatAssoc formats;
    // Even identifiers are stored and odd ones are asked for below, so these lookups miss. A miss
    // is the worst case for a scan, which would have to pass the whole table a million times.
    for (uint32_t id = 0; id < n; ++id) formats.Add(2 * id, kSoundCodeMP3);
    formats.Add(0, kSoundCodeWAV);  // a second entry for 0 does not count
    uint32_t found = 0;
    for (uint32_t id = 0; id < n; ++id) found += formats.FormatOf(2 * id + 1) == kSoundCodeUnknown;
    EXPECT_EQ(found, n);
    EXPECT_EQ(formats.FormatOf(0), kSoundCodeMP3);
    formats.Clear();
    // Clearing must empty whatever the lookups use as well as the list, because 2 had an entry
    // until now.
    EXPECT_EQ(formats.FormatOf(2), kSoundCodeUnknown);
}

TEST(SoundFormats, UnknownRecordThenEndGivesAnEmptyTable) {
    TMemoryStream s;
    // A record with an unknown tag is passed over by its size, here 0, and the end record after it
    // closes the table.
    s.WriteU32(5);
    s.WriteU32(0);
    s.WriteU32(0xADA0);
    s.WriteU32(0);
    ASSERT_EQ(s.Size(), 16u);
    s.Seek(0);
    TSoundIDFormatAssoc formats;
    // Loading replaces the contents, so this entry must be gone afterwards.
    formats.Add(1, 1);
    formats.LoadFromStream(s);
    EXPECT_EQ(formats.Count(), 0);
}

TEST(SoundFormats, EntryOfAnotherLengthKeepsItsKnownFields) {
    TMemoryStream s;
    s.WriteU32(0xADA1);
    s.WriteU32(12);  // four bytes more than an entry
    s.WriteU32(42);
    s.WriteU8(kSoundCodeMIDI);
    // Together with the identifier and the code these make up the 12 bytes announced. They have to
    // be skipped, or the next tag would be read from among them.
    for (int i = 0; i < 7; ++i) s.WriteU8(0xFF);
    s.WriteU32(0xADA1);
    s.WriteU32(4);  // no room for the code
    s.WriteU32(43);
    s.WriteU32(0xADA0);
    s.WriteU32(0);
    s.Seek(0);
    TSoundIDFormatAssoc formats;
    formats.LoadFromStream(s);
    ASSERT_EQ(formats.Count(), 2);
    EXPECT_EQ(formats.FormatOf(42), kSoundCodeMIDI);
    // The entry still counts although its code is missing, and its format is then unknown.
    EXPECT_EQ(formats.FormatOf(43), kSoundCodeUnknown);
    EXPECT_EQ(s.Remaining(), 0u);
}

TEST(Splash, EmptySplashStreamsAsSixteenBytes) {
    TSplash splash;
    EXPECT_TRUE(splash.Empty());
    TMemoryStream s;
    splash.SaveToStream(s);
    EXPECT_EQ(s.Size(), 16u);
    s.Seek(0);
    TSplash back;
    // Something must be there beforehand, so that loading an empty splash is seen to clear it.
    back.SetBytes({1});
    back.LoadFromStream(s);
    EXPECT_TRUE(back.Empty());

    TMemoryStream endOnly;
    // A stream that has the end record and no image record at all is also an empty splash.
    endOnly.WriteU32(TSplash::kEndTag);
    endOnly.WriteU32(0);
    endOnly.Seek(0);
    TSplash fresh;
    fresh.LoadFromStream(endOnly);
    EXPECT_TRUE(fresh.Empty());
}

TEST(Splash, ImageBytesRoundTrip) {
    TSplash splash;
    // These are just the opening and closing markers of a JPEG with no image between them. The
    // bytes must come back as they are, without being decoded.
    splash.SetBytes({0xFF, 0xD8, 0xFF, 0xD9});
    TMemoryStream s;
    splash.SaveToStream(s);
    s.Seek(0);
    TSplash back;
    back.LoadFromStream(s);
    EXPECT_EQ(back.Bytes(), splash.Bytes());
    EXPECT_FALSE(back.Empty());
}

TEST(MenuRecords, TreeRoundTripKeepsItemsOrderAndNesting) {
    TMenuTree tree(2);
    tree[0].ID = 1;
    tree[0].Name = "&Game";
    tree[0].Visible = true;
    tree[0].Script->ID = -1;
    tree[0].Children.resize(2);
    tree[0].Children[0].ID = 2;
    tree[0].Children[0].ParentID = 1;
    tree[0].Children[0].Caption = "-";
    tree[0].Children[1].ID = 3;
    tree[0].Children[1].Caption = "Home page";
    tree[0].Children[1].Script->ID = 11;
    tree[0].Children[1].Script->Parameter.AddText("http://example.org/");
    tree[0].Children[1].Reserved = 17;
    tree[1].ID = 4;
    tree[1].Target = mtPopup;

    TMemoryStream s;
    WriteMenuTree(s, tree);
    s.Seek(0);
    TMenuTree back;
    // The stream does not say whether scripts were written, so the caller has to pass the mode
    // that fits. WriteMenuTree puts them in.
    ReadMenuTree(s, back, TMenuScripts::Included);
    EXPECT_EQ(s.Remaining(), 0u);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0].Name, "&Game");
    EXPECT_EQ(back[0].Script->ID, -1);
    ASSERT_EQ(back[0].Children.size(), 2u);
    EXPECT_EQ(back[0].Children[0].Caption, "-");
    EXPECT_EQ(back[0].Children[1].Script->ID, 11);
    EXPECT_EQ(back[0].Children[1].Script->Parameter.SingleText(), "http://example.org/");
    EXPECT_EQ(back[0].Children[1].Reserved, 17u);
    EXPECT_EQ(back[1].Target, mtPopup);
    // The top level counts as one, and the children of the first item make it two.
    EXPECT_EQ(MenuTreeDepth(back), 2);
}

// A chain of `depth` items, each the only child of the one before, without scripts.
TMemoryStream Chain(int depth) {
    TMemoryStream s;
    // An item's children follow its own fields, so the count written at the start of the next pass
    // is the child count of the item before. The first item has identifier 1 and parent 0, the
    // second 2 and 1, and so on.
    for (int level = 0; level < depth; ++level) {
        s.WriteU32(1);  // one item at this level
        s.WriteU32(static_cast<uint32_t>(level + 1));
        s.WriteU32(static_cast<uint32_t>(level));
        s.WriteU8(0);
        s.WriteString("x");
        s.WriteString("");
        s.WriteBool(true);
        s.WriteI32(0);
        s.WriteU32(0);
    }
    s.WriteU32(0);  // the deepest item has no children
    s.Seek(0);
    return s;
}

TEST(MenuRecords, DepthIsLimitedToSixtyFourLevels) {
    // The limit itself is still allowed, and one level more is refused.
    TMemoryStream ok = Chain(kMaxMenuDepth);
    TMenuTree tree;
    ReadMenuTree(ok, tree, TMenuScripts::Absent);
    EXPECT_EQ(MenuTreeDepth(tree), kMaxMenuDepth);

    TMemoryStream deep = Chain(kMaxMenuDepth + 1);
    TMenuTree refused;
    try {
        ReadMenuTree(deep, refused, TMenuScripts::Absent);
        FAIL();
    } catch (const EExecDataError& e) {
        EXPECT_EQ(e.Message(), "Invalid data.");
    }
    // A chain this long must be refused at the limit too, rather than followed to its end, where a
    // recursive reader could run out of stack.
    TMemoryStream absurd = Chain(100000);
    TMenuTree none;
    EXPECT_THROW(ReadMenuTree(absurd, none, TMenuScripts::Absent), EExecDataError);
}

TEST(MenuRecords, HostileCountEndsInAReadError) {
    TMemoryStream s;
    // The count promises over four thousand million items and nothing follows. The error must come
    // from reading past the end, so the reader must not make room for the count beforehand.
    s.WriteU32(0xFFFFFFFF);
    s.Seek(0);
    TMenuTree tree;
    EXPECT_THROW(ReadMenuTree(s, tree, TMenuScripts::Included), EReadError);
}

TEST(MenuRecords, OldMenuRecordsHonourTheirSkipCounts) {
    TMemoryStream nested;
    nested.WriteString("a");
    nested.WriteString("b");
    nested.WriteU8(1);
    // The skip count gives the number of bytes between this record and the next. If the three were
    // not passed over, their fill would be taken for the start of the next string.
    nested.WriteU32(3);
    nested.WriteBytes(Bytes(3));
    nested.WriteString("c");
    nested.WriteString("");
    nested.WriteU8(2);
    nested.WriteU32(0);
    TMemoryStream s;
    // The block stores its length but no number of records, so reading goes on until the block is
    // used up.
    s.WriteBlock(nested);
    s.Seek(0);
    auto records = ReadOldMenus(s);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].Text2, "b");
    EXPECT_EQ(records[1].Text1, "c");
    EXPECT_EQ(records[1].Value, 2);
}

}  // namespace
}  // namespace jigsaw
