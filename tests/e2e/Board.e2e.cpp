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
#include <iostream>
#include <iterator>
#include <optional>

#include "E2ESupport.h"

namespace jigsaw::e2e {
namespace {

constexpr const char* kTitle = "Board Test";

// A picture full of hard edges and colours, 1600 x 1200 times `size`, so that it has detail at
// every scale it is cut for; then a project of that one picture cut into 20 to 30 pieces on a
// plain board, with `settings` (manifest members, each followed by a comma) added.
std::string MakeProject(const TPlayerRun& run, double size = 1, const std::string& settings = {}) {
    const int w = int(1600 * size), h = int(1200 * size), cell = int(40 * size);
    QImage picture(w, h, QImage::Format_RGB32);
    QPainter painter(&picture);
    for (int y = 0; y < h; y += cell)
        for (int x = 0; x < w; x += cell)
            painter.fillRect(x, y, cell, cell,
                             QColor::fromHsv((x / cell * 37 + y / cell * 23) % 360,
                                             160 + (x + y) / cell % 90, 230));
    painter.setPen(QPen(Qt::black, 3 * size));
    for (int k = 0; k < 60; ++k) painter.drawLine(int(k * 29 * size), 0, w - int(k * 13 * size), h);
    painter.end();
    const std::string jpeg = run.Path("pattern.jpg");
    EXPECT_TRUE(picture.save(QString::fromStdString(jpeg), "JPEG", 95));
    const std::string manifest = run.Path("project.json");
    {
        std::ofstream out(manifest);
        out << R"({"Title": ")" << kTitle << R"(", "WindowStyle": 15, "Menus": [], )" << settings
            << R"(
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

// How often an edge of the picture on the pieces comes again, pixel for pixel, in the row
// below: the mark of a board enlarged from fewer pixels, whose rows repeat. A picture drawn
// for every pixel of the screen, with its antialiasing and its decoder's grain, seldom repeats
// a row exactly where its colour changes.
double RepeatedEdges(const QImage& screen, int top) {
    auto diff = [](QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
               std::abs(qBlue(a) - qBlue(b));
    };
    long edges = 0, repeated = 0;
    for (int y = top + 4; y + 1 < screen.height() - 40; ++y)
        for (int x = 0; x + 1 < screen.width(); ++x) {
            const QRgb a = screen.pixel(x, y), b = screen.pixel(x + 1, y);
            const QRgb c = screen.pixel(x, y + 1), d = screen.pixel(x + 1, y + 1);
            if (a == kEmptyBoard || b == kEmptyBoard || c == kEmptyBoard || d == kEmptyBoard ||
                diff(a, b) < 60)
                continue;
            ++edges;
            repeated += a == c && b == d;
        }
    return edges == 0 ? 1.0 : double(repeated) / double(edges);
}

TEST(BoardE2E, At400PercentThePiecesAreAsSharpAsAt100AndAJoinedPairComesBackUnchanged) {
    // A picture large enough that 400 % lies within its own resolution.
    TPlayerRun run;
    run.Start(JIGSAW_PLAYER,
              {QString::fromStdString(MakeProject(run, 2.5, R"("NoPieceRotation": true,)"))});
    ASSERT_TRUE(WaitForWindow(std::string("^") + kTitle + "$"));
    const int top = WaitForPlayArea();
    ASSERT_GT(top, 0);
    const TSavedView start = SavePieces("start.jsw", run);
    ASSERT_FALSE(start.Pieces.empty());

    // Two neighbours of a row, the right one dragged beside the left one, where it snaps.
    auto zOrder = [&](const TPieceView& p) { return p.Col * start.PiecesY + p.Row; };
    auto uncovered = [&](const TPieceView& p) {
        for (const TPieceView& q : start.Pieces)
            if (zOrder(q) < zOrder(p) && p.CentreX() >= q.X - 4 &&
                p.CentreX() < q.X + q.ShownWidth() + 4 && p.CentreY() >= q.Y - 4 &&
                p.CentreY() < q.Y + q.ShownHeight() + 4)
                return false;
        return true;
    };
    std::optional<size_t> left;
    for (size_t k = 0; k + 1 < start.Pieces.size() && !left; ++k) {
        const TPieceView &a = start.Pieces[k], &b = start.Pieces[k + 1];
        const int tx = a.X + b.HomeX - a.HomeX, ty = a.Y + b.HomeY - a.HomeY;
        if (a.Row == b.Row && uncovered(b) && tx > 0 && ty > 0 && tx + b.Width < 1200 &&
            ty + b.Height < 650)
            left = k;
    }
    ASSERT_TRUE(left) << "no pair to join";
    const TPieceView a = start.Pieces[*left], b = start.Pieces[*left + 1];
    const int dx = a.X + b.HomeX - a.HomeX - b.X, dy = a.Y + b.HomeY - a.HomeY - b.Y;
    Drag(b.CentreX(), top + b.CentreY(), b.CentreX() + dx + 2, top + b.CentreY() + dy + 1);
    const TSavedView joined = SavePieces("joined.jsw", run);
    const TPieceView &ja = joined.Pieces[*left], &jb = joined.Pieces[*left + 1];
    ASSERT_TRUE(ja.Placed && jb.Placed) << "the pair did not join";
    EXPECT_EQ(jb.X - ja.X, b.HomeX - a.HomeX);
    EXPECT_EQ(jb.Y - ja.Y, b.HomeY - a.HomeY);
    Pause(300);
    const double at100 = RepeatedEdges(Grab("sharp-100"), top);

    // 350 %, about the window's centre, then 400 %.
    for (int k = 0; k < 6; ++k) Key("ctrl+equal");
    Pause(1000);
    Grab("sharp-350");
    Key("ctrl+equal");
    Pause(1000);
    const double at400 = RepeatedEdges(Grab("sharp-400"), top);
    std::cout << "repeated edges at 400 %: " << at400 << ", at 100 %: " << at100 << "\n";
    // Enlarged four times, three rows in four would repeat.
    EXPECT_LT(at400, 0.4) << "400 %: " << at400 << ", 100 %: " << at100;
    EXPECT_LT(at400, at100 + 0.15) << "400 %: " << at400 << ", 100 %: " << at100;

    // Back at 100 %: every piece where it was, the pair still joined.
    Key("ctrl+0");
    Pause(500);
    const TSavedView back = SavePieces("back.jsw", run);
    ASSERT_EQ(back.Pieces.size(), joined.Pieces.size());
    for (size_t k = 0; k < back.Pieces.size(); ++k) {
        EXPECT_EQ(back.Pieces[k].X, joined.Pieces[k].X) << k;
        EXPECT_EQ(back.Pieces[k].Y, joined.Pieces[k].Y) << k;
        EXPECT_EQ(back.Pieces[k].Placed, joined.Pieces[k].Placed) << k;
    }
}

TEST(BoardE2E, AGameSavedAt300PercentOnAScaleTwoScreenOpensUnchangedAtScaleOne) {
    TSavedView saved;
    std::string file;
    {
        qputenv("QT_SCALE_FACTOR", "2");
        TPlayerRun run;
        qunsetenv("QT_SCALE_FACTOR");
        run.Start(JIGSAW_PLAYER, {QString::fromStdString(MakeProject(run))});
        ASSERT_TRUE(WaitForWindow(std::string("^") + kTitle + "$"));
        ASSERT_GT(WaitForPlayArea(), 0);
        for (int k = 0; k < 5; ++k) Key("ctrl+equal");
        Pause(800);
        Grab("hidpi-300");
        saved = SavePieces("hidpi.jsw", run);
        ASSERT_FALSE(saved.Pieces.empty());
        std::ifstream in(run.Path("hidpi.jsw"), std::ios::binary);
        file.assign(std::istreambuf_iterator<char>(in), {});
    }
    TPlayerRun run;
    {
        std::ofstream out(run.Path("hidpi.jsw"), std::ios::binary);
        out << file;
    }
    run.Start(JIGSAW_PLAYER, {QString::fromStdString(MakeProject(run))});
    ASSERT_TRUE(WaitForWindow(std::string("^") + kTitle + "$"));
    ASSERT_GT(WaitForPlayArea(), 0);
    Key("alt+f");
    Key("p");  // "Open Project": a saved game
    ASSERT_TRUE(WaitForWindow("^Open Jigsaw Saved Data$")) << "no open dialog";
    Type("hidpi.jsw");
    Key("Return");
    ASSERT_TRUE(WaitWhileWindow("^Open Jigsaw Saved Data$"));
    Pause(1500);
    Grab("hidpi-opened-at-1");
    const TSavedView opened = SavePieces("opened.jsw", run);
    ASSERT_EQ(opened.Pieces.size(), saved.Pieces.size());
    for (size_t k = 0; k < opened.Pieces.size(); ++k) {
        EXPECT_EQ(opened.Pieces[k].X, saved.Pieces[k].X) << k;
        EXPECT_EQ(opened.Pieces[k].Y, saved.Pieces[k].Y) << k;
        EXPECT_EQ(opened.Pieces[k].Rotation, saved.Pieces[k].Rotation) << k;
    }
}

}  // namespace
}  // namespace jigsaw::e2e
