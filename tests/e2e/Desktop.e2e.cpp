// The player as the desktop starts it: the launcher of a fresh install, a project file opened
// through it, and a project named like an option on the command line.

#include <gtest/gtest.h>

#include <QStringList>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "E2ESupport.h"

namespace jigsaw::e2e {
namespace {

namespace fs = std::filesystem;

// The launcher's command line as the desktop runs it, with `file` for %f (none: dropped).
QStringList LauncherCommand(const std::string& desktopFile, const std::string& file) {
    std::ifstream in(desktopFile);
    std::string line;
    while (std::getline(in, line) && !line.starts_with("Exec=")) {
    }
    std::istringstream words(line.substr(5));
    QStringList command;
    for (std::string word; words >> word;) {
        if (word == "%f") {
            if (!file.empty()) command << QString::fromStdString(file);
        } else {
            command << QString::fromStdString(word);
        }
    }
    return command;
}

// The folder the program that shows a window of that name runs in.
std::string FolderOfWindow(const std::string& name) {
    const std::vector<std::string> windows = Windows(name);
    if (windows.empty()) return {};
    std::string pid = Shell("xdotool getwindowpid " + windows.front() + " 2>/dev/null");
    while (!pid.empty() && pid.back() == '\n') pid.pop_back();
    std::error_code error;
    return fs::read_symlink("/proc/" + pid + "/cwd", error).string();
}

// Presses "Play" in the picture chooser.
void PlayTheChosenPicture() {
    ClickIn(Windows("^Choose Image To Play$").front(), 72, 248);
    ASSERT_TRUE(WaitWhileWindow("^Choose Image To Play$"));
}

class DesktopE2E : public ::testing::Test {
  protected:
    void SetUp() override {
        Shell("cmake --install " + Quote(JIGSAW_BUILD_DIR) + " --prefix " + Quote(Prefix()) +
              " >/dev/null 2>&1");
        ASSERT_TRUE(fs::exists(Launcher())) << "no launcher was installed";
    }
    [[nodiscard]] std::string Prefix() const { return Install.Path("prefix"); }
    [[nodiscard]] std::string Launcher() const {
        return Prefix() + "/share/applications/jigsaw.desktop";
    }
    // Starts the launcher in `run` as the desktop would, with its own data folder.
    void StartLauncher(TPlayerRun& run, const std::string& file = {}) {
        QStringList command = LauncherCommand(Launcher(), file);
        command.prepend(QString::fromStdString("XDG_DATA_HOME=" + run.Path("data")));
        run.Start("env", command);
    }

    TPlayerRun Install;  // only its folder
};

TEST_F(DesktopE2E, TheLauncherOfAFreshInstallStartsTheDemoInThePlayersOwnFolder) {
    TPlayerRun run;
    StartLauncher(run);
    ASSERT_TRUE(WaitForWindow("^Choose Image To Play$")) << "the demo did not start";
    Grab("launcher-demo");
    EXPECT_TRUE(fs::is_directory(run.Path("data/jigsaw")));
    EXPECT_EQ(FolderOfWindow("^Choose Image To Play$"), run.Path("data/jigsaw"));
    PlayTheChosenPicture();
    EXPECT_TRUE(WaitForWindow("^Jigsaw Demo$"));
}

TEST_F(DesktopE2E, AProjectFileOpensThroughTheLauncherAndOneNamedLikeAnOptionAfterDashes) {
    // A second project: the demo under another title, packed again by the tool.
    const std::string unpacked = Install.Path("unpacked");
    const std::string second = Install.Path("Second Puzzle.prj");
    Shell(Quote(JIGSAW_PROJECT_TOOL) + " unpack " +
          Quote(std::string(JIGSAW_DEMO_DIR) + "/demo.prj") + " " + Quote(unpacked) +
          " >/dev/null");
    Shell("sed -i 's/\"Title\": \"Jigsaw Demo\"/\"Title\": \"Second Puzzle\"/' " +
          Quote(unpacked + "/project.json"));
    Shell(Quote(JIGSAW_PROJECT_TOOL) + " pack " + Quote(unpacked + "/project.json") + " -o " +
          Quote(second) + " >/dev/null");
    ASSERT_TRUE(fs::exists(second));

    {
        TPlayerRun run;
        StartLauncher(run, second);
        ASSERT_TRUE(WaitForWindow("^Choose Image To Play$"));
        PlayTheChosenPicture();
        EXPECT_TRUE(WaitForWindow("^Second Puzzle$")) << "the launcher played another project";
        Grab("launcher-project");
    }
    ASSERT_TRUE(WaitWhileWindow("^Second Puzzle$"));

    TPlayerRun run;
    fs::copy_file(second, run.Path("--help"));
    run.Start(JIGSAW_PLAYER, {"--", "--help"});
    ASSERT_TRUE(WaitForWindow("^Choose Image To Play$"));
    PlayTheChosenPicture();
    EXPECT_TRUE(WaitForWindow("^Second Puzzle$"));
}

}  // namespace
}  // namespace jigsaw::e2e
