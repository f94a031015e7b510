// The project commands (inspect, unpack, pack, embed, extract, scores), run as a puzzle maker
// would run them.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "RunTool.h"
#include "base/Files.h"
#include "base/ZLib.h"
#include "graphics/Bmp.h"
#include "graphics/Jpeg.h"
#include "graphics/Png.h"
#include "persist/HighScore.h"
#include "project/EmbeddedProject.h"
#include "project/JigsawProject2.h"
#include "sound/MidiSequence.h"
#include "sound/WaveFile.h"

namespace jigsaw::tool::test {
namespace {

// A failed run is recorded here but does not stop the test, because these are EXPECTs. The tool's
// error text is attached to both checks, so it shows in the log whatever the JSON parser then does
// with the output. Some callers drop the result and call this just for the checks.
TJson Parse(const TToolResult& r) {
    EXPECT_EQ(r.ExitCode, 0) << r.Err;
    EXPECT_TRUE(r.Err.empty()) << r.Err;
    return TJson::Parse(r.Out);
}

// The text goes out byte for byte, without a terminating zero or newline conversion, so line
// numbers in the JSON error messages match the string literal.
void WriteText(const std::string& path, const std::string& text) {
    WriteFileBytes(path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

// The colour is 0xAARRGGBB. A single flat colour survives JPEG compression nearly unchanged, which
// lets a test compare a decoded pixel with a small tolerance.
std::vector<uint8_t> Jpeg(int w, int h, TColor32 colour) {
    TBitmap32 b(w, h);
    b.Clear(colour);
    return EncodeJpeg(b);
}

// A RIFF wave file of `samples` 8-bit mono samples at 8 kHz.
std::vector<uint8_t> Wave(uint32_t samples) {
    TMemoryStream s;
    s.WriteBytes(std::vector<uint8_t>{'R', 'I', 'F', 'F'});
    // The RIFF size counts what follows this field: 4 bytes for WAVE, 8 + 16 for the fmt chunk, 8
    // for the data chunk's header, then the samples. That is 36 + samples, and the whole file is
    // 44 + samples bytes long.
    s.WriteU32(36 + samples);
    s.WriteBytes(std::vector<uint8_t>{'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    // The fmt chunk has 16 bytes: PCM format 1, one channel, 8000 samples a second, 8000 bytes a
    // second, 1 byte a frame, 8 bits a sample. The byte rate is rate x channels x bytes per
    // sample, so these fields must change together.
    s.WriteU32(16);
    s.WriteU16(1);
    s.WriteU16(1);
    s.WriteU32(8000);
    s.WriteU32(8000);
    s.WriteU16(1);
    s.WriteU16(8);
    s.WriteBytes(std::vector<uint8_t>{'d', 'a', 't', 'a'});
    s.WriteU32(samples);
    // Samples of 8 bits are unsigned in a wave file, so 128 is silence. The callers pass even
    // counts, which means the pad byte RIFF wants after an odd-sized chunk does not come up.
    s.WriteBytes(std::vector<uint8_t>(samples, 128));
    return s.TakeBytes();
}

// Throwing instead of returning null makes a missing key fail the test with the key's name. The
// result is a reference, so callers that keep it first store the parsed document in a variable; a
// temporary document serves just for values read within the same expression.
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
    // Without Menus the standard menu bar (5 menus) and popup menu (24 items) are added.
    EXPECT_EQ(At(p, "Menus").AsArray().size(), 29u);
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

// The project is built through the classes and saved directly, so a failure here points to
// inspect, or to saving and loading, and not to the reading of manifests.
TEST(InspectCommand, ShowsAGeneratedFixtureFieldByField) {
    TScratchDir dir;
    TJigsawProject2 project;
    // Inside a project, text is held in Windows-1252, so é is the single byte E9. Inspect must
    // turn it into C3 A9, as checked below.
    project.Title = "Caf\xE9";
    project.JigsawMagnet = 11;
    project.Icon = {0, 0, 1, 0, 5};
    project.Splash.SetBytes(Jpeg(8, 8, 0xFF000000));
    TBMPData background;
    background.ID = 0x00020000;
    background.Name = "Wood";
    background.Data = Jpeg(16, 16, 0xFF884422);
    project.Pictures.push_back(background);
    // The banner is held by reference because the container is given its address and its
    // identifier is read again near the end. Adding further banners between those steps could put
    // that reference at risk, depending on how the list stores them.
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
    // No about picture was set, and the key is still present with size 0. At would throw if
    // inspect left out what is empty.
    EXPECT_EQ(At(p, "AboutPictureSize").AsInteger(), 0);
    EXPECT_TRUE(At(p, "SelectionStored").AsBool());
    const TJson& b = At(p, "Banners").AsArray().at(0);
    // The fixture does not set a width or height. The 120 x 60 come from the banner's JPEG, and
    // the container's width of 120 further down follows from the banner it holds.
    EXPECT_EQ(At(b, "Width").AsInteger(), 120);
    EXPECT_EQ(At(b, "Height").AsInteger(), 60);
    // The fixture builds no script itself. Event 11 comes back as the script's command and the URL
    // as its first parameter, of type 2.
    EXPECT_EQ(At(At(b, "Script"), "Command").AsInteger(), 11);
    const TJson& param = At(At(b, "Script"), "Params").AsArray().at(0);
    EXPECT_EQ(At(param, "Type").AsInteger(), 2);
    EXPECT_EQ(At(param, "Text").AsString(), "http://example.org/");
    const TJson& container = At(p, "BannerContainers").AsArray().at(0);
    EXPECT_EQ(At(container, "Banners").AsArray().at(0).AsInteger(), banner.ID);
    EXPECT_EQ(At(container, "Width").AsInteger(), 120);
    const TJson& style = At(p, "BackgroundStyles").AsArray().at(0);
    // No background style was added either. One that points at the background picture 0x00020000
    // must have been supplied on the way through saving and loading.
    EXPECT_EQ(At(style, "PictureID").AsInteger(), 0x00020000);
    const TJson& menu = At(p, "Menus").AsArray().at(0);
    // The fixture adds no menus, so this is the standard menu bar, reached without the pack
    // command.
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
    TMidiTune tune;
    tune.Notes.push_back({0, 480, 0, 60, 100});
    wave.Data = WriteMidiFile(tune);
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
    project.PrepareForSave();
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

// A message begins with the path to the mistake, such as Menus[0].Children[0].Comand, so a maker
// can find it in a nested manifest. Mistakes in the JSON itself name the manifest file instead, as
// there is no record to point to yet.
TEST(PackCommand, MistakesInTheManifestAreNamedByTheirKeyFileOrRecord) {
    TScratchDir dir;
    WriteFileBytes(dir / "ok.jpg", Jpeg(64, 48, 0xFF336699));
    // The bytes start like a JPEG but stop inside the first segment, which claims a length of 16.
    // The file is thus taken for a picture and fails in decoding, whereas notes.txt is turned away
    // as no picture at all.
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
        {R"({"Pictures": [{"File": "ok.jpg"}], "Skins": [{"BitmapFile": "notes.txt"}]})",
         "Skins[0].BitmapFile: " + (dir / "notes.txt") + ": not a picture"},
        {"{\n  \"Title\": \"x\"\n  \"Ticks\": 5\n}",
         (dir / "bad.json") + ": JSON error at line 3, column "},
        {R"({"Title": "a", "Title": "b"})",
         (dir / "bad.json") + ": JSON error: Title is given twice"},
    };
    for (const auto& c : cases) {
        // The file name stays the same for all cases because the JSON error messages quote it.
        WriteText(dir / "bad.json", c.Manifest);
        TToolResult r = RunTool("pack " + Quote(dir / "bad.json") + " -o " + Quote(dir / "x.prj"));
        EXPECT_EQ(r.ExitCode, 1) << c.Manifest;
        EXPECT_TRUE(r.Out.empty()) << c.Manifest;
        EXPECT_EQ(r.Err.rfind(c.Message, 0), 0u) << r.Err << "\nexpected: " << c.Message;
        // A refused manifest must leave no project behind, not even a partial one. The cases share
        // this path, so a file left by one would also fail those after it.
        EXPECT_FALSE(std::filesystem::exists(dir / "x.prj")) << c.Manifest;
    }
}

TEST(PackCommand, PicturesInOtherFormatsAreConvertedToJpeg) {
    TScratchDir dir;
    TBitmap32 picture(300, 200);
    picture.Clear(0xFF20A040);
    WriteFileBytes(dir / "photo.png", EncodePng(picture));
    // Without an ID the picture gets one that makes it a puzzle picture, since pack succeeds and
    // reports how Pictures[0] plays.
    WriteText(dir / "project.json", R"({"Pictures": [{"Name": "Photo", "File": "photo.png"}]})");
    const TJson packed =
        Parse(RunTool("pack " + Quote(dir / "project.json") + " -o " + Quote(dir / "out.prj")));
    const auto& notes = At(packed, "Notes").AsArray();
    ASSERT_EQ(notes.size(), 3u);
    // Nothing but the new project's range 0-0 decides: the maker is told how to get more.
    EXPECT_EQ(notes[2].AsString().rfind("Pictures[0] plays Easy, ", 0), 0u) << notes[2].AsString();
    EXPECT_EQ(notes[0].AsString(), "Pictures[0].File: " + (dir / "photo.png") +
                                       " converted from PNG, stored as JPEG at quality 90");
    // The project is loaded through the class because inspect gives just the size of the data, and
    // the test needs the stored picture itself.
    TJigsawProject2 project;
    TMemoryStream stream(ReadFileBytes(dir / "out.prj"));
    project.LoadFromStream(stream);
    const TBitmap32 stored = DecodeJpeg(project.Pictures.at(0).Data);
    EXPECT_EQ(stored.Width(), 300);
    EXPECT_EQ(stored.Height(), 200);
    // Shifting by 8 picks out the green channel, A0 in 0xFF20A040. JPEG is lossy, hence the
    // tolerance of 3.
    EXPECT_NEAR(static_cast<int>((stored.Pixel(150, 100) >> 8) & 0xFF), 0xA0, 3);
}

// A default code beyond the largest size factor, where no range decides, is cut at that factor:
// pack and inspect say what such a code plays as.
TEST(PackCommand, ACodeBeyondTheLargestFactorIsToldWhatItPlaysAs) {
    TScratchDir dir;
    WriteFileBytes(dir / "p.jpg", Jpeg(320, 240, 0xFF20A040));
    WriteText(dir / "project.json", R"({"DefaultDifficulty": 255, "PresetRangeMin": -1,
        "PresetRangeMax": -1, "Pictures": [{"Name": "Photo", "File": "p.jpg"}]})");
    const TJson packed =
        Parse(RunTool("pack " + Quote(dir / "project.json") + " -o " + Quote(dir / "out.prj")));
    const TJson& picture = At(packed, "Pictures").AsArray().at(0);
    EXPECT_EQ(At(picture, "Pieces").AsInteger(), 9);
    const std::string note =
        "DefaultDifficulty 255 is beyond the largest size factor, 77: where no range decides, "
        "the player cuts at 77 and the game enters no hall-of-fame table";
    const auto& notes = At(packed, "Notes").AsArray();
    EXPECT_TRUE(std::ranges::any_of(notes, [&](const TJson& n) { return n.AsString() == note; }))
        << packed.Dump();

    const TToolResult inspected = RunTool("inspect " + Quote(dir / "out.prj"));
    EXPECT_EQ(inspected.ExitCode, 0);
    EXPECT_EQ(At(TJson::Parse(inspected.Out), "DefaultDifficulty").AsInteger(), 255);
    EXPECT_EQ(inspected.Err, "note: " + note + "\n");
}

// A skin's picture is the window: the player reads it as a Windows bitmap, so a PNG (which
// would pack and then fail to play) becomes one, its transparent pixels black and thus outside
// the window's shape; a bitmap is kept as it is.
TEST(PackCommand, SkinPicturesInOtherFormatsBecomeBitmapsWithTheirTransparencyOutside) {
    TScratchDir dir;
    WriteFileBytes(dir / "ok.jpg", Jpeg(64, 48, 0xFF336699));
    TBitmap32 shaped(40, 30);
    shaped.Clear(0xFF20A040);
    // The strip is ten columns wide over the full height. Its hidden colour is red and not black,
    // so a conversion that merely dropped the alpha channel would leave red and fail the pixel
    // check below.
    shaped.FillRect({0, 0, 10, 30}, 0x00FF0000);  // transparent red
    WriteFileBytes(dir / "skin.png", EncodePng(shaped));
    // The bitmap is made from the same picture but is already in the wanted format. Its bytes are
    // kept for the comparison at the end, which must hold exactly.
    const std::vector<uint8_t> bmp = EncodeBmp24(shaped);
    WriteFileBytes(dir / "skin.bmp", bmp);
    WriteText(dir / "project.json", R"({"WindowStyle": 19, "Pictures": [{"File": "ok.jpg"}],
        "Skins": [{"WindowStyle": 19, "BitmapFile": "skin.png"},
                  {"WindowStyle": 19, "BitmapFile": "skin.bmp"}]})");
    const TJson packed =
        Parse(RunTool("pack " + Quote(dir / "project.json") + " -o " + Quote(dir / "out.prj")));
    const std::string note = "Skins[0].BitmapFile: " + (dir / "skin.png") +
                             " converted from PNG to a Windows bitmap, its transparent areas "
                             "black (outside the window)";
    int found = 0;
    for (const TJson& n : At(packed, "Notes").AsArray()) {
        // The comparison adds 1 for an exact match, so the total shows that the conversion is
        // reported once and not repeated. Other notes, such as the one on menus, are let through
        // as long as they do not mention Skins[1].
        found += n.AsString() == note;
        EXPECT_EQ(n.AsString().find("Skins[1]"), std::string::npos) << n.AsString();
    }
    EXPECT_EQ(found, 1);
    TJigsawProject2 project;
    TMemoryStream stream(ReadFileBytes(dir / "out.prj"));
    project.LoadFromStream(stream);
    const TBitmap32 window = DecodeBmp(project.Skins.at(0).Bitmap);
    // These are ASSERTs because the pixels read next must lie inside the bitmap.
    ASSERT_EQ(window.Width(), 40);
    ASSERT_EQ(window.Height(), 30);
    // Column 5 is in the transparent strip and column 25 is outside it. The mask leaves out the
    // top byte, since a 24-bit bitmap carries no alpha. PNG and bitmap are both lossless, so the
    // colours are compared without tolerance.
    EXPECT_EQ(window.Pixel(5, 15) & 0xFFFFFF, 0u);
    EXPECT_EQ(window.Pixel(25, 15) & 0xFFFFFF, 0x20A040u);
    EXPECT_EQ(project.Skins.at(1).Bitmap, bmp);
}

// What packs and loads but would not show as the maker meant is pointed out, by its key.
TEST(PackCommand, SkinsThatWouldNotShowAsMeantAreNoted) {
    TScratchDir dir;
    WriteFileBytes(dir / "ok.jpg", Jpeg(64, 48, 0xFF336699));
    TBitmap32 picture(100, 80);
    picture.Clear(0xFF808080);
    WriteFileBytes(dir / "skin.bmp", EncodeBmp24(picture));
    WriteFileBytes(dir / "2x2.argb", std::vector<uint8_t>(16, 0xFF));
    WriteFileBytes(dir / "short.argb", std::vector<uint8_t>(4, 0xFF));
    const std::string skin = R"("WindowStyle": 19, "BitmapFile": "skin.bmp")";
    auto button = [](const char* hover = "2x2.argb", int command = 7) {
        return R"("ID": 5, "Width": 2, "Height": 2, "Command": )" + std::to_string(command) +
               R"(, "NormalFile": "2x2.argb", "HoverFile": ")" + hover +
               R"(", "PressedFile": "2x2.argb")";
    };
    const std::string clock = R"("FontName": "DejaVu Sans", "FontSize": 12)";
    struct {
        std::string Manifest;  // beside the picture and WindowStyle 19
        std::string Note;      // empty: no note on the skin
    } cases[] = {
        {R"("Skins": [{)" + skin + R"(, "ButtonIDs": [5], "FieldLeft": 10, "FieldTop": 10,
            "FieldWidth": 80, "FieldHeight": 60}], "Buttons": [{)" + button() + R"(}],
            "ClockDisplays": [{"SkinID": 1, )" + clock + R"(}], "Banners": [{"ID": 3,
            "File": "ok.jpg"}], "BannerContainers": [{"SkinID": 1, "Banners": [3]}])",
         ""},
        {R"("Skins": [])", "WindowStyle: 19 dresses the window in the skin at SkinIndex, but "
                           "there is no skin"},
        {R"("Skins": [{"WindowStyle": 15, "BitmapFile": "skin.bmp"}])",
         "WindowStyle: 19 dresses the window in the skin at SkinIndex, but Skins[0] has "
         "WindowStyle 15"},
        {R"("Skins": [{)" + skin + R"(, "ButtonIDs": [6]}], "Buttons": [{)" + button() + "}]",
         "Skins[0].ButtonIDs[0]: no button has the ID 6"},
        {R"("Skins": [{)" + skin + R"(, "ButtonIDs": [5]}], "Buttons": [{)" +
             button("short.argb") + "}]",
         "Buttons[0].HoverFile: 4 bytes, but a 2 x 2 button's picture takes 16 (4 bytes a "
         "pixel); what is missing shows black"},
        {R"("Skins": [{)" + skin + R"(, "ButtonIDs": [5]}], "Buttons": [{)" +
             button("2x2.argb", 27) + "}]",
         "Buttons[0].Command: 27 is no command a button runs"},
        {R"("Skins": [{)" + skin + R"(, "FieldLeft": 50, "FieldWidth": 80, "FieldHeight": 60}])",
         "Skins[0].FieldLeft: the play area (50, 0, 80 x 60) reaches beyond the 100 x 80 "
         "picture"},
        {R"("Skins": [{)" + skin + R"(}], "ClockDisplays": [{"SkinID": 9, )" + clock + "}]",
         "ClockDisplays[0].SkinID: no skin has the ID 9; the clock is never shown"},
        {R"("Skins": [{)" + skin + R"(}], "ClockDisplays": [{"SkinID": 1, "FontHeight": -16}])",
         "ClockDisplays[0].FontSize: 0, and the size decides the font's height, so FontHeight "
         "-16 is not used"},
        {R"("Skins": [{)" + skin + R"(}], "Banners": [{"File": "ok.jpg"}])",
         "Banners: a skinned window shows only the banners of its skin's BannerContainers, and "
         "no container belongs to Skins[0] (ID 1)"},
    };
    for (const auto& c : cases) {
        std::string manifest = R"({"WindowStyle": 19, "Pictures": [{"File": "ok.jpg"}], )" +
                               c.Manifest + "}";
        // The skin's identifier is fixed so that the clock can name it.
        const size_t at = manifest.find(R"("WindowStyle": 19, "BitmapFile")");
        if (at != std::string::npos) manifest.insert(at, R"("ID": 1, )");
        WriteText(dir / "project.json", manifest);
        const TJson packed =
            Parse(RunTool("pack " + Quote(dir / "project.json") + " -o " + Quote(dir / "o.prj")));
        std::vector<std::string> skinNotes;
        for (const TJson& n : At(packed, "Notes").AsArray())
            if (n.AsString().rfind("Pictures", 0) != 0 && n.AsString().rfind("Menus", 0) != 0)
                skinNotes.push_back(n.AsString());
        if (c.Note.empty()) {
            EXPECT_TRUE(skinNotes.empty()) << c.Manifest << "\n" << skinNotes.front();
        } else {
            ASSERT_EQ(skinNotes.size(), 1u) << c.Manifest;
            EXPECT_EQ(skinNotes[0].rfind(c.Note, 0), 0u) << skinNotes[0];
        }
    }
}

// Every banner decodes on its own, but together they take more pixels than the player decodes
// for one project: the load would fail with "Invalid data.", so pack refuses and names the first
// banner that goes over.
TEST(PackCommand, BannersBeyondThePlayersBudgetAreRefusedByName) {
    TScratchDir dir;
    WriteFileBytes(dir / "ok.jpg", Jpeg(64, 48, 0xFF336699));
    // 4096 x 1024 is 4,194,304 pixels. Sixteen such banners make 67,108,864, which still passes,
    // and the seventeenth, Banners[16], goes over. The banners share one file, so the pixels are
    // counted for each banner and not for each file.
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

// 70 MiB of silence deflate to a thousandth: more than the player inflates from so small a body,
// and the refusal names the limit.
TEST(PackCommand, ABodyPastThePlayersInflateLimitIsRefusedWithTheLimit) {
    TScratchDir dir;
    WriteFileBytes(dir / "sea.jpg", Jpeg(64, 48, 0xFF336699));
    WriteFileBytes(dir / "silence.wav", Wave(70u << 20));
    WriteText(dir / "m.json", R"({"Pictures": [{"ID": 1, "Name": "Sea", "File": "sea.jpg"}],
                                  "Waves": [{"ID": 1, "Name": "S", "File": "silence.wav"}]})");
    const TToolResult r = RunTool("pack " + Quote(dir / "m.json") + " -o " + Quote(dir / "o.prj"));
    EXPECT_EQ(r.ExitCode, 1);
    EXPECT_NE(r.Err.find("the player would refuse the project with \"Error reading header.\": its "
                         "body of 0.1 MiB inflates to more than the player's limit of 64.0 MiB "
                         "for a body of that size (any body 64.0 MiB, a larger one 32 times its "
                         "compressed size, 1088.0 MiB at most)"),
              std::string::npos)
        << r.Err;
    EXPECT_FALSE(std::filesystem::exists(dir / "o.prj"));

    // Such a project made elsewhere: inspect says the same below the player's message.
    TJigsawProject2 project;
    TBMPData picture;
    picture.ID = 1;
    picture.Data = ReadFileBytes(dir / "sea.jpg");
    project.Pictures.push_back(picture);
    TWaveData wave;
    wave.ID = 1;
    wave.Data = ReadFileBytes(dir / "silence.wav");
    project.Waves.push_back(wave);
    TMemoryStream stream;
    project.SaveToStream(stream);
    WriteFileBytes(dir / "silence.prj", stream.Bytes());
    const TToolResult inspected = RunTool("inspect " + Quote(dir / "silence.prj"));
    EXPECT_EQ(inspected.ExitCode, 1);
    EXPECT_TRUE(
        inspected.Err.starts_with("Error reading header.\nin section 7857 (psWave) at "
                                  "offset 700 of the inflated body: its body of 0.1 MiB "
                                  "inflates to more than the player's limit of 64.0 MiB"))
        << inspected.Err;
}

// What loads but cannot be played: pack refuses it by its record with the player's message,
// and inspect reports it.
TEST(PackCommand, LimitsThePlayerAppliesAtSetUpAreRefusedByRecord) {
    TScratchDir dir;
    WriteFileBytes(dir / "ok.jpg", Jpeg(64, 48, 0xFF336699));
    TBitmap32 picture(100, 80);
    picture.Clear(0xFF808080);
    WriteFileBytes(dir / "skin.bmp", EncodeBmp24(picture));
    // A bitmap whose header claims 16384 x 16384 over the few bytes of a small one.
    std::vector<uint8_t> claims = EncodeBmp24(picture);
    for (int i = 0; i < 2; ++i) {
        claims[18 + 4 * i] = 0x00;
        claims[19 + 4 * i] = 0x40;
    }
    WriteFileBytes(dir / "claims.bmp", claims);
    WriteFileBytes(dir / "2x2.argb", std::vector<uint8_t>(16, 0xFF));
    // Zeros: the states of 400 x 100 pieces pack into a few kilobytes.
    WriteFileBytes(dir / "slot.bin", std::vector<uint8_t>(400 * 100 * 40, 0));
    const std::string skin = R"("Skins": [{"ID": 1, "WindowStyle": 19, "BitmapFile": "skin.bmp")";
    const std::string big = "2147483647";
    const struct {
        std::string Manifest;  // beside one picture and WindowStyle 19
        std::string Refusal;
    } cases[] = {
        {skin + R"(, "ButtonIDs": [5]}], "Buttons": [{"ID": 5, "Width": 100000, "Height": 100000,
             "NormalFile": "2x2.argb"}])",
         "Buttons[0].Width: the player would refuse the project with \"Invalid data.\": a 100000 "
         "x 100000 button: the skin's buttons take more than the 67108864 pixels"},
        {skin + R"(}], "ClockDisplays": [{"SkinID": 1, "Width": )" + big + R"(, "Height": )" + big +
             "}]",
         "ClockDisplays[0].Width: the player would refuse the project with \"Invalid data.\": a "
         "2147483647 x 2147483647 clock display"},
        {skin + R"(, "FieldWidth": )" + big + R"(, "FieldHeight": )" + big + "}]",
         "Skins[0].FieldWidth: the player would refuse the project with \"Invalid data.\": a "
         "play area of 2147483647 x 2147483647 pixels, more than a play field can have"},
        {skin + R"(, "FieldLeft": -)" + big + R"(, "FieldWidth": 10, "FieldHeight": 10}])",
         "Skins[0].FieldLeft: the player would refuse the project with \"Invalid data.\""},
        {R"("PictureOrder": 7, "Pictures": [{"File": "ok.jpg"}, {"File": "ok.jpg"}])",
         "PictureOrder: the player would refuse the project with \"Project doesn't contain any "
         "bitmap.\": 7 is no picture order"},
        {R"("Skins": [{"ID": 1, "WindowStyle": 19, "BitmapFile": "claims.bmp"}])",
         "Skins[0].BitmapFile: " + dir / "claims.bmp" + ": Bitmap error: pixel data is truncated"},
        {R"("SavedPiecesX": 400, "SavedPiecesY": 100, "SavedPiecesFile": "slot.bin")",
         "SavedPiecesX: the player would refuse the project with \"Project doesn't contain valid "
         "data.\": the saved-game slot's 400 x 100 grid"},
        {R"("SavedPiecesX": 7, "SavedPiecesY": 6, "SavedPiecesFile": "2x2.argb")",
         "SavedPiecesX: the player would refuse the project with \"Project doesn't contain valid "
         "data.\": the saved-game slot holds 0 piece states, too few for its 7 x 6 grid"},
    };
    for (const auto& c : cases) {
        std::string manifest = R"({"WindowStyle": 19, )" + c.Manifest;
        if (c.Manifest.find("\"Pictures\"") == std::string::npos)
            manifest += R"(, "Pictures": [{"File": "ok.jpg"}])";
        WriteText(dir / "project.json", manifest + "}");
        const TToolResult r =
            RunTool("pack " + Quote(dir / "project.json") + " -o " + Quote(dir / "o.prj"));
        EXPECT_EQ(r.ExitCode, 1) << c.Refusal;
        EXPECT_TRUE(r.Err.starts_with(c.Refusal)) << r.Err;
        EXPECT_FALSE(std::filesystem::exists(dir / "o.prj"));
    }

    // A skin picture whose header claims 16384 x 16384 over a few bytes loads (the picture is
    // decoded only when the skin is shown), and inspect says what the player will say then.
    TJigsawProject2 project;
    project.WindowStyle = wsSkinned;
    TBMPData photo;
    photo.ID = 1;
    photo.Data = Jpeg(64, 48, 0xFF336699);
    project.Pictures.push_back(photo);
    TSkinRec& skinRec = project.Skins.emplace_back();
    skinRec.ID = 1;
    skinRec.WindowStyle = wsSkinned;
    skinRec.Bitmap = EncodeBmp24(picture);
    for (int i = 0; i < 2; ++i) {
        skinRec.Bitmap[18 + 4 * i] = 0x00;
        skinRec.Bitmap[19 + 4 * i] = 0x40;  // 16384
    }
    TMemoryStream stream;
    project.SaveToStream(stream);
    WriteFileBytes(dir / "skin.prj", stream.Bytes());
    const TJson inspected = Parse(RunTool("inspect " + Quote(dir / "skin.prj")));
    const TJson& refuses = At(inspected, "PlayerRefuses");
    EXPECT_EQ(At(refuses, "Message").AsString(), "Invalid data.");
    EXPECT_EQ(At(refuses, "Record").AsString(), "Skins[0].Bitmap");
    EXPECT_EQ(At(refuses, "Why").AsString(), "Bitmap error: pixel data is truncated");
    skinRec.Bitmap = EncodeBmp24(picture);
    TMemoryStream whole;
    project.SaveToStream(whole);
    WriteFileBytes(dir / "whole.prj", whole.Bytes());
    EXPECT_EQ(Parse(RunTool("inspect " + Quote(dir / "whole.prj"))).Get("PlayerRefuses"), nullptr);

    // A preset game made elsewhere with a grid past the bounds: inspect names the slot.
    project.SavedPiecesX = 400;
    project.SavedPiecesY = 100;
    project.SavedPieces.assign(400 * 100 * 40, 0);
    TMemoryStream preset;
    project.SaveToStream(preset);
    WriteFileBytes(dir / "preset.prj", preset.Bytes());
    const TJson presetRefuses =
        At(Parse(RunTool("inspect " + Quote(dir / "preset.prj"))), "PlayerRefuses");
    EXPECT_EQ(At(presetRefuses, "Message").AsString(), "Project doesn't contain valid data.");
    EXPECT_EQ(At(presetRefuses, "Record").AsString(), "SavedPiecesX");
}

TEST(InspectCommand, DamagedFilesGiveTheSystemsMessageAlone) {
    TScratchDir dir;
    // These ten bytes are compressed properly, so the file gets past decompression and is refused
    // for its content. The next file does not even begin like compressed data, which gives the
    // other message.
    TMemoryStream body(std::vector<uint8_t>{0x03, 0x50, 0x5A, 0x59, 0xAA, 0x1E, 0, 0, 0, 0});
    TMemoryStream wrongMagic;
    CompressStream(body, wrongMagic);
    WriteFileBytes(dir / "magic.prj", wrongMagic.Bytes());
    WriteFileBytes(dir / "noise.prj", std::vector<uint8_t>(100, 0x42));
    // Four bytes, then an offset far beyond the end and the trailer's magic.
    const std::vector<uint8_t> trailer = {1, 2, 3, 4, 0xFF, 0xFF, 0, 0, 0xD1, 0xD2, 0x03, 0x00};
    // The file is 12 bytes long and its trailer points to 65535. The magic makes it count as a
    // program with a project inside, so the failure comes when reading at that offset and not from
    // the header check.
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
        // The whole error output is compared, so a prefix or a second line would fail, unlike in
        // the pack tests, where the key comes first.
        EXPECT_EQ(r.Err, c.Message);
    }
}

TEST(EmbedCommand, PlayerWithProjectStaysExecutableAndGivesTheProjectBack) {
    TScratchDir dir;
    std::vector<uint8_t> player(5000, 0x90);
    // The literal is split because \x7F followed directly by E would be read as one longer hex
    // escape. These four bytes are the ELF mark that embed looks for; the rest is filler, as the
    // player is not run here.
    std::copy_n("\x7F" "ELF", 4, player.begin());
    WriteFileBytes(dir / "player", player);
    // Files are not written as executable by default, so the bit is set here for embed to carry
    // over to its output.
    std::filesystem::permissions(dir / "player", std::filesystem::perms::owner_all);
    TJigsawProject2 project;
    project.Title = "Embedded";
    TMemoryStream stream;
    project.SaveToStream(stream);
    WriteFileBytes(dir / "game.prj", stream.Bytes());

    const TJson out = Parse(RunTool("embed " + Quote(dir / "player") + " " +
                                    Quote(dir / "game.prj") + " -o " + Quote(dir / "game")));
    // The player is 5000 bytes long and the project is placed right behind it, so the player's own
    // bytes keep their positions.
    EXPECT_EQ(At(out, "ArchiveOffset").AsInteger(), 5000);
    auto perms = std::filesystem::status(dir / "game").permissions();
    EXPECT_NE(perms & std::filesystem::perms::owner_exec, std::filesystem::perms::none);
    EXPECT_EQ(At(Parse(RunTool("inspect " + Quote(dir / "game"))), "Title").AsString(), "Embedded");

    Parse(RunTool("extract " + Quote(dir / "game") + " -o " + Quote(dir / "back.prj")));
    // Extract must give back the bytes as they were put in, not a project that was loaded and
    // saved again.
    EXPECT_EQ(ReadFileBytes(dir / "back.prj"), ReadFileBytes(dir / "game.prj"));

    TToolResult none = RunTool("extract " + Quote(dir / "player") + " -o " + Quote(dir / "x"));
    EXPECT_EQ(none.ExitCode, 1);
    EXPECT_TRUE(none.Out.empty());
    // Here the player stands in for the project as well. It passes as a program, so the error
    // comes from reading the second argument.
    TToolResult broken = RunTool("embed " + Quote(dir / "player") + " " + Quote(dir / "player") +
                                 " -o " + Quote(dir / "y"));
    EXPECT_EQ(broken.ExitCode, 1);
    EXPECT_EQ(broken.Err, "Error reading header.\n");

    // The arguments swapped, or a picture for the player: no "game" that cannot run.
    TToolResult swapped = RunTool("embed " + Quote(dir / "game.prj") + " " + Quote(dir / "game") +
                                  " -o " + Quote(dir / "z"));
    EXPECT_EQ(swapped.ExitCode, 1);
    EXPECT_EQ(swapped.Err, dir / "game.prj" + ": not a program; the player (jigsaw) is an ELF "
                                              "executable\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "z"));

    // A game made into a game again: the new project replaces the one it held.
    project.Title = "Again";
    // A new stream is needed because the first one still holds the earlier project.
    TMemoryStream again;
    project.SaveToStream(again);
    WriteFileBytes(dir / "again.prj", again.Bytes());
    const TJson twice = Parse(RunTool("embed " + Quote(dir / "game") + " " +
                                      Quote(dir / "again.prj") + " -o " + Quote(dir / "game2")));
    // The offset is 5000 again, so the old project was cut off before the new one was added.
    // Appending to the whole game would give a larger offset and a file that grows with each
    // round.
    EXPECT_EQ(At(twice, "ArchiveOffset").AsInteger(), 5000);
    EXPECT_EQ(At(twice, "Notes").AsArray().at(0).AsString(),
              dir / "game" + " held a project already; the new project replaces it");
    EXPECT_EQ(At(Parse(RunTool("inspect " + Quote(dir / "game2"))), "Title").AsString(), "Again");
}

TEST(ScoresCommand, ShowsTheWholeTables) {
    TScratchDir dir;
    THighScore scores;
    // Twelve scores with times from 100 to 111 go into one table. All twelve must come back, so
    // neither the file nor the command may cut the list to ten.
    for (int i = 0; i < 12; ++i) scores.AddScore({"P" + std::to_string(i), 100 + i, hsEasy});
    // The byte EB is ë in Windows-1252 and appears as C3 AB in the output, so player names are
    // converted like the texts of a project.
    scores.AddScore({"Zo\xEB", 50, hsHard});
    scores.SaveToFile(dir / "highscorefile.dat");
    const TJson out = Parse(RunTool("scores " + Quote(dir / "highscorefile.dat")));
    EXPECT_EQ(At(out, "Easy").AsArray().size(), 12u);
    // An empty table is still printed, as an empty array; a missing key would make At throw.
    EXPECT_TRUE(At(out, "Normal").AsArray().empty());
    const TJson& hard = At(out, "Hard").AsArray().at(0);
    EXPECT_EQ(At(hard, "PlayerName").AsString(), "Zo\xC3\xAB");
    EXPECT_EQ(At(hard, "Time").AsInteger(), 50);
    EXPECT_EQ(At(hard, "Difficulty").AsInteger(), 2);
}

TEST(ScoresCommand, AFileThatIsNoHallOfFameFailsWithThePlayersMessage) {
    TScratchDir dir;
    THighScore scores;
    scores.AddScore({"Ann", 100, hsEasy});
    scores.SaveToFile(dir / "good.dat");
    const std::vector<uint8_t> good = ReadFileBytes(dir / "good.dat");
    WriteText(dir / "photo.dat", "not a hall of fame");
    WriteFileBytes(dir / "cut.dat", std::vector<uint8_t>(good.begin(), good.end() - 3));
    const std::pair<std::string, std::string> cases[] = {
        {"photo.dat", "it is no hall-of-fame file: it does not begin with \"HGSC\""},
        {"cut.dat", "Stream read error"},
    };
    for (const auto& [name, reason] : cases) {
        const TToolResult r = RunTool("scores " + Quote(dir / name));
        EXPECT_EQ(r.ExitCode, 1) << name;
        EXPECT_TRUE(r.Out.empty()) << name;
        EXPECT_EQ(r.Err, "The hall of fame " + dir / name + " cannot be read (" + reason + ").\n");
    }
}

}  // namespace
}  // namespace jigsaw::tool::test
