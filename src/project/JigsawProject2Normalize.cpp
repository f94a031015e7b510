// The clean-up after a load: the older single-skin form, background records, menu identifiers
// and sound formats. (Missing piece shapes are made in JigsawProject2Shapes.cpp.)

#include "project/JigsawProject2.h"

namespace jigsaw {

void TJigsawProject2::Normalize() {
    NormalizeLegacySkin();
    NormalizeBackgrounds();
    GenerateMissingShapes();
    NormalizeMenuIDs(Menus, 0);
    DeriveSoundFormats();
}

void TJigsawProject2::NormalizeLegacySkin() {
    if (LegacySkinBitmap.empty() || !Skins.empty()) return;
    TSkinRec skin = NewSkin();
    skin.Bitmap = LegacySkinBitmap;
    skin.WindowStyle = WindowStyle;
    skin.Reserved1 = FWindowSkip;
    skin.FieldLeft = LegacySkinRect.Left;
    skin.FieldTop = LegacySkinRect.Top;
    skin.FieldWidth = LegacySkinRect.Width;
    skin.FieldHeight = LegacySkinRect.Height;
    skin.Reserved2 = LegacySkinRect.Reserved;
    for (const auto& button : Buttons) skin.ButtonIDs.push_back(button.ID);
    Skins.insert(Skins.begin(), std::move(skin));
}

void TJigsawProject2::NormalizeBackgrounds() {
    if (static_cast<size_t>(BackgroundCount()) == BackgroundStyles.size()) return;
    // Existing records stay, and the first record of a picture is the one that counts.
    for (const auto& picture : Pictures) {
        if (!IsBackgroundPicture(picture.ID)) continue;
        BackgroundStyles.push_back(
            {picture.ID, DefaultBackgroundStyle, static_cast<int32_t>(FBackgroundDefaultSkip), 0});
    }
}

void TJigsawProject2::NormalizeMenuIDs(TMenuTree& items, uint32_t parentID) {
    // Only items without an identifier, and the subtrees below them, are given new ones.
    for (auto& item : items) {
        if (item.ID != 0) continue;
        item.ID = NewMenuItemID();
        item.ParentID = parentID;
        NormalizeMenuIDs(item.Children, item.ID);
    }
}

void TJigsawProject2::DeriveSoundFormats() {
    if (SoundFormats.Count() != 0) return;
    for (const auto& wave : Waves) {
        if (wave.ID <= 0xFF)
            SoundFormats.Add(wave.ID, kSoundCodeWAV);
        else if ((wave.ID & ~uint32_t{0xFF00}) == 0)
            SoundFormats.Add(wave.ID, kSoundCodeMIDI);
    }
}

}  // namespace jigsaw
