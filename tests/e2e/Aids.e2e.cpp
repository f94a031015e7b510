// The play aids in the real player under Xvfb: a new game, and the progress a skinned window
// shows in its title.

#include <gtest/gtest.h>

#include <QColor>
#include <QFile>
#include <QImage>

#include <fstream>
#include <iterator>
#include <regex>

#include "E2ESupport.h"

namespace jigsaw::e2e {
namespace {

std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The title of the first visible window whose name matches.
std::string TitleOf(const std::string& name) {
    const std::vector<std::string> windows = Windows(name);
    if (windows.empty()) return {};
    std::string title = Shell("xdotool getwindowname " + windows.front());
    while (!title.empty() && title.back() == '\n') title.pop_back();
    return title;
}

// Waits until a window's title matches and answers it; empty after `ms`.
std::string WaitForTitle(const std::string& name, int ms = 20000) {
    for (int waited = 0; waited < ms; waited += 100) {
        if (std::string title = TitleOf(name); !title.empty()) return title;
        Pause(100);
    }
    return {};
}

TEST(AidsE2E, NewGameOffersTheChooserAgainAndLeavesTheHallOfFameAlone) {
    TPlayerRun run;
    const std::string manifest = run.Path("project.json");
    {
        std::ofstream out(manifest);
        out << R"({"Title": "Two Pictures", "DefaultDifficulty": 4, "PictureOrder": 0,
                   "Pictures": [{"ID": 1, "Name": "Lake", "File": ")"
            << JIGSAW_DEMO_DIR << R"(/lake-small.jpg"}, {"ID": 2, "Name": "Harbour", "File": ")"
            << JIGSAW_DEMO_DIR << R"(/harbour.jpg"}]})";
    }
    ASSERT_TRUE(PackManifest(manifest, run.Path("two.prj")));
    // Whatever the hall of fame holds, giving a game up leaves it as it is.
    const std::string scores = run.Path("highscorefile.dat");
    {
        std::ofstream out(scores, std::ios::binary);
        out << "entries of earlier players";
    }
    const std::string before = Bytes(scores);

    run.Start(JIGSAW_PLAYER, {QString::fromStdString(run.Path("two.prj"))});
    ASSERT_TRUE(WaitForWindow("^Choose Image To Play$"));
    ClickIn(Windows("^Choose Image To Play$").front(), 72, 248);  // "Play"
    ASSERT_TRUE(WaitWhileWindow("^Choose Image To Play$"));
    ASSERT_GT(WaitForPlayArea(), 0);
    Grab("newgame-1-first");

    Key("ctrl+n");
    ASSERT_TRUE(WaitForWindows("^Two Pictures$", 2)) << "no question";
    Grab("newgame-2-question");
    Key("Return");  // Yes
    ASSERT_TRUE(WaitForWindow("^Choose Image To Play$")) << "the chooser is not offered again";
    Grab("newgame-3-chooser");
    ClickIn(Windows("^Choose Image To Play$").front(), 72, 248);
    ASSERT_TRUE(WaitWhileWindow("^Choose Image To Play$"));
    ASSERT_GT(WaitForPlayArea(), 0);
    EXPECT_TRUE(run.Running());

    Key("Escape");
    ASSERT_TRUE(WaitForWindows("^Two Pictures$", 2)) << "no quit question";
    Key("Return");
    EXPECT_EQ(run.WaitForExit(), 0);
    EXPECT_EQ(Bytes(scores), before);
}

TEST(AidsE2E, ASkinnedWindowsTitleTellsTheProgressAfterARestore) {
    TPlayerRun run;
    QImage skin(640, 480, QImage::Format_RGB32);
    skin.fill(QColor(90, 120, 160));
    ASSERT_TRUE(skin.save(QString::fromStdString(run.Path("skin.png")), "PNG"));
    const std::string manifest = run.Path("project.json");
    {
        std::ofstream out(manifest);
        out << R"({"Title": "Progress", "WindowStyle": 19, "DefaultDifficulty": 4,
                   "NoPieceRotation": true,
                   "Pictures": [{"ID": 1, "Name": "Felt", "File": ")"
            << JIGSAW_DEMO_DIR << R"(/lake-small.jpg"}],
                   "Skins": [{"WindowStyle": 19, "BitmapFile": "skin.png", "FieldLeft": 20,
                              "FieldTop": 20, "FieldWidth": 600, "FieldHeight": 440}]})";
    }
    ASSERT_TRUE(PackManifest(manifest, run.Path("progress.prj")));
    run.Start(JIGSAW_PLAYER, {QString::fromStdString(run.Path("progress.prj"))});
    const std::string start = WaitForTitle("^Progress - 0 of [0-9]+ pieces in place \\(0 %\\)$");
    ASSERT_FALSE(start.empty()) << TitleOf("^Progress");
    std::smatch total;
    ASSERT_TRUE(std::regex_search(start, total, std::regex("of ([0-9]+) pieces")));
    Grab("progress-1-start");

    // One piece solved, then saved.
    Key("F11");  // the menu bar of a skinned window
    Pause(500);
    Key("alt+p");
    Key("o");  // "Solve one piece"
    const std::string solved =
        WaitForTitle("^Progress - [1-9][0-9]* of " + total.str(1) + " pieces in place");
    ASSERT_FALSE(solved.empty()) << TitleOf("^Progress");
    SaveThroughTheDialog("alt+g", "s", "one.jsw", run);

    // A new game starts from nothing; the saved game brings the count back with it.
    Key("ctrl+n");
    ASSERT_TRUE(WaitForWindows("^Progress", 2)) << "no question";
    Key("Return");
    ASSERT_FALSE(WaitForTitle("^Progress - 0 of ").empty()) << TitleOf("^Progress");
    Pause(500);
    Grab("progress-2-new-game");
    Key("F11");  // the new game's window shows its skin without the menu bar again
    Pause(500);
    Key("alt+g");
    Key("o");  // "Open saved game..."

    ASSERT_TRUE(WaitForWindow("^Open Jigsaw Saved Data$")) << "no open dialog";
    Type("one.jsw");
    Key("Return");
    ASSERT_TRUE(WaitWhileWindow("^Open Jigsaw Saved Data$"));
    std::string restored;
    for (int waited = 0; waited < 20000 && restored != solved; waited += 100) {
        Pause(100);
        restored = TitleOf("^Progress - ");
    }
    EXPECT_EQ(restored, solved);
    Grab("progress-3-restored");

    Key("Escape");
    ASSERT_TRUE(WaitForWindows("^Progress", 2)) << "no quit question";
    Key("Return");
    EXPECT_EQ(run.WaitForExit(), 0);
}

}  // namespace
}  // namespace jigsaw::e2e
