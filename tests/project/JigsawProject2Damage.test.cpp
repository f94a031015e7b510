// Damaged project streams: every failure is one of the system's errors, never a crash, a hang
// or a runaway allocation.

#include <gtest/gtest.h>

#include "ProjectStreams.h"
#include "graphics/Jpeg.h"
#include "project/JigsawProject2.h"

namespace jigsaw {
namespace {

// A body touching every kind of section, written by the project itself.
std::vector<uint8_t> RichBody() {
    TJigsawProject2 p;
    TBitmap32 bitmap(40, 30);
    bitmap.Clear(0xFF445566);
    TBMPData picture;
    picture.ID = 0x0042;
    picture.Name = "p";
    picture.Data = EncodeJpeg(bitmap);
    p.Pictures.push_back(picture);
    TBMPData background = picture;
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
    TMemoryStream body = test::InflatedBody(test::Saved(p));
    return body.TakeBytes();
}

TEST(JigsawProject2Damage, MutatedBodiesFailWithTheSystemsErrors) {
    const std::vector<uint8_t> body = RichBody();
    int loaded = 0, failed = 0;
    uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return seed >> 8;
    };
    for (int round = 0; round < 3000; ++round) {
        std::vector<uint8_t> damaged = body;
        switch (round % 3) {
            case 0:  // one byte changed
                damaged[4 + next() % (damaged.size() - 4)] ^= static_cast<uint8_t>(1 + next() % 255);
                break;
            case 1:  // a length or count made huge
                for (int k = 0; k < 4; ++k)
                    damaged[4 + (next() % (damaged.size() - 8)) + static_cast<size_t>(k)] = 0xFF;
                break;
            default:  // cut short
                damaged.resize(4 + next() % (damaged.size() - 4));
        }
        TMemoryStream raw(std::move(damaged)), stream;
        CompressStream(raw, stream);
        TJigsawProject2 p;
        try {
            p.LoadFromStream(stream);
            ++loaded;
        } catch (const Exception&) {
            ++failed;
        }
    }
    EXPECT_GT(failed, 0);
    EXPECT_GT(loaded, 0);
}

TEST(JigsawProject2Damage, MutatedStreamsIncludingThePreviewPart) {
    TMemoryStream whole;
    {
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
        damaged[at] ^= static_cast<uint8_t>(1 + (seed >> 20) % 255);
        TMemoryStream stream(std::move(damaged));
        TJigsawProject2 p;
        try {
            p.LoadFromStream(stream);
        } catch (const Exception&) {
        }
    }
}

}  // namespace
}  // namespace jigsaw
