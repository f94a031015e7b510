// The main window's game flow in the real player under Xvfb: menus whose submenus carry
// scripts, windows stacked over the solution window, keys pressed while the pieces are cut,
// and the play area of the first game, with and without a window manager.

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QProcess>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "E2ESupport.h"

namespace jigsaw::e2e {
namespace {

// One menu record of a manifest.
std::string MenuRecord(int id, int parent, const std::string& name, const std::string& caption,
                       int command, const std::string& children = "") {
    return "{\"ID\": " + std::to_string(id) + ", \"ParentID\": " + std::to_string(parent) +
           ", \"Target\": 0, \"Name\": \"" + name + "\", \"Caption\": \"" + caption +
           "\", \"Visible\": true, \"Command\": " + std::to_string(command) +
           ", \"Params\": [], \"Reserved\": 0, \"Children\": [" + children + "]}";
}

// Packs a project of one picture (a demo picture unless named) with the given title, menus
// and further settings, and answers its file.
std::string PackProject(const TPlayerRun& run, const std::string& title, const std::string& menus,
                        const std::string& settings = "",
                        const std::string& picture = JIGSAW_DEMO_DIR "/felt.jpg") {
    const std::string manifest = run.Path("project.json");
    {
        std::ofstream out(manifest);
        out << "{\"Title\": \"" << title << "\", \"DefaultDifficulty\": 4, \"WindowStyle\": 15, "
            << settings << "\"Menus\": [" << menus
            << "], \"Pictures\": [{\"ID\": 1, \"Name\": \"Picture\", \"File\": \"" << picture
            << "\"}]}";
    }
    const std::string project = run.Path("game.prj");
    EXPECT_TRUE(PackManifest(manifest, project));
    return project;
}

// The text after "ms" of the first line of a start-up trace (JIGSAW_TRACE) whose phase starts
// with `phase`; waits for it a while.
std::string TracedPhase(const std::string& trace, const std::string& phase, int ms = 20000) {
    QElapsedTimer clock;
    clock.start();
    do {
        std::ifstream in(trace);
        std::string line;
        while (std::getline(in, line)) {
            const size_t at = line.find(" ms  ");
            if (at != std::string::npos && line.compare(at + 5, phase.size(), phase) == 0)
                return line.substr(at + 5);
        }
        Pause(50);
    } while (clock.elapsed() < ms);
    return {};
}

// The W x H at the end of a traced phase.
std::string SizeOf(const std::string& phase) {
    const size_t x = phase.rfind(" x ");
    if (x == std::string::npos) return {};
    const size_t start = phase.rfind(' ', x - 1);
    return phase.substr(start + 1);
}

class ShellE2E : public ::testing::Test {
  protected:
    TPlayerRun Run;
};

// A submenu whose record carries a script (About) runs it when its entry is clicked, and the
// player lives on after the About window closes; opened from the keyboard the submenus run
// nothing, and their children can be reached.
TEST_F(ShellE2E, SubmenuScriptsRunOnAClickAndTheirChildrenStayReachable) {
    const std::string exit = MenuRecord(4, 3, "mnuExit", "E&xit", 3);
    const std::string more = MenuRecord(3, 1, "mnuMore", "&More", 5, exit);
    const std::string solve = MenuRecord(2, 1, "mnuSolve", "Solve &one", 10);
    const std::string game = MenuRecord(1, 0, "mnuGame", "&Game", 5, solve + ", " + more);
    Run.Start(JIGSAW_PLAYER, {QString::fromStdString(PackProject(Run, "Submenu Game", game))});
    ASSERT_TRUE(WaitForWindow("^Submenu Game$"));
    ASSERT_GT(WaitForPlayArea(), 0);
    const std::string main = Windows("^Submenu Game$").front();

    ClickIn(main, 20, 10);  // "Game" on the menu bar
    ASSERT_TRUE(WaitForWindow("^About$")) << "the click ran no script";
    Grab("submenu-1-about");
    Key("Escape");  // closes the About window
    ASSERT_TRUE(WaitWhileWindow("^About$"));
    Pause(500);
    ASSERT_TRUE(Run.Running()) << "the player died after the About window";

    // The keyboard opens "Game" and "More" without their scripts.
    Key("alt+g");
    Key("Down Right");  // "More", and into it
    Grab("submenu-2-children");
    EXPECT_TRUE(Windows("^About$").empty());
    Key("Return");  // "Exit"
    ASSERT_TRUE(WaitForWindows("^Submenu Game$", 2)) << "no quit question";
    Key("Return");  // Yes
    EXPECT_EQ(Run.WaitForExit(), 0);
}

// A picture of stripes and rings, saved as a JPEG.
std::string WritePicture(const TPlayerRun& run, const std::string& name, int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(40, 90, 160));
    QPainter painter(&image);
    for (int x = 0; x < width; x += 40) painter.fillRect(x, 0, 20, height, QColor(200, 150, 60));
    painter.setPen(QPen(QColor(30, 160, 80), 9));
    for (int r = 30; r < width; r += 70) painter.drawEllipse(QPoint(width / 2, height / 2), r, r);
    painter.end();
    const std::string path = run.Path(name);
    EXPECT_TRUE(image.save(QString::fromStdString(path), "JPG", 90));
    return path;
}

// Keys pressed at the splash, while the pieces are cut, are dropped: the game that follows does
// not ask "Quit ...?" for an Escape pressed before it was there. A window manager gives the
// splash the keyboard.
TEST_F(ShellE2E, KeysPressedWhileThePiecesAreCutAreDroppedUnderAWindowManager) {
    TWindowManager openbox;
    // A large picture cut into its finest grid keeps the splash up for a while (the picture
    // is decoded reduced to the grid's size, so the cut is what takes the time).
    const std::string picture = WritePicture(Run, "large.jpg", 5000, 3750);
    const std::string splash = WritePicture(Run, "splash.jpg", 400, 300);
    const std::string settings = "\"SplashFile\": \"" + splash +
                                 "\", \"PieceRanges\": [{\"PictureID\": 1, \"MinPieces\": "
                                 "10000, \"MaxPieces\": 20000}], ";
    const std::string project = PackProject(Run, "Cut Game", "", settings, picture);
    Run.Start(JIGSAW_PLAYER, {QString::fromStdString(project)});
    QElapsedTimer clock;
    clock.start();
    while (Windows("^About$").empty() && clock.elapsed() < 20000) Pause(5);
    int presses = 0;
    while (!Windows("^About$").empty()) {
        Shell("xdotool key Escape");
        ++presses;
    }
    ASSERT_GT(presses, 0) << "the splash was never seen";
    ASSERT_TRUE(WaitForWindow("^Cut Game$"));
    Pause(1500);
    Grab("cut-1-game");
    EXPECT_EQ(Windows("^Cut Game$").size(), 1u) << presses << " Escapes at the splash came through";
    EXPECT_TRUE(Run.Running());

    // Keys pressed at the game act on it.
    Key("Escape");
    ASSERT_TRUE(WaitForWindows("^Cut Game$", 2)) << "no quit question";
    Key("Return");  // Yes
    EXPECT_EQ(Run.WaitForExit(), 0);
}

// The solution window stays above the main window, and under the windows the game opens: the
// About window, centred where the solution window stands, is seen whole.
void SolutionWindowUnderTheDialogs(TPlayerRun& run, bool windowManager) {
    std::unique_ptr<TWindowManager> openbox;
    if (windowManager) openbox = std::make_unique<TWindowManager>();
    const std::string menus = MenuRecord(1, 0, "mnuGame", "&Game", -1,
                                         MenuRecord(2, 1, "mnuSolution", "S&olution", 6) + ", " +
                                             MenuRecord(3, 1, "mnuAbout", "&About", 5));
    const std::string shot = windowManager ? "stacked-wm-" : "stacked-";
    const std::string picture = WritePicture(run, "stripes.jpg", 800, 600);
    run.Start(JIGSAW_PLAYER,
              {QString::fromStdString(PackProject(run, "Stacked Game", menus, "", picture))});
    ASSERT_TRUE(WaitForWindow("^Stacked Game$"));
    Pause(1000);
    Key("alt+g");
    Key("o");  // "Solution"
    ASSERT_TRUE(WaitForWindow("^Solution$"));
    Grab(shot + "1-solution");
    const QRect solution = ClientArea(Windows("^Solution$").front());

    // A click on the main window leaves the solution window in front of it.
    const QRect main = ClientArea(Windows("^Stacked Game$").front());
    Click(main.x() + main.width() - 20, main.y() + main.height() - 8);  // the status bar
    Pause(500);
    QImage screen = Grab(shot + "2-main-clicked");
    ASSERT_FALSE(Windows("^Solution$").empty());
    int picturePixels = 0;
    for (int y = solution.y() + 10; y < solution.y() + solution.height() - 10; y += 7)
        for (int x = solution.x() + 10; x < solution.x() + solution.width() - 10; x += 7)
            picturePixels += Luminance(screen.pixel(x, y)) < 150 ? 1 : 0;
    EXPECT_GT(picturePixels, 20) << "the solution window went behind the main window";

    Key("alt+g");
    Key("a");  // "About"
    ASSERT_TRUE(WaitForWindow("^About$"));
    screen = Grab(shot + "3-about");
    const QRect about = ClientArea(Windows("^About$").front());
    // The About window without a picture of the project is plain and light all over.
    int hidden = 0;
    for (int y = about.y() + 4; y < about.y() + about.height() - 4; y += 5)
        for (int x = about.x() + 4; x < about.x() + 60; x += 5)
            hidden += Luminance(screen.pixel(x, y)) < 180 ? 1 : 0;
    EXPECT_EQ(hidden, 0) << "the About window is covered";
    Key("Escape");
    ASSERT_TRUE(WaitWhileWindow("^About$"));
    Key("Escape");
    ASSERT_TRUE(WaitForWindows("^Stacked Game$", 2)) << "no quit question";
    Key("Return");  // Yes
    EXPECT_EQ(run.WaitForExit(), 0);
}

TEST_F(ShellE2E, TheSolutionWindowStaysUnderTheDialogs) {
    SolutionWindowUnderTheDialogs(Run, false);
}

TEST_F(ShellE2E, TheSolutionWindowStaysUnderTheDialogsUnderAWindowManager) {
    SolutionWindowUnderTheDialogs(Run, true);
}

// Under a window manager the maximised window gets what the frame leaves of the screen; the
// first game is cut for that area, not for the whole screen.
TEST_F(ShellE2E, TheFirstGameIsCutForTheAreaTheWindowLeavesUnderAWindowManager) {
    TWindowManager openbox;
    const std::string project = PackProject(Run, "Framed Game", "");
    const std::string trace = Run.Path("trace.txt");
    Run.SetEnvironment("JIGSAW_TRACE", "1");
    Run.SetErrorFile(trace);
    Run.Start(JIGSAW_PLAYER, {QString::fromStdString(project)});
    const std::string cut = TracedPhase(trace, "pieces cut: ");
    const std::string frame = TracedPhase(trace, "first frame, ");
    ASSERT_FALSE(cut.empty());
    ASSERT_FALSE(frame.empty());
    Grab("framed-1-game");
    EXPECT_EQ(SizeOf(cut), SizeOf(frame)) << cut << " / " << frame;
    Key("Escape");
    ASSERT_TRUE(WaitForWindows("^Framed Game$", 2)) << "no quit question";
    Key("Return");  // Yes
    EXPECT_EQ(Run.WaitForExit(), 0);
}

// A menu item whose script opens a document (command 11) with one text.
std::string OpenItem(int id, const std::string& name, const std::string& caption,
                     const std::string& text) {
    return "{\"ID\": " + std::to_string(id) + ", \"ParentID\": 1, \"Target\": 0, \"Name\": \"" +
           name + "\", \"Caption\": \"" + caption +
           "\", \"Visible\": true, \"Command\": 11, \"Params\": [{\"Type\": 2, \"Text\": \"" +
           text + "\"}], \"Reserved\": 0, \"Children\": []}";
}

// Menu items open a text file and a web address through the desktop's opener (here a stub on
// PATH that writes down what it is handed); items naming a script, a launcher and an address
// of a custom scheme each bring a message instead, and the opener is never started for them.
TEST_F(ShellE2E, MenuItemsOpenDocumentsAndAddressesButNeverPrograms) {
    const std::string stubs = Run.Path("bin");
    const std::string log = Run.Path("opened.log");
    Shell("mkdir -p " + Quote(stubs));
    {
        std::ofstream stub(stubs + "/xdg-open");
        stub << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> " << Quote(log) << "\n";
    }
    Shell("chmod 755 " + Quote(stubs + "/xdg-open"));
    std::ofstream(Run.Path("manual.txt")) << "How to play.\n";
    std::ofstream(Run.Path("run.sh")) << "#!/bin/sh\ntouch owned\n";
    Shell("chmod 755 " + Quote(Run.Path("run.sh")));
    std::ofstream(Run.Path("game.desktop"))
        << "[Desktop Entry]\nType=Application\nName=Game\nExec=touch owned\n";
    const std::string items = OpenItem(2, "mnuText", "&Text", "manual.txt") + ", " +
                              OpenItem(3, "mnuWeb", "&Web", "https://example.org/more") + ", " +
                              OpenItem(4, "mnuScript", "&Script", "run.sh") + ", " +
                              OpenItem(5, "mnuLauncher", "&Launcher", "game.desktop") + ", " +
                              OpenItem(6, "mnuCustom", "&Custom", "steam://run/440");
    const std::string docs = MenuRecord(1, 0, "mnuDocs", "&Docs", -1, items);
    Run.SetEnvironment("PATH", QString::fromStdString(stubs) + ":" + qEnvironmentVariable("PATH"));
    // The generic opener, whatever desktop the tests run from.
    Run.SetEnvironment("XDG_CURRENT_DESKTOP", "");
    Run.SetEnvironment("DESKTOP_SESSION", "");
    Run.Start(JIGSAW_PLAYER, {QString::fromStdString(PackProject(Run, "Docs Game", docs))});
    ASSERT_TRUE(WaitForWindow("^Docs Game$"));
    ASSERT_GT(WaitForPlayArea(), 0);

    for (const char* key : {"t", "w"}) {
        Key("alt+d");
        Pause(300);
        Key(key);
        Pause(300);
    }
    ASSERT_TRUE(WaitForFile(log));
    for (const char* key : {"s", "l", "c"}) {
        Key("alt+d");
        Pause(300);
        Key(key);
        ASSERT_TRUE(WaitForWindows("^Docs Game$", 2)) << "no message for the item of " << key;
        Grab(std::string("open-refused-") + key);
        Key("Return");
        ASSERT_TRUE(WaitForWindows("^Docs Game$", 1));
    }
    Pause(1000);
    std::ifstream in(log);
    std::vector<std::string> opened;
    for (std::string line; std::getline(in, line);) opened.push_back(line);
    EXPECT_EQ(opened, (std::vector<std::string>{"file://" + Run.Path("manual.txt"),
                                                "https://example.org/more"}));
    EXPECT_FALSE(std::ifstream(Run.Path("owned")).good()) << "a program of the project ran";

    Key("Escape");
    ASSERT_TRUE(WaitForWindows("^Docs Game$", 2)) << "no quit question";
    Key("Return");  // Yes
    EXPECT_EQ(Run.WaitForExit(), 0);
}

}  // namespace
}  // namespace jigsaw::e2e
