// jigsaw-fuzz-seeds DIR: writes the first corpus of every fuzz target into DIR/<target>/, each
// file made by this system's own writers (and the sample makers of the tests), so that the
// fuzzers start from inputs that reach deep into each reader.

#include <QBuffer>
#include <QImage>

#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "Command.h"
#include "ProjectStreams.h"
#include "SoundFixtures.h"
#include "engine/PieceRecord.h"
#include "graphics/Bmp.h"
#include "graphics/Jpeg.h"
#include "graphics/Png.h"
#include "persist/HighScore.h"
#include "persist/JigsawFile.h"
#include "project/ActionGroup.h"
#include "project/EmbeddedProject.h"
#include "project/JigsawProject2.h"
#include "project/MenuRecords.h"
#include "sound/MidiSequence.h"
#include "sound/WaveFile.h"

namespace jigsaw {
namespace {

namespace fs = std::filesystem;
using TBytes = std::vector<uint8_t>;

// main sets this from its argument before it calls the seeding functions, and Seed builds each
// path from it.
fs::path gRoot;

// Creates the target's folder on demand. A folder that already exists is no error, so a target can
// be seeded by several calls. A file of the same name is replaced, so names must differ within one
// target.
void Seed(const std::string& target, const std::string& name, const TBytes& bytes) {
    const fs::path dir = gRoot / target;
    fs::create_directories(dir);
    std::ofstream(dir / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

TBytes Of(const TMemoryStream& s) {
    return {s.Bytes().begin(), s.Bytes().end()};
}

// Puts the selector byte in front that the menu_tree and script_streams targets take off again:
// they choose the reader from data[0] modulo 3 or 4 and parse from the second byte on.
TBytes WithKind(uint8_t kind, const TBytes& bytes) {
    TBytes out{kind};
    out.insert(out.end(), bytes.begin(), bytes.end());
    return out;
}

// The pixels depend only on their coordinates, so each run makes the same picture. The casts wrap
// the products to a byte: x = 29 gives 261, stored as 5.
TBitmap32 Picture(int w, int h) {
    TBitmap32 b(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b.SetPixel(x, y, Color32(uint8_t(x * 9), uint8_t(y * 7), uint8_t((x ^ y) * 5)));
    return b;
}

// One picture in a format of QtGui's writer ("GIF" has none, so it is written out by hand).
TBytes QtImage(const TBitmap32& picture, const char* format) {
    // This QImage constructor uses the pixels in place and does not copy them, so the picture must
    // outlive the image. The row length passed is four bytes per pixel with no padding.
    const QImage image(reinterpret_cast<const uchar*>(picture.Bits()), picture.Width(),
                       picture.Height(), qsizetype(picture.Width()) * 4, QImage::Format_ARGB32);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // An empty result means that QtGui could not write the format; Pictures then skips it and no
    // empty seed is stored.
    if (!image.save(&buffer, format)) return {};
    return {bytes.begin(), bytes.end()};
}

// A 2 x 2 GIF89a picture with a transparent colour (global colour table of 4 entries).
const TBytes kGif = {0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x02, 0x00, 0x02, 0x00, 0x91, 0x00, 0x00,
                     0xFF, 0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x21,
                     0xF9, 0x04, 0x01, 0x00, 0x00, 0x03, 0x00, 0x2C, 0x00, 0x00, 0x00, 0x00, 0x02,
                     0x00, 0x02, 0x00, 0x00, 0x02, 0x03, 0x44, 0x34, 0x05, 0x00, 0x3B};

// A project touching every kind of section, with small pictures.
void RichProject(TJigsawProject2& p) {
    const TBytes jpeg = EncodeJpeg(Picture(40, 30));
    TBMPData picture;
    picture.ID = 0x0042;
    picture.Name = "p";
    picture.Data = jpeg;
    p.Pictures.push_back(picture);
    // The same name and bytes go in a second time under another ID: 0x42 now sits in the upper 16
    // bits instead of the lower ones.
    picture.ID = 0x00420000;
    p.Pictures.push_back(picture);
    TWaveData wave;
    wave.ID = 5;
    wave.Data = WriteWaveFile(8000, 1, std::vector<int16_t>(16, 100));
    p.Waves.push_back(wave);
    // Refers to the wave pushed above by its ID, 5.
    p.SoundEvents[7].Sounds = {5};
    p.PieceRanges.push_back({0x0042, 10, 40, true, 0});
    p.LegacySkinBitmap = EncodeBmp24(Picture(4, 4));
    p.LegacySkinRect = {1, 2, 3, 4, 0};
    // The button, skin and clock are filled as local copies and then pushed, so a change after
    // push_back would not reach the project. The order matters too: the skin takes the button's ID
    // and the clock takes the skin's.
    TSkinButtonRec button = p.NewButton();
    button.Width = button.Height = 1;
    button.Normal = {1, 2, 3, 4};
    p.Buttons.push_back(button);
    TSkinRec skin = p.NewSkin();
    skin.WindowStyle = 19;
    skin.Bitmap = EncodeBmp24(Picture(8, 8));
    skin.ButtonIDs = {button.ID};
    p.Skins.push_back(skin);
    TClockDisplayRec clock;
    clock.SkinID = skin.ID;
    clock.Font.Name = "Sans";
    p.ClockDisplays.push_back(clock);
    auto group = std::make_unique<TActionGroup>();
    group->Caption = "g";
    group->AddAction().AddScript().Parameter.AddText("x");
    // The move leaves the local pointer null, so the group must be complete before this line.
    p.ActionGroups.push_back(std::move(group));
    p.AddMenuItem("m", "&m", p.Menus[0].Children, mtMenuBar, 11, p.Menus[0].ID, true)
        .Script->Parameter.AddText("http://example.org/");
    // Add hands back the project's own banner, which is filled in place. The container below is
    // given the address of that same object, not of a copy.
    TBanner& banner = p.Banners.Add();
    banner.TypeData = tdGIF;
    banner.Data = kGif;
    banner.URL = "http://example.org/";
    banner.SetEventID(11);
    p.BannerContainers.Add().AddBanner(&banner);
    p.Splash.SetBytes(jpeg);
    p.SoundFormats.Add(5, 1);
    p.Title = "Seed";
    p.AboutPicture = jpeg;
    p.StorePresetGame = true;
    p.PresetRangeMin = 10;
    p.PresetRangeMax = 30;
}

void Projects() {
    TJigsawProject2 rich;
    RichProject(rich);
    TMemoryStream richStream;
    rich.PrepareForSave();
    rich.SaveToStream(richStream);
    TJigsawProject2 empty;
    TMemoryStream emptyStream;
    empty.PrepareForSave();
    empty.SaveToStream(emptyStream);
    const TBytes program(512, 0x90);
    for (const auto& [name, stream] :
         {std::pair{"rich", Of(richStream)}, {"empty", Of(emptyStream)}}) {
        Seed("project_file", std::string(name) + ".prj", stream);
        Seed("project_file", std::string(name) + "-embedded", EmbedProject(program, stream));
        Seed("project_body", std::string(name) + ".body",
             test::InflatedBody(TMemoryStream(stream)).TakeBytes());
    }
    Seed("project_body", "smallest.body", {0x03, 0x50, 0x5A, 0x5A, 0xAA, 0x1E, 0, 0, 0, 0});

    // Records of their own for the smaller targets. The banner target reads a kind byte where
    // a section has its tag: 0 for a banner, 1 for a container.
    TBytes records;
    auto record = [&records](uint8_t kind, const TMemoryStream& section) {
        records.push_back(kind);
        records.insert(records.end(), section.Bytes().begin() + 2, section.Bytes().end());
    };
    TMemoryStream bannerSection, containerSection;
    rich.Banners.Items(0)->WriteSection(bannerSection);
    rich.BannerContainers.Items(0)->WriteSection(containerSection);
    record(0, bannerSection);
    record(1, containerSection);
    TBanner jpegBanner;
    jpegBanner.ID = 7;
    jpegBanner.TypeData = tdJPG;
    jpegBanner.Data = EncodeJpeg(Picture(6, 4));
    TMemoryStream jpegSection;
    jpegBanner.WriteSection(jpegSection);
    record(0, jpegSection);
    Seed("banner_records", "banners-and-container", records);
    TMemoryStream tree;
    WriteMenuTree(tree, rich.Menus);
    Seed("menu_tree", "with-scripts", WithKind(0, Of(tree)));
    TMemoryStream group;
    rich.ActionGroups[0]->SaveToStream(group);
    Seed("script_streams", "group", WithKind(3, Of(group)));
    TMemoryStream action;
    rich.ActionGroups[0]->Actions(0).SaveToStream(action);
    Seed("script_streams", "action", WithKind(2, Of(action)));
    TMemoryStream script;
    rich.Menus[0].Children.back().Script->SaveToStream(script);
    Seed("script_streams", "script", WithKind(1, Of(script)));
    TMemoryStream parameter;
    rich.Menus[0].Children.back().Script->Parameter.SaveToStream(parameter);
    Seed("script_streams", "parameter", WithKind(0, Of(parameter)));
}

void SavedGames() {
    TPieces pieces(3, 4);
    int k = 0;
    for (TPiece& p : pieces) {
        // The counter varies the state from piece to piece: k = 5 gives edges 2, 0, 1, 1, position
        // 50, 35, rotation 1 and placed 1.
        p.SetEdges({uint8_t(k % 3), uint8_t((k + 1) % 3), uint8_t((k + 2) % 3), 1});
        p.X = 10 * k;
        p.Y = 7 * k;
        p.Rotation = uint8_t(k % 4);
        p.Placed = uint8_t(k % 2);
        ++k;
    }
    TJigsawFile file;
    // 4 times 3 matches the 12 pieces made above; the target requires the state array to have
    // exactly that size.
    file.PiecesX = 4;
    file.PiecesY = 3;
    file.Difficulty = 4.0f;
    file.Ticks = 61;
    // The same text that the target passes to AcceptJigsawFile.
    file.AppPath = "app";
    file.ImageID = 0x42;
    file.SetPieces(pieces);
    TBytes v4 = file.SaveToBytes();
    Seed("saved_game", "v4", v4);
    TBytes withTail = v4;
    const TBytes bmp = EncodeBmp24(Picture(3, 2));
    withTail.insert(withTail.end(), bmp.begin(), bmp.end());
    Seed("saved_game", "v4-with-bitmap", withTail);
    // Versions 1 to 3 leave out the fields after the grid that they do not have.
    TMemoryStream v2;
    v2.WriteU32(kJigsawFileMagic);
    v2.WriteI32(2);
    v2.WriteI32(4);
    v2.WriteI32(3);
    // The bits of 4.0f as a single-precision float, the same difficulty as in the version 4 file.
    v2.WriteU32(0x40800000);
    v2.WriteI32(61);
    for (const TPiece& p : pieces) WritePieceState(v2, p.State());
    Seed("saved_game", "v2", Of(v2));
}

void HighScores() {
    THighScore scores;
    // Twelve scores, 100 to 111, are two more than the ten places of a table.
    for (int i = 0; i < 12; ++i) scores.AddScore({"P" + std::to_string(i), 100 + i, hsEasy});
    scores.AddScore({"", 5, hsNormal});
    // The last byte is above 0x7F and is not valid UTF-8 by itself, so the seed holds a name
    // outside ASCII.
    scores.AddScore({"Zo\xEB", 50, hsHard});
    TMemoryStream s;
    scores.SaveToStream(s);
    Seed("high_score", "three-tables", Of(s));
    Seed("high_score", "empty", {'H', 'G', 'S', 'C', 0xE0, 0x10});
}

void Pictures() {
    // 17 by 11 is uneven on purpose of coverage: a 24-bit bitmap row takes 51 bytes and is padded
    // to 52, and neither side is a multiple of JPEG's 8-pixel blocks.
    const TBitmap32 picture = Picture(17, 11);
    Seed("jpeg", "baseline.jpg", EncodeJpeg(picture));
    Seed("jpeg", "small.jpg", EncodeJpeg(Picture(1, 1), 50));
    Seed("bmp", "24.bmp", EncodeBmp24(picture));
    for (const char* format : {"BMP", "PNG", "ICO"}) {
        const TBytes bytes = QtImage(picture, format);
        if (bytes.empty()) continue;
        const std::string name = std::string("qt.") + format;
        if (std::string(format) == "BMP") Seed("bmp", name, bytes);
        if (std::string(format) == "PNG") Seed("png", name, bytes);
        // Each format also goes to the icon target, whose reader accepts any format it recognises.
        Seed("icon", name, bytes);
    }
    Seed("png", "ours.png", EncodePng(picture));
    Seed("gif", "2x2.gif", kGif);
    Seed("icon", "2x2.gif", kGif);
}

void Sounds() {
    Seed("wave", "mono16.wav", WriteWaveFile(22050, 1, std::vector<int16_t>(64, 1000)));
    Seed("wave", "stereo8.wav", WriteWaveFile(11025, 2, std::vector<int16_t>(64, -2000), 8));
    Seed("midi", "two-notes.mid", test::TwoNoteTune());
    const TBytes mp3 = test::EncodeMpeg(440, 0.2, 22050, 1);
    // With no bytes from the encoder the seed is left out; the same holds for WMA below.
    if (!mp3.empty()) Seed("mp3", "sine.mp3", mp3);
    const TBytes wma = test::EncodeWma(440, 0.2, 22050);
    if (!wma.empty()) Seed("wma", "sine.wma", wma);
}

TBytes BodyOf(TJigsawProject2& project) {
    TMemoryStream stream;
    project.PrepareForSave();
    project.SaveToStream(stream);
    return test::InflatedBody(TMemoryStream(stream)).TakeBytes();
}

// A skinned project: a window picture with a black corner, buttons with their pictures, clock
// displays (one drawn over the picture, one filled), and banner containers on the skin.
void SkinnedProject(TJigsawProject2& p) {
    RichProject(p);
    p.WindowStyle = wsSkinned;
    p.Skins.clear();
    p.Buttons.clear();
    p.ClockDisplays.clear();
    TSkinRec skin = p.NewSkin();
    skin.WindowStyle = wsSkinned;
    TBitmap32 window = Picture(48, 36);
    window.FillRect({0, 0, 4, 4}, clBlack32);
    skin.Bitmap = EncodeBmp24(window);
    skin.FieldLeft = 8;
    skin.FieldTop = 6;
    skin.FieldWidth = 32;
    skin.FieldHeight = 24;
    for (int i = 0; i < 2; ++i) {
        TSkinButtonRec button = p.NewButton();
        button.Left = 2 + 10 * i;
        button.Top = 30;
        button.Width = 6;
        button.Height = 4;
        button.Command = 10 + i;
        button.Normal.assign(6 * 4 * 4, uint8_t(0x40 + i));
        button.Hover.assign(6 * 4 * 4, 0x80);
        button.Pressed.assign(5, 0xC0);
        skin.ButtonIDs.push_back(button.ID);
        p.Buttons.push_back(button);
    }
    p.Skins.push_back(skin);
    TSkinRec second = p.NewSkin();
    second.WindowStyle = wsSkinned;
    second.Bitmap = EncodeBmp24(Picture(20, 20));
    second.ButtonIDs = {p.Buttons[0].ID, p.Buttons[0].ID};
    p.Skins.push_back(second);
    for (bool transparent : {true, false}) {
        TClockDisplayRec clock;
        clock.ID = uint32_t(p.ClockDisplays.size() + 1);
        clock.SkinID = skin.ID;
        clock.Left = transparent ? 20 : -3;
        clock.Top = 2;
        clock.Width = 24;
        clock.Height = 10;
        clock.Transparent = transparent;
        clock.Color = 0x0000FF;
        clock.Font = {"Sans", -9, 7, 1, 0xFFFFFF};
        p.ClockDisplays.push_back(clock);
    }
    TBanner& jpeg = p.Banners.Add();
    jpeg.TypeData = tdJPG;
    jpeg.Data = EncodeJpeg(Picture(12, 8));
    jpeg.Interval = 500;
    jpeg.URL = "http://example.org/b";
    for (uint32_t skinID : {skin.ID, second.ID}) {
        TBannerContainer& container = p.BannerContainers.Add();
        container.SkinID = skinID;
        container.Left = 10;
        container.Top = 12;
        for (int i = 0; i < p.Banners.Count(); ++i) container.AddBanner(p.Banners.Items(i));
    }
}

// Projects for the game's cut: their own size factors, ranges and preset games.
void Shell() {
    TJigsawProject2 skinned;
    SkinnedProject(skinned);
    const TBytes body = BodyOf(skinned);
    Seed("skin", "skinned.body", body);
    Seed("banner_shell", "skinned.body", body);
    skinned.WindowStyle = wsOfficeXP;
    Seed("banner_shell", "strip.body", BodyOf(skinned));
    // Sizes at the limits the window holds a skin to: what nothing in the file backs.
    for (const auto& [name, change] :
         std::initializer_list<std::pair<const char*, void (*)(TJigsawProject2&)>>{
             {"huge-button",
              [](TJigsawProject2& p) { p.Buttons[0].Width = p.Buttons[0].Height = 100000; }},
             {"huge-clock", [](TJigsawProject2& p) { p.ClockDisplays[0].Width = 0x7FFFFFFF; }}}) {
        TJigsawProject2 p;
        SkinnedProject(p);
        change(p);
        Seed("skin", std::string(name) + ".body", BodyOf(p));
    }

    TJigsawProject2 rich;
    RichProject(rich);
    Seed("cut", "rich.body", BodyOf(rich));
    for (uint8_t code : {2, 3, 4}) {
        TJigsawProject2 p;
        RichProject(p);
        p.PieceRanges.clear();
        p.PresetRangeMin = p.PresetRangeMax = -1;
        p.DefaultDifficulty = code;
        Seed("cut", "default-" + std::to_string(code) + ".body", BodyOf(p));
    }
    // A preset game of the grid a 40 x 30 picture gives at Easy, its states as a game saves them.
    TJigsawProject2 preset;
    RichProject(preset);
    preset.PieceRanges.clear();
    preset.SavedPiecesX = 2;
    preset.SavedPiecesY = 1;
    TMemoryStream states;
    TPieces pieces(1, 2);
    for (TPiece& piece : pieces) {
        piece.SetEdges({1, 2, 0, 0});
        WritePieceState(states, piece.State());
    }
    preset.SavedPieces = Of(states);
    Seed("cut", "preset.body", BodyOf(preset));
}

// An icon file of two pictures: a bitmap (its file header left out, its height counting the
// colour rows and the mask's, the mask appended) and a PNG file.
TBytes IconFile() {
    const TBitmap32 picture = Picture(16, 16);
    TBytes dib = EncodeBmp24(picture);
    dib.erase(dib.begin(), dib.begin() + 14);
    dib[8] = 32;                       // 16 rows of colour, 16 of mask
    dib.insert(dib.end(), 16 * 4, 0);  // the mask: 16 rows of 32 bits
    const TBytes png = EncodePng(picture);
    TBytes file = {0, 0, 1, 0, 2, 0};
    auto u32 = [&file](size_t v) {
        for (int i = 0; i < 4; ++i) file.push_back(uint8_t(v >> (8 * i)));
    };
    size_t offset = 6 + 2 * 16;
    for (const TBytes* image : std::array<const TBytes*, 2>{&dib, &png}) {
        file.insert(file.end(), {16, 16, 0, 0, 1, 0, 24, 0});
        u32(image->size());
        u32(offset);
        offset += image->size();
    }
    file.insert(file.end(), dib.begin(), dib.end());
    file.insert(file.end(), png.begin(), png.end());
    return file;
}

void Icons() {
    Seed("icon", "bitmap-and-png.ico", IconFile());
}

std::string Text(const TBytes& bytes) {
    return {bytes.begin(), bytes.end()};
}

TBytes Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

// The tool's inputs: a head, then each file after "\n#file NAME\n".
TBytes ToolInput(const std::string& head,
                 const std::vector<std::pair<std::string, TBytes>>& files) {
    std::string input = head;
    for (const auto& [name, bytes] : files) input += "\n#file " + name + "\n" + Text(bytes);
    return Bytes(input);
}

std::vector<uint8_t> ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A command of the tool, run here; its output goes to stderr, away from the seeds' own.
void RunTool(const std::string& command, const std::vector<std::string>& args) {
    const tool::TCommand* found = tool::FindCommand(command);
    if (found == nullptr) throw std::runtime_error("no command " + command);
    std::cout.flush();
    const int out = dup(STDOUT_FILENO);
    dup2(STDERR_FILENO, STDOUT_FILENO);
    try {
        (void)found->Run(args);
    } catch (...) {
        std::cout.flush();
        dup2(out, STDOUT_FILENO);
        close(out);
        throw;
    }
    std::cout.flush();
    dup2(out, STDOUT_FILENO);
    close(out);
}

void Tool() {
    const TBytes jpeg = EncodeJpeg(Picture(40, 30));
    const TBytes png = EncodePng(Picture(30, 20));
    const TBytes bmp = EncodeBmp24(Picture(24, 16));
    const TBytes wave = WriteWaveFile(8000, 1, std::vector<int16_t>(64, 500));
    Seed("tool_new", "one-picture",
         ToolInput("photo.jpg --pieces 10-20 --title Seed", {{"photo.jpg", jpeg}}));
    Seed("tool_new", "pictures-and-sounds",
         ToolInput("--difficulty hard a.png --name A b.bmp --difficulty easy --background c.gif "
                   "--background-style centred --sound snap=s.wav --music s.wav --time-trial 90 "
                   "--order sequence --no-rotation",
                   {{"a.png", png}, {"b.bmp", bmp}, {"c.gif", kGif}, {"s.wav", wave}}));

    // What unpack makes of the project seeds, packed back as they are.
    const fs::path work =
        fs::temp_directory_path() / ("jigsaw-fuzz-seeds-" + std::to_string(getpid()));
    fs::create_directories(work);
    TJigsawProject2 rich, skinned;
    RichProject(rich);
    SkinnedProject(skinned);
    for (const auto& [name, project] :
         {std::pair<std::string, TJigsawProject2*>{"rich", &rich}, {"skinned", &skinned}}) {
        TMemoryStream stream;
        project->PrepareForSave();
        project->SaveToStream(stream);
        const fs::path prj = work / (name + ".prj");
        std::ofstream(prj, std::ios::binary)
            .write(reinterpret_cast<const char*>(stream.Bytes().data()),
                   std::streamsize(stream.Size()));
        const fs::path dir = work / name;
        RunTool("unpack", {prj.string(), dir.string()});
        std::vector<std::pair<std::string, TBytes>> files;
        for (const auto& entry : fs::directory_iterator(dir))
            if (entry.path().filename() != "project.json")
                files.emplace_back(entry.path().filename().string(), ReadAll(entry.path()));
        std::sort(files.begin(), files.end());
        Seed("tool_pack", name, ToolInput(Text(ReadAll(dir / "project.json")), files));
    }
    fs::remove_all(work);
    Seed("tool_pack", "smallest",
         ToolInput(R"({"Title": "Seed", "Pictures": [{"Name": "p", "ID": 1, "File": "p.png"}]})",
                   {{"p.png", png}}));
}
}  // namespace
}  // namespace jigsaw

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: jigsaw-fuzz-seeds DIR\n";
        return 2;
    }
    jigsaw::gRoot = argv[1];
    try {
        jigsaw::Projects();
        jigsaw::SavedGames();
        jigsaw::HighScores();
        jigsaw::Pictures();
        jigsaw::Sounds();
        jigsaw::Shell();
        jigsaw::Icons();
        jigsaw::Tool();
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    return 0;
}
