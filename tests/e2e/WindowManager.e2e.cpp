// The player under a window manager (openbox) on a full-HD screen: the skinned window knows
// where the manager put it, so its popup menu opens at the pointer and its first drag follows
// the pointer; a maximised window's game after "Play again" is cut for the area the window
// shows, as its first game is, and needs no scroll bars.

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QImage>

#include <algorithm>
#include <fstream>
#include <map>
#include <string>

#include "E2ESupport.h"

namespace jigsaw::e2e {
namespace {

// A skinned window's title carries the progress of its game.
const std::string kSkinned = "^Jigsaw Demo \\(skinned\\)( - .* pieces in place .*)?$";
// The board of the demo's first skin, in its window.
const QRect kSkinBoard(75, 110, 680, 420);

class WindowManagerE2E : public ::testing::Test {
  protected:
    // Starts the skinned demo and answers its window once it shows its game.
    std::string StartSkinned() {
        Run.Start(JIGSAW_DEMO_SKINNED);
        EXPECT_TRUE(WaitForWindow(kSkinned));
        const std::vector<std::string> windows = Windows(kSkinned);
        if (windows.empty()) return {};
        Pause(1500);
        return windows.front();
    }

    TWindowManager Openbox;
    TPlayerRun Run;
};

// A spot of bare board inside `board` on the screen: the centre of the first square of `side`
// pixels whose every pixel is near the board's most common colour; a null point when there is
// none.
QPoint BareBoard(const QImage& screen, const QRect& board, int side) {
    std::map<QRgb, int> counts;
    auto coarse = [](QRgb c) { return qRgb(qRed(c) & 0xE0, qGreen(c) & 0xE0, qBlue(c) & 0xE0); };
    for (int y = board.top(); y <= board.bottom(); y += 3)
        for (int x = board.left(); x <= board.right(); x += 3) ++counts[coarse(screen.pixel(x, y))];
    const QRgb felt = std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) {
                          return a.second < b.second;
                      })->first;
    for (int y = board.top(); y + side <= board.bottom(); y += side / 2)
        for (int x = board.left(); x + side <= board.right(); x += side / 2) {
            bool bare = true;
            for (int dy = 0; dy < side && bare; ++dy)
                for (int dx = 0; dx < side && bare; ++dx)
                    bare = coarse(screen.pixel(x + dx, y + dy)) == felt;
            if (bare) return {x + side / 2, y + side / 2};
        }
    return {};
}

// Whether a popup menu's light face covers the rectangle: most of it is light, around the
// dark letters of the items.
bool MenuCovers(const QImage& screen, const QRect& area) {
    int light = 0, all = 0;
    for (int y = area.top(); y <= area.bottom(); y += 2)
        for (int x = area.left(); x <= area.right(); x += 2, ++all)
            light += Luminance(screen.pixel(x, y)) > 200 ? 1 : 0;
    return light * 4 > all * 3;
}

TEST_F(WindowManagerE2E, TheSkinnedWindowsPopupMenuOpensAtThePointer) {
    const std::string window = StartSkinned();
    ASSERT_FALSE(window.empty());
    const QRect client = ClientArea(window);
    ASSERT_GT(client.x() + client.y(), 0) << "the window stands at the screen's corner";
    const QImage start = Grab("wm-1-skinned");
    const QPoint spot = BareBoard(start, kSkinBoard.translated(client.topLeft()), 40);
    ASSERT_FALSE(spot.isNull()) << "no bare board to click";
    Click(spot.x(), spot.y(), 3);
    Pause(700);
    const QImage menu = Grab("wm-2-popup");
    EXPECT_TRUE(MenuCovers(menu, QRect(spot + QPoint(8, 6), QSize(100, 60))))
        << "no menu at the pointer " << spot.x() << "," << spot.y();
    const QPoint stale = spot - client.topLeft();
    EXPECT_FALSE(MenuCovers(menu, QRect(stale + QPoint(8, 6), QSize(100, 60))))
        << "the menu opened off by the window's place";
    Key("Escape");
}

TEST_F(WindowManagerE2E, TheSkinnedWindowsFirstDragFollowsThePointer) {
    const std::string window = StartSkinned();
    ASSERT_FALSE(window.empty());
    const QRect client = ClientArea(window);
    ASSERT_GT(client.x() + client.y(), 0) << "the window stands at the screen's corner";
    // A press on the wood and a drag carry the window along, from the first drag on.
    for (int drag = 0; drag < 2; ++drag) {
        const QRect before = ClientArea(window);
        Drag(before.x() + 540, before.y() + 70, before.x() + 610, before.y() + 115);
        Pause(300);
        const QRect after = ClientArea(window);
        EXPECT_EQ(after.topLeft(), before.topLeft() + QPoint(70, 45)) << "drag " << drag + 1;
    }
    Grab("wm-3-dragged");
}

// The texts after "ms  " of the start-up trace's (JIGSAW_TRACE) lines whose phase starts with
// `phase`, once there are `count` of them; fewer after a while.
std::vector<std::string> TracedPhases(const std::string& trace, const std::string& phase,
                                      size_t count, int ms = 30000) {
    QElapsedTimer clock;
    clock.start();
    std::vector<std::string> found;
    do {
        found.clear();
        std::ifstream in(trace);
        std::string line;
        while (std::getline(in, line)) {
            const size_t at = line.find(" ms  ");
            if (at != std::string::npos && line.compare(at + 5, phase.size(), phase) == 0)
                found.push_back(line.substr(at + 5));
        }
        if (found.size() >= count) break;
        Pause(100);
    } while (clock.elapsed() < ms);
    return found;
}

// The "W x H" that ends a traced phase.
std::string AreaOf(const std::string& phase) {
    const size_t x = phase.rfind(" x ");
    if (x == std::string::npos) return {};
    return phase.substr(phase.rfind(' ', x - 1) + 1);
}

// Picks the chooser's first picture and plays it.
void PlayFromTheChooser() {
    ASSERT_TRUE(WaitForWindow("^Choose Image To Play$"));
    ClickIn(Windows("^Choose Image To Play$").front(), 72, 248);  // "Play"
    ASSERT_TRUE(WaitWhileWindow("^Choose Image To Play$"));
}

TEST_F(WindowManagerE2E, AMaximisedWindowsGameAfterPlayAgainIsCutForTheAreaItShows) {
    const std::string trace = Run.Path("trace.txt");
    Run.SetEnvironment("JIGSAW_TRACE", "1");
    Run.SetErrorFile(trace);
    Run.Start(JIGSAW_DEMO);
    PlayFromTheChooser();
    const std::vector<std::string> first = TracedPhases(trace, "first frame, ", 1);
    ASSERT_EQ(first.size(), 1u);
    Pause(1000);

    Key("alt+p");
    Key("a");  // "Solve all pieces"
    ASSERT_TRUE(WaitForWindows("^Jigsaw Demo$", 2)) << "no question";
    Key("Return");  // Yes
    ASSERT_TRUE(WaitForWindow("^Win$", 60000)) << "no result window";
    ClickIn(Windows("^Win$").front(), 397, 202);  // "OK"
    ASSERT_TRUE(WaitWhileWindow("^Win$"));
    ASSERT_TRUE(WaitForWindows("^Jigsaw Demo$", 2)) << "no play-again question";
    Key("Return");  // Yes
    PlayFromTheChooser();
    const std::vector<std::string> cuts = TracedPhases(trace, "pieces cut: ", 2);
    ASSERT_EQ(cuts.size(), 2u);
    Pause(1500);
    const QImage again = Grab("wm-4-play-again");
    // The window is the same maximised window: the second game has the first game's area.
    EXPECT_EQ(AreaOf(cuts[1]), AreaOf(first[0]))
        << cuts[1] << " / " << first[0] << "\n"
        << [&] {
               std::ifstream in(trace);
               return std::string(std::istreambuf_iterator<char>(in), {});
           }();
    // The board's right edge shows the board, not a scroll bar.
    const QRect main = ClientArea(Windows("^Jigsaw Demo$").front());
    int bar = 0;
    for (int y = main.top() + main.height() / 4; y < main.top() + main.height() * 3 / 4; y += 8)
        bar += Luminance(again.pixel(main.right() - 4, y)) > 200 ? 1 : 0;
    EXPECT_EQ(bar, 0) << "a scroll bar at the right edge";

    Key("Escape");
    ASSERT_TRUE(WaitForWindows("^Jigsaw Demo$", 2)) << "no quit question";
    Key("Return");  // Yes
    EXPECT_EQ(Run.WaitForExit(), 0);
}

// A project of one picture starts its games without the chooser, so nothing modal passes the
// time while the window is back on the screen and the manager frames it again.
TEST_F(WindowManagerE2E, AOnePictureGameAfterPlayAgainIsCutForTheAreaItsMaximisedWindowShows) {
    QImage photo(800, 600, QImage::Format_RGB32);
    photo.fill(qRgb(90, 120, 60));
    ASSERT_TRUE(photo.save(QString::fromStdString(Run.Path("photo.png")), "PNG"));
    Shell(Quote(JIGSAW_PROJECT_TOOL) + " new " + Quote(Run.Path("photo.png")) + " --title One -o " +
          Quote(Run.Path("one.prj")));
    const std::string trace = Run.Path("trace.txt");
    Run.SetEnvironment("JIGSAW_TRACE", "1");
    Run.SetErrorFile(trace);
    Run.Start(JIGSAW_PLAYER, {QString::fromStdString(Run.Path("one.prj"))});
    const std::vector<std::string> first = TracedPhases(trace, "first frame, ", 1);
    ASSERT_EQ(first.size(), 1u);
    Pause(1000);

    Key("alt+p");
    Key("a");  // "Solve all pieces"
    ASSERT_TRUE(WaitForWindows("^One$", 2)) << "no question";
    Key("Return");  // Yes
    ASSERT_TRUE(WaitForWindow("^Win$", 60000)) << "no result window";
    ClickIn(Windows("^Win$").front(), 397, 202);  // "OK"
    ASSERT_TRUE(WaitWhileWindow("^Win$"));
    ASSERT_TRUE(WaitForWindows("^One$", 2)) << "no play-again question";
    Key("Return");  // Yes
    const std::vector<std::string> cuts = TracedPhases(trace, "pieces cut: ", 2);
    ASSERT_EQ(cuts.size(), 2u);
    Pause(1500);
    Grab("wm-5-one-picture-again");
    EXPECT_EQ(AreaOf(cuts[1]), AreaOf(first[0]))
        << cuts[1] << " / " << first[0] << "\n"
        << [&] {
               std::ifstream in(trace);
               return std::string(std::istreambuf_iterator<char>(in), {});
           }();

    Key("Escape");
    ASSERT_TRUE(WaitForWindows("^One$", 2)) << "no quit question";
    Key("Return");  // Yes
    EXPECT_EQ(Run.WaitForExit(), 0);
}

}  // namespace
}  // namespace jigsaw::e2e
