// The tool under a German locale: its usage, help, messages and notes in German, everything a
// script reads exactly as in the C locale.

#include <gtest/gtest.h>

#include "RunTool.h"
#include "base/Files.h"
#include "graphics/Jpeg.h"
#include "graphics/Png.h"

namespace jigsaw::tool::test {
namespace {

const std::string kGerman = "LANG=de_DE.UTF-8 LANGUAGE=de LC_ALL=de_DE.UTF-8";
const std::string kC = "LANG=C LANGUAGE= LC_ALL=C";

TBitmap32 Plain(int w, int h, TColor32 colour) {
    TBitmap32 b(w, h);
    b.Clear(colour);
    return b;
}

void WriteText(const std::string& path, const std::string& text) {
    WriteFileBytes(path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

// The printed JSON without its "Notes" array, found by its brackets outside strings.
std::string WithoutNotes(const std::string& json) {
    const std::string key = "\"Notes\": [";
    const size_t start = json.find(key);
    if (start == std::string::npos) return json;
    int depth = 0;
    bool inString = false;
    for (size_t i = start + key.size() - 1; i < json.size(); ++i) {
        const char c = json[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[') {
            ++depth;
        } else if (c == ']' && --depth == 0) {
            return json.substr(0, start) + json.substr(i + 1);
        }
    }
    return json;
}

TEST(GermanTool, TheUsageTheHelpAndMistakesInTheCommandLineAreGerman) {
    const TToolResult usage = RunTool("", kGerman);
    EXPECT_EQ(usage.ExitCode, 2);
    EXPECT_TRUE(usage.Err.starts_with("Aufruf: jigsaw-project COMMAND [ARGS]\n")) << usage.Err;
    EXPECT_NE(usage.Err.find("\nBefehle:\n"), std::string::npos) << usage.Err;
    EXPECT_NE(usage.Err.find("\n  inspect FILE   (ein Projekt oder ein Player mit einem)\n"),
              std::string::npos)
        << usage.Err;

    const TToolResult help = RunTool("help new", kGerman);
    EXPECT_EQ(help.ExitCode, 0);
    EXPECT_TRUE(help.Out.starts_with("Aufruf: jigsaw-project new PICTURE")) << help.Out;
    EXPECT_NE(help.Out.find("\nOptionen für das Projekt:\n"), std::string::npos) << help.Out;

    const TToolResult mistake = RunTool("new photo.png", kGerman);
    EXPECT_EQ(mistake.ExitCode, 2);
    EXPECT_TRUE(
        mistake.Err.starts_with("-o GAME.prj ist erforderlich\nAufruf: jigsaw-project new "))
        << mistake.Err;
    EXPECT_EQ(RunTool("frobnicate", kGerman).Err.substr(0, 30), "unbekannter Befehl: frobnicate");
}

TEST(GermanTool, AMissingFileIsNamedInGermanAndInEnglishInTheCLocale) {
    TScratchDir dir;
    const std::string missing = dir / "missing";
    for (const std::string& args :
         {"inspect " + Quote(missing), "new " + Quote(missing) + " -o " + Quote(dir / "out.prj"),
          "pack " + Quote(missing) + " -o " + Quote(dir / "out.prj")}) {
        const TToolResult german = RunTool(args, kGerman);
        EXPECT_EQ(german.ExitCode, 1) << args;
        EXPECT_EQ(german.Err, "Datei kann nicht geöffnet werden: " + missing + "\n") << args;
        const TToolResult english = RunTool(args, kC);
        EXPECT_EQ(english.ExitCode, 1) << args;
        EXPECT_EQ(english.Err, "Cannot open file " + missing + "\n") << args;
    }
    // A name is never translated, even one that reads like a text of the tool's own.
    EXPECT_EQ(RunTool("inspect Error", kGerman).Err, "Datei kann nicht geöffnet werden: Error\n");
}

TEST(GermanTool, TheResultIsTheSameByteForByteApartFromTheNotes) {
    TScratchDir dir;
    WriteFileBytes(dir / "photo.png", EncodePng(Plain(800, 600, 0xFF336699)));
    WriteFileBytes(dir / "felt.png", EncodePng(Plain(64, 64, 0xFF117711)));
    const std::string args = "new " + Quote(dir / "photo.png") + " --background " +
                             Quote(dir / "felt.png") + " -o " + Quote(dir / "game.prj");
    const TToolResult english = RunTool(args, kC);
    ASSERT_EQ(english.ExitCode, 0) << english.Err;
    const std::vector<uint8_t> englishGame = ReadFileBytes(dir / "game.prj");
    const TToolResult german = RunTool(args, kGerman);
    ASSERT_EQ(german.ExitCode, 0) << german.Err;

    EXPECT_EQ(WithoutNotes(german.Out), WithoutNotes(english.Out));
    EXPECT_EQ(ReadFileBytes(dir / "game.prj"), englishGame);
    const TJson englishJson = TJson::Parse(english.Out);
    const TJson germanJson = TJson::Parse(german.Out);
    const TJson::TArray& englishNotes = englishJson.Get("Notes")->AsArray();
    const TJson::TArray& germanNotes = germanJson.Get("Notes")->AsArray();
    ASSERT_EQ(germanNotes.size(), 2u) << german.Out;
    ASSERT_EQ(englishNotes.size(), 2u) << english.Out;
    EXPECT_EQ(englishNotes[0].AsString(), "--background: " + (dir / "felt.png") +
                                              " converted from PNG, stored as JPEG at quality 90");
    EXPECT_EQ(germanNotes[0].AsString(),
              "--background: " + (dir / "felt.png") +
                  " aus PNG umgewandelt, als JPEG mit Qualität 90 gespeichert");
    EXPECT_EQ(germanNotes[1].AsString(),
              (dir / "photo.png") +
                  " wird auf Leicht gespielt, mit 42 Teilen; mehr ergibt dahinter --difficulty "
                  "normal (88) oder hard (252) oder --pieces MIN-MAX");

    // A note of numbers alone, from another command.
    const std::string grid = "grid --width 640 --height 480 --scale 100";
    const TToolResult germanGrid = RunTool(grid, kGerman);
    EXPECT_EQ(WithoutNotes(germanGrid.Out), WithoutNotes(RunTool(grid, kC).Out));
    EXPECT_EQ(TJson::Parse(germanGrid.Out).Get("Notes")->AsArray().at(0).AsString(),
              "--scale 100 liegt jenseits des größten Größenfaktors, 77; der Player schneidet mit "
              "77 (docs/manifest.md, \"What a grid may cost\")");
}

// A menu item's caption is the project's own text: it stays as the project has it, even where
// it reads like one of the tool's own ("Error", which alone would be "Fehler").
TEST(GermanTool, TheProjectsOwnTextsInANoteStayAsTheProjectHasThem) {
    TScratchDir dir;
    WriteFileBytes(dir / "ok.jpg", EncodeJpeg(Plain(64, 48, 0xFF336699)));
    WriteText(dir / "project.json",
              R"({"Pictures": [{"File": "ok.jpg"}], "Menus": [{"Caption": "Error", "Command": 11,)"
              R"( "Params": [{"Type": 2, "Text": "run.sh"}]}]})");
    const TToolResult german =
        RunTool("pack " + Quote(dir / "project.json") + " -o " + Quote(dir / "game.prj"), kGerman);
    ASSERT_EQ(german.ExitCode, 0) << german.Err;
    const TJson out = TJson::Parse(german.Out);
    EXPECT_EQ(
        out.Get("Notes")->AsArray().at(0).AsString(),
        "der Menüeintrag \"Error\" öffnet \"run.sh\", was der Player verweigert: das Ziel ist "
        "ein Programm, ein Skript oder ein Starter (application/x-shellscript)");
}

}  // namespace
}  // namespace jigsaw::tool::test
