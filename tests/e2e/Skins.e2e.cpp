// The dressed window under Xvfb: the skinned demo's shape, its buttons, dragging it by its
// background, its banners turning, and a full-screen window with the clock on its menu bar.
// The root window is painted magenta first, so that what lies beneath the player shows.

#include <gtest/gtest.h>

#include <QElapsedTimer>

#include <fstream>
#include <map>

#include "E2ESupport.h"

namespace jigsaw::e2e {
namespace {

// A skinned window's title carries the progress of its game.
const std::string kSkinned = "^Jigsaw Demo \\(skinned\\)( - .* pieces in place .*)?$";

struct TGeometry {
    int X = 0, Y = 0, Width = 0, Height = 0;
};

// Where the window is on the screen and how large it is, as the X server says.
TGeometry Geometry(const std::string& window) {
    const std::string out = Shell("xdotool getwindowgeometry --shell " + window);
    std::map<std::string, int> values;
    size_t start = 0;
    while (start < out.size()) {
        const size_t end = out.find('\n', start);
        const std::string line = out.substr(start, end - start);
        const size_t equals = line.find('=');
        if (equals != std::string::npos)
            values[line.substr(0, equals)] = std::atoi(line.c_str() + equals + 1);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return {values["X"], values["Y"], values["WIDTH"], values["HEIGHT"]};
}

class SkinsE2E : public ::testing::Test {
  protected:
    void SetUp() override { PaintTheRoot(); }

    // Starts the skinned demo and answers its window once it shows its game.
    std::string StartSkinned() {
        Run.Start(JIGSAW_DEMO_SKINNED);
        EXPECT_TRUE(WaitForWindow(kSkinned));
        const std::vector<std::string> windows = Windows(kSkinned);
        if (windows.empty()) return {};
        Pause(1500);
        return windows.front();
    }

    TPlayerRun Run;
};

TEST_F(SkinsE2E, TheSkinnedWindowHasTheSkinsShapeAndIsDraggedByItsBackground) {
    const std::string window = StartSkinned();
    ASSERT_FALSE(window.empty());
    const TGeometry g = Geometry(window);
    EXPECT_EQ(g.Width, 830);
    EXPECT_EQ(g.Height, 672);
    const QImage start = Grab("skins-1-walnut");
    auto at = [&](const QImage& shot, const TGeometry& w, int x, int y) {
        return shot.pixel(w.X + x, w.Y + y);
    };
    // Inside the window's rectangle but outside its outline, what lies beneath shows.
    for (QPoint outside : {QPoint(2, 2), QPoint(827, 669), QPoint(300, 12), QPoint(220, 44)})
        EXPECT_TRUE(Beneath(at(start, g, outside.x(), outside.y())))
            << outside.x() << "," << outside.y();
    for (QPoint inside : {QPoint(415, 12), QPoint(6, 330), QPoint(415, 320), QPoint(60, 60)})
        EXPECT_FALSE(Beneath(at(start, g, inside.x(), inside.y())))
            << inside.x() << "," << inside.y();

    // A press on the wood and a drag carry the window along.
    Drag(g.X + 540, g.Y + 70, g.X + 610, g.Y + 115);
    Pause(500);
    const TGeometry moved = Geometry(window);
    EXPECT_EQ(moved.X, g.X + 70);
    EXPECT_EQ(moved.Y, g.Y + 45);
    const QImage after = Grab("skins-2-dragged");
    EXPECT_TRUE(Beneath(at(after, moved, 2, 2)));
    EXPECT_FALSE(Beneath(at(after, moved, 415, 12)));
}

TEST_F(SkinsE2E, ASkinButtonRunsItsCommandAndTheOtherSkinCanBeChosen) {
    const std::string window = StartSkinned();
    ASSERT_FALSE(window.empty());
    const TGeometry g = Geometry(window);
    Click(g.X + 704 + 20, g.Y + 576 + 20);  // the skin button: command 9
    ASSERT_TRUE(WaitForWindow("^Select Skin$")) << "the skin button chose no skin";
    const std::string chooser = Windows("^Select Skin$").front();
    Grab("skins-3-chooser");
    ClickIn(chooser, 60, 31);    // "Skin #2"
    ClickIn(chooser, 187, 159);  // "Ok"
    ASSERT_TRUE(WaitWhileWindow("^Select Skin$"));
    Pause(800);
    const TGeometry glass = Geometry(window);
    EXPECT_EQ(glass.Width, 800);
    EXPECT_EQ(glass.Height, 700);
    const QImage shot = Grab("skins-4-seaglass");
    EXPECT_TRUE(Beneath(shot.pixel(glass.X + 3, glass.Y + 3)));
    EXPECT_FALSE(Beneath(shot.pixel(glass.X + 400, glass.Y + 350)));

    // The new skin's exit button asks to quit.
    Click(glass.X + 478 + 20, glass.Y + 38 + 20);
    ASSERT_TRUE(WaitForWindows(kSkinned, 2)) << "no quit question";
    Grab("skins-5-quit");
    Key("Return");  // Yes
    EXPECT_EQ(Run.WaitForExit(), 0);
}

TEST_F(SkinsE2E, TheBannersTurnAfterTheirInterval) {
    const std::string window = StartSkinned();
    ASSERT_FALSE(window.empty());
    const TGeometry g = Geometry(window);
    const QRect banner(g.X + 52, g.Y + 566, 468, 60);
    auto shown = [&] { return Grab().copy(banner); };
    // Waits for the banner to change from `from`; the time it took, or -1.
    auto waitForChange = [&](const QImage& from) {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 12000) {
            if (shown() != from) return int(clock.elapsed());
            Pause(100);
        }
        return -1;
    };
    const QImage first = shown();
    ASSERT_GE(waitForChange(first), 0) << "the banner never changed";
    Pause(200);
    const QImage second = shown();
    Grab("skins-6-second-banner");
    EXPECT_NE(second, first);
    // Each banner of the demo stays four seconds.
    const int stayed = waitForChange(second);
    EXPECT_GT(stayed, 3000);
    EXPECT_LT(stayed, 9000);
    Pause(200);
    EXPECT_EQ(shown(), first);
}

// A click on a banner opens the demo's own page through the desktop's opener (a stub on PATH
// that writes down what it is handed).
TEST_F(SkinsE2E, ABannerClickOpensTheDemosOwnPage) {
    const std::string stubs = Run.Path("bin");
    const std::string log = Run.Path("opened.log");
    Shell("mkdir -p " + Quote(stubs));
    std::ofstream(stubs + "/xdg-open")
        << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> " << Quote(log) << "\n";
    Shell("chmod 755 " + Quote(stubs + "/xdg-open"));
    Run.SetEnvironment("PATH", QString::fromStdString(stubs) + ":" + qEnvironmentVariable("PATH"));
    Run.SetEnvironment("XDG_CURRENT_DESKTOP", "");
    Run.SetEnvironment("DESKTOP_SESSION", "");
    const std::string window = StartSkinned();
    ASSERT_FALSE(window.empty());
    const TGeometry g = Geometry(window);
    Click(g.X + 52 + 234, g.Y + 566 + 30);
    ASSERT_TRUE(WaitForFile(log)) << "the banner opened nothing";
    Pause(300);
    std::ifstream in(log);
    std::string opened;
    std::getline(in, opened);
    EXPECT_EQ(opened, "file://" JIGSAW_DEMO_DIR "/puzzles.html");
    EXPECT_EQ(Windows(kSkinned).size(), 1u) << "a message came instead";
}

TEST_F(SkinsE2E, FullScreenCoversTheScreenWithTheClockOnTheMenuBar) {
    const std::string manifest = Run.Path("project.json");
    {
        std::ofstream out(manifest);
        out << R"({"Title": "Full Screen Puzzle", "WindowStyle": 49, "Menus": [],
                   "Pictures": [{"ID": 1, "Name": "Felt", "File": )"
            << '"' << JIGSAW_DEMO_DIR << R"(/felt.jpg"}]})";
    }
    ASSERT_TRUE(PackManifest(manifest, Run.Path("full.prj")));
    Run.Start(JIGSAW_PLAYER, {QString::fromStdString(Run.Path("full.prj"))});
    ASSERT_TRUE(WaitForWindow("^Full Screen Puzzle$"));
    Pause(1500);
    const TGeometry g = Geometry(Windows("^Full Screen Puzzle$").front());
    const QImage first = Grab("skins-7-full-screen");
    EXPECT_EQ(g.X, 0);
    EXPECT_EQ(g.Y, 0);
    EXPECT_EQ(g.Width, first.width());
    EXPECT_EQ(g.Height, first.height());
    // The light menu bar on top, and the board (the empty board's grey, darker than any bar),
    // not a status bar, down to the last row.
    EXPECT_GT(Luminance(first.pixel(first.width() - 3, 2)), 200);
    for (int x : {3, first.width() / 2, first.width() - 3})
        EXPECT_LT(Luminance(first.pixel(x, first.height() - 2)), 190) << x;
    for (int x = 0; x < first.width(); x += 16)
        EXPECT_FALSE(Beneath(first.pixel(x, first.height() / 2)));

    // The clock ticks on the menu bar after its items; the items stay as they are.
    const QRect items(0, 0, 90, 18), clock(90, 0, 200, 18);
    Pause(2100);
    const QImage later = Grab();
    EXPECT_EQ(later.copy(items), first.copy(items));
    EXPECT_NE(later.copy(clock), first.copy(clock));
}

}  // namespace
}  // namespace jigsaw::e2e
