/*
 * Builds one richly filled project and sends it through saving, loading and assignment to pin down
 * the stream's form. Fill feeds the tests that need content, while the others start from a default
 * project and look at what is written for fields left alone. Streams come from Saved, which
 * rewinds them. InflatedBody then steps over the preview part and decompresses the rest, and
 * SectionTags walks the sections found there. The values in Fill must agree with one another,
 * because loading derives some fields from others and a mismatch would make a second save differ
 * from the first.
 */
#include <gtest/gtest.h>

#include "ProjectStreams.h"
#include "project/JigsawProject2.h"

namespace jigsaw {
namespace {

using test::InflatedBody;
using test::Saved;
using test::SectionTags;

// A project with something in every field and list that needs no picture decoding.
void Fill(TJigsawProject2& p) {
    p.DefaultDifficulty = 2;
    p.JigsawMagnet = 9;
    p.OutlineColor = 0x123456;
    p.DrawOutline = true;
    p.PictureOrder = 1;
    p.TimeTrialMode = true;
    p.Ticks = 600;
    p.PresetRangeMin = 10;
    p.PresetRangeMax = 20;
    p.UseStoredShapes = false;
    p.NoPieceRotation = true;
    p.NoPieceShadow = true;
    p.FlatPiece = true;
    p.Title = "Harbour \x80";
    p.SoundOn = false;
    p.WindowPosition = 2;
    p.WindowStyle = wsStripes;
    p.LegacySkinBitmap = {'B', 'M', 1};
    p.LegacySkinRect = {1, 2, 3, 4, 0};
    p.AboutPicture = {0xFF, 0xD8};
    p.Icon = {0, 0, 1, 0};
    p.DefaultBackgroundStyle = 2;
    p.SavedPiecesX = 2;
    p.SavedPiecesY = 1;
    // Forty bytes go with a piece slot, so the 2 x 1 slots above need 80. Change the three values
    // together.
    p.SavedPieces.assign(80, 3);
    p.Splash.SetBytes({0xFF, 0xD8, 0xFF, 0xD9});
    p.SelectionStored = true;
    p.BackgroundIndex = 1;
    p.SkinIndex = 0;

    TBMPData background;
    background.ID = 0x00030000;
    background.Name = "Sand";
    background.Data = {9, 9};
    p.Pictures.push_back(background);
    TBMPData hidden;
    // Both halves of this identifier are non-zero, so it counts neither as a puzzle picture nor as
    // a background. The piece range and the preset cut below refer to it.
    hidden.ID = 0x00012345;
    hidden.Name = "Neither";
    p.Pictures.push_back(hidden);  // no data: still written and read back
    for (uint32_t id : {0x05u, 0x0300u}) {
        TWaveData wave;
        wave.ID = id;
        // The identifier is written in decimal here, so the names are "w5" and "w768".
        wave.Name = "w" + std::to_string(id);
        wave.Data = {1, 2, 3, 4};
        p.Waves.push_back(wave);
    }
    p.SoundEvents[6].Sounds = {0x05};
    p.SoundEvents[0].Sounds = {0x0300, 0x05};
    p.PieceRanges.push_back({0x00012345, 51, 100, false, 0});
    // A cut of 3 x 3 pieces at 40 bytes a piece takes 360 bytes.
    p.PresetCuts.push_back({0x00012345, 3, 3, std::vector<uint8_t>(360, 1), 0});
    p.PieceShapes.push_back({0x0042, {1, 2, 3}});
    p.BackgroundStyles.push_back({0x00030000, 1, 7, 0});

    TSkinButtonRec button = p.NewButton();
    button.Width = 1;
    button.Height = 1;
    // A picture of 1 x 1 pixel at four bytes a pixel.
    button.Normal = {1, 2, 3, 4};
    button.Command = 5;
    p.Buttons.push_back(button);
    TSkinRec skin = p.NewSkin();
    skin.WindowStyle = wsSkinned;
    skin.Bitmap = {'B', 'M'};
    // The skin names its button by identifier, so the button has to be made first. The clock
    // display and the banner container below refer to the skin in the same way.
    skin.ButtonIDs = {button.ID};
    skin.FieldWidth = 100;
    skin.FieldHeight = 80;
    p.Skins.push_back(skin);
    TClockDisplayRec clock;
    clock.ID = 3;
    clock.SkinID = skin.ID;
    clock.Font.Name = "Tahoma";
    clock.Font.Size = 12;
    // Loading works the height out anew from the size, here -16 for 12. Any other height would be
    // saved once as given and then as -16, and the two bodies would differ.
    clock.Font.Height = FontHeightOfSize(12);  // as every font the program holds has it
    p.ClockDisplays.push_back(clock);

    auto group = std::make_unique<TActionGroup>();
    group->Caption = "Group";
    TActionItem& action = group->AddAction();
    action.Caption = "Act";
    action.AddScript().ID = 4;
    p.ActionGroups.push_back(std::move(group));

    TMenuExRec& extra = p.AddMenuItem("Site", "Web site", p.Menus, mtPopup, 11, 0, false);
    extra.Script->Parameter.AddText("http://example.org/");

    TBanner& banner = p.Banners.Add();
    banner.Name = "Ad";
    banner.URL = "http://example.org/ad";
    banner.Interval = 5000;
    banner.TypeData = 9;  // never decoded
    banner.Data = {1, 2, 3};
    banner.SetEventID(11);
    TBannerContainer& container = p.BannerContainers.Add();
    container.Name = "Top";
    container.SkinID = skin.ID;
    container.Left = 4;
    // The container holds a pointer to the project's own banner, not a banner of its own.
    container.AddBanner(&banner);

    p.SoundFormats.Add(0x05, kSoundCodeWAV);
    p.SoundFormats.Add(0x0300, kSoundCodeMIDI);
}

TEST(JigsawProject2Save, ProjectSavedAndLoadedHasTheSameFields) {
    TJigsawProject2 source;
    Fill(source);
    TMemoryStream first = Saved(source);
    TJigsawProject2 copy;
    copy.LoadFromStream(first);

    // Written again, the copy gives the very same body: every field came back.
    TMemoryStream second = Saved(copy);
    // Only the inflated bodies are compared, so a difference in the preview part would not show
    // here.
    EXPECT_EQ(InflatedBody(first).TakeBytes(), InflatedBody(second).TakeBytes());

    EXPECT_EQ(copy.Title, "Harbour \x80");
    EXPECT_EQ(copy.Ticks, 600);
    EXPECT_FALSE(copy.UseStoredShapes);
    EXPECT_TRUE(copy.FlatPiece);
    ASSERT_EQ(copy.Pictures.size(), 2u);
    EXPECT_EQ(copy.Pictures[1].Name, "Neither");
    EXPECT_TRUE(copy.Pictures[1].Data.empty());
    EXPECT_EQ(copy.SoundEvents[0].Sounds, (std::vector<uint32_t>{0x0300, 0x05}));
    EXPECT_EQ(copy.SavedPieces.size(), 80u);
    EXPECT_EQ(copy.Skins.size(), 1u);  // the legacy bitmap is not made into a second skin
    // The added item stands at index 2, behind the two that a new project already has.
    EXPECT_EQ(copy.Menus.size(), 3u);
    EXPECT_EQ(copy.Menus[2].Script->Parameter.SingleText(), "http://example.org/");
    EXPECT_EQ(copy.Menus[2].Target, mtPopup);
    EXPECT_EQ(copy.ActionGroups.at(0)->Actions(0).Scripts(0).ID, 4);
    EXPECT_EQ(copy.Banners.Items(0)->Interval, 5000);
    // This compares pointers: the loaded container must point at the banner of the copy, not at
    // that of the source.
    EXPECT_EQ(copy.BannerContainers.Items(0)->Items(0), copy.Banners.Items(0));
    EXPECT_EQ(copy.Splash.Bytes(), source.Splash.Bytes());
    EXPECT_EQ(copy.BackgroundIndex, 1);
    EXPECT_TRUE(copy.SelectionStored);
}

TEST(JigsawProject2Save, BodySectionsComeInTheirOrder) {
    TJigsawProject2 p;
    Fill(p);
    // Two pictures and two sounds give two sections each, while sound events give ten, though Fill
    // puts sounds into just two of them. A section added to the writer, or moved in it, has to be
    // entered here at the same place.
    std::vector<uint16_t> expected = {
        psPicture,           psPicture,      psWave,         psWave,           psSoundEvent,
        psSoundEvent,        psSoundEvent,   psSoundEvent,   psSoundEvent,     psSoundEvent,
        psSoundEvent,        psSoundEvent,   psSoundEvent,   psSoundEvent,     psSavedGame,
        psPresetCut,         psPlaySettings, psPresetRange,  psPieceRange,     psPictureOrder,
        psTimeTrial,         psWindow,       psButton,       psLegacySkinRect, psAboutPicture,
        psBackgroundDefault, psSkin,         psTitle,        psIcon,           psSoundSettings,
        psBackgroundStyle,   psActionGroup,  psMenuTree,     psSelection,      psPieceShapes,
        psUseShapes,         psClockDisplay, psPieceOptions, psBanner,         psBannerContainer,
        psSoundFormats,      psSplash,       psEnd};
    EXPECT_EQ(SectionTags(InflatedBody(Saved(p))), expected);
}

TEST(JigsawProject2Save, OptionalSectionsAppearOnlyWhenTheyHoldSomething) {
    TJigsawProject2 p;
    p.LegacySkinRect = {5, 5, 0, 10, 0};  // no width
    p.SavedPiecesX = 3;
    p.SavedPiecesY = 0;  // no slot
    auto tags = SectionTags(InflatedBody(Saved(p)));
    auto has = [&](uint16_t tag) { return std::find(tags.begin(), tags.end(), tag) != tags.end(); };
    EXPECT_FALSE(has(psLegacySkinRect));
    EXPECT_FALSE(has(psSavedGame));
    EXPECT_FALSE(has(psOldMenu));
    EXPECT_FALSE(has(psMenuTreeOld));
    // These three are written even though nothing was set for them.
    EXPECT_TRUE(has(psWindow));
    EXPECT_TRUE(has(psAboutPicture));
    EXPECT_TRUE(has(psIcon));
}

TEST(JigsawProject2Save, PreviewPartLeadsTheStream) {
    TJigsawProject2 p;
    TMemoryStream s = Saved(p);
    EXPECT_EQ(s.ReadU16(), 0xDEAD);
    EXPECT_EQ(s.ReadU16(), 0);
    uint32_t previewLength = s.ReadU32();
    // Offset 8: the psPreview tag, B8 1E.
    EXPECT_EQ(s.Data()[8], 0xB8);
    EXPECT_EQ(s.Data()[9], 0x1E);
    // The preview length is the sum of 6 + length over the preview sections.
    uint32_t sum = 0;
    // Reading Data() above did not move the position, so the loop starts at offset 8. A header is
    // a tag of two bytes and a length of four, and the end section's own header counts towards the
    // sum.
    for (;;) {
        uint16_t tag = s.ReadU16();
        uint32_t length = s.ReadU32();
        sum += 6 + length;
        s.Skip(length);
        if (tag == psPreviewEnd) break;
    }
    EXPECT_EQ(sum, previewLength);
    // The body follows at once, a zlib stream whose first section is a picture when there is one.
    EXPECT_EQ(s.Data()[8 + previewLength], 0x78);
    EXPECT_EQ(s.Data()[9 + previewLength], 0x9C);

    TJigsawProject2 q;
    Fill(q);
    TMemoryStream body = InflatedBody(Saved(q));
    // Four magic bytes open the body, so the first section's tag is at offset 4, low byte first.
    EXPECT_EQ(body.Data()[4], 0xB0);
    EXPECT_EQ(body.Data()[5], 0x1E);
}

TEST(JigsawProject2Save, AssignCopiesEitherWay) {
    TJigsawProject2 source;
    Fill(source);
    TJigsawProject2 a, b;
    source.AssignTo(a);
    b.Assign(source);
    // The two directions are separate calls, and both must leave the target with what the source
    // holds.
    for (TJigsawProject2* p : {&a, &b}) {
        EXPECT_EQ(p->Title, source.Title);
        EXPECT_EQ(p->Pictures.size(), source.Pictures.size());
        EXPECT_EQ(p->Menus.size(), source.Menus.size());
        EXPECT_EQ(p->Banners.Count(), 1);
    }
}

TEST(JigsawProject2Save, LoadingIntoAUsedProjectGivesWhatANewOneGets) {
    TJigsawProject2 source;
    Fill(source);
    TJigsawProject2 used;
    used.AssignTo(used);  // copying onto itself changes nothing
    // The old contents are longer than what the stream brings: 400 bytes against 80, and 50
    // against 2 and 3. Anything left over from before would show as a difference in size.
    used.SavedPieces.assign(400, 9);
    used.AboutPicture.assign(50, 1);
    used.LegacySkinBitmap.assign(50, 1);
    TMemoryStream stream = Saved(source);
    used.LoadFromStream(stream);
    TJigsawProject2 fresh;
    fresh.LoadFromStream(stream);
    EXPECT_EQ(used.SavedPieces, fresh.SavedPieces);
    EXPECT_EQ(used.AboutPicture, fresh.AboutPicture);
    EXPECT_EQ(used.LegacySkinBitmap, fresh.LegacySkinBitmap);
}

}  // namespace
}  // namespace jigsaw
