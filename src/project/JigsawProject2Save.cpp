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

// Zero bytes that stand beside one-byte fields in some fixed-size sections. They count towards the
// length given in the section header, so changing a count here means changing that length too.
void WritePadding(TMemoryStream& out, int count) {
    for (int i = 0; i < count; ++i) out.WriteU8(0);
}

// A counted block followed by a skip count of 0, the payload of several sections.
void WriteBlockSection(TMemoryStream& out, uint16_t tag, const std::vector<uint8_t>& block) {
    // The 8 covers the block's own 32-bit count and the closing skip count, so an empty block
    // still makes a section of length 8.
    out.WriteSectionHeader(tag, SectionLength(8 + block.size()));
    out.WriteBlock(block);
    out.WriteU32(0);
}

}  // namespace

// Saving is not a read-only operation: MakePreview renews the thumbnail and its piece counts, and
// WriteBody may fill the saved game and the precomputed cuts, all of which stay in the object
// afterwards.
void TJigsawProject2::SaveToStream(TMemoryStream& target) {
    // MakePreview goes back to offset 4 of its stream to fill in a length. A stream of its own
    // keeps that offset right even when `target` already holds data.
    TMemoryStream preview;
    MakePreview(preview);
    target.WriteBytes(preview.Bytes());

    // The body is gathered whole before compression, with its magic bytes and end section inside
    // the compressed data. The preview goes out uncompressed in front, so it can be had without
    // unpacking the body.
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

// Most lengths below are sums worked out by hand from the fields that follow them. A field added,
// dropped or resized must change its section's length in the same edit, or a reader going by the
// length loses its place.
void TJigsawProject2::WriteBody(TMemoryStream& out) {
    for (const auto& picture : Pictures) picture.Write(out, psPicture);
    for (const auto& wave : Waves) wave.Write(out, psWave);
    for (const auto& event : SoundEvents) event.Write(out);

    // This replaces the saved game held so far, except in a project without pictures, where
    // MakeSavedGame returns at once and the old values stay. With the option off, a saved game
    // already held is still written.
    if (StorePresetGame) MakeSavedGame();
    if (SavedPiecesX >= 1 && SavedPiecesY >= 1) {
        // The piece data has no count of its own; its size is the section length less 12, for the
        // two dimensions and the skip count. A cut of 3 x 2 pieces at 40 bytes each gives 240
        // bytes of data and a length of 252.
        out.WriteSectionHeader(psSavedGame, SectionLength(12 + SavedPieces.size()));
        out.WriteI32(SavedPiecesX);
        out.WriteI32(SavedPiecesY);
        out.WriteBytes(SavedPieces);
        out.WriteU32(0);
    }
    // Cuts already held are written as they are. Only an empty list is filled, from the ranges
    // marked Precompute, and what is made then also serves later saves of this object.
    if (PresetCuts.empty()) MakePresetCuts();
    for (const auto& cut : PresetCuts) cut.Write(out);

    // Three one-byte fields and one byte of padding make 4, the colour 4 and the skip count 4: 12
    // in all.
    out.WriteSectionHeader(psPlaySettings, 12);
    out.WriteU8(DefaultDifficulty);
    out.WriteU8(JigsawMagnet);
    out.WriteBool(DrawOutline);
    WritePadding(out, 1);
    out.WriteU32(OutlineColor);
    out.WriteU32(0);

    out.WriteSectionHeader(psPresetRange, 16);
    out.WriteI32(PresetRangeMin);
    out.WriteI32(PresetRangeMax);
    out.WriteBool(StorePresetGame);
    WritePadding(out, 3);
    out.WriteU32(0);

    for (const auto& range : PieceRanges) range.Write(out);

    out.WriteSectionHeader(psPictureOrder, 8);
    out.WriteU8(PictureOrder);
    WritePadding(out, 3);
    out.WriteU32(0);

    out.WriteSectionHeader(psTimeTrial, 12);
    out.WriteBool(TimeTrialMode);
    WritePadding(out, 3);
    out.WriteI32(Ticks);
    out.WriteU32(0);

    // The 10 is 2 for the style, 4 for the bitmap's count and 4 for the skip count. The section is
    // written even when there is no legacy bitmap, since it also carries the window style.
    out.WriteSectionHeader(psWindow, SectionLength(10 + LegacySkinBitmap.size()));
    out.WriteU16(WindowStyle);
    out.WriteBlock(LegacySkinBitmap);
    out.WriteU32(0);

    for (const auto& button : Buttons) button.Write(out);

    // A rectangle with either side zero counts as absent and gets no section.
    if (LegacySkinRect.Width != 0 && LegacySkinRect.Height != 0) {
        out.WriteSectionHeader(psLegacySkinRect, 20);
        out.WriteI32(LegacySkinRect.Left);
        out.WriteI32(LegacySkinRect.Top);
        out.WriteI32(LegacySkinRect.Width);
        out.WriteI32(LegacySkinRect.Height);
        out.WriteU32(0);
    }

    WriteBlockSection(out, psAboutPicture, AboutPicture);

    out.WriteSectionHeader(psBackgroundDefault, 8);
    out.WriteI32(DefaultBackgroundStyle);
    out.WriteU32(0);

    for (const auto& skin : Skins) skin.Write(out);

    out.WriteSectionHeader(psTitle, SectionLength(8 + Title.size()));
    out.WriteString(Title);
    out.WriteU32(0);

    WriteBlockSection(out, psIcon, Icon);

    // No padding here: two single bytes and the skip count make 6.
    out.WriteSectionHeader(psSoundSettings, 6);
    out.WriteBool(SoundOn);
    out.WriteU8(WindowPosition);
    out.WriteU32(0);

    for (const auto& style : BackgroundStyles) style.Write(out);

    // A group's size is known only once it has been written, so each goes through a stream of its
    // own first. The 4 is the block's count; no skip count follows.
    for (const auto& group : ActionGroups) {
        TMemoryStream block;
        group->SaveToStream(block);
        out.WriteSectionHeader(psActionGroup, SectionLength(4 + block.Size()));
        out.WriteBlock(block);
    }

    TMemoryStream menus;
    WriteMenuTree(menus, Menus);
    out.WriteSection(psMenuTree, menus);

    // From here on the small option sections hold their fields alone, without a skip count: two
    // integers make 8 here, one flag makes 1 and three flags make 3 below.
    out.WriteSectionHeader(psSelection, 8);
    out.WriteI32(BackgroundIndex);
    out.WriteI32(SkinIndex);

    for (const auto& shapes : PieceShapes) shapes.Write(out);

    out.WriteSectionHeader(psUseShapes, 1);
    out.WriteBool(UseStoredShapes);

    for (const auto& clock : ClockDisplays) clock.Write(out);

    out.WriteSectionHeader(psPieceOptions, 3);
    out.WriteBool(NoPieceRotation);
    out.WriteBool(NoPieceShadow);
    out.WriteBool(FlatPiece);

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
