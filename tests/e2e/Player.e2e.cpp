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

struct TBox {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    [[nodiscard]] bool Contains(int x, int y, int margin) const {
        return x >= Left - margin && y >= Top - margin && x < Right + margin && y < Bottom + margin;
    }
    [[nodiscard]] bool Meets(const TBox& o, int margin) const {
        return Left < o.Right + margin && o.Left < Right + margin && Top < o.Bottom + margin &&
               o.Top < Bottom + margin;
    }
};

// Puts the pieces of a game without turned pieces together with the mouse, as a player does:
// each piece is dragged next to the pieces already joined. A piece can only be picked where no
// piece above it lies, so a loose piece in the way is first put aside, and the joined pieces
// are moved away as one when they lie over the pieces still to come. It keeps the z-order and
// every position as the game does (a snap moves a piece by a few pixels at most).
class THandSolver {
  public:
    THandSolver(TSavedView game, int top, int screenWidth, int screenHeight)
        : FGame(std::move(game)), FTop(top), FWidth(screenWidth), FHeight(screenHeight - top - 30) {
        for (int c = 0; c < FGame.PiecesX; ++c)
            for (int r = 0; r < FGame.PiecesY; ++r) FZ.push_back(r * FGame.PiecesX + c);
        for (const TPieceView& p : FGame.Pieces) {
            FSolvedWidth = std::max(FSolvedWidth, p.HomeX + p.Width);
            FSolvedHeight = std::max(FSolvedHeight, p.HomeY + p.Height);
        }
        FDone.assign(FGame.Pieces.size(), false);
        FOriginX = FOriginY = 20;
    }

    bool Solve() {
        for (int moves = 0; moves < 100; ++moves) {
            if (std::all_of(FDone.begin(), FDone.end(), [](bool d) { return d; })) return true;
            if (!Step()) return false;
        }
        return false;
    }

  private:
    [[nodiscard]] TBox BoxOf(int i) const {
        const TPieceView& p = FGame.Pieces[size_t(i)];
        return {p.X, p.Y, p.X + p.Width, p.Y + p.Height};
    }
    [[nodiscard]] TBox SolvedBox() const {
        return {FOriginX, FOriginY, FOriginX + FSolvedWidth, FOriginY + FSolvedHeight};
    }
    // The topmost piece at a point, within a margin for the shifts of snaps.
    [[nodiscard]] int TopmostAt(int x, int y, int margin) const {
        for (int i : FZ)
            if (BoxOf(i).Contains(x, y, margin)) return i;
        return -1;
    }
    // A point of the piece where it is the one picked.
    [[nodiscard]] std::optional<std::pair<int, int>> FreePoint(int i) const {
        const TBox box = BoxOf(i);
        for (int y = box.Top + 12; y < box.Bottom - 12; y += 4)
            for (int x = box.Left + 12; x < box.Right - 12; x += 4) {
                bool hidden = false;
                for (int above : FZ) {
                    if (above == i) break;
                    hidden = hidden || BoxOf(above).Contains(x, y, 8);
                }
                if (!hidden) return std::make_pair(x, y);
            }
        return std::nullopt;
    }
    [[nodiscard]] bool NextToDone(int i) const {
        if (std::none_of(FDone.begin(), FDone.end(), [](bool d) { return d; })) return true;
        const int r = i / FGame.PiecesX, c = i % FGame.PiecesX;
        for (int j = 0; j < int(FDone.size()); ++j) {
            const int rj = j / FGame.PiecesX, cj = j % FGame.PiecesX;
            if (FDone[size_t(j)] && std::abs(r - rj) + std::abs(c - cj) == 1) return true;
        }
        return false;
    }
    void BringToFront(int i) {
        FZ.erase(std::find(FZ.begin(), FZ.end(), i));
        FZ.insert(FZ.begin(), i);
    }
    void DragPiece(int i, std::pair<int, int> press, int toX, int toY) {
        TPieceView& p = FGame.Pieces[size_t(i)];
        Drag(press.first, FTop + press.second, press.first + toX - p.X,
             FTop + press.second + toY - p.Y);
        p.X = toX;
        p.Y = toY;
        BringToFront(i);
    }

    bool Step() {
        // A piece that can go next to the joined ones and can be picked goes there.
        for (int i = 0; i < int(FDone.size()); ++i) {
            if (FDone[size_t(i)] || !NextToDone(i)) continue;
            if (auto press = FreePoint(i)) {
                const TPieceView& p = FGame.Pieces[size_t(i)];
                DragPiece(i, *press, FOriginX + p.HomeX, FOriginY + p.HomeY);
                FDone[size_t(i)] = true;
                return true;
            }
        }
        // Otherwise something lies over the next piece: put it out of the way.
        for (int i = 0; i < int(FDone.size()); ++i) {
            if (FDone[size_t(i)] || !NextToDone(i)) continue;
            const TBox box = BoxOf(i);
            const int blocker =
                TopmostAt((box.Left + box.Right) / 2, (box.Top + box.Bottom) / 2, 8);
            if (blocker < 0 || blocker == i) continue;
            if (!FDone[size_t(blocker)]) return ParkLoose(blocker);
            return MoveJoined(i);
        }
        return false;
    }

    // Puts a loose piece where it covers neither the joined pieces' place nor other pieces.
    bool ParkLoose(int i) {
        const auto press = FreePoint(i);
        if (!press) return false;
        const TBox box = BoxOf(i);
        const int w = box.Right - box.Left, h = box.Bottom - box.Top;
        std::optional<std::pair<int, int>> best;
        for (int y = 0; y + h < FHeight && !best; y += 16)
            for (int x = 0; x + w < FWidth && !best; x += 16) {
                const TBox there{x, y, x + w, y + h};
                bool clear = !there.Meets(SolvedBox(), 10);
                for (int j = 0; j < int(FDone.size()) && clear; ++j)
                    clear = j == i || !there.Meets(BoxOf(j), 0);
                if (clear) best = std::make_pair(x, y);
            }
        if (!best) {
            // No empty place: anywhere away from the joined pieces' place.
            for (int y = 0; y + h < FHeight && !best; y += 16)
                for (int x = 0; x + w < FWidth && !best; x += 16)
                    if (!TBox{x, y, x + w, y + h}.Meets(SolvedBox(), 10))
                        best = std::make_pair(x, y);
        }
        if (!best) return false;
        DragPiece(i, *press, best->first, best->second);
        return true;
    }

    // Moves the joined pieces, as one, to a place that leaves the piece `uncover` free.
    bool MoveJoined(int uncover) {
        int grip = -1;
        std::pair<int, int> press;
        for (int i : FZ)
            if (FDone[size_t(i)])
                if (auto point = FreePoint(i)) {
                    grip = i;
                    press = *point;
                    break;
                }
        if (grip < 0) return false;
        const TBox avoid = BoxOf(uncover);
        for (int y = 0; y + FSolvedHeight < FHeight; y += 16)
            for (int x = 0; x + FSolvedWidth < FWidth; x += 16) {
                const TBox there{x, y, x + FSolvedWidth, y + FSolvedHeight};
                if (there.Meets(avoid, 10)) continue;
                const int dx = x - FOriginX, dy = y - FOriginY;
                Drag(press.first, FTop + press.second, press.first + dx, FTop + press.second + dy);
                for (int i = 0; i < int(FDone.size()); ++i) {
                    if (!FDone[size_t(i)]) continue;
                    FGame.Pieces[size_t(i)].X += dx;
                    FGame.Pieces[size_t(i)].Y += dy;
                }
                // A group comes to the front as a whole.
                for (int i = int(FDone.size()) - 1; i >= 0; --i)
                    if (FDone[size_t(i)]) BringToFront(i);
                FOriginX = x;
                FOriginY = y;
                return true;
            }
        return false;
    }

    TSavedView FGame;
    int FTop;
    int FWidth;
    int FHeight;
    std::vector<int> FZ;  // piece numbers, the topmost first
    std::vector<bool> FDone;
    int FSolvedWidth = 0;
    int FSolvedHeight = 0;
    int FOriginX = 0;
    int FOriginY = 0;
};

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

// Under a German locale the player finds the translation the build made beside it: its windows
// and questions are German, the demo's own texts (its title, its picture names) as the demo has
// them. The shot of the controls card shows its German texts; that of the quit question shows
// "Jigsaw Demo beenden?" with Qt's "Ja" and "Nein".
// (The window names are matched without their umlaut, which xdotool reads in the C locale.)
TEST_F(PlayerE2E, UnderAGermanLocaleThePlayerAsksInGerman) {
    for (const char* name : {"LANG", "LANGUAGE", "LC_ALL"}) Run.SetEnvironment(name, "de_DE.UTF-8");
    Run.Start(JIGSAW_DEMO);
    ASSERT_TRUE(WaitForWindow("^Bild zum Spielen ausw.+hlen$"));
    Grab("german-1-chooser");
    ClickIn(Windows("^Bild zum Spielen ausw.+hlen$").front(), 72, 248);  // "Spielen"
    ASSERT_TRUE(WaitWhileWindow("^Bild zum Spielen ausw.+hlen$"));
    ASSERT_GT(WaitForPlayArea(), 0);
    Key("F1");  // the card of the controls, its texts and the aids' captions German
    ASSERT_TRUE(WaitForWindow("^Steuerung$"));
    Grab("german-2-controls");
    Key("Escape");
    ASSERT_TRUE(WaitWhileWindow("^Steuerung$"));
    Key("Escape");
    ASSERT_TRUE(WaitForWindows("^Jigsaw Demo$", 2)) << "no question";
    Grab("german-3-quit-question");
    Key("Return");  // "Ja"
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
    ASSERT_TRUE(PackManifest(manifest, Run.Path("hand.prj")));
    Run.Start(JIGSAW_PLAYER, {QString::fromStdString(Run.Path("hand.prj"))});
    ASSERT_TRUE(WaitForWindow("^Hand Puzzle$"));
    const int top = WaitForPlayArea();
    ASSERT_GT(top, 0);
    Grab("hand-1-start");
    SaveThroughTheDialog("alt+f", "s", "start.jsw", Run);
    TSavedView game = ReadSaved(Run.Path("start.jsw"));
    ASSERT_GE(game.Pieces.size(), 4u);

    THandSolver solver(game, top, Grab().width(), Grab().height());
    ASSERT_TRUE(solver.Solve());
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
