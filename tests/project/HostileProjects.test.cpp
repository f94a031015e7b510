// Project streams made to hurt: each must end quickly with the system's message, hold no more
// memory than its records need, and keep nothing half read.

#include <gtest/gtest.h>
#include <zlib.h>

#include <chrono>
#include <functional>

#include "PeakMemory.h"
#include "ProjectStreams.h"
#include "base/Random.h"
#include "graphics/Jpeg.h"
#include "project/ExecDataError.h"
#include "project/MenuRecords.h"

namespace jigsaw {
namespace {

using test::BareProject;
using test::LoadMessage;

// Raw deflate data of `bytes`, ended by a full flush (or the final block), so that pieces made
// one after the other can be joined and even repeated.
std::vector<uint8_t> RawDeflate(z_stream& z, const std::vector<uint8_t>& bytes, int flush) {
    std::vector<uint8_t> out(deflateBound(&z, bytes.size()) + 64);
    z.next_in = const_cast<Bytef*>(bytes.data());
    z.avail_in = static_cast<uInt>(bytes.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    EXPECT_NE(deflate(&z, flush), Z_STREAM_ERROR);
    out.resize(out.size() - z.avail_out);
    return out;
}

// A project body of the body magic, one section of tag 7869 (which no reader knows) holding
// `mib` MiB, each a copy of `mebibyte`, and psEnd, compressed by hand: the section is one
// deflated MiB repeated, so zeros take about one kilobyte per MiB.
TMemoryStream RepeatedBody(uint32_t mib, const std::vector<uint8_t>& content) {
    TMemoryStream head;
    head.WriteBytes(std::vector<uint8_t>{0x03, 'P', 'Z', 'Z'});
    head.WriteSectionHeader(7869, mib << 20);
    TMemoryStream tail;
    tail.WriteSectionHeader(psEnd, 0);
    const std::vector<uint8_t> headBytes(head.Bytes().begin(), head.Bytes().end());
    const std::vector<uint8_t> tailBytes(tail.Bytes().begin(), tail.Bytes().end());

    z_stream z{};
    deflateInit2(&z, 9, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
    std::vector<uint8_t> out = {0x78, 0xDA};
    auto append = [&out](const std::vector<uint8_t>& v) {
        out.insert(out.end(), v.begin(), v.end());
    };
    append(RawDeflate(z, headBytes, Z_FULL_FLUSH));
    const std::vector<uint8_t> mebibyte = RawDeflate(z, content, Z_FULL_FLUSH);
    for (uint32_t i = 0; i < mib; ++i) append(mebibyte);
    append(RawDeflate(z, tailBytes, Z_FINISH));
    deflateEnd(&z);

    uLong adler = adler32(1, headBytes.data(), static_cast<uInt>(headBytes.size()));
    const uLong contentAdler = adler32(1, content.data(), static_cast<uInt>(content.size()));
    for (uint32_t i = 0; i < mib; ++i) adler = adler32_combine(adler, contentAdler, 1 << 20);
    adler = adler32_combine(adler, adler32(1, tailBytes.data(), uInt(tailBytes.size())),
                            static_cast<z_off_t>(tailBytes.size()));
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(adler >> shift));
    return TMemoryStream(std::move(out));
}

TMemoryStream ZeroBomb(uint32_t mib) {
    return RepeatedBody(mib, std::vector<uint8_t>(1 << 20, 0));
}

// A body of real media may be large: a WAV tune of 26 minutes of CD audio is 270 MiB, and such
// data deflates by a few times at best. 300 MiB that deflate to a sixteenth load (and are never
// held: the section is passed over).
TEST(HostileProjects, ALargeBodyOfMediaLoads) {
    std::vector<uint8_t> media(1 << 20, 0);
    RandSeed(7);
    for (size_t i = 0; i < media.size(); i += 4096)
        for (size_t j = 0; j < 256; ++j) media[i + j] = static_cast<uint8_t>(Random(256));
    TMemoryStream body = RepeatedBody(300, media);
    EXPECT_GT(body.Size(), size_t{300} << 20 >> 5);
    TJigsawProject2 p;
    EXPECT_EQ(LoadMessage(p, std::move(body)), "");
}

TEST(HostileProjects, APresetDictionaryIsADamagedBody) {
    TJigsawProject2 p;
    EXPECT_EQ(LoadMessage(p, TMemoryStream(std::vector<uint8_t>{0x78, 0xBB, 0, 0, 0, 1})),
              "Error reading header.");
}

// An unknown section is passed over while the body inflates: it is never held, so a body of
// 60 MiB loads in little memory. A small body may not inflate to many times its size: one of
// 200 MiB from 200 KB, and one of 1000 MiB, stop at the bound, quickly.
TEST(HostileProjects, InflateBombsAreNeverHeld) {
    const auto start = std::chrono::steady_clock::now();
    test::ResetPeakMemory();
    const long before = test::PeakMemoryMiB();
    {
        TMemoryStream bomb = ZeroBomb(60);
        TJigsawProject2 p;
        EXPECT_EQ(LoadMessage(p, std::move(bomb)), "");
    }
    {
        TMemoryStream bomb = ZeroBomb(200);
        EXPECT_LT(bomb.Size(), 300'000u);
        TJigsawProject2 p;
        EXPECT_EQ(LoadMessage(p, std::move(bomb)), "Error reading header.");
    }
    {
        TMemoryStream bomb = ZeroBomb(1000);
        EXPECT_LT(bomb.Size(), 1'100'000u);
        TJigsawProject2 p;
        EXPECT_EQ(LoadMessage(p, std::move(bomb)), "Error reading header.");
    }
    EXPECT_LT(test::PeakMemoryMiB() - before, 50);
    // Generous for a loaded machine: it takes a fraction of a second alone.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
}

// A body whose zlib stream is damaged after its last section still fails as a whole, and
// nothing read from it stays.
TEST(HostileProjects, DamageAfterTheLastSectionFailsTheWholeBody) {
    TMemoryStream s;
    s.WriteSectionHeader(psTitle, 12);
    s.WriteString("Sea");
    s.WriteU32(0);
    TBMPData picture;
    picture.ID = 0x00010000;
    picture.Write(s, psPicture);
    const TMemoryStream project = BareProject(s);
    std::vector<uint8_t> bytes(project.Bytes().begin(), project.Bytes().end());
    bytes.back() ^= 0x01;  // the checksum
    TJigsawProject2 p;
    EXPECT_EQ(LoadMessage(p, TMemoryStream(bytes)), "Error reading header.");
    EXPECT_TRUE(p.Pictures.empty());
    bytes.resize(bytes.size() - 3);  // cut inside the checksum
    EXPECT_EQ(LoadMessage(p, TMemoryStream(bytes)), "Error reading header.");
}

// A menu tree whose second item is cut off, as the payload of its section: the reader fails
// inside the section's own bytes, before the body's zlib stream has been read to its end.
void WriteBrokenMenuTree(TMemoryStream& s) {
    TMenuTree tree(2);
    tree[0].Caption = "Game";
    tree[1].Caption = "Help";
    TMemoryStream whole;
    WriteMenuTree(whole, tree);
    s.WriteSection(psMenuTree, TMemoryStream(std::vector<uint8_t>(whole.Bytes().begin(),
                                                                  whole.Bytes().end() - 1)));
}

// A body whose zlib stream is damaged is damaged as a whole, even when a section reader meets
// the damage first: the same message and nothing read, whether the section lies in the first
// piece inflated or the checksum is megabytes further on. Undamaged, the same body fails in its
// menu tree and keeps the records before it, but no half-read tree.
TEST(HostileProjects, ADamagedStreamFailsAsAWholeWhicheverErrorComesFirst) {
    for (uint32_t padding : {0u, 3u << 20}) {
        TMemoryStream s;
        TBMPData picture;
        picture.ID = 0x00010000;
        picture.Write(s, psPicture);
        WriteBrokenMenuTree(s);
        s.WriteSectionHeader(7869, padding);  // no reader knows it
        s.WriteBytes(std::vector<uint8_t>(padding, 0));
        const TMemoryStream project = BareProject(s);
        TJigsawProject2 p;
        EXPECT_EQ(LoadMessage(p, project), "Stream read error") << padding;
        EXPECT_EQ(p.Pictures.size(), 1u) << padding;
        EXPECT_TRUE(p.Menus.empty()) << padding;

        std::vector<uint8_t> bytes(project.Bytes().begin(), project.Bytes().end());
        ASSERT_GT(bytes.size(), 4u);
        bytes[bytes.size() - 1] ^= 0x01;  // the checksum
        EXPECT_EQ(LoadMessage(p, TMemoryStream(bytes)), "Error reading header.") << padding;
        EXPECT_TRUE(p.Pictures.empty()) << padding;
        EXPECT_TRUE(p.Menus.empty()) << padding;
    }
}

// A section cut off in the middle leaves every record read before it and none of itself.
TEST(HostileProjects, AFailedLoadKeepsOnlyRecordsReadWhole) {
    struct {
        const char* What;
        std::function<void(TMemoryStream&)> Write;
        std::function<size_t(const TJigsawProject2&)> Count;
    } cases[] = {
        {"picture", [](TMemoryStream& s) { TBMPData{}.Write(s, psPicture); },
         [](const TJigsawProject2& p) { return p.Pictures.size(); }},
        {"wave", [](TMemoryStream& s) { TWaveData{}.Write(s, psWave); },
         [](const TJigsawProject2& p) { return p.Waves.size(); }},
        {"sound event",
         [](TMemoryStream& s) {
             TSoundEventRec{3, {1, 2}, 0}.Write(s);
         },
         [](const TJigsawProject2& p) { return p.SoundEvents.size(); }},
        {"piece range",
         [](TMemoryStream& s) {
             TPieceRangeRec{1, 2, 3, false, 0}.Write(s);
         },
         [](const TJigsawProject2& p) { return p.PieceRanges.size(); }},
        {"piece shapes",
         [](TMemoryStream& s) {
             TPieceShapesRec{0x10000, {1, 2}}.Write(s);
         },
         [](const TJigsawProject2& p) { return p.PieceShapes.size(); }},
        {"background style", [](TMemoryStream& s) { TBackgroundRec{}.Write(s); },
         [](const TJigsawProject2& p) { return p.BackgroundStyles.size(); }},
        {"clock display", [](TMemoryStream& s) { TClockDisplayRec{}.Write(s); },
         [](const TJigsawProject2& p) { return p.ClockDisplays.size(); }},
        {"button", [](TMemoryStream& s) { TSkinButtonRec{}.Write(s); },
         [](const TJigsawProject2& p) { return p.Buttons.size(); }},
        {"skin", [](TMemoryStream& s) { TSkinRec{}.Write(s); },
         [](const TJigsawProject2& p) { return p.Skins.size(); }},
        {"banner",
         [](TMemoryStream& s) {
             TBanner banner;
             banner.TypeData = 9;  // never decoded
             banner.WriteSection(s);
         },
         [](const TJigsawProject2& p) { return size_t(p.Banners.Count()); }},
        {"banner container", [](TMemoryStream& s) { TBannerContainer{}.WriteSection(s); },
         [](const TJigsawProject2& p) { return size_t(p.BannerContainers.Count()); }},
    };
    for (auto& c : cases) {
        TMemoryStream one;
        c.Write(one);
        TMemoryStream s;
        c.Write(s);
        // The second record breaks off one byte before its end.
        s.WriteBytes(one.Bytes().first(one.Size() - 1));
        TJigsawProject2 p;
        EXPECT_EQ(LoadMessage(p, BareProject(s, false)), "Stream read error") << c.What;
        EXPECT_EQ(c.Count(p), 1u) << c.What;
    }
}

// The load tells where it failed: the section (its tag and the offset of the tag in the
// inflated body), or the picture it was looking at.
TEST(HostileProjects, AFailedLoadTellsWhere) {
    TMemoryStream s;
    s.WriteSectionHeader(psTitle, 12);
    s.WriteString("Sea");
    s.WriteU32(0);
    s.WriteSectionHeader(psPicture, 100);  // after the magic and the 17 bytes of psTitle
    s.WriteU32(7);
    TJigsawProject2 p;
    EXPECT_EQ(LoadMessage(p, BareProject(s, false)), "Stream read error");
    EXPECT_EQ(p.LoadFailurePlace().Kind, TLoadPlace::lpBodySection);
    EXPECT_EQ(p.LoadFailurePlace().Tag, psPicture);
    EXPECT_EQ(p.LoadFailurePlace().Offset, 21u);
    EXPECT_EQ(DescribeLoadPlace(p.LoadFailurePlace()),
              "in section 7856 (psPicture) at offset 21 of the inflated body");

    TMemoryStream pictures;
    TBMPData good;
    good.ID = 1;
    good.Name = "good";
    TBitmap32 bitmap(16, 16);
    good.Data = EncodeJpeg(bitmap);
    good.Write(pictures, psPicture);
    TBMPData bad;
    bad.ID = 2;
    bad.Name = "Harbour";
    bad.Data = {1, 2, 3};
    bad.Write(pictures, psPicture);
    EXPECT_NE(LoadMessage(p, BareProject(pictures)), "");
    EXPECT_EQ(p.LoadFailurePlace().Kind, TLoadPlace::lpPicture);
    EXPECT_EQ(DescribeLoadPlace(p.LoadFailurePlace()), "in picture 2 \"Harbour\"");

    EXPECT_EQ(LoadMessage(p, BareProject(TMemoryStream())), "");
    EXPECT_EQ(p.LoadFailurePlace().Kind, TLoadPlace::lpNone);
    EXPECT_EQ(DescribeLoadPlace(p.LoadFailurePlace()), "");
}

}  // namespace
}  // namespace jigsaw
