// The real player under Xvfb, played with real X input.

#include <gtest/gtest.h>

#include <QFile>

#include <algorithm>
#include <fstream>
#include <optional>

#include "E2ESupport.h"

namespace jigsaw::e2e {
namespace {

using tool::TJson;

// What a saved game says of one piece.
struct TPieceView {
    int Row = 0, Col = 0;
    int X = 0, Y = 0, HomeX = 0, HomeY = 0, Width = 0, Height = 0, Rotation = 0, Placed = 0;
    [[nodiscard]] int ShownWidth() const { return Rotation % 2 ? Height : Width; }
    [[nodiscard]] int ShownHeight() const { return Rotation % 2 ? Width : Height; }
};

struct TSavedView {
    int PiecesX = 0, PiecesY = 0;
    std::vector<TPieceView> Pieces;  // row by row
};

TSavedView ReadSaved(const std::string& file) {
    const TJson json = ToolJson("jsw " + Quote(file));
    TSavedView view;
    view.PiecesX = int(json.Get("PiecesX")->AsInteger());
    view.PiecesY = int(json.Get("PiecesY")->AsInteger());
    int index = 0;
    for (const TJson& p : json.Get("Pieces")->AsArray()) {
        TPieceView piece;
        piece.Row = index / view.PiecesX;
        piece.Col = index % view.PiecesX;
        auto field = [&](const char* name) { return int(p.Get(name)->AsInteger()); };
        piece.X = field("X");
        piece.Y = field("Y");
        piece.HomeX = field("HomeX");
        piece.HomeY = field("HomeY");
        piece.Width = field("Width");
        piece.Height = field("Height");
        piece.Rotation = field("Rotation");
        piece.Placed = field("Placed");
        view.Pieces.push_back(piece);
        ++index;
    }
    return view;
}

// Saves the game in progress through the game's own menu and the real file dialog.
void SaveThroughTheDialog(const std::string& menuKey, const std::string& saveKey,
                          const std::string& file, const TPlayerRun& run) {
    Key(menuKey);
    Key(saveKey);
    ASSERT_TRUE(WaitForWindow("^Save Jigsaw Data$")) << "no save dialog";
    Type(file);
    Key("Return");
    ASSERT_TRUE(WaitWhileWindow("^Save Jigsaw Data$"));
    ASSERT_TRUE(WaitForFile(run.Path(file)));
}

class PlayerE2E : public ::testing::Test {
  protected:
    TPlayerRun Run;
};

TEST_F(PlayerE2E, TheDemoIsChosenDraggedSavedAndSolvedThroughItsMenus) {
    Run.Start(JIGSAW_DEMO);
    ASSERT_TRUE(WaitForWindow("^Choose Image To Play$"));
    Grab("demo-1-chooser");
    const std::string chooser = Windows("^Choose Image To Play$").front();
    ClickIn(chooser, 72, 248);  // "Play"
    ASSERT_TRUE(WaitWhileWindow("^Choose Image To Play$"));
    const int top = WaitForPlayArea();
    ASSERT_GT(top, 0);
    Grab("demo-2-board");

    SaveThroughTheDialog("alt+g", "s", "first.jsw", Run);
    const TSavedView first = ReadSaved(Run.Path("first.jsw"));
    ASSERT_FALSE(first.Pieces.empty());
    // Piece (0, 0) lies on top of all the others at the start.
    const TPieceView p = first.Pieces[0];
    const int x0 = p.X + p.ShownWidth() / 2, y0 = top + p.Y + p.ShownHeight() / 2;
    const int dx = p.X > 400 ? -150 : 150, dy = p.Y > 300 ? -100 : 100;
    Drag(x0, y0, x0 + dx, y0 + dy);
    Grab("demo-3-dragged");
    SaveThroughTheDialog("alt+g", "s", "second.jsw", Run);
    const TPieceView moved = ReadSaved(Run.Path("second.jsw")).Pieces[0];
    if (moved.Placed == 0) {
        EXPECT_EQ(moved.X, p.X + dx);
        EXPECT_EQ(moved.Y, p.Y + dy);
    } else {
        // Dropped near its place beside a neighbour, it snapped there.
        EXPECT_NEAR(moved.X, p.X + dx, 7);
        EXPECT_NEAR(moved.Y, p.Y + dy, 7);
    }

    Key("alt+p");
    Key("a");  // "Solve all pieces"
    ASSERT_TRUE(WaitForWindows("^Jigsaw Demo$", 2)) << "no question";
    Grab("demo-4-solve-question");
    Key("Return");  // Yes
    ASSERT_TRUE(WaitForWindow("^Win$", 60000)) << "no result window";
    Grab("demo-5-win");
    ClickIn(Windows("^Win$").front(), 397, 202);  // "OK"
    ASSERT_TRUE(WaitWhileWindow("^Win$"));
    ASSERT_TRUE(WaitForWindows("^Jigsaw Demo$", 2)) << "no play-again question";
    Grab("demo-6-play-again");
    Key("Escape");  // "Play again?" No: the game stops and the player ends
    EXPECT_EQ(Run.WaitForExit(), 0);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(Run.Path("highscorefile.dat"))));
}

TEST_F(PlayerE2E, EscapeAndNoKeepPlayingAndYesEnds) {
    Run.Start(JIGSAW_DEMO);
    ASSERT_TRUE(WaitForWindow("^Choose Image To Play$"));
    ClickIn(Windows("^Choose Image To Play$").front(), 72, 248);
    ASSERT_TRUE(WaitWhileWindow("^Choose Image To Play$"));
    ASSERT_GT(WaitForPlayArea(), 0);
    Key("Escape");
    ASSERT_TRUE(WaitForWindows("^Jigsaw Demo$", 2)) << "no question";
    Grab("quit-1-question");
    Key("Escape");  // No
    ASSERT_TRUE(WaitForWindows("^Jigsaw Demo$", 1));
    Pause(500);
    EXPECT_TRUE(Run.Running());
    Key("Escape");
    ASSERT_TRUE(WaitForWindows("^Jigsaw Demo$", 2)) << "no question";
    Key("Return");  // Yes
    EXPECT_EQ(Run.WaitForExit(), 0);
}

// A small puzzle without turned pieces, solved piece by piece with the mouse, enters the hall
// of fame under the name typed.
TEST_F(PlayerE2E, AGameSolvedByHandEntersTheHallOfFame) {
    const std::string manifest = Run.Path("project.json");
    {
        std::ofstream out(manifest);
        out << R"({"Title": "Hand Puzzle", "DefaultDifficulty": 4, "NoPieceRotation": true,
                   "WindowStyle": 15, "Menus": [], "Pictures": [{"ID": 1, "Name": "Felt", "File": )"
            << '"' << JIGSAW_DEMO_DIR << R"(/felt.jpg"}],
                   "PieceRanges": [{"PictureID": 1, "MinPieces": 4, "MaxPieces": 9}]})";
    }
    ASSERT_EQ(Shell(Quote(JIGSAW_PROJECT_TOOL) + " pack " + Quote(manifest) + " -o " +
                    Quote(Run.Path("hand.prj")) + " >/dev/null 2>&1; echo $?"),
              "0\n");
    Run.Start(JIGSAW_PLAYER, {QString::fromStdString(Run.Path("hand.prj"))});
    ASSERT_TRUE(WaitForWindow("^Hand Puzzle$"));
    const int top = WaitForPlayArea();
    ASSERT_GT(top, 0);
    Grab("hand-1-start");
    SaveThroughTheDialog("alt+f", "s", "start.jsw", Run);
    TSavedView game = ReadSaved(Run.Path("start.jsw"));
    ASSERT_GE(game.Pieces.size(), 4u);
    const int n = int(game.Pieces.size());

    // The z-order: piece (0, 0) on top, then the first column downwards, then the next.
    std::vector<int> z;
    for (int c = 0; c < game.PiecesX; ++c)
        for (int r = 0; r < game.PiecesY; ++r) z.push_back(r * game.PiecesX + c);
    auto covers = [&](const TPieceView& q, int x, int y, int margin) {
        return x >= q.X - margin && y >= q.Y - margin && x < q.X + q.ShownWidth() + margin &&
               y < q.Y + q.ShownHeight() + margin;
    };
    // A point of the piece that no piece above it covers, with room for a snap's shift.
    auto freePoint = [&](int index) -> std::optional<std::pair<int, int>> {
        const TPieceView& piece = game.Pieces[size_t(index)];
        const auto at = std::find(z.begin(), z.end(), index);
        for (int y = piece.Y + 10; y < piece.Y + piece.ShownHeight() - 10; y += 4)
            for (int x = piece.X + 10; x < piece.X + piece.ShownWidth() - 10; x += 4) {
                bool hidden = false;
                for (auto above = z.begin(); above != at && !hidden; ++above)
                    hidden = covers(game.Pieces[size_t(*above)], x, y, 8);
                if (!hidden) return std::make_pair(x, y);
            }
        return std::nullopt;
    };

    const int originX = 40, originY = 40;
    std::vector<bool> done(size_t(n), false);
    for (int step = 0; step < n; ++step) {
        int next = -1;
        std::pair<int, int> press;
        // Row by row, so that every piece after the first has a neighbour in place already.
        for (int i = 0; i < n && next < 0; ++i) {
            if (done[size_t(i)]) continue;
            if (auto point = freePoint(i)) {
                next = i;
                press = *point;
            }
        }
        ASSERT_GE(next, 0) << "every piece left is covered";
        TPieceView& piece = game.Pieces[size_t(next)];
        const int tx = originX + piece.HomeX, ty = originY + piece.HomeY;
        Drag(press.first, top + press.second, press.first + tx - piece.X,
             top + press.second + ty - piece.Y);
        piece.X = tx;
        piece.Y = ty;
        done[size_t(next)] = true;
        z.erase(std::find(z.begin(), z.end(), next));
        z.insert(z.begin(), next);
    }

    ASSERT_TRUE(WaitForWindow("^Win$", 10000)) << "the puzzle is not complete";
    Grab("hand-2-win");
    ClickIn(Windows("^Win$").front(), 397, 202);  // "OK"
    ASSERT_TRUE(WaitForWindow("^Enter Your Name$"));
    const std::string name = Windows("^Enter Your Name$").front();
    ClickIn(name, 141, 72);  // the name box
    Type("Ann");
    Grab("hand-3-name");
    ClickIn(name, 298, 74);  // "Ok"
    ASSERT_TRUE(WaitForWindow("^Hall Of Fame$"));
    Grab("hand-4-hall-of-fame");
    ClickIn(Windows("^Hall Of Fame$").front(), 175, 394);  // "Ok"
    ASSERT_TRUE(WaitWhileWindow("^Hall Of Fame$"));
    ASSERT_TRUE(WaitForWindows("^Hand Puzzle$", 2)) << "no play-again question";
    Key("Escape");  // "Play again?" No
    EXPECT_EQ(Run.WaitForExit(), 0);

    const TJson scores = ToolJson("scores " + Quote(Run.Path("highscorefile.dat")));
    const std::string text = scores.Dump();
    EXPECT_NE(text.find("\"Ann\""), std::string::npos) << text;
}

TEST_F(PlayerE2E, ADamagedProjectShowsItsMessageAndOpensNoGame) {
    {
        std::ofstream out(Run.Path("damaged.prj"), std::ios::binary);
        out << "This is not a jigsaw project at all.";
    }
    Run.Start(JIGSAW_PLAYER, {QString::fromStdString(Run.Path("damaged.prj"))});
    ASSERT_TRUE(WaitForWindow("^Drovanlix Jigsaw$"));
    Grab("damaged-1-message");
    Key("Return");                    // OK
    ASSERT_GT(WaitForPlayArea(), 0);  // the window opens, without a game
    EXPECT_TRUE(Run.Running());
    Grab("damaged-2-no-game");
    EXPECT_TRUE(Windows("^Choose Image To Play$").empty());
    Key("Escape");
    ASSERT_TRUE(WaitForWindows("^Drovanlix Jigsaw$", 2)) << "no question";
    Key("Return");  // "Quit Drovanlix Jigsaw?" Yes
    EXPECT_EQ(Run.WaitForExit(), 0);
}

}  // namespace
}  // namespace jigsaw::e2e
