#pragma once

// A project in which every field and every record kind holds a value that differs from what a
// new project or record has, and from its neighbours, so that a field lost or swapped in either
// direction of a reader and writer shows. Both the project stream's round trip and the tool's
// manifest round trip start from it.

#include <memory>
#include <vector>

#include "graphics/Bmp.h"
#include "graphics/Jpeg.h"
#include "project/JigsawProject2.h"

namespace jigsaw::test {

inline std::vector<uint8_t> FixtureJpeg(int width, int height) {
    TBitmap32 bitmap(width, height);
    bitmap.Clear(0xFF408020);
    return EncodeJpeg(bitmap);
}

// The fixture's puzzle picture, background and undecoded picture (neither kind), in this order.
constexpr uint32_t kFixturePuzzleID = 0x0102;
constexpr uint32_t kFixtureBackgroundID = 0x00030000;
constexpr uint32_t kFixtureNeitherID = 0x00012345;

inline void FillEveryField(TJigsawProject2& p) {
    p.DefaultDifficulty = 2;
    p.JigsawMagnet = 12;
    p.OutlineColor = 0x123456;
    p.DrawOutline = true;
    p.PictureOrder = 2;
    p.TimeTrialMode = true;
    p.Ticks = 777;
    p.PresetRangeMin = 120;
    p.PresetRangeMax = 240;
    p.StorePresetGame = true;
    p.UseStoredShapes = false;
    p.NoPieceRotation = p.NoPieceShadow = p.FlatPiece = true;
    p.DefaultBackgroundStyle = 3;
    p.SoundOn = false;
    p.WindowPosition = 1;
    p.WindowStyle = wsSkinned;
    p.Title = "Caf\xE9 \x93quoted\x94";
    p.Icon = {0, 0, 1, 0, 1, 0};
    p.AboutPicture = FixtureJpeg(20, 10);
    p.Splash.SetBytes(FixtureJpeg(30, 20));
    p.LegacySkinBitmap = {'B', 'M', 1, 2};
    p.LegacySkinRect = {1, 2, 3, 4, 5};
    p.SavedPiecesX = 1;
    p.SavedPiecesY = 1;
    p.SavedPieces.assign(40, 7);
    p.PreviewPiecesX = 6;
    p.PreviewPiecesY = 5;
    p.Preview = TBitmap32(4, 3);
    p.Preview.Clear(0xFF102030);  // opaque, as a bitmap file keeps it
    p.BackgroundIndex = 1;
    p.SkinIndex = 2;

    p.Pictures.push_back({{kFixturePuzzleID, "Lake", FixtureJpeg(40, 30), 0}});
    p.Pictures.push_back({{kFixtureBackgroundID, "Felt", FixtureJpeg(16, 16), 0}});
    p.Pictures.push_back({{kFixtureNeitherID, "Neither", {}, 0}});  // no data: kept as it is
    p.Waves.push_back({{0x0300, "Tune", {'M', 'T', 'h', 'd'}, 0}});
    p.SoundFormats.Add(0x0300, kSoundCodeMIDI);
    p.SoundEvents[3].Sounds = {0x0300, 0x0300};
    p.PieceRanges.push_back({kFixturePuzzleID, 101, 400, true, 0});
    p.PresetCuts.push_back({kFixturePuzzleID, 2, 1, std::vector<uint8_t>(80, 3), 0});
    p.PieceShapes.push_back({kFixturePuzzleID, {0x01020102, 0x02010201}});
    p.BackgroundStyles.push_back({kFixtureBackgroundID, 2, 9, 0});
    p.OldMenus.push_back({"a", "b", 4, 0});

    TSkinButtonRec button = p.NewButton();
    button.Left = 3;
    button.Top = 4;
    button.Width = button.Height = 1;
    button.Command = 7;
    button.Reserved = 8;
    button.Normal = {1, 2, 3, 4};
    button.Hover = {5, 6, 7, 8};
    button.Pressed = {9, 10, 11, 12};
    button.Fourth = {13, 14, 15, 16};
    p.Buttons.push_back(button);
    TSkinRec skin = p.NewSkin();
    skin.WindowStyle = wsSkinned;
    skin.Bitmap = EncodeBmp24(TBitmap32(2, 2));
    skin.Reserved1 = 1;
    skin.ButtonIDs = {button.ID};
    skin.FieldLeft = 10;
    skin.FieldTop = 20;
    skin.FieldWidth = 300;
    skin.FieldHeight = 200;
    skin.Reserved2 = 2;
    skin.Reserved3 = 3;
    p.Skins.push_back(skin);
    TClockDisplayRec clock;
    clock.ID = 31;
    clock.SkinID = skin.ID;
    clock.Data = {1, 2};
    // The height a font of its size has, as every font the program holds has it.
    clock.Font = {"Sans", FontHeightOfSize(9), 9, fsBold | fsItalic, 0xFF00};
    clock.Transparent = true;
    clock.Width = 80;
    clock.Height = 20;
    clock.Left = 5;
    clock.Top = 6;
    clock.Color = 0xFF;
    clock.Reserved = 1;
    p.ClockDisplays.push_back(clock);

    TBanner& banner = p.Banners.Add();
    banner.Name = "Ad";
    banner.URL = "https://example.org/";
    banner.Left = 1;
    banner.Top = 2;
    banner.Interval = 3000;
    banner.Data = FixtureJpeg(60, 20);
    banner.SetEventID(11);
    banner.UpdateSize();
    TBannerContainer& container = p.BannerContainers.Add();
    container.Name = "Top";
    container.SkinID = skin.ID;
    container.Left = 7;
    container.Top = 8;
    container.AddBanner(&banner);

    p.Menus.clear();
    TMenuExRec& menu = p.AddMenuItem("mnuGame", "&Game", p.Menus, mtPopup, 5, 0, false);
    menu.Reserved = 4;
    TMenuExRec& child = p.AddMenuItem("mnuOpen", "", menu.Children, mtPopup, 11, menu.ID, false);
    child.Script->Parameter.AddText("https://example.org/help");
    child.Script->Parameter.AddParam(9, 3, "\x01\x02\x03");

    auto group = std::make_unique<TActionGroup>();
    group->Caption = "Group";
    TActionItem& action = group->AddAction();
    action.Caption = "Act";
    TScriptItem& script = action.AddScript();
    script.ID = 11;
    script.Parameter.AddText("file.txt");
    p.ActionGroups.push_back(std::move(group));
}

}  // namespace jigsaw::test
