#include "project/JigsawProject2.h"

#include <algorithm>
#include <new>

#include "base/Files.h"
#include "base/Identifiers.h"
#include "base/Random.h"
#include "project/ExecDataError.h"
#include "project/ShellCommands.h"
#include "project/SoundEvents.h"

namespace jigsaw {
namespace {


// Searches depth first, testing an item before its children, and stops at the first match.
bool TreeHasID(const TMenuTree& tree, uint32_t id) {
    for (const auto& item : tree)
        if (item.ID == id || TreeHasID(item.Children, id)) return true;
    return false;
}

}  // namespace

TJigsawProject2::TJigsawProject2() {
    try {
        BannerContainers.Banners = &Banners;
        for (int event = 0; event < kSoundEventCount; ++event)
            SoundEvents.push_back({static_cast<uint32_t>(event), {}, 0});
        TMenuExRec& file = AddMenuItem("&File", "&File", Menus, mtMenuBar, 0, 0, true);
        AddMenuItem("E&xit", "E&xit", file.Children, mtMenuBar, cmExit, file.ID, true);
        AddMenuItem("&Help", "&Help", Menus, mtMenuBar, 0, 0, true);
    } catch (const std::bad_alloc&) {
        throw EExecDataError("Error initializing object.");
    }
}

TJigsawProject2::~TJigsawProject2() = default;

// The constructor's default events and menus go too and are not rebuilt here.
void TJigsawProject2::ClearData() {
    Waves.clear();
    Pictures.clear();
    SoundEvents.clear();
    OldMenus.clear();
    Menus.clear();
    PieceRanges.clear();
    PresetCuts.clear();
    Skins.clear();
    Buttons.clear();
    BackgroundStyles.clear();
    ActionGroups.clear();
    PieceShapes.clear();
    ClockDisplays.clear();
    // Containers refer to banners, so they go first.
    BannerContainers.Clear();
    Banners.Clear();
}

void TJigsawProject2::LoadFromFile(const std::string& fileName) {
    // The whole file is in memory before the project is touched.
    TMemoryStream stream(ReadFileBytes(fileName));
    LoadFromStream(&stream);
}

void TJigsawProject2::AssignTo(TJigsawProject2& target) const {
    if (&target == this) return;
    TMemoryStream stream;
    SaveToStream(stream);
    stream.Seek(0);
    target.LoadFromStream(&stream);
}

const std::vector<uint32_t>* TJigsawProject2::GetPieceShapes(uint32_t pictureID) const {
    for (const auto& shapes : PieceShapes)
        if (shapes.PictureID == pictureID) return &shapes.Words;
    return nullptr;
}

TSkinRec TJigsawProject2::NewSkin() const {
    TSkinRec skin;
    // Only skins already in the list are checked, so two unadded records could share an
    // identifier.
    skin.ID = NewIdentifier([this](uint32_t id) {
        return std::any_of(Skins.begin(), Skins.end(), [id](const auto& s) { return s.ID == id; });
    });
    return skin;
}

TSkinButtonRec TJigsawProject2::NewButton() const {
    TSkinButtonRec button;
    button.ID = NewIdentifier([this](uint32_t id) {
        return std::any_of(Buttons.begin(), Buttons.end(),
                           [id](const auto& b) { return b.ID == id; });
    });
    return button;
}

uint32_t TJigsawProject2::NewMenuItemID() const {
    Randomize();
    return NewIdentifier([this](uint32_t id) { return TreeHasID(Menus, id); });
}

TMenuExRec& TJigsawProject2::AddMenuItem(const std::string& name, const std::string& caption,
                                         TMenuTree& target, uint8_t menuTarget, int32_t command,
                                         uint32_t parentID, bool visible) {
    TMenuExRec item;
    // The check covers Menus alone, so `target` has to belong to that tree for its items to be
    // seen by later draws.
    item.ID = NewMenuItemID();
    item.ParentID = parentID;
    item.Target = menuTarget;
    item.Name = name;
    item.Caption = caption;
    item.Visible = visible;
    item.Script->ID = command;
    target.push_back(std::move(item));
    // The reference holds until `target` next grows or is cleared.
    return target.back();
}

int TJigsawProject2::BackgroundCount() const noexcept {
    return static_cast<int>(std::count_if(Pictures.begin(), Pictures.end(),
                                          [](const auto& p) { return IsBackgroundPicture(p.ID); }));
}

// The two counts need not add up to the list's size: identifier 0x10001 is above 0xFFFF and has
// nonzero low bits, so it is in neither.
int TJigsawProject2::PuzzlePictureCount() const noexcept {
    return static_cast<int>(std::count_if(Pictures.begin(), Pictures.end(),
                                          [](const auto& p) { return IsPuzzlePicture(p.ID); }));
}

}  // namespace jigsaw
