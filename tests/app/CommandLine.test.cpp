// The player's command line: its options, the game's own words, the player's folder, and the
// real program answering --help, --version and a start with nothing to play.

#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace jigsaw {
namespace {

namespace fs = std::filesystem;
using TAction = TCommandLine::TAction;
using TDataFolder = TCommandLine::TDataFolder;
using TWords = std::vector<std::string>;

// Each row gives the words and all five fields expected from them. Words read before the deciding
// option stay in Arguments, even for help or an error: "game.prj -x" fails but keeps game.prj. The
// first deciding option ends the reading, so "--version --bogus" reports no unknown option. "-T"
// and a lone "-" are passed on as the game's words.
TEST(CommandLine, WordsOptionsAndMistakes) {
    const struct {
        TWords Words;
        TAction Action;
        TWords Arguments;
        TDataFolder Folder;
        std::string FolderName;
        std::string Error;
    } cases[] = {
        {{}, TAction::caPlay, {}, TDataFolder::dfCurrent, "", ""},
        {{"game.prj", "-T"}, TAction::caPlay, {"game.prj", "-T"}, TDataFolder::dfCurrent, "", ""},
        {{"-"}, TAction::caPlay, {"-"}, TDataFolder::dfCurrent, "", ""},
        {{"--help"}, TAction::caHelp, {}, TDataFolder::dfCurrent, "", ""},
        {{"game.prj", "-h"}, TAction::caHelp, {"game.prj"}, TDataFolder::dfCurrent, "", ""},
        {{"--version", "--bogus"}, TAction::caVersion, {}, TDataFolder::dfCurrent, "", ""},
        // After "--" every word is the game's, a second "--" too.
        {{"--", "--help", "-T"}, TAction::caPlay, {"--help", "-T"}, TDataFolder::dfCurrent, "", ""},
        {{"--", "a", "--", "b"}, TAction::caPlay, {"a", "--", "b"}, TDataFolder::dfCurrent, "", ""},
        {{"--data-dir", "game.prj", "-T"},
         TAction::caPlay,
         {"game.prj", "-T"},
         TDataFolder::dfUser,
         "",
         ""},
        {{"--data-dir=/srv/games", "game.prj"},
         TAction::caPlay,
         {"game.prj"},
         TDataFolder::dfGiven,
         "/srv/games",
         ""},
        {{"--data-dir="},
         TAction::caError,
         {},
         TDataFolder::dfCurrent,
         "",
         "option '--data-dir=' needs a folder"},
        {{"--data-dirs"},
         TAction::caError,
         {},
         TDataFolder::dfCurrent,
         "",
         "unknown option '--data-dirs'"},
        {{"game.prj", "-x"},
         TAction::caError,
         {"game.prj"},
         TDataFolder::dfCurrent,
         "",
         "unknown option '-x'"},
    };
    for (const auto& c : cases) {
        std::string name;
        // Brackets keep the word boundaries visible in a failure message, as in "[game.prj][-T]",
        // and show a row without words as nothing.
        for (const auto& w : c.Words) name += "[" + w + "]";
        const TCommandLine line = ParseCommandLine(c.Words);
        EXPECT_EQ(line.Action, c.Action) << name;
        EXPECT_EQ(line.Arguments, c.Arguments) << name;
        EXPECT_EQ(line.DataFolder, c.Folder) << name;
        EXPECT_EQ(line.DataFolderName, c.FolderName) << name;
        EXPECT_EQ(line.Error, c.Error) << name;
    }
}

// The toolkit's options, with the word each one takes, are set apart before the program's own
// are read, so that a mistake is found before the toolkit starts; "--" ends them as it ends ours.
TEST(CommandLine, TheToolkitsOptionsAreSetApart) {
    const struct {
        TWords Words;
        TWords Left;
    } cases[] = {
        {{}, {}},
        {{"-platform", "offscreen", "game.prj"}, {"game.prj"}},
        {{"--platform", "offscreen", "game.prj", "-T"}, {"game.prj", "-T"}},
        {{"-reverse", "-style", "fusion", "--data-dir", "g.prj"}, {"--data-dir", "g.prj"}},
        {{"-style=fusion", "--stylesheet=a.qss", "-qmljsdebugger=port:1"}, {}},
        {{"-display", ":1", "-name", "n", "-qwindowgeometry", "10x10", "-geometry", "5x5"}, {}},
        {{"-qwindowtitle", "t", "-title", "t", "-qwindowicon", "i", "-icon", "i"}, {}},
        {{"-platformtheme", "x", "-platformpluginpath", "/p", "-plugin", "tslib"}, {}},
        {{"-session", "s_k", "-visual", "v", "-nograb", "-dograb", "-qmljsdebugger", "p"}, {}},
        {{"-testability", "-widgetcount", "--bogus"}, {"--bogus"}},
        // One that takes a word is the toolkit's at the end too, with nothing to take.
        {{"game.prj", "-platform"}, {"game.prj"}},
        // After "--" nothing is the toolkit's.
        {{"--", "-platform", "x"}, {"--", "-platform", "x"}},
        {{"-x", "--data-dir="}, {"-x", "--data-dir="}},
    };
    for (const auto& c : cases) {
        std::string name;
        for (const auto& w : c.Words) name += "[" + w + "]";
        EXPECT_EQ(WithoutToolkitOptions(c.Words), c.Left) << name;
    }
}

// The first argument stands for XDG_DATA_HOME and the second for the home directory. An absolute
// base is used with exactly one slash before "jigsaw"; an unset, empty or relative one falls back
// to .local/share under the home directory.
TEST(CommandLine, UserDataFolderFollowsTheBaseDirectoryRules) {
    const struct {
        const char* XdgDataHome;
        std::string Expected;
    } cases[] = {
        {"/data/me", "/data/me/jigsaw"},
        {"/data/me/", "/data/me/jigsaw"},
        {nullptr, "/home/me/.local/share/jigsaw"},
        {"", "/home/me/.local/share/jigsaw"},
        // A relative base directory is to be ignored.
        {"data/me", "/home/me/.local/share/jigsaw"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UserDataFolder(c.XdgDataHome, "/home/me"), c.Expected)
            << (c.XdgDataHome ? c.XdgDataHome : "(unset)");
}

// Runs each test inside its own temporary folder. The working directory belongs to the whole
// process, so it is saved first and restored afterwards, or later tests would start in the wrong
// place.
class CommandLineFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(Dir.isValid());
        Root = fs::path(Dir.path().toStdString());
        Started = fs::current_path();
        fs::current_path(Root);
    }
    // TearDown() runs before the members are destroyed, so the process has left the temporary
    // folder by the time QTemporaryDir removes it.
    void TearDown() override { fs::current_path(Started); }

    QTemporaryDir Dir;
    fs::path Root;
    fs::path Started;
};

// Changing the working directory would break a relative project name, so entering the folder must
// also rewrite that name against the old directory. The "-T" switch is left alone, and an empty
// result means success.
TEST_F(CommandLineFolder, TheChosenFolderIsMadeAndEnteredAndTheProjectStillFound) {
    TCommandLine line = ParseCommandLine({"--data-dir", "game.prj", "-T"});
    // The second argument is the user's folder and counts only for a bare --data-dir. Two levels,
    // share and jigsaw, are missing here and both have to be made.
    EXPECT_EQ(EnterDataFolder(line, (Root / "share/jigsaw").string()), "");
    EXPECT_EQ(fs::current_path(), Root / "share/jigsaw");
    EXPECT_EQ(line.Arguments, (TWords{(Root / "game.prj").string(), "-T"}));

    // The call above moved the process, so it goes back first: "mine" is relative and must end up
    // under Root. An absolute project name needs no rewriting.
    fs::current_path(Root);
    TCommandLine given = ParseCommandLine({"--data-dir=mine", "/abs/game.prj"});
    EXPECT_EQ(EnterDataFolder(given, "unused"), "");
    EXPECT_EQ(fs::current_path(), Root / "mine");
    EXPECT_EQ(given.Arguments, TWords{"/abs/game.prj"});

    // Without the option nothing moves and the name stays as typed.
    fs::current_path(Root);
    TCommandLine plain = ParseCommandLine({"game.prj"});
    EXPECT_EQ(EnterDataFolder(plain, (Root / "other").string()), "");
    EXPECT_EQ(fs::current_path(), Root);
    EXPECT_EQ(plain.Arguments, TWords{"game.prj"});
    // The user's folder must not be created as a side effect when the option is absent.
    EXPECT_FALSE(fs::exists(Root / "other"));
}

TEST_F(CommandLineFolder, AFolderThatCannotBeMadeLeavesEverythingAsItWas) {
    // A plain file sits where a parent folder is needed, so making file/sub fails whatever the
    // user's permissions are.
    std::ofstream(Root / "file") << "not a folder";
    TCommandLine line = ParseCommandLine({"--data-dir=file/sub", "game.prj"});
    const std::string problem = EnterDataFolder(line, "unused");
    // Only the start of the message is compared, as the rest is the reason for the failure.
    EXPECT_TRUE(problem.starts_with("cannot use the folder file/sub: ")) << problem;
    EXPECT_EQ(fs::current_path(), Root);
    // The name must still be relative, since the process never left the folder it was typed in.
    EXPECT_EQ(line.Arguments, TWords{"game.prj"});
}

// The answer is false only for a file that could be read and lacks the trailer. A file that is
// absent gives true, because nothing rules a project out.
TEST_F(CommandLineFolder, OnlyAReadableFileWithoutTheTrailerHasNoEmbeddedProject) {
    const auto write = [&](const std::string& name, std::vector<unsigned char> bytes) {
        // The byte count is passed explicitly so that zero bytes are written too. The stream is a
        // temporary and closes at the end of the statement, so the file is complete before its
        // path is returned.
        std::ofstream(Root / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return (Root / name).string();
    };
    EXPECT_TRUE(
        MayHaveEmbeddedProject(write("with", {1, 2, 3, 4, 5, 6, 0, 0, 0, 0, 0xD1, 0xD2, 3, 0})));
    EXPECT_FALSE(
        MayHaveEmbeddedProject(write("without", {1, 2, 3, 4, 5, 6, 7, 8, 0xD1, 0xD2, 3, 1})));
    // Two bytes and no bytes are both too short to hold the trailer, which must give a plain false
    // and not a read error.
    EXPECT_FALSE(MayHaveEmbeddedProject(write("tiny", {0xD1, 0xD2})));
    EXPECT_FALSE(MayHaveEmbeddedProject(write("empty", {})));
    EXPECT_TRUE(MayHaveEmbeddedProject((Root / "absent").string()));
}

// The real program, without any display: help and the version never need one.
struct TRun {
    // Stays -1 when the program does not start, times out or crashes, so none of these can pass
    // for exit code 0.
    int Code = -1;
    std::string Out;
    std::string Err;
};

// With `platform` empty the toolkit is left to pick its own, as on a desktop without a display.
TRun RunPlayer(const QStringList& arguments, const QString& program = JIGSAW_PLAYER,
               const QString& platform = "xcb") {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    if (platform.isEmpty())
        environment.remove("QT_QPA_PLATFORM");
    else
        environment.insert("QT_QPA_PLATFORM", platform);
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    TRun run;
    if (!process.waitForFinished(20000)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.Code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.Out = process.readAllStandardOutput().toStdString();
    run.Err = process.readAllStandardError().toStdString();
    return run;
}

TEST(PlayerCommandLine, HelpAndVersionPrintAndEndWithoutADisplay) {
    for (const char* option : {"--help", "-h"}) {
        // The option follows a project name that does not exist, so help has to win before any
        // project is looked for.
        const TRun help = RunPlayer({"game.prj", option});
        EXPECT_EQ(help.Code, 0) << option;
        EXPECT_TRUE(help.Out.starts_with("Usage: jigsaw [OPTION]... [PROJECT [-T]]\n")) << help.Out;
        EXPECT_NE(help.Out.find("--data-dir[=DIR]"), std::string::npos);
        EXPECT_EQ(help.Err, "");
    }
    const TRun version = RunPlayer({"--version"});
    EXPECT_EQ(version.Code, 0);
    EXPECT_EQ(version.Out, VersionText());
    EXPECT_TRUE(version.Out.starts_with("jigsaw ")) << version.Out;
}

// A mistake on the command line is told as one, never as the toolkit's failure to find a
// display; the toolkit's own options are no mistake.
TEST(PlayerCommandLine, MistakesAreToldAndEndWithoutADisplay) {
    const struct {
        QStringList Words;
        std::string Error;
    } cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--data-dir="}, "option '--data-dir=' needs a folder"},
        {{"game.prj", "-x"}, "unknown option '-x'"},
        {{"-platform", "offscreen", "-reverse", "--bogus", "game.prj"}, "unknown option '--bogus'"},
        {{"--style=fusion", "-qwindowtitle", "--bogus", "-y"}, "unknown option '-y'"},
    };
    for (const auto& c : cases) {
        for (const QString& platform : {QString(), QString("xcb")}) {
            const TRun run = RunPlayer(c.Words, JIGSAW_PLAYER, platform);
            const std::string name =
                c.Words.join(' ').toStdString() + " on '" + platform.toStdString() + "'";
            EXPECT_EQ(run.Code, 2) << name << ": " << run.Err;
            EXPECT_EQ(run.Out, "") << name;
            EXPECT_EQ(run.Err,
                      "jigsaw: " + c.Error + "\nTry 'jigsaw --help' for more information.\n")
                << name;
        }
    }
}

TEST(PlayerCommandLine, NothingToPlayEndsAtOnceAndSaysWhyOnlyOnATerminal) {
    // Through a pipe, as a launcher starts it: not a word.
    for (const QStringList& arguments : {QStringList{}, QStringList{"--data-dir=/nonexistent/x"}}) {
        // Both streams are pipes here. The second start names a folder that does not exist, and
        // with nothing to play it must neither be made nor complained about.
        const TRun quiet = RunPlayer(arguments);
        EXPECT_EQ(quiet.Code, 0);
        EXPECT_EQ(quiet.Out, "");
        EXPECT_EQ(quiet.Err, "");
    }
    EXPECT_FALSE(fs::exists("/nonexistent/x"));
    // On a terminal (script(1) gives the program one) the reason is told.
    const TRun told = RunPlayer({"-qec", JIGSAW_PLAYER, "/dev/null"}, "script");
    // With -e, script returns the exit code of the command it ran, so this is the player's own
    // code.
    EXPECT_EQ(told.Code, 0);
    // The terminal merges the player's two streams, so the message arrives in Out whichever of
    // them it was written to.
    EXPECT_NE(told.Out.find("jigsaw: nothing to play"), std::string::npos) << told.Out;
}

}  // namespace
}  // namespace jigsaw
