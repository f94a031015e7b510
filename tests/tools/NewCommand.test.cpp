// `new`, and the tool's own help, run as a puzzle maker would run them.

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <algorithm>
#include <filesystem>
#include <set>

#include "RunTool.h"
#include "base/Files.h"
#include "graphics/Bmp.h"
#include "graphics/Jpeg.h"
#include "graphics/Png.h"
#include "project/EmbeddedProject.h"
#include "project/JigsawProject2.h"
#include "sound/MidiSequence.h"
#include "sound/WaveFile.h"

namespace jigsaw::tool::test {
namespace {

// An opaque picture whose red grows to the right and green downwards, with blue at 0. The integer
// division keeps both below 255: at x = 3199 of 3200 red is 254. Multiplication and division bind
// tighter than the shifts, and the shifts tighter than |, so each channel lands in its own byte.
TBitmap32 Gradient(int w, int h) {
    TBitmap32 b(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b.SetPixel(x, y,
                       0xFF000000u | uint32_t(x * 255 / w) << 16 | uint32_t(y * 255 / h) << 8);
    return b;
}

// A MIDI file of one note, which the player's reader takes.
std::vector<uint8_t> Tune() {
    TMidiTune tune;
    tune.Notes.push_back({0, 480, 0, 60, 100});
    return WriteMidiFile(tune);
}

// Also demands an empty error stream: what the tool has to tell the maker on success belongs in
// the Notes of its JSON output.
TJson Ok(const TToolResult& r) {
    EXPECT_EQ(r.ExitCode, 0) << r.Err;
    EXPECT_TRUE(r.Err.empty()) << r.Err;
    return TJson::Parse(r.Out);
}

void Load(const std::string& file, TJigsawProject2& project) {
    TMemoryStream stream(ReadFileBytes(file));
    project.LoadFromStream(stream);
}

// Gathers the script numbers of the items for one target, through all levels. An item for another
// target is skipped together with its children, and numbers of 0 or below are not counted. The set
// swallows repeats, so a command reachable twice still counts once.
void CollectCommands(const TMenuTree& items, uint8_t target, std::set<int>& commands) {
    for (const auto& item : items) {
        if (item.Target != target) continue;
        if (item.Script->ID > 0) commands.insert(item.Script->ID);
        CollectCommands(item.Children, target, commands);
    }
}

TEST(NewCommand, APngPhotoBecomesAPlayableProjectWithEveryCommand) {
    TScratchDir dir;
    WriteFileBytes(dir / "photo.png", EncodePng(Gradient(3200, 2400)));
    const TJson out =
        Ok(RunTool("new " + Quote(dir / "photo.png") + " -o " + Quote(dir / "mine.prj")));

    const TJson& picture = out.Get("Pictures")->AsArray().at(0);
    EXPECT_EQ(picture.Get("Width")->AsInteger(), 2560);
    EXPECT_EQ(picture.Get("Height")->AsInteger(), 1920);
    EXPECT_EQ(picture.Get("Stored")->AsString(),
              "scaled down from 3200 x 2400 to 2560 x 1920, converted from PNG, stored as JPEG at "
              "quality 90");
    EXPECT_EQ(picture.Get("Difficulty")->AsString(), "Easy");
    EXPECT_EQ(picture.Get("Pieces")->AsInteger(), 42);
    // The maker is told how to get more pieces.
    const std::string note = out.Get("Notes")->AsArray().at(0).AsString();
    EXPECT_NE(note.find("--difficulty normal (88) or hard (252)"), std::string::npos) << note;

    TJigsawProject2 p;
    Load(dir / "mine.prj", p);
    EXPECT_EQ(p.Title, "photo");
    ASSERT_EQ(p.Pictures.size(), 1u);
    const TBitmap32 stored = DecodeJpeg(p.Pictures[0].Data);
    EXPECT_EQ(stored.Width(), 2560);
    // Easy is the default difficulty, and nothing else decides.
    EXPECT_EQ(p.DefaultDifficulty, 4);
    EXPECT_EQ(p.PresetRangeMin, -1);
    EXPECT_TRUE(p.PieceRanges.empty());
    // The first ten commands but skins, and the aids: new game, undo, redo, edge pieces, edges
    // only, tidy up, guide picture, zoom in, zoom out, fit; the bar has the controls card too.
    const std::set<int> popupCommands = {1,  2,  3,  4,  5,  6,  7,  8,  10, 12,
                                         13, 14, 15, 16, 17, 19, 20, 21, 23};
    std::set<int> barCommands = popupCommands;
    barCommands.insert(24);
    std::set<int> bar, popup;
    CollectCommands(p.Menus, mtMenuBar, bar);
    CollectCommands(p.Menus, mtPopup, popup);
    EXPECT_EQ(bar, barCommands);
    EXPECT_EQ(popup, popupCommands);
    // The View menu sits between Puzzle and Options.
    std::vector<std::string> heads;
    for (const TMenuExRec& record : p.Menus)
        if (record.Target == mtMenuBar) heads.push_back(record.Caption);
    EXPECT_EQ(heads, (std::vector<std::string>{"&Game", "&Puzzle", "&View", "&Options", "&Help"}));
}

// The player never enlarges a picture to cut it finer, so a small one has few pieces whatever
// is chosen: the notes name only what gives more, and say when a range cannot be reached.
TEST(NewCommand, TheNotesNameWhatGivesMorePiecesAndWhenNothingCan) {
    TScratchDir dir;
    WriteFileBytes(dir / "tiny.png", EncodePng(Gradient(10, 10)));
    WriteFileBytes(dir / "small.png", EncodePng(Gradient(30, 20)));
    struct {
        std::string Args;
        std::string Note;  // empty: no note on the pieces
    } cases[] = {
        {Quote(dir / "tiny.png"),
         dir / "tiny.png" + " plays Easy, 9 pieces; --pieces MIN-MAX (up to 16), after it gives more"},
        {Quote(dir / "small.png") + " --pieces 101-400",
         dir / "small.png" + " gives at most 63 pieces at 30 x 20 pixels, fewer than --pieces "
                              "101-400 asks; a larger picture gives more"},
        {Quote(dir / "small.png") + " --pieces 50-400", ""},
    };
    // The small picture can reach 63 pieces. That is too few for 101-400 and brings the note, but
    // lies within 50-400, so the third case expects none.
    for (const auto& c : cases) {
        const TJson out = Ok(RunTool("new " + c.Args + " -o " + Quote(dir / "p.prj")));
        const auto& notes = out.Get("Notes")->AsArray();
        if (c.Note.empty()) {
            // The text after << is evaluated only when the check fails, so front() is not called
            // on an empty list.
            EXPECT_TRUE(notes.empty()) << c.Args << ": " << notes.front().AsString();
        } else {
            // The next line reads notes[0], so a wrong count must stop the test here.
            ASSERT_EQ(notes.size(), 1u) << c.Args;
            EXPECT_EQ(notes[0].AsString(), c.Note);
        }
    }
}

// Each picture's pieces at 100 % and the zoom step that shows them at least 40 pixels across,
// whatever difficulty or range it plays as.
TEST(NewCommand, EveryPictureTellsItsPieceSizeAndTheZoomForComfortablePieces) {
    TScratchDir dir;
    WriteFileBytes(dir / "wide.png", EncodePng(Gradient(2560, 1920)));
    WriteFileBytes(dir / "tall.png", EncodePng(Gradient(900, 1600)));
    struct TCase {
        const char* Picture;
        const char* Choice;
        int Pieces;
        int PieceSize;
        int Zoom;
    };
    const TCase cases[] = {
        {"wide.png", "", 42, 60, 100},                      // Easy, already large
        {"wide.png", "--difficulty normal", 88, 45, 100},   // 45 px: no zoom needed
        {"wide.png", "--difficulty hard", 252, 30, 150},    // 45 px at 150 %
        {"wide.png", "--pieces 101-600", 520, 22, 200},     // 44 px at 200 %
        {"wide.png", "--pieces 101-2000", 1170, 15, 300},   // 37.5 px at 250 % is short
        {"wide.png", "--pieces 101-5000", 4466, 8, 500},    // exactly 40 px at 500 %
        {"wide.png", "--pieces 101-20000", 18526, 4, 800},  // 32 px at the largest zoom
        {"tall.png", "", 40, 60, 100},
        {"tall.png", "--pieces 101-3000", 1881, 8, 500},
    };
    std::string command = "new";
    for (const TCase& c : cases) command += " " + Quote(dir / c.Picture) + " " + c.Choice;
    const TJson out = Ok(RunTool(command + " -o " + Quote(dir / "sizes.prj")));
    const auto& pictures = out.Get("Pictures")->AsArray();
    ASSERT_EQ(pictures.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(std::string(cases[i].Picture) + " " + cases[i].Choice);
        EXPECT_EQ(pictures[i].Get("Pieces")->AsInteger(), cases[i].Pieces);
        ASSERT_NE(pictures[i].Get("PieceSize"), nullptr);
        ASSERT_NE(pictures[i].Get("Zoom"), nullptr);
        EXPECT_EQ(pictures[i].Get("PieceSize")->AsInteger(), cases[i].PieceSize);
        EXPECT_EQ(pictures[i].Get("Zoom")->AsInteger(), cases[i].Zoom);
    }
    // 32 px at 800 % is small but playable: no note says otherwise.
    for (const TJson& note : out.Get("Notes")->AsArray())
        EXPECT_EQ(note.AsString().find("even at"), std::string::npos) << note.AsString();
}

TEST(NewCommand, AJpegWhoseHeaderClaimsMoreThanItsDataIsRefusedAsPackRefusesIt) {
    TScratchDir dir;
    std::vector<uint8_t> jpeg = EncodeJpeg(Gradient(800, 600));
    // The frame header claims 16000 x 16000 over 800 x 600 of data.
    for (size_t i = 2; i + 8 < jpeg.size(); ++i)
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) {
            jpeg[i + 5] = 16000 >> 8, jpeg[i + 6] = 16000 & 0xFF;
            jpeg[i + 7] = 16000 >> 8, jpeg[i + 8] = 16000 & 0xFF;
            break;
        }
    WriteFileBytes(dir / "huge.jpg", jpeg);
    const std::string manifest = R"({"Pictures": [{"ID": 1, "Name": "H", "File": "huge.jpg"}]})";
    WriteFileBytes(dir / "m.json",
                   std::span(reinterpret_cast<const uint8_t*>(manifest.data()), manifest.size()));
    const std::string reason = dir / "huge.jpg" + ": JPEG error: Picture too large: 16000 x 16000";
    const TToolResult made =
        RunTool("new " + Quote(dir / "huge.jpg") + " -o " + Quote(dir / "a.prj"));
    EXPECT_EQ(made.ExitCode, 1);
    EXPECT_EQ(made.Err, reason + "\n");
    const TToolResult packed =
        RunTool("pack " + Quote(dir / "m.json") + " -o " + Quote(dir / "b.prj"));
    EXPECT_EQ(packed.ExitCode, 1);
    EXPECT_NE(packed.Err.find(reason), std::string::npos) << packed.Err;
    EXPECT_FALSE(std::filesystem::exists(dir / "a.prj"));
}

TEST(NewCommand, ABitmapShorterThanItsHeaderSaysIsRefusedWithThePlayersReason) {
    TScratchDir dir;
    std::vector<uint8_t> bmp = EncodeBmp24(Gradient(100, 80));
    // The header claims 16384 x 16384 over the pixels of 100 x 80.
    for (int i = 0; i < 2; ++i) bmp[18 + 4 * i] = 0x00, bmp[19 + 4 * i] = 0x40;
    WriteFileBytes(dir / "claims.bmp", bmp);
    const TToolResult made =
        RunTool("new " + Quote(dir / "claims.bmp") + " -o " + Quote(dir / "a.prj"));
    EXPECT_EQ(made.ExitCode, 1);
    EXPECT_EQ(made.Err, dir / "claims.bmp" + ": Bitmap error: pixel data is truncated\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "a.prj"));
}

TEST(NewCommand, EveryCommonPictureFormatIsTaken) {
    TScratchDir dir;
    QImage image(320, 240, QImage::Format_RGB32);
    image.fill(QColor(30, 120, 200));
    struct {
        const char* Format;
        int Width;
        // The blue value expected in the decoded picture: 200 from the fill colour, and 0 for the
        // black GIF.
        int Blue;
    } cases[] = {{"JPEG", 320, 200}, {"PNG", 320, 200},  {"BMP", 320, 200},
                 {"WEBP", 320, 200}, {"TIFF", 320, 200}, {"GIF", 1, 0}};
    for (const auto& c : cases) {
        const std::string file = dir / (std::string("picture.") + c.Format);
        // Wrapped in std::string because == on two char pointers would compare addresses and not
        // the text.
        if (std::string(c.Format) == "GIF") {
            // Qt writes no GIF: a one-pixel black one, written by hand.
            WriteFileBytes(file, std::vector<uint8_t>{
                                     0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 1,    0,    1, 0, 0x80, 0,
                                     0,    0,    0,    0,    0xFF, 0xFF, 0xFF, 0x2C, 0, 0, 0,    0,
                                     1,    0,    1,    0,    0,    2,    2,    0x44, 1, 0, 0x3B});
        } else {
            // save returns false when Qt cannot write the format, and the test then stops before
            // running the tool on a missing file.
            ASSERT_TRUE(image.save(QString::fromStdString(file), c.Format)) << c.Format;
        }
        const TJson out = Ok(RunTool("new " + Quote(file) + " -o " + Quote(dir / "p.prj")));
        const std::string stored = out.Get("Pictures")->AsArray().at(0).Get("Stored")->AsString();
        // Only a JPEG goes in untouched; the other formats are encoded anew, and the report names
        // the format they came from.
        EXPECT_EQ(stored, std::string(c.Format) == "JPEG"
                              ? "kept as it is"
                              : "converted from " + std::string(c.Format) +
                                    ", stored as JPEG at quality 90");
        TJigsawProject2 p;
        Load(dir / "p.prj", p);
        const TBitmap32 decoded = DecodeJpeg(p.Pictures.at(0).Data);
        EXPECT_EQ(decoded.Width(), c.Width) << c.Format;
        // The lowest byte of a pixel is blue. JPEG does not keep colours exactly, hence the
        // tolerance of 8.
        EXPECT_NEAR(static_cast<int>(decoded.Pixel(0, 0) & 0xFF), c.Blue, 8) << c.Format;
    }
}

TEST(NewCommand, OptionsBecomeTheProjectsSettings) {
    TScratchDir dir;
    WriteFileBytes(dir / "a.jpg", EncodeJpeg(Gradient(800, 600)));
    WriteFileBytes(dir / "b.bmp", EncodeBmp24(Gradient(600, 800)));
    WriteFileBytes(dir / "c.png", EncodePng(Gradient(400, 300)));
    WriteFileBytes(dir / "felt.jpg", EncodeJpeg(Gradient(64, 64)));
    const std::vector<uint8_t> wave = WriteWaveFile(8000, 1, std::vector<int16_t>(800, 0));
    WriteFileBytes(dir / "snap.wav", wave);
    WriteFileBytes(dir / "tune.mid", Tune());
    const TJson out = Ok(RunTool(
        "new --title 'Caf\xC3\xA9' " + Quote(dir / "a.jpg") + " --name Lake " +
        Quote(dir / "b.bmp") + " --difficulty hard " + Quote(dir / "c.png") +
        " --pieces 100-200 --background " + Quote(dir / "felt.jpg") +
        " --background-style stretched --music " + Quote(dir / "tune.mid") +
        " --sound snap=" + Quote(dir / "snap.wav") + " --sound click=" + Quote(dir / "snap.wav") +
        " --time-trial 900 --no-rotation --order random -o " + Quote(dir / "game.prj")));
    const auto& pictures = out.Get("Pictures")->AsArray();
    ASSERT_EQ(pictures.size(), 3u);
    EXPECT_EQ(pictures[0].Get("Stored")->AsString(), "kept as it is");
    EXPECT_EQ(pictures[0].Get("Difficulty")->AsString(), "Easy");
    EXPECT_EQ(pictures[1].Get("Difficulty")->AsString(), "Hard");
    EXPECT_EQ(pictures[2].Get("Difficulty")->AsString(), "Hard");
    EXPECT_LE(pictures[2].Get("Pieces")->AsInteger(), 200);
    EXPECT_GT(pictures[2].Get("Pieces")->AsInteger(), 100);

    TJigsawProject2 p;
    Load(dir / "game.prj", p);
    EXPECT_EQ(p.Title, "Caf\xE9");
    ASSERT_EQ(p.Pictures.size(), 4u);
    EXPECT_EQ(p.Pictures[0].Name, "Lake");
    EXPECT_EQ(p.Pictures[1].Name, "b");
    // One range per puzzle picture: a picture without one would be cut at factor 1.
    ASSERT_EQ(p.PieceRanges.size(), 3u);
    EXPECT_EQ(p.PieceRanges[0].MinPieces, 0);
    EXPECT_EQ(p.PieceRanges[0].MaxPieces, 50);
    EXPECT_EQ(p.PieceRanges[2].MinPieces, 101);
    EXPECT_EQ(p.PieceRanges[2].MaxPieces, 200);
    EXPECT_EQ(p.BackgroundIndex, 3);
    EXPECT_EQ(p.Pictures[3].ID & 0xFFFF, 0u);
    EXPECT_EQ(p.BackgroundStyles.at(0).BackgroundStyle, 3);
    ASSERT_EQ(p.Waves.size(), 2u);  // the snap sound once, for two events
    EXPECT_EQ(p.SoundFormats.FormatOf(p.SoundEvents[0].Sounds.at(0)), kSoundCodeMIDI);
    EXPECT_EQ(p.SoundEvents[7].Sounds, p.SoundEvents[9].Sounds);
    EXPECT_EQ(p.SoundFormats.FormatOf(p.SoundEvents[7].Sounds.at(0)), kSoundCodeWAV);
    EXPECT_TRUE(p.TimeTrialMode);
    EXPECT_EQ(p.Ticks, 900);
    EXPECT_TRUE(p.NoPieceRotation);
    EXPECT_EQ(p.PictureOrder, 2);
}

TEST(NewCommand, EmbedWritesThePlayerWithTheProject) {
    TScratchDir dir;
    WriteFileBytes(dir / "a.jpg", EncodeJpeg(Gradient(80, 60)));
    std::vector<uint8_t> player(1000, 0x90);
    std::copy_n("\x7F" "ELF", 4, player.begin());
    WriteFileBytes(dir / "player", player);
    std::filesystem::permissions(dir / "player", std::filesystem::perms::owner_all);
    const TJson out = Ok(RunTool("new " + Quote(dir / "a.jpg") + " --embed --player " +
                                 Quote(dir / "player") + " -o " + Quote(dir / "game")));
    EXPECT_TRUE(out.Get("Embedded")->AsBool());
    TMemoryStream project;
    ASSERT_TRUE(ReadEmbeddedProject(dir / "game", project));
    TJigsawProject2 p;
    p.LoadFromStream(project);
    EXPECT_EQ(p.Pictures.size(), 1u);
    const auto perms = std::filesystem::status(dir / "game").permissions();
    EXPECT_NE(perms & std::filesystem::perms::owner_exec, std::filesystem::perms::none);
    for (const TJson& note : out.Get("Notes")->AsArray())
        EXPECT_EQ(note.AsString().find("--embed"), std::string::npos) << note.AsString();

    // MIDI music is decoded by the player's module, which the game needs beside it: the maker
    // is told where the module is and where it goes.
    WriteFileBytes(dir / "tune.mid", Tune());
    WriteFileBytes(dir / "jigsaw-decoders.so", std::vector<uint8_t>{0x7F, 'E', 'L', 'F'});
    std::filesystem::create_directory(dir / "games");
    const TJson music = Ok(RunTool("new " + Quote(dir / "a.jpg") + " --music " +
                                   Quote(dir / "tune.mid") + " --embed --player " +
                                   Quote(dir / "player") + " -o " + Quote(dir / "games/game")));
    const auto& notes = music.Get("Notes")->AsArray();
    ASSERT_FALSE(notes.empty());
    EXPECT_EQ(notes.back().AsString(),
              "--embed: the project's MIDI sounds play only with the player's decoder module "
              "jigsaw-decoders.so beside the game: copy " +
                  (dir / "jigsaw-decoders.so") + " into " + (dir / "games") +
                  " (without it the game says so and plays without them)");
}

TEST(NewCommand, MistakesNameTheFileOrTheOption) {
    TScratchDir dir;
    WriteFileBytes(dir / "a.jpg", EncodeJpeg(Gradient(80, 60)));
    WriteFileBytes(dir / "notes.txt", std::vector<uint8_t>{'h', 'i'});
    const std::string a = Quote(dir / "a.jpg");
    const std::string out = " -o " + Quote(dir / "x.prj");
    // Exit code 1 goes with a file that is missing or of the wrong kind, and 2 with a mistake in
    // the command line itself. Only the start of the message is given, since the check below
    // compares no more than that.
    struct {
        std::string Args;
        int Exit;
        std::string Message;
    } cases[] = {
        {Quote(dir / "notes.txt") + out, 1, dir / "notes.txt" + ": not a picture"},
        {Quote(dir / "none.png") + out, 1, "Cannot open file " + (dir / "none.png")},
        {a + " --music " + Quote(dir / "notes.txt") + out, 1,
         dir / "notes.txt" + ": not a WAV, MIDI, MP3 or WMA file"},
        {a + " --difficulty medium" + out, 2, "--difficulty must be easy, normal or hard"},
        {a + " --pieces 50" + out, 2, "--pieces must be MIN-MAX"},
        {a + " --sound boom=x.wav" + out, 2, "--sound EVENT must be"},
        {a + " --frobnicate" + out, 2, "unknown option --frobnicate"},
        {a, 2, "-o GAME.prj is required"},
        {out, 2, "give at least one PICTURE"},
        {a + " --embed --player " + Quote(dir / "missing") + out, 1, "Cannot open file"},
    };
    for (const auto& c : cases) {
        const TToolResult r = RunTool("new " + c.Args);
        EXPECT_EQ(r.ExitCode, c.Exit) << c.Args;
        EXPECT_TRUE(r.Out.empty()) << c.Args;
        EXPECT_EQ(r.Err.rfind(c.Message, 0), 0u) << r.Err << "\nexpected: " << c.Message;
        // A refused command must leave no project file behind, whichever check stopped it.
        EXPECT_FALSE(std::filesystem::exists(dir / "x.prj")) << c.Args;
    }
}

TEST(ToolHelp, HelpAndVersionPrintToStdoutAndSucceed) {
    struct {
        const char* Args;
        // Compared only with the start of the output, so the help text and the minor version can
        // change without touching the test.
        const char* Start;
    } cases[] = {
        {"--help", "usage: jigsaw-project COMMAND"},
        {"-h", "usage: jigsaw-project COMMAND"},
        {"help", "usage: jigsaw-project COMMAND"},
        {"help new", "usage: jigsaw-project new PICTURE"},
        {"new --help", "usage: jigsaw-project new PICTURE"},
        {"help pack", "usage: jigsaw-project pack"},
        {"--version", "jigsaw-project 1."},
    };
    for (const auto& c : cases) {
        const TToolResult r = RunTool(c.Args);
        EXPECT_EQ(r.ExitCode, 0) << c.Args;
        EXPECT_TRUE(r.Err.empty()) << c.Args << ": " << r.Err;
        EXPECT_EQ(r.Out.rfind(c.Start, 0), 0u) << c.Args << ": " << r.Out;
    }
    // An empty command line, an unknown help topic and an unknown command are usage errors: unlike
    // a request for help, they exit with 2 and print nothing to stdout.
    for (const char* bad : {"", "help frobnicate", "frobnicate"}) {
        const TToolResult r = RunTool(bad);
        EXPECT_EQ(r.ExitCode, 2) << bad;
        EXPECT_TRUE(r.Out.empty()) << bad;
    }
}

}  // namespace
}  // namespace jigsaw::tool::test
