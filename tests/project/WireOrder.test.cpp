// The order of the fields on the wire, pinned by bytes written out by hand from the record
// layouts of the project format (section tag and length first, then the payload field by
// field, little-endian). Every field has its own value, so that two fields swapped the same way
// in a reader and its writer fail here even though they would round-trip.

#include <gtest/gtest.h>

#include <sstream>

#include "project/Banner.h"
#include "project/BannerContainer.h"
#include "project/MenuRecords.h"
#include "project/ProjectSections.h"
#include "project/SkinRecords.h"

namespace jigsaw {
namespace {

// Bytes from hex pairs; anything after "//" on a line is a note.
std::vector<uint8_t> Hex(const std::string& text) {
    std::vector<uint8_t> bytes;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        // A line without a note makes find return npos, and substr then keeps the whole line. The
        // raw strings' first line, which is empty, and last line, which is only indentation, give
        // no pairs and so add no bytes.
        std::istringstream pairs(line.substr(0, line.find("//")));
        // Splitting at any white space lets the indentation and columns of the listings vary. Each
        // byte must stand as its own pair: "C41E" would parse as one number and the cast would
        // keep only 1E, while text that does not begin as hex makes std::stoul throw.
        std::string pair;
        while (pairs >> pair) bytes.push_back(static_cast<uint8_t>(std::stoul(pair, nullptr, 16)));
    }
    return bytes;
}

// Copies the stream's bytes into a vector, so that EXPECT_EQ compares both length and contents
// with a hand-written section, tag and length field included.
std::vector<uint8_t> Written(const TMemoryStream& s) {
    return {s.Bytes().begin(), s.Bytes().end()};
}

// The stream of a section's bytes positioned at its length field, as a section reader gets it.
TMemoryStream AtLength(const std::vector<uint8_t>& section) {
    TMemoryStream s(section);
    // The tag takes two bytes, low byte first: C4 1E is 0x1EC4, or 7876.
    s.Seek(2);
    return s;
}

// The two counted fields count different things: Bitmap's 2 is a number of bytes, ButtonIDs' 2 a
// number of four-byte entries. The fixed 42 bytes take in both counts and the two-byte
// WindowStyle, so the length is 42 + 2 + 8 = 52, or 0x34.
TEST(WireOrder, Skin) {
    const std::vector<uint8_t> section = Hex(R"(
        C4 1E                          // psSkin, 7876
        34 00 00 00                    // length 42 + 2 + 4 x 2
        11 11 11 11                    // ID
        13 00                          // WindowStyle 19
        02 00 00 00 42 4D              // Bitmap, 2 bytes
        21 00 00 00                    // reserved 1
        02 00 00 00 31 00 00 00 32 00 00 00   // ButtonIDs 0x31, 0x32
        0A 00 00 00                    // FieldLeft 10
        14 00 00 00                    // FieldTop 20
        1E 00 00 00                    // FieldWidth 30
        28 00 00 00                    // FieldHeight 40
        22 00 00 00                    // reserved 2
        23 00 00 00                    // reserved 3
    )");
    TMemoryStream in = AtLength(section);
    TSkinRec skin;
    skin.Read(in);
    // The reader must stop right behind the last field. One that left a field unread, or read one
    // too wide, could still fill the earlier members correctly, and only the position would show
    // it.
    EXPECT_EQ(in.Position(), section.size());
    EXPECT_EQ(skin.ID, 0x11111111u);
    EXPECT_EQ(skin.WindowStyle, 19);
    EXPECT_EQ(skin.Bitmap, (std::vector<uint8_t>{'B', 'M'}));
    EXPECT_EQ(skin.Reserved1, 0x21u);
    EXPECT_EQ(skin.ButtonIDs, (std::vector<uint32_t>{0x31, 0x32}));
    EXPECT_EQ(skin.FieldLeft, 10);
    EXPECT_EQ(skin.FieldTop, 20);
    EXPECT_EQ(skin.FieldWidth, 30);
    EXPECT_EQ(skin.FieldHeight, 40);
    EXPECT_EQ(skin.Reserved2, 0x22);
    EXPECT_EQ(skin.Reserved3, 0x23u);
    TMemoryStream out;
    skin.Write(out);
    // Read starts behind the tag but Write puts out the whole section, so this comparison also
    // pins the tag and the length the writer gives, which no member of the record shows.
    EXPECT_EQ(Written(out), section);
}

// The payload is 44 fixed bytes and 16 of pictures, 60 in all, while the length field says 76. A
// reader that found its end by adding the length would run past the section, so the fields
// themselves must lead it there, and the writer must give the same 76.
TEST(WireOrder, Button) {
    const std::vector<uint8_t> section = Hex(R"(
        BF 1E                          // psButton, 7871
        4C 00 00 00                    // length 60 + 4 x 4, 16 more than the payload
        81 00 00 00                    // ID
        03 00 00 00                    // Left 3
        04 00 00 00                    // Top 4
        04 00 00 00 01 01 01 01        // normal picture
        04 00 00 00 02 02 02 02        // hover picture
        04 00 00 00 03 03 03 03        // pressed picture, before the fourth on the wire
        04 00 00 00 04 04 04 04        // fourth picture
        01 00 00 00                    // Width 1
        02 00 00 00                    // Height 2
        07 00 00 00                    // Command 7
        09 00 00 00                    // reserved
    )");
    TMemoryStream in = AtLength(section);
    TSkinButtonRec button;
    button.Read(in);
    EXPECT_EQ(in.Position(), section.size());
    EXPECT_EQ(button.ID, 0x81u);
    EXPECT_EQ(button.Left, 3);
    EXPECT_EQ(button.Top, 4);
    // Parentheses matter here: (4, 1) makes four bytes of 1, where braces would make the two bytes
    // 4 and 1. The pictures are equally long, so swapping two of them moves no later field, and
    // only their contents tell them apart.
    EXPECT_EQ(button.Normal, std::vector<uint8_t>(4, 1));
    EXPECT_EQ(button.Hover, std::vector<uint8_t>(4, 2));
    EXPECT_EQ(button.Pressed, std::vector<uint8_t>(4, 3));
    EXPECT_EQ(button.Fourth, std::vector<uint8_t>(4, 4));
    EXPECT_EQ(button.Width, 1);
    EXPECT_EQ(button.Height, 2);
    EXPECT_EQ(button.Command, 7);
    EXPECT_EQ(button.Reserved, 9);
    TMemoryStream out;
    button.Write(out);
    EXPECT_EQ(Written(out), section);
}

// Two counted fields of different size, the font name and Data, lie among the fixed ones: 51 + 2 +
// 1 = 54, or 0x36. The font's fields are written in place, between Color and Data, with no length
// of their own.
TEST(WireOrder, ClockDisplay) {
    const std::vector<uint8_t> section = Hex(R"(
        CB 1E                          // psClockDisplay, 7883
        36 00 00 00                    // length 51 + 2 + 1
        01 00 00 00                    // ID
        02 00 00 00                    // SkinID
        03 00 00 00                    // Left 3
        04 00 00 00                    // Top 4
        05 00 00 00                    // Width 5
        06 00 00 00                    // Height 6
        01                             // Transparent
        07                             // reserved
        08 00 00 00                    // Color
        09 00 00 00                    // font colour
        02 00 00 00 41 72              // font name "Ar"
        F0 FF FF FF                    // font height -16, what size 12 gives at 96 px per inch
        0C 00 00 00                    // font size 12
        05                             // font style: bold, underline
        01 00 00 00 0D                 // Data, 1 byte
    )");
    TMemoryStream in = AtLength(section);
    TClockDisplayRec clock;
    clock.Read(in);
    EXPECT_EQ(in.Position(), section.size());
    EXPECT_EQ(clock.ID, 1u);
    EXPECT_EQ(clock.SkinID, 2u);
    EXPECT_EQ(clock.Left, 3);
    EXPECT_EQ(clock.Top, 4);
    EXPECT_EQ(clock.Width, 5);
    EXPECT_EQ(clock.Height, 6);
    EXPECT_TRUE(clock.Transparent);
    // Tells the two neighbouring single bytes apart. Were they swapped, Transparent would be read
    // from 7 and could still pass as true, but Reserved would then be 1.
    EXPECT_EQ(clock.Reserved, 7);
    EXPECT_EQ(clock.Color, 8u);
    EXPECT_EQ(clock.Font.Color, 9u);
    EXPECT_EQ(clock.Font.Name, "Ar");
    // The height is signed: F0 FF FF FF is -16 in two's complement, from 12 x 96 / 72 = 16 with
    // the sign turned.
    EXPECT_EQ(clock.Font.Height, -16);
    EXPECT_EQ(clock.Font.Size, 12);
    EXPECT_EQ(clock.Font.Style, 5);
    EXPECT_EQ(clock.Data, (std::vector<uint8_t>{0x0D}));
    TMemoryStream out;
    clock.Write(out);
    EXPECT_EQ(Written(out), section);
}

TEST(WireOrder, BannerAndContainer) {
    const std::vector<uint8_t> bannerSection = Hex(R"(
        D0 1E                          // psBanner, 7888
        1C 00 00 00                    // length 25 + 1 + 2; the address is not counted
        51 00 00 00                    // ID
        01 00 00 00 4E                 // Name "N"
        01 00 00 00 55                 // URL "U"
        0C 00 00 00                    // Left 12
        16 00 00 00                    // Top 22
        0B 00 00 00                    // EventID 11
        21 00 00 00                    // Interval 33
        09                             // TypeData 9, a format never decoded
        02 00 00 00 AA BB              // Data, 2 bytes
    )");
    // Unlike the skin's Read, LoadFromStream begins at the ID, so the caller takes the length off
    // first. The length, 28, falls 9 short of the 37 payload bytes, so it cannot serve to find the
    // section's end.
    TMemoryStream in = AtLength(bannerSection);
    (void)in.ReadU32();
    TBanner banner;
    banner.LoadFromStream(in);
    EXPECT_EQ(in.Position(), bannerSection.size());
    EXPECT_EQ(banner.ID, 0x51u);
    EXPECT_EQ(banner.Name, "N");
    EXPECT_EQ(banner.URL, "U");
    EXPECT_EQ(banner.Left, 12);
    EXPECT_EQ(banner.Top, 22);
    EXPECT_EQ(banner.EventID(), 11);
    EXPECT_EQ(banner.Interval, 33);
    EXPECT_EQ(banner.TypeData, 9);
    EXPECT_EQ(banner.Data, (std::vector<uint8_t>{0xAA, 0xBB}));
    ASSERT_EQ(banner.Script().Parameter.Count(), 1);  // command 11 carries the address
    TMemoryStream out;
    // WriteSection puts the tag and length in front of the payload itself, so the stream starts
    // out empty.
    banner.WriteSection(out);
    EXPECT_EQ(Written(out), bannerSection);

    const std::vector<uint8_t> containerSection = Hex(R"(
        D1 1E                          // psBannerContainer, 7889
        21 00 00 00                    // length 24 + 1 + 4 x 2
        61 00 00 00                    // ID
        01 00 00 00 43                 // Name "C"
        62 00 00 00                    // SkinID
        02 00 00 00 51 00 00 00 52 00 00 00   // banners 0x51 and 0x52 (not read: left out)
        0E 00 00 00                    // Left 14
        0F 00 00 00                    // Top 15
    )");
    TMemoryStream cin = AtLength(containerSection);
    (void)cin.ReadU32();
    // Declared after the banner it will point to, so it is destroyed first and does not outlive
    // what it refers to.
    TBannerContainer container;
    // The section holds only banner IDs, and this callback turns each into an object. It knows
    // 0x51 and gives null for 0x52, so the count read is 2 but Count() is 1. The unknown ID's four
    // bytes must still be consumed, or Left would come out as 0x52 instead of 14.
    container.LoadFromStream(cin, [&](uint32_t id) { return id == 0x51 ? &banner : nullptr; });
    EXPECT_EQ(cin.Position(), containerSection.size());
    EXPECT_EQ(container.ID, 0x61u);
    EXPECT_EQ(container.Name, "C");
    EXPECT_EQ(container.SkinID, 0x62u);
    ASSERT_EQ(container.Count(), 1);
    // Comparing addresses shows that the container refers to the caller's banner and holds no copy
    // of it.
    EXPECT_EQ(container.Items(0), &banner);
    EXPECT_EQ(container.Left, 14);
    EXPECT_EQ(container.Top, 15);
}

// The two items differ in every field, and the single bytes Target and Visible are 1 in the parent
// and 0 in the child, so a reader that fixed either value would fail on one of them.
TEST(WireOrder, MenuItem) {
    const std::vector<uint8_t> tree = Hex(R"(
        01 00 00 00                    // one top-level item
        71 00 00 00                    // ID
        00 00 00 00                    // ParentID
        01                             // Target: the pop-up menu
        01 00 00 00 6E                 // Name "n"
        02 00 00 00 26 63              // Caption "&c"
        01                             // Visible
        05 00 00 00                    // the script's command, 5
        00 00 00 00                    // the script's stream: none
        72 00 00 00                    // reserved
        01 00 00 00                    // one child:
          73 00 00 00                  //   ID
          71 00 00 00                  //   ParentID
          00                           //   Target: the menu bar
          00 00 00 00                  //   Name ""
          01 00 00 00 2D               //   Caption "-"
          00                           //   not Visible
          FF FF FF FF                  //   command -1
          00 00 00 00                  //   no script stream
          74 00 00 00                  //   reserved
          00 00 00 00                  //   no children
    )");
    // A menu tree has no tag or length in front; it starts with the count of top-level items, so
    // the stream is read from its first byte.
    TMemoryStream in(tree);
    TMenuTree menus;
    ReadMenuTree(in, menus, TMenuScripts::Included);
    EXPECT_EQ(in.Position(), tree.size());
    // An ASSERT, because menus[0] below must not be reached with an empty tree; the check on
    // Children further down guards its index in the same way.
    ASSERT_EQ(menus.size(), 1u);
    const TMenuExRec& item = menus[0];
    EXPECT_EQ(item.ID, 0x71u);
    EXPECT_EQ(item.ParentID, 0u);
    EXPECT_EQ(item.Target, mtPopup);
    EXPECT_EQ(item.Name, "n");
    EXPECT_EQ(item.Caption, "&c");
    EXPECT_TRUE(item.Visible);
    EXPECT_EQ(item.Script->ID, 5);
    EXPECT_EQ(item.Reserved, 0x72u);
    ASSERT_EQ(item.Children.size(), 1u);
    const TMenuExRec& child = item.Children[0];
    EXPECT_EQ(child.ID, 0x73u);
    EXPECT_EQ(child.ParentID, 0x71u);
    EXPECT_EQ(child.Target, mtMenuBar);
    // An empty string is still four bytes on the wire, its zero length. Skipping them would shift
    // the caption and all that follows.
    EXPECT_EQ(child.Name, "");
    EXPECT_EQ(child.Caption, "-");
    EXPECT_FALSE(child.Visible);
    EXPECT_EQ(child.Script->ID, -1);
    EXPECT_EQ(child.Reserved, 0x74u);
    // A leaf carries its child count too, and the zero ends the nesting. Those are the tree's last
    // four bytes, so the position check above holds only if they were read.
    EXPECT_TRUE(child.Children.empty());
}

}  // namespace
}  // namespace jigsaw
