// The manifest tables: one table per record kind serves unpack and pack alike, and the manifest
// page documents every key they hold.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "ManifestFields.h"
#include "ProjectJson.h"
#include "graphics/Bmp.h"
#include "graphics/Jpeg.h"

namespace jigsaw::tool {
namespace {

std::vector<uint8_t> Jpeg(int w, int h) {
    TBitmap32 b(w, h);
    b.Clear(0xFF408020);
    return EncodeJpeg(b);
}

// A project in which every record kind holds a record whose every field differs from what a
// new record has, so that a key lost in either direction shows.
void Fill(TJigsawProject2& p) {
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
    // The bytes are Windows-1252: E9 is an accented e, and 93 and 94 are curly quotation marks.
    p.Title = "Caf\xE9 \x93quoted\x94";
    p.Icon = {0, 0, 1, 0, 1, 0};
    p.AboutPicture = Jpeg(20, 10);
    p.Splash.SetBytes(Jpeg(30, 20));
    p.LegacySkinBitmap = {'B', 'M', 1, 2};
    p.LegacySkinRect = {1, 2, 3, 4, 5};
    p.SavedPiecesX = 1;
    p.SavedPiecesY = 1;
    p.SavedPieces.assign(40, 7);
    p.PreviewPiecesX = 6;
    p.PreviewPiecesY = 5;
    p.Preview = TBitmap32(4, 3);
    p.BackgroundIndex = 1;
    p.SkinIndex = 2;

    p.Pictures.push_back({{0x0102, "Lake", Jpeg(40, 30), 0}});
    // BackgroundIndex 1 refers to this picture by position, and the background style below refers
    // to it by identifier.
    p.Pictures.push_back({{0x00030000, "Felt", Jpeg(16, 16), 0}});
    p.Waves.push_back({{0x0300, "Tune", {'M', 'T', 'h', 'd'}, 0}});
    p.SoundFormats.Add(0x0300, kSoundCodeMIDI);
    // The same wave twice in one event: the list must keep duplicates as well as order.
    p.SoundEvents[3].Sounds = {0x0300, 0x0300};
    p.PieceRanges.push_back({0x0102, 101, 400, true, 0});
    p.PresetCuts.push_back({0x0102, 2, 1, std::vector<uint8_t>(80, 3), 0});
    p.PieceShapes.push_back({0x0102, {0x01020102, 0x02010201}});
    p.BackgroundStyles.push_back({0x00030000, 2, 9, 0});
    p.OldMenus.push_back({"a", "b", 4, 0});

    // NewButton supplies the identifier, which the skin below lists in ButtonIDs, so the button
    // has to be made first. The clock and the banner container need the skin's identifier in the
    // same way.
    TSkinButtonRec button = p.NewButton();
    button.Left = 3;
    button.Top = 4;
    button.Width = button.Height = 1;
    button.Command = 7;
    button.Reserved = 8;
    // The four images hold the numbers 1 to 16 without a repeat, so two images that change places
    // are noticed.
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
    clock.Font = {"Sans", -13, 9, fsBold | fsItalic, 0xFF00};
    clock.Transparent = true;
    clock.Width = 80;
    clock.Height = 20;
    clock.Left = 5;
    clock.Top = 6;
    clock.Color = 0xFF;
    clock.Reserved = 1;
    p.ClockDisplays.push_back(clock);

    // A reference to the banner inside the project: the container further down is given its
    // address, which must be that of the stored banner and not of a local copy.
    TBanner& banner = p.Banners.Add();
    banner.Name = "Ad";
    banner.URL = "https://example.org/";
    banner.Left = 1;
    banner.Top = 2;
    banner.Interval = 3000;
    banner.Data = Jpeg(60, 20);
    banner.SetEventID(11);
    banner.UpdateSize();
    TBannerContainer& container = p.BannerContainers.Add();
    container.Name = "Top";
    container.SkinID = skin.ID;
    container.Left = 7;
    container.Top = 8;
    container.AddBanner(&banner);

    // Drops whatever menus a new project starts with, so that the tree holds just the two items
    // below.
    p.Menus.clear();
    TMenuExRec& menu = p.AddMenuItem("mnuGame", "&Game", p.Menus, mtPopup, 5, 0, false);
    menu.Reserved = 4;
    // The child goes into menu.Children, not into the list that holds menu, so the reference to
    // menu stays good while it is used.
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
    // The group is filled before this line because the move leaves the pointer null.
    p.ActionGroups.push_back(std::move(group));
}

// A temporary folder that lives as long as the object. The process number keeps test programs
// running side by side apart, and the name keeps apart the folders of one process. Anything left
// under the same path is removed first, so a test starts with an empty folder.
class TempFolder {
  public:
    explicit TempFolder(const std::string& name)
        : FPath(std::filesystem::temp_directory_path() /
                ("jigsaw-manifest-" + std::to_string(::getpid()) + "-" + name)) {
        std::filesystem::remove_all(FPath);
        std::filesystem::create_directories(FPath);
    }
    ~TempFolder() { std::filesystem::remove_all(FPath); }
    [[nodiscard]] std::string Path() const { return FPath.string(); }

  private:
    std::filesystem::path FPath;
};

TEST(ManifestTables, EveryRecordKindReadsBackWhatItWrote) {
    TJigsawProject2 first;
    Fill(first);
    TempFolder one("one");
    TBlobFolder folder(one.Path());
    const TJson written = ProjectToJson(first, &folder);

    TJigsawProject2 second;
    // Reads the blobs back from the first folder, so that folder must still exist here.
    ProjectFromJson(written, one.Path(), second);
    TempFolder two("two");
    TBlobFolder again(two.Path());
    // A key that is written but not read back leaves its field at the default in the second
    // project, and the two texts then differ. The second export goes to its own folder so that the
    // lists of written blobs can be compared too.
    EXPECT_EQ(ProjectToJson(second, &again).Dump(), written.Dump());
    EXPECT_EQ(again.Written(), folder.Written());
}

// Canonical key paths: list positions as [], children of menus as their parents, and the
// parameters of every script as one record kind.
std::string Canonical(std::string path) {
    path = std::regex_replace(path, std::regex(R"(\[\d+\])"), "[]");
    // Each pass removes one level, for any depth: Menus[].Children[].Children[].K becomes
    // Menus[].Children[].K and then Menus[].K. The text gets 11 characters shorter each time, so
    // the loop ends. The 19 is the length of the searched text.
    for (size_t at; (at = path.find("Menus[].Children[].")) != std::string::npos;)
        path.replace(at, 19, "Menus[].");
    // Keeps the part from the last Params[]. onwards, so the same parameter key under a menu and
    // under an action counts once. A path that ends in Params itself has no such part and stays
    // whole.
    if (size_t at = path.rfind("Params[]."); at != std::string::npos) path = path.substr(at);
    return path;
}

// Walks the document and records the path of each object key, for lists and objects as well as
// plain values. List elements add no path of their own, and an empty list adds only its key. The
// recursion passes on the path with its positions; only the recorded copy is made canonical.
void CollectPaths(const TJson& value, const std::string& prefix, std::set<std::string>& paths) {
    if (value.IsObject()) {
        for (const auto& [key, item] : value.AsObject()) {
            const std::string path = prefix.empty() ? key : prefix + "." + key;
            paths.insert(Canonical(path));
            CollectPaths(item, path, paths);
        }
    } else if (value.IsArray()) {
        for (size_t i = 0; i < value.AsArray().size(); ++i)
            CollectPaths(value.AsArray()[i], prefix + "[" + std::to_string(i) + "]", paths);
    }
}

// The keys the manifest page documents: the first column of its tables, in backticks.
std::set<std::string> DocumentedPaths() {
    std::ifstream in(JIGSAW_SOURCE_DIR "/docs/manifest.md");
    // A page that cannot be opened is reported here, and the empty set returned then fails the
    // comparisons as well.
    EXPECT_TRUE(in) << "docs/manifest.md";
    std::set<std::string> paths;
    // Only a row that starts with a key in backticks matches, so headings, divider lines and
    // running text are passed over. The captured group is the key without its backticks.
    const std::regex row(R"(^\| `([A-Za-z0-9\[\]\.]+)` \|)");
    for (std::string line; std::getline(in, line);) {
        std::smatch m;
        if (std::regex_search(line, m, row)) paths.insert(m[1]);
    }
    return paths;
}

TEST(ManifestDocumentation, CoversEveryKeyUnpackWritesAndNoOther) {
    TJigsawProject2 project;
    Fill(project);
    TempFolder folder("doc");
    TBlobFolder blobs(folder.Path());
    std::set<std::string> written;
    CollectPaths(ProjectToJson(project, &blobs), "", written);
    std::set<std::string> known;
    for (const auto& path : ManifestKeyPaths()) known.insert(Canonical(path));
    const std::set<std::string> documented = DocumentedPaths();

    // Three one-way checks instead of comparing whole sets, so that each failure names its path.
    // Documented keys are held against the tables' own list, not against what this one project
    // happened to write.
    for (const auto& path : written) EXPECT_TRUE(documented.contains(path)) << path;
    for (const auto& path : known) EXPECT_TRUE(documented.contains(path)) << path;
    for (const auto& path : documented) EXPECT_TRUE(known.contains(path)) << path;
}

}  // namespace
}  // namespace jigsaw::tool
