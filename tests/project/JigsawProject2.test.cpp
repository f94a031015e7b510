/*
 * Checks the defaults, loading and saving of a whole project. Many tests write sections by hand
 * into a memory stream, turn it into a compressed body with BareProject, load it through
 * LoadMessage and compare the resulting lists and fields; an empty message means success. A stream
 * may also carry an eight-byte preview header and a preview part ahead of the body. Besides
 * reading sections, the load fills in what was not stored, such as menu identifiers, sound
 * formats, background records, the selection and a skin made from the old single-skin sections.
 */
#include "project/JigsawProject2.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "ProjectStreams.h"
#include "base/Identifiers.h"
#include "base/Random.h"
#include "project/ExecDataError.h"

namespace jigsaw {
namespace {

using test::BareProject;
using test::InflatedBody;
using test::LoadMessage;
using test::SectionTags;

// The default data is three bytes that form no image, so it suits pictures that the load does not
// have to decode.
void WritePicture(TMemoryStream& s, uint32_t id, const std::string& name = "p",
                  std::vector<uint8_t> data = {1, 2, 3}) {
    TBMPData picture;
    picture.ID = id;
    picture.Name = name;
    picture.Data = std::move(data);
    picture.Write(s, psPicture);
}

// Gives the picture a shapes record. With one, the load accepts an ordinary picture whose data is
// no image; without one, it looks at the picture itself and fails on such data.
void WriteShapes(TMemoryStream& s, uint32_t pictureID) {
    TPieceShapesRec{pictureID, {0, 0, 0, 0, 0, 0, 0, 0, 0}}.Write(s);
}

void WriteWave(TMemoryStream& s, uint32_t id) {
    TWaveData wave;
    wave.ID = id;
    wave.Write(s, psWave);
}

// A psMenuTree section holding the tree.
TMemoryStream MenuTreeSection(const TMenuTree& tree) {
    // The tree goes to a stream of its own first, because a section's length stands ahead of its
    // content.
    TMemoryStream nested;
    WriteMenuTree(nested, tree);
    TMemoryStream s;
    s.WriteSection(psMenuTree, nested);
    return s;
}

TEST(JigsawProject2, CreateGivesTheDefaults) {
    TJigsawProject2 p;
    EXPECT_EQ(p.DefaultDifficulty, 4);
    EXPECT_EQ(p.JigsawMagnet, 7);
    EXPECT_EQ(p.Title, "Drovanlix Jigsaw");
    EXPECT_TRUE(p.UseStoredShapes);
    EXPECT_TRUE(p.SoundOn);
    EXPECT_EQ(p.WindowPosition, 4);
    EXPECT_TRUE(p.Splash.Empty());
    EXPECT_TRUE(p.Icon.empty());
    EXPECT_EQ(p.Banners.Count(), 0);
    // The containers must look up their banners in this project's own list, not in one of another
    // project.
    EXPECT_EQ(p.BannerContainers.Banners, &p.Banners);
    ASSERT_EQ(p.SoundEvents.size(), 10u);
    // In a new project the position in the list equals the event number. A loaded list keeps the
    // order of the stream instead, so code can't rely on this in general.
    for (uint32_t e = 0; e < 10; ++e) {
        EXPECT_EQ(p.SoundEvents[e].Event, e);
        EXPECT_TRUE(p.SoundEvents[e].Sounds.empty());
    }
    ASSERT_EQ(p.Menus.size(), 2u);
    const TMenuExRec& file = p.Menus[0];
    EXPECT_EQ(file.Caption, "&File");
    EXPECT_EQ(file.Name, "&File");
    EXPECT_EQ(file.Script->ID, 0);
    ASSERT_EQ(file.Children.size(), 1u);
    EXPECT_EQ(file.Children[0].Caption, "E&xit");
    EXPECT_EQ(file.Children[0].Script->ID, 3);
    EXPECT_EQ(file.Children[0].ParentID, file.ID);
    EXPECT_EQ(p.Menus[1].Caption, "&Help");
    // Three entries in the set mean three different identifiers, and 0 must not be among them
    // because it stands for an item without one.
    std::set<uint32_t> ids = {file.ID, file.Children[0].ID, p.Menus[1].ID};
    EXPECT_EQ(ids.size(), 3u);
    EXPECT_FALSE(ids.count(0));
    // as_const gives the three pointers the same type; the braced list of the loop could not be
    // deduced from a mix of const and non-const pointers.
    for (const TMenuExRec* item : {&file, &file.Children[0], &std::as_const(p.Menus[1])}) {
        EXPECT_EQ(item->Target, mtMenuBar);
        EXPECT_TRUE(item->Visible);
    }
}

TEST(JigsawProject2, SmallestBodyLeavesListsEmptyAndScalarsAtTheirDefaults) {
    // Magic, then psEnd: 03 50 5A 5A AA 1E 00 00 00 00.
    TMemoryStream smallest(
        std::vector<uint8_t>{0x03, 0x50, 0x5A, 0x5A, 0xAA, 0x1E, 0x00, 0x00, 0x00, 0x00});
    // There is no preview header here: the stream starts directly with the zlib header, which the
    // load accepts as a project without a preview.
    TMemoryStream stream;
    CompressStream(smallest, stream);
    ASSERT_EQ(stream.Data()[0], 0x78);
    ASSERT_EQ(stream.Data()[1], 0x9C);
    TJigsawProject2 p;
    ASSERT_EQ(LoadMessage(p, std::move(stream)), "");
    // A new project has ten sound events and two menus, and none of them survive: the load empties
    // the lists even if the stream has no section for them. Scalars without a section keep the
    // value they had.
    EXPECT_TRUE(p.SoundEvents.empty());
    EXPECT_TRUE(p.Menus.empty());
    EXPECT_TRUE(p.Pictures.empty());
    EXPECT_TRUE(p.SoundFormats.Count() == 0);
    EXPECT_TRUE(p.Preview.Empty());
    EXPECT_EQ(p.Title, "Drovanlix Jigsaw");
    EXPECT_EQ(p.DefaultDifficulty, 4);
    EXPECT_EQ(p.JigsawMagnet, 7);
    EXPECT_TRUE(p.UseStoredShapes);
    EXPECT_TRUE(p.SoundOn);
    EXPECT_EQ(p.WindowPosition, 4);
    EXPECT_FALSE(p.SelectionStored);
}

TEST(JigsawProject2, EachFailureHasItsMessage) {
    auto body = [](std::vector<uint8_t> bytes) {
        TMemoryStream raw(std::move(bytes)), out;
        CompressStream(raw, out);
        return out;
    };
    // The title section is complete, so the missing psEnd is the only thing that can end this load
    // with an error.
    TMemoryStream noEnd;
    noEnd.WriteSectionHeader(psTitle, 12);
    noEnd.WriteString("Sea");
    noEnd.WriteU32(0);
    // The length word at offset 4 promises 255 preview bytes, but two follow.
    TMemoryStream longPreview(std::vector<uint8_t>{0xAD, 0xDE, 0, 0, 0xFF, 0, 0, 0, 1, 2});
    struct {
        const char* What;
        TMemoryStream Stream;
        const char* Message;
    } cases[] = {
        {"magic PZY", body({0x03, 0x50, 0x5A, 0x59, 0xAA, 0x1E, 0, 0, 0, 0}), "Invalid data."},
        {"not zlib", TMemoryStream(std::vector<uint8_t>(20, 0x33)), "Error reading header."},
        {"empty stream", TMemoryStream(), "Error reading header."},
        {"body of three bytes", body({0x03, 0x50, 0x5A}), "Error reading header."},
        {"no psEnd", BareProject(noEnd, false), "Stream read error"},
        {"preview longer than the stream", std::move(longPreview), "Stream read error"},
    };
    // The message tells the stage that failed. A body that inflates but has the wrong magic is
    // "Invalid data."; a stream that does not inflate, or a body shorter than the four magic
    // bytes, is "Error reading header."; data that runs out later, in the preview or in the
    // sections, is "Stream read error".
    for (auto& c : cases) {
        TJigsawProject2 p;
        EXPECT_EQ(LoadMessage(p, std::move(c.Stream)), c.Message) << c.What;
    }
    TJigsawProject2 p;
    TMemoryStream bad(std::vector<uint8_t>(20, 0x33));
    // LoadMessage hands back just the text, so the type of the exception is checked by a direct
    // call.
    EXPECT_THROW(p.LoadFromStream(bad), EExecDataError);
}

TEST(JigsawProject2, SectionsReadBeforeAFailureSurvive) {
    TMemoryStream s;
    WritePicture(s, 0x00012345, "kept");
    s.WriteSectionHeader(psTitle, 12);  // cut off inside the section
    TJigsawProject2 p;
    // The second argument leaves out psEnd. With it, the bytes of the end section would stand
    // where the title's content is expected.
    EXPECT_EQ(LoadMessage(p, BareProject(s, false)), "Stream read error");
    ASSERT_EQ(p.Pictures.size(), 1u);
    EXPECT_EQ(p.Pictures[0].Name, "kept");
}

TEST(JigsawProject2, UnknownSectionsArePassedOver) {
    TMemoryStream s;
    // For a tag it does not know, the load goes by the length word alone: three bytes are skipped
    // here and none after tag 60000. If either skip were wrong, the title behind them would not be
    // found.
    s.WriteSectionHeader(7869, 3);
    s.WriteBytes(std::vector<uint8_t>{9, 9, 9});
    s.WriteSectionHeader(60000, 0);
    s.WriteSectionHeader(psTitle, 12);
    s.WriteString("Sea");
    s.WriteU32(0);
    TJigsawProject2 p;
    ASSERT_EQ(LoadMessage(p, BareProject(s)), "");
    EXPECT_EQ(p.Title, "Sea");
}

TEST(JigsawProject2, PreviewHeaderWithNonZeroSecondWordIsAccepted) {
    TJigsawProject2 source;
    source.Title = "Preview";
    TMemoryStream stream;
    source.SaveToStream(stream);
    // The second word of the preview header is at bytes 2 and 3, between the first word and the
    // 32-bit preview length at offset 4.
    stream.Seek(2);
    stream.WriteU16(0x1234);
    TJigsawProject2 p;
    ASSERT_EQ(LoadMessage(p, std::move(stream)), "");
    EXPECT_EQ(p.Title, "Preview");
}

TEST(JigsawProject2, PreviewPartWithoutItsEndSectionStillLoads) {
    TJigsawProject2 source;
    source.Title = "No end";
    source.PreviewPiecesX = 5;
    TMemoryStream saved;
    source.SaveToStream(saved);
    // Drop the 6-byte psPreviewEnd section and shorten the preview length to match.
    saved.Seek(4);
    uint32_t previewLength = saved.ReadU32();
    std::vector<uint8_t> bytes(saved.Bytes().begin(), saved.Bytes().end());
    // The preview part lies behind the eight header bytes, and its end section is the last six
    // bytes of it. With a length of 100, the part covers bytes 8 to 107 and bytes 102 to 107 are
    // removed.
    bytes.erase(bytes.begin() + 8 + previewLength - 6, bytes.begin() + 8 + previewLength);
    TMemoryStream cut(std::move(bytes));
    // The length must shrink along with the data; otherwise the first six bytes of the compressed
    // body would be counted as preview and the body would start too late.
    cut.Seek(4);
    cut.WriteU32(previewLength - 6);
    TJigsawProject2 p;
    ASSERT_EQ(LoadMessage(p, std::move(cut)), "");
    EXPECT_EQ(p.Title, "No end");
    EXPECT_EQ(p.PreviewPiecesX, 5);
}

TEST(JigsawProject2, LastMenuTreeWinsAndAnEmptyOneLeavesNoMenus) {
    auto tree = [](const char* caption) {
        TMenuTree t(1);
        t[0].ID = 5;
        t[0].Caption = caption;
        TMemoryStream nested;
        WriteMenuTree(nested, t);
        return nested;
    };
    TMemoryStream s;
    s.WriteSection(psMenuTree, tree("first"));
    s.WriteSection(psMenuTree, tree("second"));
    TJigsawProject2 p;
    ASSERT_EQ(LoadMessage(p, BareProject(s)), "");
    // One item, not two: a later tree replaces the earlier one and is not appended to it.
    ASSERT_EQ(p.Menus.size(), 1u);
    EXPECT_EQ(p.Menus[0].Caption, "second");

    TMemoryStream e;
    e.WriteSection(psMenuTree, tree("gone"));
    // A section of length 0 does not even hold an item count, yet it is no error and still
    // replaces the tree before it.
    e.WriteSectionHeader(psMenuTree, 0);
    TJigsawProject2 q;
    ASSERT_EQ(LoadMessage(q, BareProject(e)), "");
    EXPECT_TRUE(q.Menus.empty());
}

TEST(JigsawProject2, AbsurdlyNestedMenuTreeFailsCleanly) {
    TMemoryStream nested;
    // Each level says it has one item, and that item's children are the next level. At 34 bytes a
    // level this makes about 6.8 MB, which a reader recursing without a depth limit would follow
    // until the stack ran out.
    for (int level = 0; level < 200000; ++level) {
        nested.WriteU32(1);
        nested.WriteBytes(std::vector<uint8_t>(9, 0));
        nested.WriteString("");
        nested.WriteString("");
        nested.WriteBytes(std::vector<uint8_t>(13, 0));
    }
    nested.WriteU32(0);
    TMemoryStream s;
    s.WriteSection(psMenuTree, nested);
    TJigsawProject2 p;
    EXPECT_EQ(LoadMessage(p, BareProject(s)), "Invalid data.");
}

TEST(JigsawProject2, OldMenuTreeIsReadWithoutScripts) {
    TMemoryStream nested;
    nested.WriteU32(1);
    nested.WriteU32(0);  // ID 0: Normalize gives one
    nested.WriteU32(0);
    nested.WriteU8(mtPopup);
    nested.WriteString("Old");
    nested.WriteString("");
    nested.WriteBool(true);
    // The old record holds this number and no script. The load turns it into a script whose ID is
    // 7, so the rest of the program finds a script here too.
    nested.WriteI32(7);
    nested.WriteU32(0);
    nested.WriteU32(0);
    TMemoryStream s;
    s.WriteSection(psMenuTreeOld, nested);
    TJigsawProject2 p;
    ASSERT_EQ(LoadMessage(p, BareProject(s)), "");
    ASSERT_EQ(p.Menus.size(), 1u);
    EXPECT_EQ(p.Menus[0].Name, "Old");
    EXPECT_EQ(p.Menus[0].Script->ID, 7);
    EXPECT_NE(p.Menus[0].ID, 0u);
}

TEST(JigsawProject2, SelectionDefaultsToTheFirstBackgroundUnlessStored) {
    TMemoryStream s;
    WritePicture(s, 0x0001);
    WritePicture(s, 0x00010000);
    // The shapes let picture 1 load although its data is no image. The background needs no such
    // record.
    WriteShapes(s, 0x0001);
    TJigsawProject2 p;
    p.SkinIndex = 3;
    ASSERT_EQ(LoadMessage(p, BareProject(s)), "");
    // The index counts in the whole picture list: picture 1 at position 0 is no background, so the
    // background is at position 1. The skin index set before the load goes back to 0.
    EXPECT_EQ(p.BackgroundIndex, 1);
    EXPECT_EQ(p.SkinIndex, 0);
    EXPECT_FALSE(p.SelectionStored);

    // The stream still holds the earlier sections, so q reads the same pictures and then a stored
    // selection, which turns off the choice of a default.
    s.WriteSectionHeader(psSelection, 8);
    s.WriteI32(6);
    s.WriteI32(0);
    TJigsawProject2 q;
    ASSERT_EQ(LoadMessage(q, BareProject(s)), "");
    EXPECT_EQ(q.BackgroundIndex, 6);  // out of range, yet it stands
    EXPECT_EQ(q.SkinIndex, 0);
    EXPECT_TRUE(q.SelectionStored);

    // Neither a background nor a skin: the indexes stay as they were.
    TMemoryStream none;
    WritePicture(none, 0x00012345);
    TJigsawProject2 r;
    r.BackgroundIndex = 2;
    r.SkinIndex = 5;
    ASSERT_EQ(LoadMessage(r, BareProject(none)), "");
    EXPECT_EQ(r.BackgroundIndex, 2);
    EXPECT_EQ(r.SkinIndex, 5);
}

// The identifier alone decides the derived format: 0x05 becomes WAV and 0x0300 becomes MIDI, while
// 0x012345 gives no hint and gets no entry, which leaves two entries for three waves.
TEST(JigsawProject2, SoundFormatsAreDerivedFromIdentifiersWhenNoneAreStored) {
    TMemoryStream s;
    WriteWave(s, 0x05);
    WriteWave(s, 0x0300);
    WriteWave(s, 0x012345);
    TJigsawProject2 p;
    ASSERT_EQ(LoadMessage(p, BareProject(s)), "");
    ASSERT_EQ(p.SoundFormats.Count(), 2);
    EXPECT_EQ(p.SoundFormats.Items(0)->SoundID, 0x05u);
    EXPECT_EQ(p.SoundFormats.Items(0)->Format, kSoundCodeWAV);
    EXPECT_EQ(p.SoundFormats.Items(1)->SoundID, 0x0300u);
    EXPECT_EQ(p.SoundFormats.Items(1)->Format, kSoundCodeMIDI);

    TSoundIDFormatAssoc stored;
    stored.Add(0x012345, kSoundCodeMP3);
    TMemoryStream formats;
    stored.SaveToStream(formats);
    s.WriteSection(psSoundFormats, formats);
    TJigsawProject2 q;
    ASSERT_EQ(LoadMessage(q, BareProject(s)), "");
    // One stored entry is enough to stop the derivation, so waves 0x05 and 0x0300, still in the
    // stream, now have no entry.
    ASSERT_EQ(q.SoundFormats.Count(), 1);
    EXPECT_EQ(q.SoundFormats.FormatOf(0x012345), kSoundCodeMP3);
}

TEST(JigsawProject2, SingleSkinProjectBecomesAnOrdinarySkin) {
    TMemoryStream s;
    // The length is made up of the 2-byte style, the 4-byte size of the block, the 4-byte skip
    // count and the 4 bytes of the bitmap.
    s.WriteSectionHeader(psWindow, 10 + 4);
    s.WriteU16(wsSkinned);
    s.WriteBlock(std::vector<uint8_t>{'B', 'M', 0, 0});
    s.WriteU32(0);
    TSkinButtonRec button;
    button.ID = 4242;
    button.Write(s);
    s.WriteSectionHeader(psLegacySkinRect, 20);
    for (int32_t v : {10, 20, 300, 200, 0}) s.WriteI32(v);
    TJigsawProject2 p;
    ASSERT_EQ(LoadMessage(p, BareProject(s)), "");
    // The skin is put together from three sections: the style and bitmap come from psWindow, the
    // button list from the stored button, and the field from the rectangle, whose third and fourth
    // values are a width and a height, not a right and bottom edge.
    ASSERT_EQ(p.Skins.size(), 1u);
    const TSkinRec& skin = p.Skins[0];
    EXPECT_NE(skin.ID, 0u);
    EXPECT_EQ(skin.WindowStyle, wsSkinned);
    EXPECT_EQ(skin.Bitmap, p.LegacySkinBitmap);
    EXPECT_EQ(skin.ButtonIDs, std::vector<uint32_t>{4242});
    EXPECT_EQ(skin.FieldLeft, 10);
    EXPECT_EQ(skin.FieldTop, 20);
    EXPECT_EQ(skin.FieldWidth, 300);
    EXPECT_EQ(skin.FieldHeight, 200);

    // With a skin of its own the legacy bitmap is kept but never made into a skin.
    TSkinRec own;
    own.ID = 9;
    // Appending to the same stream keeps the old single-skin sections in place, so q has both
    // kinds and the ordinary skin must win.
    own.Write(s);
    TJigsawProject2 q;
    ASSERT_EQ(LoadMessage(q, BareProject(s)), "");
    ASSERT_EQ(q.Skins.size(), 1u);
    EXPECT_EQ(q.Skins[0].ID, 9u);
    EXPECT_FALSE(q.LegacySkinBitmap.empty());
}

TEST(JigsawProject2, BackgroundRecordsAreMadeForEveryBackgroundWhenCountsDiffer) {
    TMemoryStream s;
    WritePicture(s, 0x00010000);
    WritePicture(s, 0x00020000);
    s.WriteSectionHeader(psBackgroundDefault, 8);
    s.WriteI32(3);
    s.WriteU32(0);
    TBackgroundRec{0x00020000, 1, 0, 0}.Write(s);
    TJigsawProject2 p;
    ASSERT_EQ(LoadMessage(p, BareProject(s)), "");
    // Two backgrounds but one record: the counts differ, so a record is added for both backgrounds
    // behind the stored one. That makes 1 + 2 = 3, and 0x00020000 appears twice. The added record
    // for 0x00010000 takes style 3 from psBackgroundDefault.
    ASSERT_EQ(p.BackgroundStyles.size(), 3u);
    EXPECT_EQ(p.BackgroundStyles[0].PictureID, 0x00020000u);  // the stored one stays first
    EXPECT_EQ(p.BackgroundStyles[0].BackgroundStyle, 1);
    EXPECT_EQ(p.BackgroundStyles[1].PictureID, 0x00010000u);
    EXPECT_EQ(p.BackgroundStyles[1].BackgroundStyle, 3);
    EXPECT_EQ(p.BackgroundStyles[2].PictureID, 0x00020000u);
}

TEST(JigsawProject2, MenuItemsWithoutIdentifiersGetNewOnes) {
    TMenuTree tree(2);
    tree[0].ID = 0;
    // No item has the ID 77. An item at the top level must end up with parent 0, whatever the
    // stream said.
    tree[0].ParentID = 77;
    tree[0].Children.resize(1);
    tree[0].Children[0].ID = 0;
    tree[1].ID = 500;
    tree[1].Children.resize(1);
    tree[1].Children[0].ID = 0;
    TJigsawProject2 p;
    ASSERT_EQ(LoadMessage(p, BareProject(MenuTreeSection(tree))), "");
    const TMenuExRec& parent = p.Menus[0];
    EXPECT_NE(parent.ID, 0u);
    EXPECT_EQ(parent.ParentID, 0u);
    EXPECT_NE(parent.Children[0].ID, 0u);
    EXPECT_NE(parent.Children[0].ID, parent.ID);
    // The child's parent link has to be set after the parent got its new ID, or it would still
    // hold 0.
    EXPECT_EQ(parent.Children[0].ParentID, parent.ID);
    EXPECT_EQ(p.Menus[1].ID, 500u);
    EXPECT_EQ(p.Menus[1].Children[0].ID, 0u);  // under a parent that had one: left alone
}

// Under a fixed seed every new menu identifier starts the generator afresh, so the items
// without one take, in tree order, the first values of the seed's sequence that are nonzero and
// not carried yet. A tree of many such items must not draw that sequence again for each item.
TEST(JigsawProject2, MenuIdentifiersUnderAFixedSeedTakeTheSequenceInOrder) {
    test::TScopedEnv seed("JIGSAW_SEED", "4242");
    // Seeding the generator by hand with the value in the environment variable gives the test the
    // sequence that the load will draw from.
    RandSeed(4242);
    const auto first = static_cast<uint32_t>(Random(kIdentifierRange));
    const auto second = static_cast<uint32_t>(Random(kIdentifierRange));
    // Zero and repeated values are passed over when identifiers are given out, so the expected
    // values below hold only if the first two draws are nonzero and different.
    ASSERT_NE(first, 0u);
    ASSERT_NE(second, 0u);
    ASSERT_NE(second, first);

    // Starting the sequence again for each of 20000 items and walking up to the first free value
    // would take about 20000 * 20000 / 2 = 200 million draws.
    constexpr size_t kItems = 20000;
    TMenuTree tree(kItems);
    tree[0].ID = first;  // carried already, so the next item must pass it over
    TJigsawProject2 p;
    ASSERT_EQ(LoadMessage(p, BareProject(MenuTreeSection(tree))), "");
    ASSERT_EQ(p.Menus.size(), kItems);
    EXPECT_EQ(p.Menus[0].ID, first);
    EXPECT_EQ(p.Menus[1].ID, second);
    std::set<uint32_t> ids;
    for (const auto& item : p.Menus) ids.insert(item.ID);
    EXPECT_EQ(ids.size(), kItems);
    EXPECT_EQ(ids.count(0), 0u);
}

// Event 6 is stored ahead of event 0 and stays ahead: the load neither sorts the list nor fills in
// the events that are missing. To find an event, compare the Event field, not the position.
TEST(JigsawProject2, SoundEventsKeepStreamOrder) {
    TMemoryStream s;
    TSoundEventRec{6, {1}, 0}.Write(s);
    TSoundEventRec{0, {2, 3}, 0}.Write(s);
    TJigsawProject2 p;
    ASSERT_EQ(LoadMessage(p, BareProject(s)), "");
    ASSERT_EQ(p.SoundEvents.size(), 2u);
    EXPECT_EQ(p.SoundEvents[0].Event, 6u);
    EXPECT_EQ(p.SoundEvents[1].Sounds, (std::vector<uint32_t>{2, 3}));
}

TEST(JigsawProject2, FixedRecordOfAnotherLengthKeepsItsKnownFields) {
    TMemoryStream s;
    // The known fields and the skip count take 12 bytes, and 28 more follow, which makes 40. The
    // skip count is 0, so it is the section length that takes the reader past the extra bytes.
    s.WriteSectionHeader(psPlaySettings, 40);
    s.WriteU8(2);
    s.WriteU8(12);
    s.WriteBool(true);
    s.WriteU8(0);
    s.WriteU32(0x00FF00);
    s.WriteU32(0);  // skip count
    s.WriteBytes(std::vector<uint8_t>(28, 0xEE));
    s.WriteSectionHeader(psTimeTrial, 4);  // shorter: Ticks and the skip count are 0
    s.WriteBool(true);
    s.WriteBytes(std::vector<uint8_t>(3, 0));
    // A title behind the two odd records shows that the reader came out at the right place after
    // both.
    s.WriteSectionHeader(psTitle, 9);
    s.WriteString("X");
    s.WriteU32(0);
    TJigsawProject2 p;
    ASSERT_EQ(LoadMessage(p, BareProject(s)), "");
    EXPECT_EQ(p.DefaultDifficulty, 2);
    EXPECT_EQ(p.JigsawMagnet, 12);
    EXPECT_TRUE(p.DrawOutline);
    EXPECT_EQ(p.OutlineColor, 0x00FF00u);
    EXPECT_TRUE(p.TimeTrialMode);
    EXPECT_EQ(p.Ticks, 0);
    EXPECT_EQ(p.Title, "X");
}

TEST(JigsawProject2, SkipCountsAreHonoured) {
    TMemoryStream s;
    // The length word says 12, but 4 + 3 + 4 + 5 = 16 bytes follow. The reader goes by the fields
    // and the skip count in this section, and the picture order behind it is found only if the
    // five extra bytes are skipped.
    s.WriteSectionHeader(psTitle, 12);
    s.WriteString("Sea");
    s.WriteU32(5);
    s.WriteBytes(std::vector<uint8_t>(5, 0xEE));
    s.WriteSectionHeader(psPictureOrder, 8);
    s.WriteU8(2);
    s.WriteBytes(std::vector<uint8_t>(3, 0));
    s.WriteU32(0);
    TJigsawProject2 p;
    ASSERT_EQ(LoadMessage(p, BareProject(s)), "");
    EXPECT_EQ(p.Title, "Sea");
    EXPECT_EQ(p.PictureOrder, 2);
}

TEST(JigsawProject2, StoredShapesAreHonouredOnlyForExactlyOne) {
    // The default is true, so byte 0 shows that the section is read, and byte 2 shows that a plain
    // test for nonzero would be wrong.
    for (uint8_t byte : {0, 1, 2}) {
        TMemoryStream s;
        s.WriteSectionHeader(psUseShapes, 1);
        s.WriteU8(byte);
        TJigsawProject2 p;
        ASSERT_EQ(LoadMessage(p, BareProject(s)), "");
        EXPECT_EQ(p.UseStoredShapes, byte == 1);
    }
}

TEST(JigsawProject2, HostileLengthsAndCountsGiveErrorsNotAllocations) {
    // Writes a tag and then raw words, the first of which is the section length, so that lengths
    // and counts can claim far more than the stream holds.
    auto section = [](uint16_t tag, std::vector<uint32_t> words) {
        TMemoryStream s;
        s.WriteU16(tag);
        for (uint32_t w : words) s.WriteU32(w);
        return s;
    };
    struct {
        const char* What;
        TMemoryStream Sections;
        const char* Message;
    } cases[] = {
        {"picture of 4 GB", section(psPicture, {0x7FFFFFF0, 1, 0}), "Stream read error"},
        {"sound event of 1G ids", section(psSoundEvent, {0xFFFFFFFC, 0}), "Stream read error"},
        {"saved game below its fixed fields", section(psSavedGame, {11, 0, 0}), "Invalid data."},
        {"saved game of 4 GB", section(psSavedGame, {0xFFFFFFF0, 1, 1}), "Stream read error"},
        {"shapes of 1G words", section(psPieceShapes, {8, 1, 0x40000000}), "Stream read error"},
        {"skin bitmap of 4 GB", section(psSkin, {42, 1, 0xFFFF0000}), "Stream read error"},
        {"menu tree of 2 GB", section(psMenuTree, {0x7FFFFFFF, 1}), "Stream read error"},
        {"menu count of 4G", section(psMenuTree, {4, 0xFFFFFFFF}), "Stream read error"},
        {"title of 4 GB", section(psTitle, {8, 0xFFFFFFFF}), "Stream read error"},
        {"container of 1G banners", section(psBannerContainer, {24, 1, 0, 0, 0x40000000}),
         "Stream read error"},
        {"splash record of 4 GB", section(psSplash, {16, 0xADADAD01, 0xFFFFFFF0}),
         "Stream read error"},
    };
    for (auto& c : cases) {
        TJigsawProject2 p;
        EXPECT_EQ(LoadMessage(p, BareProject(c.Sections)), c.Message) << c.What;
    }
}

TEST(JigsawProject2, EachSavedGameSectionReplacesTheSlot) {
    TMemoryStream s;
    // A piece takes 40 bytes, so the first game holds 160 and the second 40. Appending would give
    // 200 bytes, and a slot that is not shrunk would keep 160.
    for (int32_t n : {2, 1}) {
        s.WriteSectionHeader(psSavedGame, static_cast<uint32_t>(12 + 40 * n * n));
        s.WriteI32(n);
        s.WriteI32(n);
        s.WriteBytes(std::vector<uint8_t>(static_cast<size_t>(40 * n * n), 7));
        s.WriteU32(0);
    }
    TJigsawProject2 p;
    ASSERT_EQ(LoadMessage(p, BareProject(s)), "");
    EXPECT_EQ(p.SavedPiecesX, 1);
    EXPECT_EQ(p.SavedPieces.size(), 40u);
}

TEST(JigsawProject2, BannersAndContainersResolveInStreamOrder) {
    TJigsawProject2 source;
    TBanner& a = source.Banners.Add();
    a.Name = "0123456789";
    a.URL = "http://example.org/x";  // 20 bytes
    // Without a known format the banners need no picture data to pass through the load.
    a.TypeData = 9;                  // a format that is never decoded
    a.SetEventID(11);
    TBanner& b = source.Banners.Add();
    b.TypeData = 9;
    TBannerContainer& first = source.BannerContainers.Add();
    first.AddBanner(&a);
    first.AddBanner(&b);
    first.SkinID = 5;
    TBannerContainer& second = source.BannerContainers.Add();
    second.AddBanner(&a);

    TJigsawProject2 p;
    // AssignTo must carry over the identifiers as well, since containers name their banners by ID.
    source.AssignTo(p);
    ASSERT_EQ(p.Banners.Count(), 2);
    const TBanner& back = *p.Banners.Items(0);
    EXPECT_EQ(back.ID, a.ID);
    EXPECT_EQ(back.Script().ID, 11);
    EXPECT_EQ(back.Script().Parameter.SingleText(), "http://example.org/x");
    ASSERT_EQ(p.BannerContainers.Count(), 2);
    EXPECT_EQ(p.BannerContainers.Items(0)->Count(), 2);
    EXPECT_EQ(p.BannerContainers.Items(0)->SkinID, 5u);
    // Both containers refer to the one banner object.
    EXPECT_EQ(p.BannerContainers.Items(1)->Items(0), p.BannerContainers.Items(0)->Items(0));
    // The container points into p's own list and not at a copy or at an object of source, so a
    // change to the banner shows in both containers.
    EXPECT_EQ(p.BannerContainers.Items(1)->Items(0), p.Banners.Items(0));
}

TEST(JigsawProject2, ContainerNamingAnUnknownBannerLeavesItOut) {
    TMemoryStream s;
    // The fixed fields take 24 bytes and each banner ID four more.
    s.WriteSectionHeader(psBannerContainer, 24 + 4);
    s.WriteU32(1);
    s.WriteString("");
    s.WriteU32(0);
    s.WriteU32(1);
    // No banner in the stream has this ID. The reference is dropped without an error, so the
    // container loads with a count of 0 and holds no null entry.
    s.WriteU32(12345);
    s.WriteI32(0);
    s.WriteI32(0);
    TJigsawProject2 p;
    ASSERT_EQ(LoadMessage(p, BareProject(s)), "");
    ASSERT_EQ(p.BannerContainers.Count(), 1);
    EXPECT_EQ(p.BannerContainers.Items(0)->Count(), 0);
}

TEST(JigsawProject2, NewRecordsHaveUnusedIdentifiers) {
    TJigsawProject2 p;
    for (int i = 0; i < 100; ++i) {
        // NewSkin returns a record without adding it to the list. Until the caller appends it, a
        // later call can't know that its identifier is taken, so the record has to be stored
        // before the next one is asked for.
        TSkinRec skin = p.NewSkin();
        EXPECT_EQ(skin.WindowStyle, wsDefault);
        for (const auto& s : p.Skins) ASSERT_NE(s.ID, skin.ID);
        ASSERT_NE(skin.ID, 0u);
        p.Skins.push_back(skin);
        TSkinButtonRec button = p.NewButton();
        for (const auto& b : p.Buttons) ASSERT_NE(b.ID, button.ID);
        p.Buttons.push_back(button);
    }
}

TEST(JigsawProject2, GetPieceShapesTakesTheFirstRecord) {
    TJigsawProject2 p;
    // Two records for the same picture are allowed in the list; the lookup stops at the first and
    // gives null when there is none.
    p.PieceShapes.push_back({7, {1}});
    p.PieceShapes.push_back({7, {2}});
    ASSERT_NE(p.GetPieceShapes(7), nullptr);
    EXPECT_EQ(*p.GetPieceShapes(7), std::vector<uint32_t>{1});
    EXPECT_EQ(p.GetPieceShapes(8), nullptr);
}

TEST(JigsawProject2, ClearDataEmptiesTheListsOnly) {
    TJigsawProject2 p;
    p.Pictures.emplace_back();
    p.Banners.Add();
    // The container refers to a banner of the list, so both have to be emptied together or the
    // container would be left with a dangling pointer.
    p.BannerContainers.Add().AddBanner(p.Banners.Items(0));
    p.ActionGroups.push_back(std::make_unique<TActionGroup>());
    p.SavedPieces = {1};
    p.Icon = {2};
    p.Title = "kept";
    p.ClearData();
    EXPECT_TRUE(p.Pictures.empty());
    // The menus and sound events of a new project go as well. ClearData does not bring the
    // defaults back.
    EXPECT_TRUE(p.Menus.empty());
    EXPECT_TRUE(p.SoundEvents.empty());
    EXPECT_EQ(p.Banners.Count(), 0);
    EXPECT_EQ(p.BannerContainers.Count(), 0);
    EXPECT_TRUE(p.ActionGroups.empty());
    // The saved game, the icon and the title are single values, not lists of records, and stay as
    // they were.
    EXPECT_EQ(p.SavedPieces.size(), 1u);
    EXPECT_EQ(p.Icon.size(), 1u);
    EXPECT_EQ(p.Title, "kept");
}

TEST(JigsawProject2, LoadFromStreamWithNoStreamDoesNothing) {
    TJigsawProject2 p;
    p.LoadFromStream(nullptr);
    // The two default menus are still there, so a null stream returns before the lists are
    // emptied.
    EXPECT_EQ(p.Menus.size(), 2u);
}

}  // namespace
}  // namespace jigsaw
