/*
 * Runs the temporary file functions against a private folder that $TMPDIR points at, so a test can
 * count exactly what was created and deleted. The folder is looked up again after $TMPDIR changes,
 * which lets one test walk through several settings.
 */
#include "sound/TempFiles.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "SoundFixtures.h"
#include "sound/SoundErrors.h"

namespace jigsaw {
namespace {

namespace fs = std::filesystem;

TEST(TempFiles, NamesAreNewEveryTimeAndHoldTheContents) {
    test::TScopedTempDir temp;
    EXPECT_EQ(GetTempDir(), temp.Path());
    const std::vector<uint8_t> bytes = {1, 2, 3, 0, 255};
    std::set<std::string> names;
    for (int i = 0; i < 20; ++i) {
        const std::string path = CreateTempFile(".wma", bytes);
        // insert answers false in second for a name seen before, so a repeated path fails here.
        EXPECT_TRUE(names.insert(path).second);
        const std::string name = fs::path(path).filename().string();
        EXPECT_TRUE(name.starts_with("pzz")) << name;
        EXPECT_TRUE(name.ends_with(".wma")) << name;
        EXPECT_EQ(fs::file_size(path), bytes.size());
    }
    for (const std::string& path : names) DeleteTempFile(path);
    EXPECT_TRUE(temp.Files().empty());
    DeleteTempFile(*names.begin());  // already gone: nothing happens
    DeleteTempFile("");
}

TEST(TempFiles, AMissingTemporaryFolderIsCreatedAndAnUnusableOneIsPassedOver) {
    test::TScopedTempDir temp;
    const std::string missing = temp.Path() + "/not-yet";
    setenv("TMPDIR", missing.c_str(), 1);
    EXPECT_EQ(GetTempDir(), missing);
    EXPECT_TRUE(fs::is_directory(missing));

    // A plain file stands where the folder should be, so no folder can be made there and /tmp is
    // used instead.
    const std::string file = temp.Path() + "/plain-file";
    { std::ofstream(file) << "x"; }
    setenv("TMPDIR", file.c_str(), 1);
    EXPECT_EQ(GetTempDir(), "/tmp");
    setenv("TMPDIR", temp.Path().c_str(), 1);
}

TEST(TempFiles, AFolderThatRefusesNewFilesGivesTheSystemsText) {
    if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
    test::TScopedTempDir temp;
    // Mode 0500 lets the owner list and enter the folder but not add entries to it.
    chmod(temp.Path().c_str(), 0500);
    try {
        (void)CreateTempFile(".mid", std::vector<uint8_t>{1});
        ADD_FAILURE() << "a file was made in a read-only folder";
    } catch (const ETempFileError& e) {
        EXPECT_EQ(e.Message(), "Permission denied");
    }
    // Deleting entries needs write permission on their folder, so it is given back before the
    // cleanup.
    chmod(temp.Path().c_str(), 0700);
    EXPECT_TRUE(temp.Files().empty());
}

}  // namespace
}  // namespace jigsaw
