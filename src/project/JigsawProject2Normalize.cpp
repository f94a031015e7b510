// The clean-up after a load: the older single-skin form, background records, menu identifiers
// and sound formats. (Missing piece shapes are made in JigsawProject2Pictures.cpp.)

#include <unordered_set>

#include "base/Identifiers.h"
#include "base/Random.h"
#include "project/JigsawProject2.h"

namespace jigsaw {

void TJigsawProject2::Normalize() {
    NormalizeLegacySkin();
    NormalizeBackgrounds();
    GenerateMissingShapes();
    NormalizeMenuIDs();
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

namespace {

void CollectMenuIDs(const TMenuTree& items, std::unordered_set<uint32_t>& ids) {
    for (const auto& item : items) {
        ids.insert(item.ID);
        CollectMenuIDs(item.Children, ids);
    }
}

}  // namespace

void TJigsawProject2::NormalizeMenuIDs() {
    // Each item gets what NewMenuItemID would give it. That reseeds and then draws until a value
    // is free; under a fixed seed it thus answers the next free value of one sequence, which is
    // what reseeding once and drawing on gives too. Drawing on, and looking values up in a set of
    // those taken, keeps a tree of many unnumbered items from costing the square (or, under a
    // fixed seed, the cube) of its size.
    std::unordered_set<uint32_t> taken;
    bool reseeded = false;
    auto newID = [&] {
        if (!reseeded) {
            CollectMenuIDs(Menus, taken);
            Randomize();
            reseeded = true;
        }
        uint32_t id = NewIdentifier([&](uint32_t v) { return taken.contains(v); });
        taken.insert(id);
        return id;
    };
    // Only items without an identifier, and the subtrees below them, are given new ones.
    auto number = [&](auto& self, TMenuTree& items, uint32_t parentID) -> void {
        for (auto& item : items) {
            if (item.ID != 0) continue;
            item.ID = newID();
            item.ParentID = parentID;
            self(self, item.Children, item.ID);
        }
    };
    number(number, Menus, 0);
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
