// A puzzle made from a PNG photo with `jigsaw-project new`, played in the real player under Xvfb
// through the menus the project brought with it.

#include <gtest/gtest.h>

#include <QColor>
#include <QFile>
#include <QImage>

#include "E2ESupport.h"

namespace jigsaw::e2e {
namespace {

using tool::TJson;

// A photo of a size no player shows as it is, dark enough that the board stands out from the
// light menu bar.
void WritePhoto(const std::string& path) {
    QImage photo(3000, 2000, QImage::Format_RGB32);
    for (int y = 0; y < photo.height(); ++y)
        for (int x = 0; x < photo.width(); ++x)
            photo.setPixel(x, y, qRgb(40 + x * 120 / 3000, 30 + y * 100 / 2000, 90));
    ASSERT_TRUE(photo.save(QString::fromStdString(path), "PNG"));
}

TEST(NewProjectE2E, APuzzleFromAPngPhotoPlaysThroughItsOwnMenus) {
    TPlayerRun run;
    WritePhoto(run.Path("photo.png"));
    const TJson made = tool::TJson::Parse(Shell(Quote(JIGSAW_PROJECT_TOOL) + " new " +
                                                Quote(run.Path("photo.png")) + " -o " +
                                                Quote(run.Path("mine.prj"))));
    const TJson& picture = made.Get("Pictures")->AsArray().at(0);
    EXPECT_EQ(picture.Get("Width")->AsInteger(), 2560);
    const int pieces = int(picture.Get("Pieces")->AsInteger());

    run.Start(JIGSAW_PLAYER, {QString::fromStdString(run.Path("mine.prj"))});
    // One picture: no chooser, the game starts at once.
    const int top = WaitForPlayArea();
    ASSERT_GT(top, 0);
    EXPECT_TRUE(Windows("^Choose Image To Play$").empty());
    Grab("new-1-board");

    // Game > Save game: the saved game holds the pieces new announced.
    Key("alt+g");
    Grab("new-2-game-menu");
    Key("s");
    ASSERT_TRUE(WaitForWindow("^Save Jigsaw Data$")) << "no save dialog";
    Type("mine.jsw");
    Key("Return");
    ASSERT_TRUE(WaitWhileWindow("^Save Jigsaw Data$"));
    ASSERT_TRUE(WaitForFile(run.Path("mine.jsw")));
    const TJson saved = ToolJson("jsw " + Quote(run.Path("mine.jsw")));
    EXPECT_EQ(saved.Get("PiecesX")->AsInteger() * saved.Get("PiecesY")->AsInteger(), pieces);

    // Help > About, and Escape closes it.
    Key("alt+h");
    Grab("new-3-help-menu");
    Key("a");
    ASSERT_TRUE(WaitForWindow("^About$")) << "no About box";
    Grab("new-4-about");
    Key("Escape");
    ASSERT_TRUE(WaitWhileWindow("^About$"));

    // Puzzle > Show/hide solution, twice.
    Key("alt+p");
    Grab("new-5-puzzle-menu");
    Key("s");
    ASSERT_TRUE(WaitForWindow("^Solution$")) << "no solution window";
    Grab("new-6-solution");
    Key("alt+p");
    Key("s");
    ASSERT_TRUE(WaitWhileWindow("^Solution$"));

    // Puzzle > Solve one piece, then Puzzle > Solve all pieces: the win window follows.
    Key("alt+p");
    Key("o");
    Pause(1500);
    Key("alt+p");
    Key("a");
    ASSERT_TRUE(WaitForWindows("^photo$", 2)) << "no question";
    Key("Return");  // "Solve all pieces?" Yes
    ASSERT_TRUE(WaitForWindow("^Win$", 60000)) << "no result window";
    Grab("new-7-win");
    ClickIn(Windows("^Win$").front(), 397, 202);  // "OK"
    ASSERT_TRUE(WaitWhileWindow("^Win$"));
    ASSERT_TRUE(WaitForWindows("^photo$", 2)) << "no play-again question";
    Key("Escape");  // "Play again?" No: the game stops and the player ends
    EXPECT_EQ(run.WaitForExit(), 0);
}

}  // namespace
}  // namespace jigsaw::e2e
