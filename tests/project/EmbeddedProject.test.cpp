/*
 * Checks how a project stored inside a program file is found, and the rule for a project named on
 * the command line. The file ends in an eight-byte trailer, a 32-bit offset and then the magic;
 * the offset leads to a 32-bit length followed by that many project bytes. ReadEmbeddedProject
 * returns false when there is no trailer, throws when the trailer leads outside the file or the
 * file can't be opened, and otherwise appends the project to the destination.
 */
#include "project/EmbeddedProject.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <unistd.h>

#include "base/Files.h"

namespace jigsaw {
namespace {

// The process ID in the name keeps test processes that run side by side from overwriting each
// other's files. The caller removes the file.
std::string TempFile(const char* name, const std::vector<uint8_t>& bytes) {
    auto path = (std::filesystem::temp_directory_path() /
                 (std::string(name) + "-" + std::to_string(::getpid())))
                    .string();
    WriteFileBytes(path, bytes);
    return path;
}

// Appends the low byte first: 100 becomes 64 00 00 00 in hex.
void PutU32(std::vector<uint8_t>& bytes, uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

TEST(EmbeddedProject, TrailerLeadsToExactlyTheProjectBytes) {
    // Program bytes, the record (L = 100, 100 bytes), unrelated bytes, then the trailer.
    std::vector<uint8_t> file(37, 0xCC);
    PutU32(file, 100);
    for (int i = 0; i < 100; ++i) file.push_back(static_cast<uint8_t>(i));
    file.insert(file.end(), 13, 0xEE);
    // 37 is the offset of the length word; the project's first byte is at 41.
    PutU32(file, 37);
    PutU32(file, kProjectTrailerMagic);
    std::string path = TempFile("jigsaw-embedded-1", file);

    TMemoryStream destination;
    destination.WriteU8(0x55);  // bytes are appended at the position
    ASSERT_TRUE(ReadEmbeddedProject(path, destination));
    ASSERT_EQ(destination.Size(), 101u);
    EXPECT_EQ(destination.Data()[0], 0x55);
    EXPECT_EQ(destination.Data()[1], 0);
    EXPECT_EQ(destination.Data()[100], 99);
    std::filesystem::remove(path);
}

TEST(EmbeddedProject, EmbedThenReadGivesTheProjectBack) {
    std::vector<uint8_t> program(1000, 0x90), project = {1, 2, 3, 4, 5};
    std::vector<uint8_t> joined = EmbedProject(program, project);
    EXPECT_EQ(joined.size(), 1000u + 4u + 5u + 8u);
    std::string path = TempFile("jigsaw-embedded-2", joined);
    TMemoryStream destination;
    ASSERT_TRUE(ReadEmbeddedProject(path, destination));
    EXPECT_EQ(destination.TakeBytes(), project);

    // No magic: no embedded project.
    std::string plain = TempFile("jigsaw-embedded-3", program);
    TMemoryStream none;
    EXPECT_FALSE(ReadEmbeddedProject(plain, none));
    EXPECT_EQ(none.Size(), 0u);
    // Two bytes can't hold the eight-byte trailer, which also means no project rather than an
    // error.
    std::string tiny = TempFile("jigsaw-embedded-4", {1, 2});
    EXPECT_FALSE(ReadEmbeddedProject(tiny, none));
    for (const auto& p : {path, plain, tiny}) std::filesystem::remove(p);
}

TEST(EmbeddedProject, OffsetsAndLengthsOutsideTheFileAreReadErrors) {
    struct {
        const char* What;
        uint32_t Offset, Length;
    } cases[] = {{"offset beyond the end", 5000, 1},
                 {"length beyond the end", 0, 0xFFFFFFF0},
                 {"offset at the trailer", 20, 0}};
    for (const auto& c : cases) {
        // The file is 16 + 4 + 8 = 28 bytes long, so its trailer starts at 20. With offset 20 the
        // length would be read from the trailer itself.
        std::vector<uint8_t> file(16, 0);
        PutU32(file, c.Length);  // at offset 16
        PutU32(file, c.Offset);
        PutU32(file, kProjectTrailerMagic);
        // Dropping the filler puts the length word at offset 0, so the offset is valid and the
        // length alone is at fault.
        if (c.Offset == 0) {
            file.erase(file.begin(), file.begin() + 16);
        }
        std::string path = TempFile("jigsaw-embedded-5", file);
        TMemoryStream destination;
        EXPECT_THROW(ReadEmbeddedProject(path, destination), EReadError) << c.What;
        std::filesystem::remove(path);
    }
    TMemoryStream destination;
    EXPECT_THROW(ReadEmbeddedProject("/nonexistent/jigsaw", destination), EFOpenError);
    EXPECT_THROW(ReadEmbeddedProject(std::filesystem::temp_directory_path().string(), destination),
                 EFOpenError);
}

TEST(EmbeddedProject, CommandLineRule) {
    struct {
        std::vector<std::string> Args;
        bool Found;
        bool Temporary;
    } cases[] = {{{}, false, false},
                 {{"game.prj"}, true, false},
                 {{"game.prj", "-T"}, true, true},
                 {{"game.prj", "-t"}, true, false},
                 {{"game.prj", "-T", "more"}, true, false}};
    for (const auto& c : cases) {
        // -T counts only in upper case and as the second of exactly two arguments. With a third
        // argument the file name still stands, but the project is not temporary.
        auto source = ProjectFromCommandLine(c.Args);
        ASSERT_EQ(source.has_value(), c.Found);
        if (!source) continue;
        EXPECT_EQ(source->FileName, "game.prj");
        EXPECT_EQ(source->Temporary, c.Temporary);
    }
}

}  // namespace
}  // namespace jigsaw
