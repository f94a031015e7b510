#include "base/Files.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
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

// A folder of one test's own, removed with the object.
class TScratch {
  public:
    TScratch()
        : FPath(std::filesystem::temp_directory_path() /
                ("jigsaw-files-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        std::filesystem::create_directories(FPath);
    }
    ~TScratch() {
        std::filesystem::permissions(FPath, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add);
        std::filesystem::remove_all(FPath);
    }
    [[nodiscard]] std::string operator/(const std::string& name) const {
        return (FPath / name).string();
    }
    [[nodiscard]] size_t Count() const {
        return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(FPath),
                                                 std::filesystem::directory_iterator()));
    }

  private:
    std::filesystem::path FPath;
};

// Runs the write in a child whose files may grow to `limit` bytes, as on a nearly full disk;
// answers 0 when the write raised EWriteError naming the file, 1 when it succeeded.
int WriteUnderFileSizeLimit(const std::string& path, const std::vector<uint8_t>& bytes,
                            rlim_t limit) {
    const pid_t child = ::fork();
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);  // the write is to fail with EFBIG, not to end the process
        rlimit rl{limit, limit};
        ::setrlimit(RLIMIT_FSIZE, &rl);
        try {
            WriteFileBytes(path, bytes);
            ::_exit(1);
        } catch (const EWriteError& e) {
            ::_exit(e.Message().find(path) != std::string::npos ? 0 : 2);
        } catch (...) {
            ::_exit(3);
        }
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(Files, AWriteThatFailsPartWayLeavesTheOldFileByteForByte) {
    TScratch dir;
    const std::string path = dir / "highscorefile.dat";
    const std::vector<uint8_t> old = {'o', 'l', 'd', 0, 1, 2};
    WriteFileBytes(path, old);
    EXPECT_EQ(WriteUnderFileSizeLimit(path, std::vector<uint8_t>(100000, 7), 4096), 0);
    EXPECT_EQ(ReadFileBytes(path), old);
    EXPECT_EQ(dir.Count(), 1u) << "the half-written file is left behind";
    // Within the limit the same write goes through.
    EXPECT_EQ(WriteUnderFileSizeLimit(path, std::vector<uint8_t>(1000, 7), 4096), 1);
    EXPECT_EQ(ReadFileBytes(path), std::vector<uint8_t>(1000, 7));
}

TEST(Files, AFolderThatTakesNoFileLeavesTheOldOne) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into any folder";
    TScratch dir;
    const std::string path = dir / "game.jsw";
    WriteFileBytes(path, std::vector<uint8_t>{1, 2, 3});
    std::filesystem::permissions(
        dir / "", std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    EXPECT_THROW(WriteFileBytes(path, std::vector<uint8_t>{9}), EFCreateError);
    EXPECT_EQ(ReadFileBytes(path), (std::vector<uint8_t>{1, 2, 3}));
}

mode_t ModeOf(const std::string& path) {
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st.st_mode & 07777;
}

TEST(Files, AReplacedFileKeepsItsPermissionsUnlessOthersAreAskedFor) {
    TScratch dir;
    const std::string path = dir / "game";
    WriteFileBytes(path, std::vector<uint8_t>{1});
    ::chmod(path.c_str(), 0640);
    WriteFileBytes(path, std::vector<uint8_t>{2});
    EXPECT_EQ(ModeOf(path), 0640u);
    WriteFileBytes(path, std::vector<uint8_t>{3}, 0755);
    EXPECT_EQ(ModeOf(path), 0755u);
    EXPECT_EQ(ReadFileBytes(path), std::vector<uint8_t>{3});
    const std::string fresh = dir / "fresh";
    WriteFileBytes(fresh, std::vector<uint8_t>{4}, 0750);
    EXPECT_EQ(ModeOf(fresh), 0750u);
}

TEST(Files, ALinkIsFollowedAndStaysALink) {
    TScratch dir;
    WriteFileBytes(dir / "real.dat", std::vector<uint8_t>{1});
    std::filesystem::create_symlink(dir / "real.dat", dir / "link.dat");
    WriteFileBytes(dir / "link.dat", std::vector<uint8_t>{2});
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.dat"));
    EXPECT_EQ(ReadFileBytes(dir / "real.dat"), std::vector<uint8_t>{2});
}

}  // namespace
}  // namespace jigsaw
