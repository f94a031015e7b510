// The main window's game flow in the real player under Xvfb: menus whose submenus carry
// scripts, windows stacked over the solution window, keys pressed while the pieces are cut,
// and the play area of the first game, with and without a window manager.

#include <gtest/gtest.h>

#include <QProcess>

#include <fstream>
#include <string>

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

// Packs a project of one demo picture with the given title, menus and further settings, and
// answers its file.
std::string PackProject(const TPlayerRun& run, const std::string& title, const std::string& menus,
                        const std::string& settings = "") {
    const std::string manifest = run.Path("project.json");
    {
        std::ofstream out(manifest);
        out << "{\"Title\": \"" << title << "\", \"DefaultDifficulty\": 4, \"WindowStyle\": 15, "
            << settings << "\"Menus\": [" << menus
            << "], \"Pictures\": [{\"ID\": 1, \"Name\": \"Felt\", \"File\": \"" << JIGSAW_DEMO_DIR
            << "/felt.jpg\"}]}";
    }
    const std::string project = run.Path("game.prj");
    EXPECT_EQ(Shell(Quote(JIGSAW_PROJECT_TOOL) + " pack " + Quote(manifest) + " -o " +
                    Quote(project) + " >/dev/null 2>&1; echo $?"),
              "0\n");
    return project;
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

}  // namespace
}  // namespace jigsaw::e2e
