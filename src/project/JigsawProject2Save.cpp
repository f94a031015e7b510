// Writing a project stream: the preview part, then the compressed body with its sections in
// their fixed order.

#include <array>

#include "base/ZLib.h"
#include "project/ExecDataError.h"
#include "project/JigsawProject2.h"
#include "project/ProjectSections.h"

namespace jigsaw {
namespace {

constexpr std::array<uint8_t, 4> kBodyMagic = {0x03, 'P', 'Z', 'Z'};

}  // namespace

void TJigsawProject2::PrepareForSave() {
    MakePreview();
    if (StorePresetGame) MakeSavedGame();
    if (PresetCuts.empty()) MakePresetCuts();
}

void TJigsawProject2::SaveToStream(TMemoryStream& target) const {
    TMemoryStream preview;
    WritePreview(preview);
    target.WriteBytes(preview.Bytes());

    TMemoryStream body;
    try {
        body.WriteBytes(kBodyMagic.data(), kBodyMagic.size());
    } catch (const std::exception&) {
        throw EExecDataError("Error writing header.");
    }
    WriteBody(body);
    body.WriteSectionHeader(psEnd, 0);

    TMemoryStream compressed;
    CompressStream(body, compressed);
    target.WriteBytes(compressed.Bytes());
}

void TJigsawProject2::WriteBody(TMemoryStream& out) const {
    for (const auto& picture : Pictures) picture.Write(out, psPicture);
    for (const auto& wave : Waves) wave.Write(out, psWave);
    for (const auto& event : SoundEvents) event.Write(out);
    if (SavedPiecesX >= 1 && SavedPiecesY >= 1) {
        out.WriteSectionHeader(psSavedGame, SectionLength(12 + SavedPieces.size()));
        out.WriteI32(SavedPiecesX);
        out.WriteI32(SavedPiecesY);
        out.WriteBytes(SavedPieces);
        out.WriteU32(0);
    }
    for (const auto& cut : PresetCuts) cut.Write(out);
    WriteSettingsSection(psPlaySettings, out);
    WriteSettingsSection(psPresetRange, out);
    for (const auto& range : PieceRanges) range.Write(out);
    WriteSettingsSection(psPictureOrder, out);
    WriteSettingsSection(psTimeTrial, out);
    WriteSettingsSection(psWindow, out);
    for (const auto& button : Buttons) button.Write(out);
    WriteSettingsSection(psLegacySkinRect, out);
    WriteSettingsSection(psAboutPicture, out);
    WriteSettingsSection(psBackgroundDefault, out);
    for (const auto& skin : Skins) skin.Write(out);
    WriteSettingsSection(psTitle, out);
    WriteSettingsSection(psIcon, out);
    WriteSettingsSection(psSoundSettings, out);
    for (const auto& style : BackgroundStyles) style.Write(out);

    for (const auto& group : ActionGroups) {
        TMemoryStream block;
        group->SaveToStream(block);
        out.WriteSectionHeader(psActionGroup, SectionLength(4 + block.Size()));
        out.WriteBlock(block);
    }
    TMemoryStream menus;
    WriteMenuTree(menus, Menus);
    out.WriteSection(psMenuTree, menus);

    WriteSettingsSection(psSelection, out);
    for (const auto& shapes : PieceShapes) shapes.Write(out);
    WriteSettingsSection(psUseShapes, out);
    for (const auto& clock : ClockDisplays) clock.Write(out);
    WriteSettingsSection(psPieceOptions, out);

    // Containers name banners by identifier and are resolved against the banners read before
    // them, so every banner is written first.
    for (int i = 0; i < Banners.Count(); ++i) Banners.Items(i)->WriteSection(out);
    for (int i = 0; i < BannerContainers.Count(); ++i) BannerContainers.Items(i)->WriteSection(out);

    TMemoryStream formats;
    SoundFormats.SaveToStream(formats);
    out.WriteSection(psSoundFormats, formats);
    TMemoryStream splash;
    Splash.SaveToStream(splash);
    out.WriteSection(psSplash, splash);
}

}  // namespace jigsaw
