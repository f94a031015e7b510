// What the tool writes: never over a file it reads, never half a file in place of a whole one.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "RunTool.h"
#include "base/Files.h"
#include "graphics/Jpeg.h"
#include "project/JigsawProject2.h"

namespace jigsaw::tool::test {
namespace {

std::vector<uint8_t> Noise(int w, int h) {
    TBitmap32 b(w, h);
    uint32_t seed = 12345;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            seed = seed * 1103515245u + 12345u;
            b.SetPixel(x, y, 0xFF000000u | (seed >> 8));
        }
    return EncodeJpeg(b);
}

// A RIFF wave file of 8-bit mono samples at 8 kHz.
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

void WriteText(const std::string& path, const std::string& text) {
    WriteFileBytes(path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

// The files every case reads: a photo, a sound, a manifest naming both, a project, a player
// (any ELF file will do) and a game made of the two.
struct TInputs {
    TScratchDir Dir;
    TInputs() {
        WriteFileBytes(Dir / "photo.jpg", Noise(320, 240));
        WriteFileBytes(Dir / "tune.wav", Wave(800));
        WriteText(Dir / "m.json", R"({"Pictures": [{"ID": 1, "Name": "P", "File": "photo.jpg"}],
                                      "Waves": [{"ID": 1, "Name": "T", "File": "tune.wav"}]})");
        std::vector<uint8_t> player(5000, 0x90);
        std::copy_n(
            "\x7F"
            "ELF",
            4, player.begin());
        WriteFileBytes(Dir / "player", player, 0755);
        std::filesystem::create_hard_link(Dir / "photo.jpg", Dir / "same-photo.jpg");
        std::filesystem::create_symlink(Dir / "m.json", Dir / "link.json");
        EXPECT_EQ(RunTool("new " + In("photo.jpg") + " -o " + In("game.prj")).ExitCode, 0);
        EXPECT_EQ(
            RunTool("embed " + In("player") + " " + In("game.prj") + " -o " + In("game")).ExitCode,
            0);
    }
    [[nodiscard]] std::string In(const std::string& name) const { return Quote(Dir / name); }
};

TEST(ToolOutputs, AnOutputThatIsOneOfTheInputsIsRefusedAndTheInputKept) {
    TInputs in;
    const std::string cases[][2] = {
        {"new photo.jpg -o photo.jpg", "photo.jpg"},
        {"new photo.jpg -o same-photo.jpg", "same-photo.jpg"},  // another name, the same file
        {"new photo.jpg --music tune.wav -o tune.wav", "tune.wav"},
        {"new photo.jpg --embed --player player -o player", "player"},
        {"pack m.json -o m.json", "m.json"},
        {"pack m.json -o link.json", "link.json"},
        {"pack m.json -o photo.jpg", "photo.jpg"},  // a file the manifest names
        {"embed player game.prj -o player", "player"},
        {"embed player game.prj -o game.prj", "game.prj"},
        {"extract game -o game", "game"},
        {"cut photo.jpg --scale 4 -o photo.jpg", "photo.jpg"},
    };
    for (const auto& [command, output] : cases) {
        std::string args;
        size_t start = 0;
        // Every word but the command's name and the options is a file in the scratch folder.
        for (size_t end; start <= command.size(); start = end + 1) {
            end = std::min(command.find(' ', start), command.size());
            const std::string word = command.substr(start, end - start);
            const bool file = start > 0 && !word.starts_with("-") && word != "4";
            args += (args.empty() ? "" : " ") + (file ? in.In(word) : word);
        }
        const std::vector<uint8_t> before = ReadFileBytes(in.Dir / output);
        const TToolResult r = RunTool(args);
        EXPECT_EQ(r.ExitCode, 2) << command << "\n" << r.Err;
        EXPECT_NE(r.Err.find("the output is"), std::string::npos) << command << "\n" << r.Err;
        EXPECT_NE(r.Err.find("choose another output"), std::string::npos) << command;
        EXPECT_EQ(ReadFileBytes(in.Dir / output), before) << command;
    }
}

TEST(ToolOutputs, UnpackWritesIntoAFolderThatHoldsFilesOnlyWhenForced) {
    TInputs in;
    const std::string out = in.Dir / "out";
    std::filesystem::create_directories(out);
    WriteText(out + "/notes.txt", "mine");
    WriteText(out + "/project.json", "{}");
    const TToolResult refused = RunTool("unpack " + in.In("game.prj") + " " + Quote(out));
    EXPECT_EQ(refused.ExitCode, 2);
    EXPECT_NE(refused.Err.find(out + " holds files already; give --force"), std::string::npos)
        << refused.Err;
    EXPECT_EQ(ReadFileBytes(out + "/project.json"), (std::vector<uint8_t>{'{', '}'}));

    const TToolResult forced =
        RunTool("unpack " + in.In("game.prj") + " " + Quote(out) + " --force");
    EXPECT_EQ(forced.ExitCode, 0) << forced.Err;
    EXPECT_GT(ReadFileBytes(out + "/project.json").size(), 2u);
    EXPECT_EQ(ReadFileBytes(out + "/notes.txt").size(), 4u);  // not one of unpack's files

    // An empty folder, or one still to be made, needs nothing.
    EXPECT_EQ(RunTool("unpack " + in.In("game.prj") + " " + in.In("new/deeper")).ExitCode, 0);
    // Forced, it still never writes over the file it reads.
    std::filesystem::copy_file(in.Dir / "game.prj", out + "/project.json",
                               std::filesystem::copy_options::overwrite_existing);
    const std::vector<uint8_t> project = ReadFileBytes(out + "/project.json");
    const TToolResult self =
        RunTool("unpack " + Quote(out + "/project.json") + " " + Quote(out) + " --force");
    EXPECT_EQ(self.ExitCode, 2) << self.Err;
    EXPECT_EQ(ReadFileBytes(out + "/project.json"), project);
}

TEST(ToolOutputs, AWriteCutShortByAFileSizeLimitLeavesTheOldOutput) {
    TInputs in;
    const std::vector<uint8_t> before = ReadFileBytes(in.Dir / "game.prj");
    ASSERT_GT(before.size(), 20000u);
    // The shell's limit is in blocks of 512 or 1024 bytes: at most 8 KiB, less than the project.
    // Whether the shell ignores the signal or leaves it to end the process, the tool's write
    // fails with a message and cleans up after itself.
    for (const std::string trap : {"trap '' XFSZ; ", ""}) {
        SCOPED_TRACE(trap.empty() ? "the signal as the shell leaves it" : "the signal ignored");
        const std::string command = "sh -c \"" + trap + "ulimit -f 8; exec '" +
                                    std::string(JIGSAW_PROJECT_TOOL) + "' new " +
                                    in.In("photo.jpg") + " -o " + in.In("game.prj") + "\"";
        TToolResult r;
        {
            FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
            ASSERT_NE(pipe, nullptr);
            char buffer[4096];
            size_t n;
            while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) r.Err.append(buffer, n);
            const int status = ::pclose(pipe);
            r.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        EXPECT_EQ(r.ExitCode, 1) << r.Err;
        EXPECT_NE(r.Err.find("Cannot write file " + in.Dir / "game.prj" + ": File too large"),
                  std::string::npos)
            << r.Err;
        EXPECT_EQ(ReadFileBytes(in.Dir / "game.prj"), before);
        EXPECT_FALSE(std::any_of(std::filesystem::directory_iterator(in.Dir / ""),
                                 std::filesystem::directory_iterator(), [](const auto& entry) {
                                     return entry.path().filename().string().find(".tmp") !=
                                            std::string::npos;
                                 }));
    }
}

}  // namespace
}  // namespace jigsaw::tool::test
