/*
 * Checks how a banner turns its stored bytes into a size, a script and a stream section, and how
 * containers and the banner list share or copy banners. A banner's fields are set first;
 * SetEventID then builds the script from the URL, and UpdateSize derives width and height from
 * TypeData and Data, so both calls must come after the fields they read. A container refers to
 * banners of a TBanners list, while Assign gives the target copies. The decode budget is a scoped
 * object that UpdateSize charges while it exists.
 */
#include "project/Banner.h"

#include <gtest/gtest.h>

#include <set>

#include "PeakMemory.h"
#include "graphics/Bmp.h"
#include "graphics/ImageError.h"
#include "graphics/Jpeg.h"
#include "project/BannerContainer.h"
#include "project/ExecDataError.h"
#include "project/ProjectSections.h"

namespace jigsaw {
namespace {

// Makes a bitmap of one colour. The tests compare only dimensions, so the colour has no effect on
// their results.
TBitmap32 Filled(int w, int h) {
    TBitmap32 b(w, h);
    b.Clear(0xFF204060);
    return b;
}

// The smallest GIF: one transparent pixel.
const std::vector<uint8_t> kGif1x1 = {
    0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x01, 0x00, 0x01, 0x00, 0x80, 0x00, 0x00, 0xFF, 0xFF,
    0xFF, 0x00, 0x00, 0x00, 0x21, 0xF9, 0x04, 0x01, 0x00, 0x00, 0x00, 0x00, 0x2C, 0x00, 0x00,
    0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0x02, 0x02, 0x44, 0x01, 0x00, 0x3B};

TEST(Banner, EventIdRebuildsTheScript) {
    TBanner banner;
    banner.URL = "http://example.org/ab";  // 21 bytes
    banner.SetEventID(11);
    EXPECT_EQ(banner.Script().ID, 11);
    ASSERT_EQ(banner.Script().Parameter.Count(), 1);
    EXPECT_EQ(banner.Script().Parameter.Params(0).ParamType, 2);
    EXPECT_EQ(banner.Script().Parameter.Params(0).Size(), 21u);

    // SetEventID copies the URL as it stands at the call, so a later change of URL leaves the
    // script's text alone until SetEventID runs again. Event 5 takes no parameter, so the old one
    // must be gone too.
    banner.URL = "http://other.example/";
    EXPECT_EQ(banner.Script().Parameter.SingleText(), "http://example.org/ab");
    banner.SetEventID(5);
    EXPECT_EQ(banner.Script().ID, 5);
    EXPECT_EQ(banner.Script().Parameter.Count(), 0);
}

TEST(Banner, SectionTakesItsDocumentedLengthAndReadsBack) {
    TBanner banner;
    banner.ID = 0xABCDEF;
    banner.Name = "0123456789";
    banner.URL = "http://example.org/x";  // 20 bytes
    banner.Left = 3;
    banner.Top = 4;
    banner.Interval = 2500;
    banner.TypeData = tdBMP;
    banner.Data = EncodeBmp24(Filled(8, 8));
    banner.Data.resize(1000, 0);  // bitmap readers ignore what follows the pixels
    banner.SetEventID(11);
    TMemoryStream s;
    banner.WriteSection(s);
    EXPECT_EQ(s.Size(), 2u + 4u + 1063u);
    s.Seek(0);
    EXPECT_EQ(s.ReadU16(), psBanner);
    // The stored length is 28 less than the 1063 bytes that follow it. LoadFromStream starts
    // behind the six header bytes and must still consume the section to its end, which the zero
    // remainder below confirms.
    EXPECT_EQ(s.ReadU32(), 1035u);

    TBanner back;
    back.LoadFromStream(s);
    EXPECT_EQ(s.Remaining(), 0u);
    EXPECT_EQ(back.ID, 0xABCDEFu);
    EXPECT_EQ(back.Name, banner.Name);
    EXPECT_EQ(back.Interval, 2500);
    // The test calls UpdateSize on neither banner, so the size has to come out of the load itself.
    EXPECT_EQ(back.Width(), 8);
    EXPECT_EQ(back.Height(), 8);
    EXPECT_EQ(back.Script().Parameter.SingleText(), "http://example.org/x");
}

TEST(Banner, UpdateSizeDecodesByType) {
    struct {
        uint8_t Type;
        std::vector<uint8_t> Data;
        int Width, Height;
    } cases[] = {{tdJPG, EncodeJpeg(Filled(120, 60)), 120, 60},
                 {tdBMP, EncodeBmp24(Filled(7, 3)), 7, 3},
                 {tdGIF, kGif1x1, 1, 1}};
    for (const auto& c : cases) {
        TBanner banner;
        banner.TypeData = c.Type;
        banner.Data = c.Data;
        banner.UpdateSize();
        EXPECT_EQ(banner.Width(), c.Width);
        EXPECT_EQ(banner.Height(), c.Height);
    }
    // TypeData picks the decoder, not the bytes: a GIF labelled tdJPG is an error, while type 7
    // has no decoder and leaves the width at 0 without an error.
    TBanner wrong;
    wrong.TypeData = tdJPG;
    wrong.Data = kGif1x1;
    EXPECT_THROW(wrong.UpdateSize(), EImageError);
    TBanner unknown;
    unknown.TypeData = 7;
    unknown.Data = {1, 2, 3};
    unknown.UpdateSize();
    EXPECT_EQ(unknown.Width(), 0);
}

// Many identical banners compress to almost nothing, so what their pictures may take together
// is bounded while a project loads; outside a load nothing is counted.
TEST(Banner, PicturesTogetherStayWithinTheLoadsBudget) {
    TBanner banner;
    banner.TypeData = tdBMP;
    banner.Data = EncodeBmp24(Filled(8, 8));
    banner.UpdateSize();  // no budget in force
    {
        TBannerDecodeBudget budget(100);
        banner.UpdateSize();  // 64 of 100
        try {
            // The first update left 100 - 64 = 36 and this one needs 64 again, although the banner
            // is the same: the charge is made per update, not per distinct picture.
            banner.UpdateSize();
            ADD_FAILURE() << "the budget was overdrawn";
        } catch (const EExecDataError& e) {
            EXPECT_EQ(e.Message(), "Invalid data.");
        }
    }
    // The budget object was destroyed at the closing brace, so three more updates of 64 pixels
    // pass.
    for (int i = 0; i < 3; ++i) banner.UpdateSize();
}

// The budget is charged with the size a picture's headers claim, before its pixels exist: a
// header alone claiming 4000 x 4000 (a size any file may have) is refused by a smaller budget
// without the 64 MB being allocated, whatever its format.
TEST(Banner, TheBudgetIsChargedBeforeThePictureIsDecoded) {
    const std::vector<uint8_t> jpeg = {0xFF, 0xD8, 0xFF, 0xC0, 0x00, 0x0B, 0x08, 0x0F, 0xA0,
                                       0x0F, 0xA0, 0x01, 0x01, 0x11, 0x00, 0xFF, 0xDA, 0x00,
                                       0x08, 0x01, 0x01, 0x00, 0x00, 0x3F, 0x00, 0xFF, 0xD9};
    std::vector<uint8_t> bmp = EncodeBmp24(Filled(2, 2));
    bmp[18] = 0xA0, bmp[19] = 0x0F, bmp[22] = 0xA0, bmp[23] = 0x0F;  // 4000 x 4000
    std::vector<uint8_t> gif = kGif1x1;
    gif[6] = 0xA0, gif[7] = 0x0F, gif[8] = 0xA0, gif[9] = 0x0F;  // the screen: 4000 x 4000
    const std::pair<uint8_t, std::vector<uint8_t>> cases[] = {
        {tdJPG, jpeg}, {tdBMP, bmp}, {tdGIF, gif}};
    for (const auto& [type, data] : cases) {
        TBanner banner;
        banner.TypeData = type;
        banner.Data = data;
        // The budget counts pixels: 1 << 20 is 1,048,576, while the headers claim 4000 * 4000 =
        // 16,000,000.
        TBannerDecodeBudget budget(1 << 20);
        test::ResetPeakMemory();
        // The baseline is taken after the data is built, so the difference covers UpdateSize
        // alone.
        const long before = test::PeakMemoryMiB();
        try {
            banner.UpdateSize();
            ADD_FAILURE() << int(type) << ": no error";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), "Invalid data.") << int(type);
        }
        // At four bytes a pixel the claimed bitmap would take about 61 MiB, so decoding before
        // charging would break this limit.
        EXPECT_LT(test::PeakMemoryMiB() - before, 32) << int(type);
    }
}

TEST(BannerContainer, SizeIsTheLargestBannerAndCopiesAreItsOwn) {
    TBanners banners;
    // The reference is still used after the next Add, so TBanners must keep its banners at fixed
    // addresses.
    TBanner& wide = banners.Add();
    wide.TypeData = tdJPG;
    wide.Data = EncodeJpeg(Filled(120, 60));
    wide.UpdateSize();
    TBanner& tall = banners.Add();
    tall.TypeData = tdJPG;
    tall.Data = EncodeJpeg(Filled(100, 80));
    tall.UpdateSize();
    EXPECT_NE(wide.ID, tall.ID);

    TBannerContainer container;
    container.Banners = &banners;
    EXPECT_EQ(container.Width(), 0);
    EXPECT_EQ(container.Height(), 0);
    container.AddBanner(&wide);
    container.AddBanner(&tall);
    // Width and height are separate maxima: 120 comes from wide and 80 from tall, and neither
    // banner measures 120 x 80.
    EXPECT_EQ(container.Width(), 120);
    EXPECT_EQ(container.Height(), 80);

    TBannerContainer copy;
    container.ID = 9;
    container.Name = "Top";
    copy.Assign(container);
    EXPECT_EQ(copy.ID, 9u);
    // Assign copies the ID and the banners but not the list pointer. The copy's items are new
    // objects that keep the IDs of the originals.
    EXPECT_EQ(copy.Banners, nullptr);
    ASSERT_EQ(copy.Count(), 2);
    EXPECT_NE(copy.Items(0), &wide);
    EXPECT_EQ(copy.Items(0)->ID, wide.ID);
    EXPECT_EQ(copy.Width(), 120);
    // Assigning a container to itself must not clear the items before they are copied.
    copy.Assign(copy);
    EXPECT_EQ(copy.Count(), 2);

    TBanners other;
    other.Assign(banners);
    ASSERT_EQ(other.Count(), 2);
    EXPECT_EQ(other.Items(1)->ID, tall.ID);
    EXPECT_EQ(other.Items(2), nullptr);
    EXPECT_EQ(other.FindByID(wide.ID), other.Items(0));
}

TEST(BannerContainer, ManagerGivesEveryContainerItsBanners) {
    TBanners banners;
    TBannerContainerManager manager;
    manager.Banners = &banners;
    for (int i = 0; i < 50; ++i) manager.Add();
    std::set<uint32_t> ids;
    for (int i = 0; i < manager.Count(); ++i) {
        EXPECT_EQ(manager.Items(i)->Banners, &banners);
        ids.insert(manager.Items(i)->ID);
    }
    // A set drops duplicates, so a size of 50 means that no two containers share an ID.
    EXPECT_EQ(ids.size(), 50u);
    EXPECT_EQ(manager.Items(50), nullptr);
}

}  // namespace
}  // namespace jigsaw
