// Damaged project streams: every failure is one of the system's errors, never a crash, a hang
// or a runaway allocation.

#include <gtest/gtest.h>

#include <functional>

#include "ProjectStreams.h"
#include "graphics/Jpeg.h"
#include "project/JigsawProject2.h"

namespace jigsaw {
namespace {

// A body touching every kind of section, written by the project itself.
std::vector<uint8_t> RichBody() {
    // The records refer to each other so that damage can also break links: the range names picture
    // 0x0042, the skin names the button's ID, and the container holds the banner. Sound event 3
    // names sounds 5 and 6, though only wave 5 is added here.
    TJigsawProject2 p;
    TBitmap32 bitmap(40, 30);
    bitmap.Clear(0xFF445566);
    TBMPData picture;
    picture.ID = 0x0042;
    picture.Name = "p";
    picture.Data = EncodeJpeg(bitmap);
    p.Pictures.push_back(picture);
    TBMPData background = picture;
    // The same image under an ID above 0xFFFF counts as a background, not as a puzzle picture, so
    // both kinds are in the body.
    background.ID = 0x00420000;
    p.Pictures.push_back(background);
    TWaveData wave;
    wave.ID = 5;
    wave.Data = {1, 2, 3};
    p.Waves.push_back(wave);
    p.SoundEvents[3].Sounds = {5, 6};
    p.PieceRanges.push_back({0x0042, 10, 40, true, 0});
    p.SavedPiecesX = 1;
    p.SavedPiecesY = 1;
    // A saved piece takes 40 bytes, so a grid of 1 x 1 needs exactly 40.
    p.SavedPieces.assign(40, 0);
    p.LegacySkinBitmap = {1, 2};
    p.LegacySkinRect = {1, 2, 3, 4, 0};
    TSkinButtonRec button = p.NewButton();
    button.Normal = {1, 2, 3, 4};
    p.Buttons.push_back(button);
    TSkinRec skin = p.NewSkin();
    skin.ButtonIDs = {button.ID};
    p.Skins.push_back(skin);
    TClockDisplayRec clock;
    clock.Font.Name = "f";
    clock.Data = {9};
    p.ClockDisplays.push_back(clock);
    auto group = std::make_unique<TActionGroup>();
    group->AddAction().AddScript().Parameter.AddText("x");
    p.ActionGroups.push_back(std::move(group));
    p.AddMenuItem("m", "m", p.Menus[0].Children, mtMenuBar, 11, p.Menus[0].ID, true)
        .Script->Parameter.AddText("http://example.org/");
    TBanner& banner = p.Banners.Add();
    banner.TypeData = tdJPG;
    banner.Data = picture.Data;
    banner.URL = "u";
    banner.SetEventID(11);
    p.BannerContainers.Add().AddBanner(&banner);
    p.Splash.SetBytes(picture.Data);
    p.SoundFormats.Add(5, 1);
    // The saved stream is inflated again so that the tests can change plain fields and counts.
    // Changes to the compressed bytes would mostly be stopped by the decompression and never reach
    // the section readers.
    TMemoryStream body = test::InflatedBody(test::Saved(p));
    return body.TakeBytes();
}

TEST(JigsawProject2Damage, MutatedBodiesFailWithTheSystemsErrors) {
    const std::vector<uint8_t> body = RichBody();
    int loaded = 0, failed = 0;
    // A fixed seed makes every run damage the same bytes, so a failing round can be repeated. The
    // shift by 8 drops the low bits, which in a generator of this kind repeat after short periods.
    uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return seed >> 8;
    };
    for (int round = 0; round < 3000; ++round) {
        std::vector<uint8_t> damaged = body;
        switch (round % 3) {
            case 0:  // one byte changed
                // The offset runs from 4 to the last byte, so the first four bytes stay intact.
                // The mask is 1 to 255 and never 0, so the byte really changes.
                damaged[4 + next() % (damaged.size() - 4)] ^=
                    static_cast<uint8_t>(1 + next() % 255);
                break;
            case 1:  // a length or count made huge
                for (int k = 0; k < 4; ++k)
                    damaged[4 + (next() % (damaged.size() - 8)) + static_cast<size_t>(k)] = 0xFF;
                break;
            default:  // cut short
                // The new length is between 4 and size - 1: the first four bytes are kept and at
                // least one byte is lost.
                damaged.resize(4 + next() % (damaged.size() - 4));
        }
        // The damaged body is compressed afresh, so it inflates without error and the damage is
        // met by the code that reads the sections.
        TMemoryStream raw(std::move(damaged)), stream;
        CompressStream(raw, stream);
        TJigsawProject2 p;
        // Only errors derived from Exception are counted. Anything else, such as a std::bad_alloc
        // from a huge count, leaves the handler and fails the test.
        try {
            p.LoadFromStream(stream);
            ++loaded;
        } catch (const Exception&) {
            ++failed;
        }
    }
    // Both outcomes must occur. Without failures the damage would not be noticed at all, and
    // without loads every stream might be turned away by one early check.
    EXPECT_GT(failed, 0);
    EXPECT_GT(loaded, 0);
}

TEST(JigsawProject2Damage, MutatedStreamsIncludingThePreviewPart) {
    TMemoryStream whole;
    {
        // The plain body is compressed, loaded and saved once more, because only a full save puts
        // the preview part in front of it.
        TMemoryStream raw(RichBody()), compressed;
        CompressStream(raw, compressed);
        TJigsawProject2 p;
        p.LoadFromStream(compressed);
        p.SaveToStream(whole);
    }
    const std::vector<uint8_t> bytes(whole.Bytes().begin(), whole.Bytes().end());
    uint32_t seed = 99;
    for (int round = 0; round < 500; ++round) {
        seed = seed * 1103515245u + 12345u;
        std::vector<uint8_t> damaged = bytes;
        // The preview part and the start of the body are where a damaged header is met.
        size_t at = (seed >> 8) % std::min<size_t>(damaged.size(), 200);
        // The mask comes from higher bits of the seed than those the offset starts at, and it is
        // again 1 to 255, so one byte changes in every round.
        damaged[at] ^= static_cast<uint8_t>(1 + (seed >> 20) % 255);
        TMemoryStream stream(std::move(damaged));
        TJigsawProject2 p;
        // Loading and failing are both accepted here. The test asks only that nothing but an
        // Exception comes out and that the load returns.
        try {
            p.LoadFromStream(stream);
        } catch (const Exception&) {
        }
    }
}

// A picture file of nothing but the headers that give its size (8 x 8).
const std::vector<uint8_t> kHeaderOnlyJpeg = {0xFF, 0xD8, 0xFF, 0xC0, 0x00, 0x0B, 0x08, 0x00, 0x08,
                                              0x00, 0x08, 0x01, 0x01, 0x11, 0x00, 0xFF, 0xDA, 0x00,
                                              0x08, 0x01, 0x01, 0x00, 0x00, 0x3F, 0x00, 0xFF, 0xD9};

// A small file can hold a great many small records. Reading them, and what a load does with
// them afterwards, must take work in proportion to their number: the lookups by identifier
// that a load makes cannot scan everything read so far for each record.
TEST(JigsawProject2Damage, GreatNumbersOfSmallRecordsLoad) {
    // With 300000 records, a scan of everything read so far for each new one would take about 45
    // billion steps, while work in proportion to the number stays short.
    constexpr uint32_t n = 300000;
    auto banner = [](TMemoryStream& s, uint32_t id) {
        s.WriteSectionHeader(psBanner, 25);
        s.WriteU32(id);
        s.WriteString("");
        s.WriteString("");
        for (int k = 0; k < 4; ++k) s.WriteI32(0);
        s.WriteU8(9);  // a format that is never decoded
        s.WriteBlock(std::vector<uint8_t>{});
    };
    // Each case writes its sections with Write, and Count then tells how many records the load
    // kept. What names the case in a failure message.
    struct {
        const char* What;
        std::function<void(TMemoryStream&)> Write;
        std::function<size_t(const TJigsawProject2&)> Count;
    } cases[] = {
        {"buttons",
         [](TMemoryStream& s) {
             for (uint32_t i = 0; i < n; ++i) TSkinButtonRec{}.Write(s);
         },
         [](const TJigsawProject2& p) { return p.Buttons.size(); }},
        {"skins",
         [](TMemoryStream& s) {
             for (uint32_t i = 0; i < n; ++i) TSkinRec{}.Write(s);
         },
         [](const TJigsawProject2& p) { return p.Skins.size(); }},
        {"banners",
         [&](TMemoryStream& s) {
             for (uint32_t i = 0; i < n; ++i) banner(s, i);
         },
         [](const TJigsawProject2& p) { return size_t(p.Banners.Count()); }},
        {"banner containers",
         [](TMemoryStream& s) {
             TBannerContainer container;
             // The same container is written each time, so a count of n also shows that repeated
             // records are kept and not merged.
             for (uint32_t i = 0; i < n; ++i) container.WriteSection(s);
         },
         [](const TJigsawProject2& p) { return size_t(p.BannerContainers.Count()); }},
        {"one container naming the last of many banners over and over",
         [&](TMemoryStream& s) {
             for (uint32_t i = 0; i < n; ++i) banner(s, i);
             // Each banner ID listed adds four bytes to the size, which makes 1200024 for n =
             // 300000.
             s.WriteSectionHeader(psBannerContainer, 24 + 4 * n);
             s.WriteU32(0);
             s.WriteString("");
             s.WriteU32(0);
             s.WriteU32(n);
             // Every entry names ID n - 1, the banner written last. This is the worst case for a
             // search from the front, which would pass all the banners for each entry.
             for (uint32_t i = 0; i < n; ++i) s.WriteU32(n - 1);
             s.WriteI32(0);
             s.WriteI32(0);
         },
         [](const TJigsawProject2& p) { return size_t(p.BannerContainers.Items(0)->Count()); }},
        {"actions of one group",
         [](TMemoryStream& s) {
             // Written out here: adding that many actions to a group in memory is slow itself.
             TMemoryStream action;
             TActionItem().SaveToStream(action);
             TMemoryStream block;
             block.WriteU32(0xCEECEE);
             for (uint32_t i = 0; i < n; ++i) {
                 block.WriteU32(0xCEECEF);
                 block.WriteU32(static_cast<uint32_t>(4 + action.Size()));
                 block.WriteBlock(action);
             }
             block.WriteU32(0xCEECE0);
             block.WriteU32(0);
             // The section header carries the size of the block, so the block has to be complete
             // before the header can be written.
             s.WriteSectionHeader(psActionGroup, static_cast<uint32_t>(4 + block.Size()));
             s.WriteBlock(block);
         },
         [](const TJigsawProject2& p) { return size_t(p.ActionGroups[0]->ActionCount()); }},
        {"puzzle pictures and the ranges of other pictures",
         [](TMemoryStream& s) {
             TBMPData picture;
             picture.Data = kHeaderOnlyJpeg;
             for (uint32_t i = 0; i < n; ++i) {
                 // The IDs stay within 1 to 65535, the range of puzzle pictures. At i = 65535 they
                 // start again at 1, so each ID occurs four or five times, and each copy must
                 // still get its own set of shapes. The ranges below begin at 0x00010000 and match
                 // none of these pictures.
                 picture.ID = 1 + i % 0xFFFF;
                 picture.Write(s, psPicture);
             }
             for (uint32_t i = 0; i < n; ++i)
                 TPieceRangeRec{0x00010000 + i, 10, 20, false, 0}.Write(s);
         },
         [](const TJigsawProject2& p) { return p.PieceShapes.size(); }},
    };
    for (auto& c : cases) {
        TMemoryStream sections;
        c.Write(sections);
        TMemoryStream stream = test::BareProject(sections);
        TJigsawProject2 p;
        // The assertion ends the whole test at the first case that throws, since the count after
        // it would mean nothing.
        ASSERT_NO_THROW(p.LoadFromStream(stream)) << c.What;
        EXPECT_EQ(c.Count(p), n) << c.What;
    }
}

}  // namespace
}  // namespace jigsaw
