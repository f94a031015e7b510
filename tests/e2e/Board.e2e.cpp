// The board of the real player under Xvfb: as sharp on a screen that scales the interface as on
// one that does not, and every piece within reach when the window is smaller than the board or
// a selection is dragged past its edge.

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <optional>

#include "E2ESupport.h"

namespace jigsaw::e2e {
namespace {

constexpr const char* kTitle = "Board Test";

// A 1600 x 1200 picture full of hard edges and colours, so that it has detail at every scale
// it is cut for; then a project of that one picture cut into 20 to 30 pieces on a plain board.
std::string MakeProject(const TPlayerRun& run) {
    QImage picture(1600, 1200, QImage::Format_RGB32);
    QPainter painter(&picture);
    for (int y = 0; y < 1200; y += 40)
        for (int x = 0; x < 1600; x += 40)
            painter.fillRect(
                x, y, 40, 40,
                QColor::fromHsv((x / 40 * 37 + y / 40 * 23) % 360, 160 + (x + y) / 40 % 90, 230));
    painter.setPen(QPen(Qt::black, 3));
    for (int k = 0; k < 60; ++k) painter.drawLine(k * 29, 0, 1600 - k * 13, 1200);
    painter.end();
    const std::string jpeg = run.Path("pattern.jpg");
    EXPECT_TRUE(picture.save(QString::fromStdString(jpeg), "JPEG", 95));
    const std::string manifest = run.Path("project.json");
    {
        std::ofstream out(manifest);
        out << R"({"Title": ")" << kTitle << R"(", "WindowStyle": 15, "Menus": [],
                   "Pictures": [{"ID": 1, "Name": "Pattern", "File": ")"
            << jpeg
            << R"("}], "PieceRanges": [{"PictureID": 1, "MinPieces": 20, "MaxPieces": 30}]})";
    }
    const std::string project = run.Path("board.prj");
    EXPECT_TRUE(PackManifest(manifest, project));
    return project;
}

// How often the pixels of a screen come in equal 2 x 2 blocks where pieces lie: a board drawn
// at half the resolution and doubled shows nothing else.
double DoubledBlocks(const QImage& screen, int top) {
    long blocks = 0, doubled = 0;
    for (int y = top + 4; y + 1 < screen.height() - 80; y += 2)
        for (int x = 0; x + 1 < screen.width(); x += 2) {
            const QRgb a = screen.pixel(x, y), b = screen.pixel(x + 1, y),
                       c = screen.pixel(x, y + 1), d = screen.pixel(x + 1, y + 1);
            if (a == kEmptyBoard && b == kEmptyBoard && c == kEmptyBoard && d == kEmptyBoard)
                continue;
            ++blocks;
            doubled += a == b && a == c && a == d;
        }
    return blocks == 0 ? 1.0 : double(doubled) / double(blocks);
}

// Where each piece lies, from a saved game of the game in progress.
TSavedView SavePieces(const std::string& file, const TPlayerRun& run) {
    SaveThroughTheDialog("alt+f", "s", file, run);
    return ReadSaved(run.Path(file));
}

TEST(BoardE2E, AtScaleTwoThePiecesAreAsSharpAsAtScaleOne) {
    double doubled[2] = {0, 0};
    for (int scale : {1, 2}) {
        qputenv("QT_SCALE_FACTOR", QByteArray::number(scale));
        TPlayerRun run;
        qunsetenv("QT_SCALE_FACTOR");
        run.Start(JIGSAW_PLAYER, {QString::fromStdString(MakeProject(run))});
        ASSERT_TRUE(WaitForWindow(std::string("^") + kTitle + "$"));
        const int top = WaitForPlayArea();
        ASSERT_GT(top, 0);
        const QImage screen = Grab("board-scale-" + std::to_string(scale));
        doubled[scale - 1] = DoubledBlocks(screen, top);
        if (scale == 1) continue;

        // The board is in pixels of the interface, two screen pixels each: piece (0, 0), on
        // top at the start, follows a drag by as many of them as the pointer moved.
        const TSavedView before = SavePieces("before.jsw", run);
        ASSERT_FALSE(before.Pieces.empty());
        const TPieceView p = before.Pieces.front();
        const int dx = p.CentreX() > 320 ? -101 : 101, dy = p.CentreY() > 180 ? -51 : 51;
        Drag(2 * p.CentreX(), top + 2 * p.CentreY(), 2 * (p.CentreX() + dx),
             top + 2 * (p.CentreY() + dy));
        const TSavedView after = SavePieces("after.jsw", run);
        const int slack = after.Pieces.front().Placed ? 14 : 1;  // a snap moves it a little
        EXPECT_NEAR(after.Pieces.front().X, p.X + dx, slack);
        EXPECT_NEAR(after.Pieces.front().Y, p.Y + dy, slack);
    }
    // Pieces drawn for every device pixel are no more blocky than at scale 1; doubled ones
    // would be all blocks.
    EXPECT_LT(doubled[1], 0.5) << "scale 2: " << doubled[1] << ", scale 1: " << doubled[0];
    EXPECT_LT(doubled[1], doubled[0] + 0.15)
        << "scale 2: " << doubled[1] << ", scale 1: " << doubled[0];
}

// Drags the board with the middle button by (dx, dy) screen pixels, in strokes that stay on
// the screen, as a hand would.
void MiddleDrag(int fromX, int fromY, int dx, int dy) {
    while (dx != 0 || dy != 0) {
        const int sx = std::clamp(dx, -250, 250), sy = std::clamp(dy, -250, 250);
        std::string command = "xdotool mousemove " + std::to_string(fromX) + " " +
                              std::to_string(fromY) + " mousedown 2 sleep 0.1";
        for (int i = 1; i <= 5; ++i)
            command += " mousemove " + std::to_string(fromX + sx * i / 5) + " " +
                       std::to_string(fromY + sy * i / 5) + " sleep 0.05";
        Shell(command + " mouseup 2");
        Pause(200);
        dx -= sx;
        dy -= sy;
    }
}

TEST(BoardE2E, APieceOutsideASmallWindowIsDraggedInAfterScrolling) {
    TPlayerRun run;
    run.Start(JIGSAW_PLAYER, {QString::fromStdString(MakeProject(run))});
    ASSERT_TRUE(WaitForWindow(std::string("^") + kTitle + "$"));
    const int top = WaitForPlayArea();
    ASSERT_GT(top, 0);
    const TSavedView start = SavePieces("start.jsw", run);
    ASSERT_FALSE(start.Pieces.empty());

    // The window shrinks to 640 x 420: the board, cut for the whole screen, no longer fits.
    const std::string window = Windows(std::string("^") + kTitle + "$").front();
    Shell("xdotool windowsize " + window + " 640 420");
    Pause(800);
    Grab("scroll-1-small-window");

    // A piece whose centre lies outside the small view and that a scroll brings to (560, 300)
    // of the view. At the start the z-order runs column by column, so the piece is picked at
    // its centre when no piece before it in that order lies there.
    const int ax = 560, ay = 300;
    auto zOrder = [&](const TPieceView& p) { return p.Col * start.PiecesY + p.Row; };
    std::optional<TPieceView> far;
    for (const TPieceView& p : start.Pieces) {
        const int cx = p.CentreX(), cy = p.CentreY();
        if (!(cx > 660 || cy > 400) || cx < ax || cy < ay || cx > 1100 || cy > 640) continue;
        bool covered = false;
        for (const TPieceView& q : start.Pieces)
            covered = covered ||
                      (zOrder(q) < zOrder(p) && cx >= q.X - 8 && cx < q.X + q.ShownWidth() + 8 &&
                       cy >= q.Y - 8 && cy < q.Y + q.ShownHeight() + 8);
        if (covered) continue;
        far = p;
        break;
    }
    ASSERT_TRUE(far) << "no piece to reach";

    // Scrolled with the middle button: the board follows the pointer.
    const int sx = far->CentreX() - ax, sy = far->CentreY() - ay;
    MiddleDrag(300, top + 300, -sx, -sy);
    Grab("scroll-2-scrolled");
    // Dragged to the view's top-left corner, then the view is scrolled back.
    Drag(ax, top + ay, 20, top + 20);
    MiddleDrag(300, top + 50, sx, sy);
    Grab("scroll-3-dragged-in");

    const TSavedView end = SavePieces("end.jsw", run);
    const TPieceView& moved = end.Pieces[size_t(far->Row * start.PiecesX + far->Col)];
    // Moved with the pointer (or a few pixels more, when it snapped to a neighbour there),
    // into the part of the board the small window shows unscrolled.
    EXPECT_NEAR(moved.X, far->X + 20 - ax, 7);
    EXPECT_NEAR(moved.Y, far->Y + 20 - ay, 7);
    EXPECT_LT(moved.CentreX(), 600);
    EXPECT_LT(moved.CentreY(), 330);
}

TEST(BoardE2E, EveryPieceOfASelectionDraggedPastTheEdgeStaysOnTheBoard) {
    TPlayerRun run;
    run.Start(JIGSAW_PLAYER, {QString::fromStdString(MakeProject(run))});
    ASSERT_TRUE(WaitForWindow(std::string("^") + kTitle + "$"));
    const int top = WaitForPlayArea();
    ASSERT_GT(top, 0);
    const TSavedView start = SavePieces("start.jsw", run);
    ASSERT_FALSE(start.Pieces.empty());

    // The right-most piece that a press at its centre picks (the z-order runs column by
    // column at the start), dragged with every loose piece selected to the screen's left edge.
    auto zOrder = [&](const TPieceView& p) { return p.Col * start.PiecesY + p.Row; };
    std::optional<TPieceView> grip;
    for (const TPieceView& p : start.Pieces) {
        if (grip && p.CentreX() <= grip->CentreX()) continue;
        bool covered = false;
        for (const TPieceView& q : start.Pieces)
            covered = covered || (zOrder(q) < zOrder(p) && p.CentreX() >= q.X &&
                                  p.CentreX() < q.X + q.ShownWidth() && p.CentreY() >= q.Y &&
                                  p.CentreY() < q.Y + q.ShownHeight());
        if (!covered) grip = p;
    }
    ASSERT_TRUE(grip);
    Key("ctrl+a");
    Pause(200);
    Drag(grip->CentreX(), top + grip->CentreY(), 0, top + grip->CentreY());
    Grab("selection-at-the-left-edge");

    // The selection went left as one, until the middle of its left-most piece reached the
    // band the pointer is held to; no piece lies beyond the edge.
    const TSavedView end = SavePieces("end.jsw", run);
    ASSERT_EQ(end.Pieces.size(), start.Pieces.size());
    const int shift = end.Pieces[0].X - start.Pieces[0].X;
    EXPECT_LT(shift, 0);
    int leftmost = INT32_MAX;
    for (size_t k = 0; k < end.Pieces.size(); ++k) {
        EXPECT_EQ(end.Pieces[k].X - start.Pieces[k].X, shift) << k;
        EXPECT_EQ(end.Pieces[k].Y, start.Pieces[k].Y) << k;
        leftmost = std::min(leftmost, end.Pieces[k].CentreX());
    }
    EXPECT_EQ(leftmost, 5);
}

// Turns the wheel with Ctrl held at (x, y): `notches` towards the player zooms in, away out.
void CtrlWheel(int x, int y, int notches) {
    std::string command =
        "xdotool mousemove " + std::to_string(x) + " " + std::to_string(y) + " keydown ctrl";
    for (int k = 0; k < std::abs(notches); ++k)
        command += std::string(" click ") + (notches > 0 ? "4" : "5") + " sleep 0.05";
    Shell(command + " keyup ctrl");
    Pause(400);
}

TEST(BoardE2E, AWheelZoomKeepsThePieceUnderThePointerAndDragsInBoardPixels) {
    TPlayerRun run;
    run.Start(JIGSAW_PLAYER, {QString::fromStdString(MakeProject(run))});
    ASSERT_TRUE(WaitForWindow(std::string("^") + kTitle + "$"));
    const int top = WaitForPlayArea();
    ASSERT_GT(top, 0);
    const TSavedView start = SavePieces("start.jsw", run);
    ASSERT_FALSE(start.Pieces.empty());

    // A piece that a press at its centre picks (the z-order runs column by column at the
    // start), away from the screen's edges.
    auto zOrder = [&](const TPieceView& p) { return p.Col * start.PiecesY + p.Row; };
    std::optional<TPieceView> grip;
    for (const TPieceView& p : start.Pieces) {
        const int cx = p.CentreX(), cy = p.CentreY();
        if (cx < 200 || cy < 150 || cx > 900 || cy > 500) continue;
        bool covered = false;
        for (const TPieceView& q : start.Pieces)
            covered = covered ||
                      (zOrder(q) < zOrder(p) && cx >= q.X - 8 && cx < q.X + q.ShownWidth() + 8 &&
                       cy >= q.Y - 8 && cy < q.Y + q.ShownHeight() + 8);
        if (!covered) {
            grip = p;
            break;
        }
    }
    ASSERT_TRUE(grip) << "no piece to grip";
    const int x = grip->CentreX(), y = top + grip->CentreY();
    Grab("zoom-100");

    // Four notches: 1.25^4 = 244 %. The piece is still under the pointer, so a drag from the
    // same point carries it, by the drag's length over the zoom in board pixels.
    CtrlWheel(x, y, 4);
    Grab("zoom-244");
    const double zoom = 1.25 * 1.25 * 1.25 * 1.25;
    const int dx = x > 640 ? -122 : 122, dy = y > 400 ? -61 : 61;
    Drag(x, y, x + dx, y + dy);
    const TSavedView after = SavePieces("after.jsw", run);
    const TPieceView& moved = after.Pieces[size_t(grip->Row * start.PiecesX + grip->Col)];
    const int slack = moved.Placed ? 14 : 2;  // a snap moves it a little
    EXPECT_NEAR(moved.X, grip->X + dx / zoom, slack);
    EXPECT_NEAR(moved.Y, grip->Y + dy / zoom, slack);
    // Nothing else moved.
    for (size_t k = 0; k < after.Pieces.size(); ++k) {
        if (&after.Pieces[k] == &moved || moved.Placed) continue;
        EXPECT_EQ(after.Pieces[k].X, start.Pieces[k].X) << k;
        EXPECT_EQ(after.Pieces[k].Y, start.Pieces[k].Y) << k;
    }

    // The views for the eye, from the smallest zoom to the largest; the game is unchanged.
    CtrlWheel(x, y, -8);
    Grab("zoom-50");
    CtrlWheel(x, y, 7);
    Grab("zoom-381");
    CtrlWheel(x, y, 4);
    Grab("zoom-800");
    const TSavedView last = SavePieces("last.jsw", run);
    for (size_t k = 0; k < last.Pieces.size(); ++k) {
        EXPECT_EQ(last.Pieces[k].X, after.Pieces[k].X) << k;
        EXPECT_EQ(last.Pieces[k].Y, after.Pieces[k].Y) << k;
    }
}

}  // namespace
}  // namespace jigsaw::e2e
