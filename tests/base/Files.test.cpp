/*
 * Writes a file and reads it back, then checks which exception a failed open raises on each side.
 */
#include "base/Files.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <unistd.h>

namespace jigsaw {
namespace {

TEST(Files, WrittenBytesReadBack) {
    // The process id in the name keeps parallel test runs from sharing one file.
    auto path = (std::filesystem::temp_directory_path() /
                 ("jigsaw-files-" + std::to_string(::getpid()) + ".bin"))
                    .string();
    std::vector<uint8_t> bytes = {1, 2, 3, 0, 255};
    WriteFileBytes(path, bytes);
    EXPECT_EQ(ReadFileBytes(path), bytes);
    // Must truncate: any of the five earlier bytes left behind would make the next read non-empty.
    WriteFileBytes(path, {});
    EXPECT_TRUE(ReadFileBytes(path).empty());
    std::filesystem::remove(path);
}

TEST(Files, FailuresNameTheFile) {
    try {
        (void)ReadFileBytes("/nonexistent/game.prj");
        FAIL();
    } catch (const EFOpenError& e) {
        EXPECT_EQ(e.Message(), "Cannot open file /nonexistent/game.prj");
    }
    // A directory exists, yet reading it has to count as a failed open.
    EXPECT_THROW((void)ReadFileBytes(std::filesystem::temp_directory_path().string()), EFOpenError);
    EXPECT_THROW(WriteFileBytes("/nonexistent/out.prj", {}), EFCreateError);
}

}  // namespace
}  // namespace jigsaw
