// The project commands (inspect, unpack, pack, embed, extract, scores), run as a puzzle maker
// would run them.

#include <gtest/gtest.h>

#include <filesystem>

#include "RunTool.h"
#include "base/Files.h"
#include "base/ZLib.h"
#include "graphics/Jpeg.h"
#include "graphics/Png.h"
#include "persist/HighScore.h"
#include "project/EmbeddedProject.h"
#include "project/JigsawProject2.h"

namespace jigsaw::tool::test {
namespace {

TJson Parse(const TToolResult& r) {
    EXPECT_EQ(r.ExitCode, 0) << r.Err;
    EXPECT_TRUE(r.Err.empty()) << r.Err;
    return TJson::Parse(r.Out);
}

std::string Quote(const std::string& path) {
    return "'" + path + "'";
}

void WriteText(const std::string& path, const std::string& text) {
    WriteFileBytes(path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

std::vector<uint8_t> Jpeg(int w, int h, TColor32 colour) {
    TBitmap32 b(w, h);
    b.Clear(colour);
    return EncodeJpeg(b);
}

// A RIFF wave file of `samples` 8-bit mono samples at 8 kHz.
std::vector<uint8_t> Wave(uint32_t samples) {
    TMemoryStream s;
    s.WriteBytes(std::vector<uint8_t>{'R', 'I', 'F', 'F'});
    s.WriteU32(36 + samples);
    s.WriteBytes(std::vector<uint8_t>{'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    s.WriteU32(16);
    s.WriteU16(1);
    s.WriteU16(1);
    s.WriteU32(8000);
    s.WriteU32(8000);
    s.WriteU16(1);
    s.WriteU16(8);
    s.WriteBytes(std::vector<uint8_t>{'d', 'a', 't', 'a'});
    s.WriteU32(samples);
    s.WriteBytes(std::vector<uint8_t>(samples, 128));
    return s.TakeBytes();
}

const TJson& At(const TJson& o, const char* key) {
    const TJson* v = o.Get(key);
    if (!v) throw std::runtime_error(std::string("missing key ") + key);
    return *v;
}

TEST(PackCommand, HandWrittenManifestWithThreePicturesAndTwoSoundsReadsBack) {
    TScratchDir dir;
    WriteFileBytes(dir / "harbour.jpg", Jpeg(640, 480, 0xFF336699));
    WriteFileBytes(dir / "tower.jpg", Jpeg(300, 400, 0xFF996633));
    WriteFileBytes(dir / "sand.jpg", Jpeg(64, 64, 0xFFCCBB88));
    WriteFileBytes(dir / "click.wav", Wave(100));
    WriteFileBytes(dir / "music.wav", Wave(800));
    WriteText(dir / "project.json", R"({
        "Title": "Harbour Puzzles \u00e9t\u00e9",
        "DefaultDifficulty": 3,
        "TimeTrialMode": true,
        "Ticks": 900,
        "Pictures": [
            {"ID": 4660, "Name": "Harbour", "File": "harbour.jpg"},
            {"ID": 4661, "Name": "Tower", "File": "tower.jpg"},
            {"ID": 65536, "Name": "Sand", "File": "sand.jpg"}
        ],
        "Waves": [
            {"ID": 5, "Name": "Click", "File": "click.wav"},
            {"ID": 6, "Name": "Music", "File": "music.wav"}
        ],
        "SoundEvents": [
            {"Event": 0, "Sounds": [6]}, {"Event": 1}, {"Event": 2}, {"Event": 3},
            {"Event": 4}, {"Event": 5}, {"Event": 6}, {"Event": 7, "Sounds": [5]},
            {"Event": 8}, {"Event": 9, "Sounds": [5]}
        ],
        "PieceRanges": [{"PictureID": 4661, "MinPieces": 51, "MaxPieces": 100}],
        "BackgroundIndex": 2
    })");
    const TJson packed =
        Parse(RunTool("pack " + Quote(dir / "project.json") + " -o " + Quote(dir / "out.prj")));
    EXPECT_EQ(At(packed, "Output").AsString(), dir / "out.prj");

    const TJson p = Parse(RunTool("inspect " + Quote(dir / "out.prj")));
    EXPECT_EQ(At(p, "Title").AsString(), "Harbour Puzzles \xC3\xA9t\xC3\xA9");
    EXPECT_EQ(At(p, "DefaultDifficulty").AsInteger(), 3);
    EXPECT_TRUE(At(p, "TimeTrialMode").AsBool());
    EXPECT_EQ(At(p, "Ticks").AsInteger(), 900);
    const auto& pictures = At(p, "Pictures").AsArray();
    ASSERT_EQ(pictures.size(), 3u);
    const char* names[] = {"Harbour", "Tower", "Sand"};
    const char* files[] = {"harbour.jpg", "tower.jpg", "sand.jpg"};
    const int64_t ids[] = {4660, 4661, 65536};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(At(pictures[i], "ID").AsInteger(), ids[i]);
        EXPECT_EQ(At(pictures[i], "Name").AsString(), names[i]);
        EXPECT_EQ(At(pictures[i], "DataSize").AsInteger(),
                  static_cast<int64_t>(ReadFileBytes(dir / files[i]).size()));
    }
    const auto& waves = At(p, "Waves").AsArray();
    ASSERT_EQ(waves.size(), 2u);
    EXPECT_EQ(At(waves[1], "Name").AsString(), "Music");
    EXPECT_EQ(At(waves[1], "DataSize").AsInteger(), 844);
    const auto& events = At(p, "SoundEvents").AsArray();
    ASSERT_EQ(events.size(), 10u);
    EXPECT_EQ(At(events[7], "Sounds").AsArray().at(0).AsInteger(), 5);
    // Derived on load: identifiers up to 0xFF are waves.
    EXPECT_EQ(At(p, "SoundFormats").AsArray().size(), 2u);
    // The thumbnail of the first puzzle picture and the shapes made for both puzzle pictures.
    EXPECT_EQ(At(p, "PreviewWidth").AsInteger(), 60);  // 640 x 480 at 0.95^46
    EXPECT_EQ(At(p, "PreviewHeight").AsInteger(), 45);
    EXPECT_EQ(At(p, "PieceShapes").AsArray().size(), 2u);
    EXPECT_EQ(At(p, "BackgroundIndex").AsInteger(), 2);
    EXPECT_EQ(At(At(p, "PieceRanges").AsArray().at(0), "MaxPieces").AsInteger(), 100);
    // Without Menus the standard menu bar (4 menus) and popup menu (12 items) are added.
    EXPECT_EQ(At(p, "Menus").AsArray().size(), 16u);
    // What each puzzle picture plays as: Tower by its range (Normal, at most 100 pieces);
    // Harbour has no range while another picture has one, which the player answers with size
    // factor 1 and the previous game's difficulty, and a note says so.
    const auto& summary = At(packed, "Pictures").AsArray();
    ASSERT_EQ(summary.size(), 2u);
    EXPECT_EQ(At(summary[1], "Difficulty").AsString(), "Normal");
    EXPECT_LE(At(summary[1], "Pieces").AsInteger(), 100);
    EXPECT_EQ(At(summary[0], "Difficulty").AsString(), "kept from the previous game");
    const auto& notes = At(packed, "Notes").AsArray();
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(notes[0].AsString().rfind("Menus: not given", 0), 0u) << notes[0].AsString();
    EXPECT_EQ(notes[1].AsString().rfind("Pictures[0]: PieceRanges holds no range", 0), 0u)
        << notes[1].AsString();
}

TEST(InspectCommand, ShowsAGeneratedFixtureFieldByField) {
    TScratchDir dir;
    TJigsawProject2 project;
    project.Title = "Caf\xE9";
    project.JigsawMagnet = 11;
    project.Icon = {0, 0, 1, 0, 5};
    project.Splash.SetBytes(Jpeg(8, 8, 0xFF000000));
    TBMPData background;
    background.ID = 0x00020000;
    background.Name = "Wood";
    background.Data = Jpeg(16, 16, 0xFF884422);
    project.Pictures.push_back(background);
    TBanner& banner = project.Banners.Add();
    banner.Name = "Ad";
    banner.URL = "http://example.org/";
    banner.Data = Jpeg(120, 60, 0xFFFFFFFF);
    banner.SetEventID(11);
    project.BannerContainers.Add().AddBanner(&banner);
    TMemoryStream stream;
    project.SaveToStream(stream);
    WriteFileBytes(dir / "fixture.prj", stream.Bytes());

    const TJson p = Parse(RunTool("inspect " + Quote(dir / "fixture.prj")));
    EXPECT_EQ(At(p, "Title").AsString(), "Caf\xC3\xA9");
    EXPECT_EQ(At(p, "JigsawMagnet").AsInteger(), 11);
    EXPECT_EQ(At(p, "IconSize").AsInteger(), 5);
    EXPECT_EQ(At(p, "SplashSize").AsInteger(), static_cast<int64_t>(project.Splash.Bytes().size()));
    EXPECT_EQ(At(p, "AboutPictureSize").AsInteger(), 0);
    EXPECT_TRUE(At(p, "SelectionStored").AsBool());
    const TJson& b = At(p, "Banners").AsArray().at(0);
    EXPECT_EQ(At(b, "Width").AsInteger(), 120);
    EXPECT_EQ(At(b, "Height").AsInteger(), 60);
    EXPECT_EQ(At(At(b, "Script"), "Command").AsInteger(), 11);
    const TJson& param = At(At(b, "Script"), "Params").AsArray().at(0);
    EXPECT_EQ(At(param, "Type").AsInteger(), 2);
    EXPECT_EQ(At(param, "Text").AsString(), "http://example.org/");
    const TJson& container = At(p, "BannerContainers").AsArray().at(0);
    EXPECT_EQ(At(container, "Banners").AsArray().at(0).AsInteger(), banner.ID);
    EXPECT_EQ(At(container, "Width").AsInteger(), 120);
    const TJson& style = At(p, "BackgroundStyles").AsArray().at(0);
    EXPECT_EQ(At(style, "PictureID").AsInteger(), 0x00020000);
    const TJson& menu = At(p, "Menus").AsArray().at(0);
    EXPECT_EQ(At(menu, "Caption").AsString(), "&File");
    EXPECT_EQ(At(At(menu, "Children").AsArray().at(0), "Command").AsInteger(), 3);
    // Every field of the project is there.
    for (const char* key : {"DefaultDifficulty",
                            "OutlineColor",
                            "DrawOutline",
                            "SavedPiecesSize",
                            "OldMenus",
                            "PresetCuts",
                            "PictureOrder",
                            "PreviewPiecesX",
                            "StorePresetGame",
                            "WindowStyle",
                            "LegacySkinBitmapSize",
                            "LegacySkinRect",
                            "Buttons",
                            "Skins",
                            "DefaultBackgroundStyle",
                            "SoundOn",
                            "WindowPosition",
                            "ActionGroups",
                            "UseStoredShapes",
                            "NoPieceRotation",
                            "NoPieceShadow",
                            "FlatPiece",
                            "ClockDisplays",
                            "SkinIndex"})
        EXPECT_NE(p.Get(key), nullptr) << key;
}

TEST(UnpackCommand, PackOfAnUnpackedProjectUnpacksToTheSameManifest) {
    TScratchDir dir;
    TJigsawProject2 project;
    TBMPData picture;
    picture.ID = 0x0101;
    picture.Name = "\x93Quoted\x94";
    picture.Data = Jpeg(200, 100, 0xFF204080);
    project.Pictures.push_back(picture);
    TWaveData wave;
    wave.ID = 0x0300;
    wave.Data = {'M', 'T', 'h', 'd'};
    project.Waves.push_back(wave);
    TSkinButtonRec button = project.NewButton();
    button.Width = 1;
    button.Height = 1;
    button.Normal = {1, 2, 3, 4};
    button.Pressed = {5, 6, 7, 8};
    project.Buttons.push_back(button);
    TMenuExRec& menu = project.AddMenuItem("Odd", "Odd", project.Menus, mtPopup, 42, 0, true);
    menu.Script->Parameter.AddParam(7, 3, "\x01\x02\x03");
    auto group = std::make_unique<TActionGroup>();
    group->Caption = "G";
    group->AddAction().AddScript().ID = 9;
    project.ActionGroups.push_back(std::move(group));
    TMemoryStream stream;
    project.SaveToStream(stream);
    WriteFileBytes(dir / "a.prj", stream.Bytes());

    const TJson first = Parse(RunTool("unpack " + Quote(dir / "a.prj") + " " + Quote(dir / "one")));
    EXPECT_FALSE(At(first, "Files").AsArray().empty());
    Parse(RunTool("pack " + Quote(dir / "one/project.json") + " -o " + Quote(dir / "b.prj")));
    Parse(RunTool("unpack " + Quote(dir / "b.prj") + " " + Quote(dir / "two")));
    std::vector<uint8_t> one = ReadFileBytes(dir / "one/project.json");
    std::vector<uint8_t> two = ReadFileBytes(dir / "two/project.json");
    EXPECT_EQ(std::string(one.begin(), one.end()), std::string(two.begin(), two.end()));
    for (const TJson& name : At(first, "Files").AsArray())
        EXPECT_EQ(ReadFileBytes(dir / ("one/" + name.AsString())),
                  ReadFileBytes(dir / ("two/" + name.AsString())))
            << name.AsString();

    const TJson manifest = TJson::Parse(std::string(one.begin(), one.end()));
    const TJson& params = At(At(manifest, "Menus").AsArray().at(2), "Params");
    EXPECT_EQ(At(params.AsArray().at(0), "Type").AsInteger(), 7);
    EXPECT_TRUE(params.AsArray().at(0).Get("File"));
    EXPECT_EQ(At(At(manifest, "Pictures").AsArray().at(0), "File").AsString(), "picture-0.jpg");
}

TEST(PackCommand, MistakesInTheManifestAreNamedByTheirKeyFileOrRecord) {
    TScratchDir dir;
    WriteFileBytes(dir / "ok.jpg", Jpeg(64, 48, 0xFF336699));
    WriteFileBytes(dir / "broken.jpg", std::vector<uint8_t>{0xFF, 0xD8, 0xFF, 0xE0, 0, 16, 'J'});
    WriteText(dir / "notes.txt", "not a picture");
    struct {
        const char* Manifest;
        std::string Message;
    } cases[] = {
        {R"({"Picture": [{"File": "ok.jpg"}]})", "Picture: unknown key (did you mean Pictures?)\n"},
        {R"({"Pictures": [{"Fle": "ok.jpg"}]})",
         "Pictures[0].Fle: unknown key (did you mean File?)\n"},
        {R"({"Pictures": [{"File": "ok.jpg"}], "Menus": [{"Children": [{"Comand": 3}]}]})",
         "Menus[0].Children[0].Comand: unknown key (did you mean Command?)\n"},
        {R"({"Pictures": [{"File": "ok.jpg"}, {"File": "missing.jpg"}]})",
         "Pictures[1].File: Cannot open file " + (dir / "missing.jpg") + "\n"},
        {R"({"Pictures": [{"File": "broken.jpg"}]})", "Pictures[0].File: " + (dir / "broken.jpg")},
        {R"({"Pictures": [{"File": "notes.txt"}]})",
         "Pictures[0].File: " + (dir / "notes.txt") + ": not a picture"},
        {R"({"Pictures": []})", "Pictures: no picture is given"},
        {R"({"Pictures": [{"ID": 65536, "File": "ok.jpg"}, {"ID": 131072, "File": "ok.jpg"}]})",
         "Pictures: none of the pictures is a puzzle picture"},
        {R"({"Title": "\u4e2d"})", "Title: Text cannot be stored in the Windows-1252 code page"},
        {R"({"JigsawMagnet": 300})", "JigsawMagnet: must lie between 0 and 255\n"},
        {R"({"Ticks": 1.5})", "Ticks: must be an integer\n"},
        {R"({"SoundOn": 1})", "SoundOn: must be true or false\n"},
        {R"({"BannerContainers": [{"Banners": [7]}]})",
         "BannerContainers[0].Banners: no banner has the identifier 7\n"},
        {"{\n  \"Title\": \"x\"\n  \"Ticks\": 5\n}",
         (dir / "bad.json") + ": JSON error at line 3, column "},
        {R"({"Title": "a", "Title": "b"})",
         (dir / "bad.json") + ": JSON error: Title is given twice"},
    };
    for (const auto& c : cases) {
        WriteText(dir / "bad.json", c.Manifest);
        TToolResult r = RunTool("pack " + Quote(dir / "bad.json") + " -o " + Quote(dir / "x.prj"));
        EXPECT_EQ(r.ExitCode, 1) << c.Manifest;
        EXPECT_TRUE(r.Out.empty()) << c.Manifest;
        EXPECT_EQ(r.Err.rfind(c.Message, 0), 0u) << r.Err << "\nexpected: " << c.Message;
        EXPECT_FALSE(std::filesystem::exists(dir / "x.prj")) << c.Manifest;
    }
}

TEST(PackCommand, PicturesInOtherFormatsAreConvertedToJpeg) {
    TScratchDir dir;
    TBitmap32 picture(300, 200);
    picture.Clear(0xFF20A040);
    WriteFileBytes(dir / "photo.png", EncodePng(picture));
    WriteText(dir / "project.json", R"({"Pictures": [{"Name": "Photo", "File": "photo.png"}]})");
    const TJson packed =
        Parse(RunTool("pack " + Quote(dir / "project.json") + " -o " + Quote(dir / "out.prj")));
    const auto& notes = At(packed, "Notes").AsArray();
    ASSERT_EQ(notes.size(), 3u);
    // Nothing but the new project's range 0-0 decides: the maker is told how to get more.
    EXPECT_EQ(notes[2].AsString().rfind("Pictures[0] plays Easy, ", 0), 0u) << notes[2].AsString();
    EXPECT_EQ(notes[0].AsString(), "Pictures[0].File: " + (dir / "photo.png") +
                                       " converted from PNG, stored as JPEG at quality 90");
    TJigsawProject2 project;
    TMemoryStream stream(ReadFileBytes(dir / "out.prj"));
    project.LoadFromStream(stream);
    const TBitmap32 stored = DecodeJpeg(project.Pictures.at(0).Data);
    EXPECT_EQ(stored.Width(), 300);
    EXPECT_EQ(stored.Height(), 200);
    EXPECT_NEAR(static_cast<int>((stored.Pixel(150, 100) >> 8) & 0xFF), 0xA0, 3);
}

// Every banner decodes on its own, but together they take more pixels than the player decodes
// for one project: the load would fail with "Invalid data.", so pack refuses and names the first
// banner that goes over.
TEST(PackCommand, BannersBeyondThePlayersBudgetAreRefusedByName) {
    TScratchDir dir;
    WriteFileBytes(dir / "ok.jpg", Jpeg(64, 48, 0xFF336699));
    WriteFileBytes(dir / "wide.jpg", Jpeg(4096, 1024, 0xFFFFFFFF));
    std::string banners;
    for (int i = 0; i < 17; ++i)
        banners += std::string(i ? "," : "") + R"({"File": "wide.jpg", "EventID": 11})";
    WriteText(dir / "project.json",
              R"({"Pictures": [{"File": "ok.jpg"}], "Banners": [)" + banners + "]}");
    TToolResult r =
        RunTool("pack " + Quote(dir / "project.json") + " -o " + Quote(dir / "out.prj"));
    EXPECT_EQ(r.ExitCode, 1);
    EXPECT_EQ(r.Err.rfind("Banners[16]: the player would refuse the project with \"Invalid "
                          "data.\"",
                          0),
              0u)
        << r.Err;
    EXPECT_FALSE(std::filesystem::exists(dir / "out.prj"));
}

TEST(InspectCommand, DamagedFilesGiveTheSystemsMessageAlone) {
    TScratchDir dir;
    TMemoryStream body(std::vector<uint8_t>{0x03, 0x50, 0x5A, 0x59, 0xAA, 0x1E, 0, 0, 0, 0});
    TMemoryStream wrongMagic;
    CompressStream(body, wrongMagic);
    WriteFileBytes(dir / "magic.prj", wrongMagic.Bytes());
    WriteFileBytes(dir / "noise.prj", std::vector<uint8_t>(100, 0x42));
    // Four bytes, then an offset far beyond the end and the trailer's magic.
    const std::vector<uint8_t> trailer = {1, 2, 3, 4, 0xFF, 0xFF, 0, 0, 0xD1, 0xD2, 0x03, 0x00};
    WriteFileBytes(dir / "trailer.bin", trailer);
    struct {
        std::string File;
        std::string Message;
    } cases[] = {{dir / "magic.prj", "Invalid data.\n"},
                 {dir / "noise.prj", "Error reading header.\n"},
                 {dir / "trailer.bin", "Stream read error\n"},
                 {dir / "none.prj", "Cannot open file " + (dir / "none.prj") + "\n"}};
    for (const auto& c : cases) {
        TToolResult r = RunTool("inspect " + Quote(c.File));
        EXPECT_EQ(r.ExitCode, 1) << c.File;
        EXPECT_TRUE(r.Out.empty());
        EXPECT_EQ(r.Err, c.Message);
    }
}

TEST(EmbedCommand, PlayerWithProjectStaysExecutableAndGivesTheProjectBack) {
    TScratchDir dir;
    std::vector<uint8_t> player(5000, 0x90);
    WriteFileBytes(dir / "player", player);
    std::filesystem::permissions(dir / "player", std::filesystem::perms::owner_all);
    TJigsawProject2 project;
    project.Title = "Embedded";
    TMemoryStream stream;
    project.SaveToStream(stream);
    WriteFileBytes(dir / "game.prj", stream.Bytes());

    const TJson out = Parse(RunTool("embed " + Quote(dir / "player") + " " +
                                    Quote(dir / "game.prj") + " -o " + Quote(dir / "game")));
    EXPECT_EQ(At(out, "ArchiveOffset").AsInteger(), 5000);
    auto perms = std::filesystem::status(dir / "game").permissions();
    EXPECT_NE(perms & std::filesystem::perms::owner_exec, std::filesystem::perms::none);
    EXPECT_EQ(At(Parse(RunTool("inspect " + Quote(dir / "game"))), "Title").AsString(), "Embedded");

    Parse(RunTool("extract " + Quote(dir / "game") + " -o " + Quote(dir / "back.prj")));
    EXPECT_EQ(ReadFileBytes(dir / "back.prj"), ReadFileBytes(dir / "game.prj"));

    TToolResult none = RunTool("extract " + Quote(dir / "player") + " -o " + Quote(dir / "x"));
    EXPECT_EQ(none.ExitCode, 1);
    EXPECT_TRUE(none.Out.empty());
    TToolResult broken = RunTool("embed " + Quote(dir / "player") + " " + Quote(dir / "player") +
                                 " -o " + Quote(dir / "y"));
    EXPECT_EQ(broken.ExitCode, 1);
    EXPECT_EQ(broken.Err, "Error reading header.\n");
}

TEST(ScoresCommand, ShowsTheWholeTables) {
    TScratchDir dir;
    THighScore scores;
    for (int i = 0; i < 12; ++i) scores.AddScore({"P" + std::to_string(i), 100 + i, hsEasy});
    scores.AddScore({"Zo\xEB", 50, hsHard});
    scores.SaveToFile(dir / "highscorefile.dat");
    const TJson out = Parse(RunTool("scores " + Quote(dir / "highscorefile.dat")));
    EXPECT_EQ(At(out, "Easy").AsArray().size(), 12u);
    EXPECT_TRUE(At(out, "Normal").AsArray().empty());
    const TJson& hard = At(out, "Hard").AsArray().at(0);
    EXPECT_EQ(At(hard, "PlayerName").AsString(), "Zo\xC3\xAB");
    EXPECT_EQ(At(hard, "Time").AsInteger(), 50);
    EXPECT_EQ(At(hard, "Difficulty").AsInteger(), 2);
}

}  // namespace
}  // namespace jigsaw::tool::test
