// The grid, cut and jsw commands, run as a puzzle maker would run them.

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>

#include "RunTool.h"
#include "base/Files.h"
#include "graphics/Jpeg.h"
#include "graphics/Png.h"
#include "persist/JigsawFile.h"

namespace jigsaw::tool::test {
namespace {

// Uses EXPECT because ASSERT works only in functions that return void. After a failed run the
// parse still goes ahead, and the tool's error text is already in the report.
TJson Parse(const TToolResult& r) {
    EXPECT_EQ(r.ExitCode, 0) << r.Err;
    return TJson::Parse(r.Out);
}

TEST(GridCommand, ScaleAndRangeGiveThePlayersGrid) {
    struct Case {
        std::string args;
        double scale;
        int cell, tab, cols, rows;
    };
    for (const Case& c : std::vector<Case>{
             {"--width 640 --height 480 --scale 2", 2, 30, 8, 18, 14},
             {"--width 480 --height 640 --scale 3", 3, 45, 12, 8, 10},
             {"--width 640 --height 480 --range 0 50", 3.75, 56, 15, 8, 6},
             {"--width 640 --height 480 --range 101 400", 1.75, 26, 7, 21, 16},
             {"--width 640 --height 480 --range 0 3", 6.25, 94, 25, 3,
              3},  // below 9: the 3 x 3 grid
         }) {
        const TJson out = Parse(RunTool("grid " + c.args));
        EXPECT_EQ(out.Get("Scale")->AsNumber(), c.scale) << c.args;
        EXPECT_EQ(out.Get("CellSize")->AsInteger(), c.cell) << c.args;
        EXPECT_EQ(out.Get("TabSize")->AsInteger(), c.tab) << c.args;
        EXPECT_EQ(out.Get("Cols")->AsInteger(), c.cols) << c.args;
        EXPECT_EQ(out.Get("Rows")->AsInteger(), c.rows) << c.args;
    }
    // 30-pixel pieces are shown 45 pixels across at the zoom step of 150 %.
    EXPECT_EQ(Parse(RunTool("grid --width 640 --height 480 --scale 2")).Get("Zoom")->AsInteger(),
              150);
}

// A factor beyond the bounds every game is cut within gives the grid of the nearest bound, and
// the output says so; a factor within them says nothing more.
TEST(GridCommand, AFactorBeyondTheBoundsIsCutAtTheNearestAndSaysSo) {
    struct {
        const char* Args;
        double Scale;
        int Cell, Cols, Rows;
        const char* Note;
    } cases[] = {
        {"--scale 255", 77, 1155, 3, 3,
         "--scale 255 is beyond the largest size factor, 77; the player cuts at 77"},
        {"--scale 1000", 77, 1155, 3, 3,
         "--scale 1000 is beyond the largest size factor, 77; the player cuts at 77"},
        {"--scale 0.1", 0.25, 4, 157, 118,
         "--scale 0.1 is below the smallest size factor, 0.25; the player cuts at 0.25"},
        {"--scale 77", 77, 1155, 3, 3, nullptr},
    };
    for (const auto& c : cases) {
        const TJson out = Parse(RunTool(std::string("grid --width 640 --height 480 ") + c.Args));
        EXPECT_EQ(out.Get("Scale")->AsNumber(), c.Scale) << c.Args;
        EXPECT_EQ(out.Get("CellSize")->AsInteger(), c.Cell) << c.Args;
        EXPECT_EQ(out.Get("Cols")->AsInteger(), c.Cols) << c.Args;
        EXPECT_EQ(out.Get("Rows")->AsInteger(), c.Rows) << c.Args;
        const TJson* notes = out.Get("Notes");
        if (c.Note == nullptr) {
            EXPECT_EQ(notes, nullptr) << c.Args;
        } else {
            ASSERT_NE(notes, nullptr) << c.Args;
            ASSERT_EQ(notes->AsArray().size(), 1u) << c.Args;
            EXPECT_EQ(notes->AsArray()[0].AsString().rfind(c.Note, 0), 0u)
                << notes->AsArray()[0].AsString();
        }
    }
}

TEST(GridCommand, MistakesAreUsageErrors) {
    // Scale and range exclude each other, yet one of them is required. The others lack the height
    // or the range's second number, or give a zero or a word where a positive number is needed.
    for (const std::string args :
         {"--width 640 --height 480", "--width 640 --scale 2",
          "--width 640 --height 480 --scale 2 --range 1 9", "--width 640 --height 480 --scale 0",
          "--width 640 --height 480 --scale abc", "--width 0 --height 480 --scale 1",
          "--width 640 --height 480 --range 5"}) {
        const TToolResult r = RunTool("grid " + args);
        // Exit code 2 stands for a wrong command line; the cut and jsw tests expect 1 for a file
        // that cannot be used.
        EXPECT_EQ(r.ExitCode, 2) << args;
        EXPECT_TRUE(r.Out.empty()) << args;
    }
}

TEST(CutCommand, WritesASheetOfInterlockingPieces) {
    TScratchDir dir;
    TBitmap32 picture(200, 150);
    for (int y = 0; y < 150; ++y)
        for (int x = 0; x < 200; ++x) picture.SetPixel(x, y, Color32(uint8_t(x), uint8_t(y), 90));
    const auto jpeg = EncodeJpeg(picture);
    std::ofstream(dir / "p.jpg", std::ios::binary)
        .write(reinterpret_cast<const char*>(jpeg.data()), std::streamsize(jpeg.size()));

    const TJson out =
        Parse(RunTool("cut '" + dir / "p.jpg" + "' --scale 2 --seed 3 -o '" + dir / "s.png" + "'"));
    EXPECT_EQ(out.Get("Cols")->AsInteger(), 8);
    EXPECT_EQ(out.Get("Rows")->AsInteger(), 7);
    EXPECT_EQ(out.Get("Seed")->AsInteger(), 3);
    auto readPng = [&](const std::string& name) {
        std::ifstream in(dir / name, std::ios::binary);
        return DecodePng(std::vector<uint8_t>{std::istreambuf_iterator<char>(in), {}});
    };
    const TBitmap32 sheet = readPng("s.png");
    // The scaled picture (224 x 194) spread by a gap of 6 per column and row, with a margin.
    EXPECT_EQ(sheet.Width(), 224 + 7 * 6 + 12);
    EXPECT_EQ(sheet.Height(), 194 + 6 * 6 + 12);

    // The same seed gives the same sheet; turn 1 gives the layout turned.
    Parse(RunTool("cut '" + dir / "p.jpg" + "' --scale 2 --seed 3 -o '" + dir / "t.png" + "'"));
    EXPECT_TRUE(readPng("t.png").SamePixels(sheet));
    Parse(RunTool("cut '" + dir / "p.jpg" + "' --scale 2 --seed 3 --turn 1 --flat -o '" +
                  dir / "q.png" + "'"));
    EXPECT_EQ(readPng("q.png").Width(), sheet.Height());

    // A factor of 255 took 10 s and 2.4 GB; it is cut at the largest factor, in a moment.
    const auto start = std::chrono::steady_clock::now();
    const TJson huge =
        Parse(RunTool("cut '" + dir / "p.jpg" + "' --scale 255 --flat -o '" + dir / "h.png" + "'"));
    EXPECT_EQ(huge.Get("Scale")->AsNumber(), 77);
    EXPECT_EQ(huge.Get("Cols")->AsInteger(), 3);
    ASSERT_NE(huge.Get("Notes"), nullptr);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));

    const TToolResult missing =
        RunTool("cut '" + dir / "none.jpg" + "' --scale 2 -o '" + dir / "x.png" + "'");
    EXPECT_EQ(missing.ExitCode, 1);
    EXPECT_TRUE(missing.Out.empty());
    std::ofstream(dir / "bad.jpg") << "not a picture";
    EXPECT_EQ(
        RunTool("cut '" + dir / "bad.jpg" + "' --scale 2 -o '" + dir / "x.png" + "'").ExitCode, 1);
    EXPECT_EQ(RunTool("cut '" + dir / "p.jpg" + "' --scale 2 --turn 4 -o '" + dir / "x.png" + "'")
                  .ExitCode,
              2);
}

TEST(JswCommand, PrintsEveryFieldAndEveryPiece) {
    TScratchDir dir;
    TPieces pieces(1, 2);
    pieces[0][1].SetEdges({2, 0, 0, 0});
    pieces[0][1].X = -3;
    pieces[0][1].Rotation = 3;
    pieces[0][1].Placed = 1;
    TJigsawFile f;
    f.PiecesX = 2;
    f.PiecesY = 1;
    f.Difficulty = 2.0f;
    f.Ticks = 61;
    f.AppPath = "C:\\Spiele\\M\xE4rchen.exe";  // a Windows path in the Western code page
    f.ImageID = 7;
    f.SetPieces(pieces);
    f.SaveToFile(dir / "g.jsw");

    const TJson out = Parse(RunTool("jsw '" + dir / "g.jsw" + "'"));
    EXPECT_EQ(out.Get("Version")->AsInteger(), 4);
    EXPECT_EQ(out.Get("PiecesX")->AsInteger(), 2);
    EXPECT_EQ(out.Get("Difficulty")->AsNumber(), 2.0);
    EXPECT_EQ(out.Get("Ticks")->AsInteger(), 61);
    EXPECT_EQ(out.Get("AppPath")->AsString(), "C:\\Spiele\\M\xC3\xA4rchen.exe");
    EXPECT_EQ(out.Get("ImageID")->AsInteger(), 7);
    EXPECT_EQ(out.Get("BitmapWidth")->AsInteger(), 0);
    const auto& list = out.Get("Pieces")->AsArray();
    ASSERT_EQ(list.size(), 2u);
    std::vector<std::string> keys;
    for (const auto& [key, value] : list[1].AsObject()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"EdgeLeft", "EdgeTop", "EdgeRight", "EdgeBottom", "X",
                                              "Y", "HomeX", "HomeY", "StartX", "StartY", "Width",
                                              "Height", "Rotation", "StartRotation", "Placed"}));
    EXPECT_EQ(list[1].Get("EdgeLeft")->AsInteger(), 2);
    EXPECT_EQ(list[1].Get("X")->AsInteger(), -3);
    EXPECT_EQ(list[1].Get("Rotation")->AsInteger(), 3);
    EXPECT_EQ(list[1].Get("Placed")->AsInteger(), 1);
}

TEST(JswCommand, ADamagedFileSaysErrorAndThenWhatFailedAndWhere) {
    TScratchDir dir;
    TPieces pieces(1, 2);
    TJigsawFile f;
    f.PiecesX = 2;
    f.PiecesY = 1;
    f.AppPath = "game";
    f.SetPieces(pieces);
    f.SaveToFile(dir / "g.jsw");
    const std::vector<uint8_t> good = ReadFileBytes(dir / "g.jsw");
    const size_t records = good.size() - 2 * 40;  // where the two 40-byte piece records begin
    auto changed = [&](size_t at, std::vector<uint8_t> bytes) {
        std::vector<uint8_t> b = good;
        std::copy(bytes.begin(), bytes.end(), b.begin() + static_cast<long>(at));
        return b;
    };
    std::vector<uint8_t> tail = good;
    tail.insert(tail.end(), {'B', 'M', 1, 2});
    const struct {
        std::string Name;
        std::vector<uint8_t> Bytes;
        std::string Detail;
    } cases[] = {
        {"garbage.jsw",
         {'g', 'a', 'r', 'b', 'a', 'g', 'e'},
         "at offset 0 of the file: no saved game (the magic number 2041977 is missing)"},
        {"short.jsw",
         {good.begin(), good.begin() + 10},
         "in the header at offset 10 of the file: the file ends there"},
        {"version.jsw", changed(4, {9, 0, 0, 0}),
         "at offset 4 of the file: version 9; saved games are of versions 1 to 4"},
        {"grid.jsw", changed(8, {0, 0, 0, 0}), "at offset 8 of the file: a grid of 0 x 1 pieces"},
        {"cut.jsw",
         {good.begin(), good.end() - 10},
         "at offset " + std::to_string(records) +
             " of the file: the 2 x 1 grid's 2 piece records take 80 bytes, and the file holds "
             "70 more"},
        {"tail.jsw", tail,
         "in the picture after the pieces at offset " + std::to_string(good.size()) +
             " of the file: "},
    };
    for (const auto& c : cases) {
        WriteFileBytes(dir / c.Name, c.Bytes);
        const TToolResult r = RunTool("jsw " + Quote(dir / c.Name));
        EXPECT_EQ(r.ExitCode, 1) << c.Name;
        EXPECT_TRUE(r.Out.empty()) << c.Name;
        EXPECT_TRUE(r.Err.starts_with("Error\n" + c.Detail)) << c.Name << ": " << r.Err;
    }
    const TToolResult missing = RunTool("jsw " + Quote(dir / "none.jsw"));
    EXPECT_EQ(missing.ExitCode, 1);
    EXPECT_EQ(missing.Err, "Error\ncannot open " + dir / "none.jsw" + ": no such file\n");
}

}  // namespace
}  // namespace jigsaw::tool::test
