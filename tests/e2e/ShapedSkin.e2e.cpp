// A skin as a puzzle maker draws one today: a PNG with a transparent surround, packed with a
// manifest, played in the real player under Xvfb. Its outline shapes the window, the window is
// not left maximised, and the menu bar that F11 shows takes its room above the picture, which
// stays where it was on the screen. The root window is painted magenta, so that what lies
// beneath the player shows.

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QPainter>

#include <fstream>

#include "E2ESupport.h"

namespace jigsaw::e2e {
namespace {

// A skinned window's title carries the progress of its game.
const std::string kTitle = "^Shaped( - .* pieces in place .*)?$";
constexpr int kSkinWidth = 640;
constexpr int kSkinHeight = 480;
const QColor kSkinColour(40, 110, 160);

// A rounded board with a transparent surround, the play area inset in it.
void WriteSkin(const std::string& path) {
    QImage skin(kSkinWidth, kSkinHeight, QImage::Format_ARGB32);
    skin.fill(Qt::transparent);
    QPainter painter(&skin);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kSkinColour);
    painter.drawRoundedRect(QRect(0, 0, kSkinWidth, kSkinHeight), 90, 90);
    painter.end();
    ASSERT_TRUE(skin.save(QString::fromStdString(path), "PNG"));
}

void WritePhoto(const std::string& path) {
    QImage photo(800, 600, QImage::Format_RGB32);
    for (int y = 0; y < photo.height(); ++y)
        for (int x = 0; x < photo.width(); ++x)
            photo.setPixel(x, y, qRgb(200, 60 + x * 100 / 800, 40 + y * 100 / 600));
    ASSERT_TRUE(photo.save(QString::fromStdString(path), "PNG"));
}

bool IsSkin(QRgb c) {
    return std::abs(qRed(c) - kSkinColour.red()) < 6 &&
           std::abs(qGreen(c) - kSkinColour.green()) < 6 &&
           std::abs(qBlue(c) - kSkinColour.blue()) < 6;
}

TEST(ShapedSkinE2E, APngSkinShapesTheWindowAndF11PutsTheMenuBarAboveIt) {
    PaintTheRoot();
    TPlayerRun run;
    WriteSkin(run.Path("skin.png"));
    WritePhoto(run.Path("photo.png"));
    {
        std::ofstream manifest(run.Path("project.json"));
        manifest << R"({"Title": "Shaped", "WindowStyle": 19,
            "Pictures": [{"File": "photo.png"}],
            "Skins": [{"WindowStyle": 19, "BitmapFile": "skin.png", "FieldLeft": 60,
                       "FieldTop": 60, "FieldWidth": 520, "FieldHeight": 360}]})";
    }
    const std::string packed = Shell(Quote(JIGSAW_PROJECT_TOOL) + " pack " +
                                     Quote(run.Path("project.json")) + " -o " +
                                     Quote(run.Path("shaped.prj")));
    ASSERT_NE(packed.find("converted from PNG to a Windows bitmap"), std::string::npos) << packed;

    run.Start(JIGSAW_PLAYER, {QString::fromStdString(run.Path("shaped.prj"))});
    ASSERT_TRUE(WaitForWindow(kTitle));
    Pause(2000);
    const std::string window = Windows(kTitle).front();
    // A shaped window is never left maximised, for a desktop to pin or refuse to move.
    EXPECT_EQ(Shell("xprop -id " + window + " _NET_WM_STATE").find("MAXIMIZED"),
              std::string::npos);
    const QPoint skin = ClientArea(window).topLeft();
    const QImage start = Grab("shaped-1-skin");
    // The PNG's transparent corner lies outside the window; its board and margin inside.
    EXPECT_TRUE(Beneath(start.pixel(skin + QPoint(4, 4))));
    EXPECT_TRUE(IsSkin(start.pixel(skin + QPoint(30, kSkinHeight / 2))));
    EXPECT_TRUE(IsSkin(start.pixel(skin + QPoint(kSkinWidth / 2, 20))));

    // F11: the menu bar shows above the picture; the picture stays in its place and shape.
    Key("F11");
    Pause(1000);
    const QImage bar = Grab("shaped-2-menu-bar");
    const QPoint raised = ClientArea(window).topLeft();
    EXPECT_EQ(raised.x(), skin.x());
    const int barHeight = skin.y() - raised.y();
    EXPECT_GT(barHeight, 10);
    EXPECT_TRUE(IsSkin(bar.pixel(skin + QPoint(30, kSkinHeight / 2))));
    EXPECT_TRUE(IsSkin(bar.pixel(skin + QPoint(kSkinWidth / 2, 20))));
    EXPECT_TRUE(Beneath(bar.pixel(skin + QPoint(4, 4))));
    // The bar spans the picture's width, light, over what was the root window.
    for (int x : {2, kSkinWidth / 2, kSkinWidth - 3}) {
        const QRgb c = bar.pixel(skin + QPoint(x, -barHeight / 2));
        EXPECT_FALSE(Beneath(c)) << x;
        EXPECT_GT(qGray(c), 150) << x;
    }

    Key("F11");
    Pause(1000);
    const QImage back = Grab("shaped-3-menu-bar-hidden");
    EXPECT_EQ(ClientArea(window).topLeft(), skin);
    EXPECT_TRUE(Beneath(back.pixel(skin + QPoint(kSkinWidth / 2, -barHeight / 2))));
    EXPECT_TRUE(IsSkin(back.pixel(skin + QPoint(kSkinWidth / 2, 20))));

    Key("Escape");
    ASSERT_TRUE(WaitForWindows(kTitle, 2)) << "no quit question";
    Key("Return");
    EXPECT_EQ(run.WaitForExit(), 0);
}

}  // namespace
}  // namespace jigsaw::e2e
