#include <gtest/gtest.h>

#include "EveryFieldProject.h"
#include "ProjectStreams.h"
#include "project/JigsawProject2.h"

namespace jigsaw {
namespace {

using test::FillEveryField;
using test::InflatedBody;
using test::Saved;
using test::SectionTags;

// The copy a project stream makes of a project as it stands, with nothing prepared for saving.
TMemoryStream Written(const TJigsawProject2& project) {
    TMemoryStream s;
    project.SaveToStream(s);
    s.Seek(0);
    return s;
}

TEST(JigsawProject2Save, ProjectSavedAndLoadedHasTheSameFields) {
    TJigsawProject2 source;
    FillEveryField(source);
    TMemoryStream first = Written(source);
    TJigsawProject2 copy;
    copy.LoadFromStream(first);

    // Written again, the copy gives the very same body.
    TMemoryStream second = Written(copy);
    EXPECT_EQ(InflatedBody(first).TakeBytes(), InflatedBody(second).TakeBytes());

    // Every field of the fixed-layout sections came back, each into its own field.
    EXPECT_EQ(copy.DefaultDifficulty, source.DefaultDifficulty);
    EXPECT_EQ(copy.JigsawMagnet, source.JigsawMagnet);
    EXPECT_EQ(copy.OutlineColor, source.OutlineColor);
    EXPECT_EQ(copy.DrawOutline, source.DrawOutline);
    EXPECT_EQ(copy.PictureOrder, source.PictureOrder);
    EXPECT_EQ(copy.TimeTrialMode, source.TimeTrialMode);
    EXPECT_EQ(copy.Ticks, source.Ticks);
    EXPECT_EQ(copy.PresetRangeMin, source.PresetRangeMin);
    EXPECT_EQ(copy.PresetRangeMax, source.PresetRangeMax);
    EXPECT_EQ(copy.StorePresetGame, source.StorePresetGame);
    EXPECT_EQ(copy.UseStoredShapes, source.UseStoredShapes);
    EXPECT_EQ(copy.NoPieceRotation, source.NoPieceRotation);
    EXPECT_EQ(copy.NoPieceShadow, source.NoPieceShadow);
    EXPECT_EQ(copy.FlatPiece, source.FlatPiece);
    EXPECT_EQ(copy.DefaultBackgroundStyle, source.DefaultBackgroundStyle);
    EXPECT_EQ(copy.SoundOn, source.SoundOn);
    EXPECT_EQ(copy.WindowPosition, source.WindowPosition);
    EXPECT_EQ(copy.WindowStyle, source.WindowStyle);
    EXPECT_EQ(copy.LegacySkinBitmap, source.LegacySkinBitmap);
    EXPECT_EQ(copy.LegacySkinRect.Left, source.LegacySkinRect.Left);
    EXPECT_EQ(copy.LegacySkinRect.Top, source.LegacySkinRect.Top);
    EXPECT_EQ(copy.LegacySkinRect.Width, source.LegacySkinRect.Width);
    EXPECT_EQ(copy.LegacySkinRect.Height, source.LegacySkinRect.Height);
    EXPECT_EQ(copy.LegacySkinRect.Reserved, 0);  // a skip count, written as 0
    EXPECT_EQ(copy.Title, source.Title);
    EXPECT_EQ(copy.AboutPicture, source.AboutPicture);
    EXPECT_EQ(copy.Icon, source.Icon);
    EXPECT_EQ(copy.BackgroundIndex, source.BackgroundIndex);
    EXPECT_EQ(copy.SkinIndex, source.SkinIndex);
    EXPECT_TRUE(copy.SelectionStored);
    EXPECT_EQ(copy.SavedPiecesX, source.SavedPiecesX);
    EXPECT_EQ(copy.SavedPiecesY, source.SavedPiecesY);
    EXPECT_EQ(copy.SavedPieces, source.SavedPieces);
    EXPECT_EQ(copy.PreviewPiecesX, source.PreviewPiecesX);
    EXPECT_EQ(copy.PreviewPiecesY, source.PreviewPiecesY);
    EXPECT_TRUE(copy.Preview.SamePixels(source.Preview));

    ASSERT_EQ(copy.Pictures.size(), 3u);
    EXPECT_EQ(copy.Pictures[2].Name, "Neither");
    EXPECT_TRUE(copy.Pictures[2].Data.empty());
    EXPECT_EQ(copy.SoundEvents[3].Sounds, (std::vector<uint32_t>{0x0300, 0x0300}));
    ASSERT_EQ(copy.PresetCuts.size(), 1u);
    EXPECT_EQ(copy.PresetCuts[0].Data, source.PresetCuts[0].Data);
    EXPECT_EQ(copy.Skins.size(), 1u);  // the legacy bitmap is not made into a second skin
    ASSERT_EQ(copy.Menus.size(), 1u);
    EXPECT_EQ(copy.Menus[0].Target, mtPopup);
    EXPECT_EQ(copy.Menus[0].Children.at(0).Script->Parameter.Count(), 2);
    EXPECT_EQ(copy.ActionGroups.at(0)->Actions(0).Scripts(0).ID, 11);
    EXPECT_EQ(copy.Banners.Items(0)->Interval, 3000);
    EXPECT_EQ(copy.BannerContainers.Items(0)->Items(0), copy.Banners.Items(0));
    EXPECT_EQ(copy.Splash.Bytes(), source.Splash.Bytes());
}

TEST(JigsawProject2Save, BodySectionsComeInTheirOrder) {
    TJigsawProject2 p;
    FillEveryField(p);
    std::vector<uint16_t> expected = {
        psPicture,           psPicture,      psPicture,      psWave,           psSoundEvent,
        psSoundEvent,        psSoundEvent,   psSoundEvent,   psSoundEvent,     psSoundEvent,
        psSoundEvent,        psSoundEvent,   psSoundEvent,   psSoundEvent,     psSavedGame,
        psPresetCut,         psPlaySettings, psPresetRange,  psPieceRange,     psPictureOrder,
        psTimeTrial,         psWindow,       psButton,       psLegacySkinRect, psAboutPicture,
        psBackgroundDefault, psSkin,         psTitle,        psIcon,           psSoundSettings,
        psBackgroundStyle,   psActionGroup,  psMenuTree,     psSelection,      psPieceShapes,
        psUseShapes,         psClockDisplay, psPieceOptions, psBanner,         psBannerContainer,
        psSoundFormats,      psSplash,       psEnd};
    EXPECT_EQ(SectionTags(InflatedBody(Written(p))), expected);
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
    FillEveryField(q);
    TMemoryStream body = InflatedBody(Saved(q));
    EXPECT_EQ(body.Data()[4], 0xB0);
    EXPECT_EQ(body.Data()[5], 0x1E);
}

TEST(JigsawProject2Save, AssignCopiesEitherWay) {
    TJigsawProject2 source;
    FillEveryField(source);
    TJigsawProject2 a, b;
    source.AssignTo(a);
    b.Assign(source);
    for (TJigsawProject2* p : {&a, &b}) {
        EXPECT_EQ(p->Title, source.Title);
        EXPECT_EQ(p->Pictures.size(), source.Pictures.size());
        EXPECT_EQ(p->Menus.size(), source.Menus.size());
        EXPECT_EQ(p->Banners.Count(), 1);
    }
}

// A copy is of the project as it stands: what a save derives from the pictures is made only
// when the project is prepared for saving.
TEST(JigsawProject2Save, ACopyHoldsWhatTheSourceHoldsAndAPreparedSaveRemakesIt) {
    TJigsawProject2 source;
    FillEveryField(source);
    TJigsawProject2 copy;
    source.AssignTo(copy);
    EXPECT_TRUE(copy.Preview.SamePixels(source.Preview));
    EXPECT_EQ(copy.PreviewPiecesX, 6);
    EXPECT_EQ(copy.SavedPieces, source.SavedPieces);
    EXPECT_EQ(copy.PresetCuts[0].Data, source.PresetCuts[0].Data);

    // Prepared, the preview is the puzzle picture's thumbnail with the grid of its range, and
    // the saved-game slot is cut anew.
    source.PrepareForSave();
    EXPECT_EQ(source.Preview.Width(), 40);
    EXPECT_EQ(source.Preview.Height(), 30);
    EXPECT_NE(source.PreviewPiecesX, 6);
    EXPECT_NE(source.SavedPieces.size(), 40u);
    TJigsawProject2 prepared;
    source.AssignTo(prepared);
    EXPECT_TRUE(prepared.Preview.SamePixels(source.Preview));
    EXPECT_EQ(prepared.SavedPieces, source.SavedPieces);
}

TEST(JigsawProject2Save, LoadingIntoAUsedProjectGivesWhatANewOneGets) {
    TJigsawProject2 source;
    FillEveryField(source);
    TJigsawProject2 used;
    used.AssignTo(used);  // copying onto itself changes nothing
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
