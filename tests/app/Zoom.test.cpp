// The zoomed board: the zoom is a view of the play field and nothing more, so positions, joins,
// the snap distance and saved games are those of the board whatever the zoom.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>

#include <cmath>
#include <vector>

#include "ShellTestSupport.h"
#include "app/PlayFieldHost.h"
#include "engine/SpriteDraw.h"

namespace jigsaw::test {
namespace {

void Mouse(QWidget& to, QEvent::Type type, QPointF at, Qt::MouseButton button,
           Qt::MouseButtons held) {
    QMouseEvent event(type, at, to.mapToGlobal(at), button, held, {});
    QApplication::sendEvent(&to, &event);
}

void CtrlWheel(QWidget& to, QPointF at, int delta) {
    QWheelEvent event(at, to.mapToGlobal(at), {}, QPoint(0, delta), Qt::NoButton,
                      Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&to, &event);
}

// A frame in four colours, one per quarter.
TBitmap32 Quarters(int w, int h) {
    TBitmap32 frame(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            frame.SetPixel(x, y,
                           x < w / 2 ? (y < h / 2 ? 0xFFFF0000 : 0xFF00FF00)
                                     : (y < h / 2 ? 0xFF0000FF : 0xFFFFFF00));
    return frame;
}

TEST(TPlayFieldHostZoom, CtrlWheelZoomsAboutThePointerWithinItsBoundsAndBackToExactly100) {
    TPlayFieldHost host(nullptr);
    host.resize(300, 200);
    host.show();
    host.SizeBitmapToControl();
    TBitmap32 frame = Quarters(300, 200);
    host.Present(frame, {0, 0, 300, 200});
    std::vector<double> shown;
    host.OnZoomChanged = [&](double zoom) { shown.push_back(zoom); };
    std::vector<std::pair<int, int>> presses;
    host.OnMouseDown = [&](TMouseButton, TShiftState, int x, int y) { presses.emplace_back(x, y); };

    // Three notches in about (200, 60): that board point stays under the pointer.
    const QPointF at(200, 60);
    for (int k = 0; k < 3; ++k) CtrlWheel(host, at, 120);
    EXPECT_NEAR(host.Zoom(), std::pow(1.25, 3), 1e-9);
    ASSERT_EQ(shown.size(), 3u);
    const QPointF under = host.ControlToBoard(at);
    EXPECT_NEAR(under.x(), 200, 0.5);
    EXPECT_NEAR(under.y(), 60, 0.5);
    EXPECT_TRUE(host.Scrollable());
    // A press lands on the board pixel under it, and the screen shows that pixel's colour.
    Mouse(host, QEvent::MouseButtonPress, {10, 10}, Qt::LeftButton, Qt::LeftButton);
    Mouse(host, QEvent::MouseButtonRelease, {10, 10}, Qt::LeftButton, {});
    const QPointF pressed = host.ControlToBoard({10, 10});
    ASSERT_EQ(presses.size(), 1u);
    EXPECT_EQ(presses.back(), std::make_pair(int(pressed.x()), int(pressed.y())));
    EXPECT_LE((host.BoardToGlobal(200, 60) - host.mapToGlobal(QPoint(200, 60))).manhattanLength(),
              2);
    const QImage screen = host.grab().toImage();
    EXPECT_EQ(screen.pixel(host.BoardToControl({120, 50}).toPoint()), 0xFFFF0000u);
    EXPECT_EQ(screen.pixel(host.BoardToControl({180, 50}).toPoint()), 0xFF0000FFu);
    EXPECT_EQ(screen.pixel(host.BoardToControl({180, 110}).toPoint()), 0xFFFFFF00u);

    // As many out again: exactly 100 %, drawn unscaled from the corner.
    for (int k = 0; k < 3; ++k) CtrlWheel(host, at, -120);
    EXPECT_EQ(host.Zoom(), 1.0);
    EXPECT_EQ(host.ScrollPosition(), QPoint(0, 0));
    EXPECT_FALSE(host.Scrollable());

    // The bounds hold, and at 50 % the rest of the view is the empty board.
    for (int k = 0; k < 30; ++k) CtrlWheel(host, at, 120);
    EXPECT_EQ(host.Zoom(), TPlayFieldHost::kMaxZoom);
    for (int k = 0; k < 30; ++k) CtrlWheel(host, at, -120);
    EXPECT_EQ(host.Zoom(), TPlayFieldHost::kMinZoom);
    const QImage small = host.grab().toImage();
    EXPECT_EQ(small.pixel(10, 10), 0xFFFF0000u);
    EXPECT_EQ(small.pixel(140, 90), 0xFFFFFF00u);
    EXPECT_EQ(small.pixel(200, 150), clAppWorkSpace32);

    // The steps of the commands, and a new board starts at 100 %.
    EXPECT_EQ(host.NextZoomStep(true), 0.67);
    host.SetZoom(3.0);
    EXPECT_EQ(host.NextZoomStep(true), 3.5);
    EXPECT_EQ(host.NextZoomStep(false), 2.5);
    host.SizeBitmapToControl();
    EXPECT_EQ(host.Zoom(), 1.0);
    EXPECT_EQ(shown.back(), 1.0);
}

TEST(TPlayFieldHostZoom, ADragHeldAtTheViewsEdgeScrollsAndTheBoardPointMovesOn) {
    TPlayFieldHost host(nullptr);
    host.resize(300, 200);
    host.show();
    host.SizeBitmapToControl();
    TBitmap32 frame = Quarters(300, 200);
    host.Present(frame, {0, 0, 300, 200});
    std::vector<std::pair<int, int>> moves;
    host.OnMouseMove = [&](TSender, TShiftState, int x, int y) { moves.emplace_back(x, y); };
    host.SetZoom(4.0, {0, 0});
    EXPECT_EQ(host.ScrollPosition(), QPoint(0, 0));

    // A move without a button held never scrolls.
    Mouse(host, QEvent::MouseMove, {290, 100}, Qt::NoButton, {});
    QTest::qWait(300);
    EXPECT_EQ(host.ScrollPosition(), QPoint(0, 0));
    // Held near the right edge, the view scrolls right and the play field hears the board
    // point under the still pointer move with it.
    Mouse(host, QEvent::MouseMove, {290, 100}, Qt::NoButton, Qt::LeftButton);
    const size_t before = moves.size();
    QTest::qWait(500);
    EXPECT_GT(host.ScrollPosition().x(), 0);
    EXPECT_EQ(host.ScrollPosition().y(), 0);
    ASSERT_GT(moves.size(), before);
    EXPECT_EQ(moves.back().first, int(host.ControlToBoard({290, 100}).x()));
    // The release ends it.
    Mouse(host, QEvent::MouseButtonRelease, {290, 100}, Qt::LeftButton, {});
    const QPoint stopped = host.ScrollPosition();
    QTest::qWait(100);
    EXPECT_EQ(host.ScrollPosition(), stopped);
}

TEST(TPlayFieldHostZoom, EveryZoomGivesACellWholeDevicePixelsAndAViewFrameShowsAsItIs) {
    TPlayFieldHost host(nullptr);
    host.resize(300, 200);
    host.show();
    host.SizeBitmapToControl();
    host.SetCellSize(17);
    const double ratio = host.PixelRatio();

    // The commands step through every zoom from the least to the most, each with a cell of a
    // whole number of device pixels, never stuck on a step that rounds to the same cell.
    host.SetZoom(TPlayFieldHost::kMinZoom);
    std::vector<double> zooms{host.Zoom()};
    while (host.Zoom() < TPlayFieldHost::kMaxZoom && zooms.size() < 40) {
        host.SetZoom(host.NextZoomStep(true));
        ASSERT_GT(host.Zoom(), zooms.back());
        zooms.push_back(host.Zoom());
    }
    EXPECT_NEAR(zooms.back(), TPlayFieldHost::kMaxZoom, 1.0 / 17);
    for (double zoom : zooms) {
        const double cell = zoom * ratio * 17;
        EXPECT_NEAR(cell, std::round(cell), 1e-9) << zoom;
    }
    // Down again to the least zoom that gives whole cells.
    for (double before = 0; host.Zoom() != before;) {
        before = host.Zoom();
        host.SetZoom(host.NextZoomStep(false));
    }
    EXPECT_GE(host.Zoom(), TPlayFieldHost::kMinZoom);
    EXPECT_LT(host.Zoom(), TPlayFieldHost::kMinZoom + 1.0 / 17);

    // At a scale the play field draws the visible part itself: the host tells it which, and
    // shows the frame it gets for it as it is, unscaled.
    int told = 0;
    TBitmap32 viewFrame;
    host.OnViewChanged = [&] {
        ++told;
        const TViewPort view = host.View();
        viewFrame = Quarters(view.Visible.Width(), view.Visible.Height());
        host.Present(viewFrame, {0, 0, viewFrame.Width(), viewFrame.Height()});
    };
    host.SetZoom(2.0, {0, 0});
    EXPECT_EQ(told, 1);
    const TViewPort view = host.View();
    EXPECT_EQ(view.Scale, host.Scale());
    EXPECT_EQ(view.Visible.Left, 0);
    // The control less its scroll bar, in device pixels.
    EXPECT_GT(view.Visible.Width(), int(std::lround((host.width() - 30) * ratio)));
    EXPECT_LE(view.Visible.Width(), int(std::lround(host.width() * ratio)));
    const QImage screen = host.grab().toImage();
    const int half = int(host.width() / 2 / ratio) + 4;
    EXPECT_EQ(screen.pixel(half, 10), 0xFF0000FFu);  // the frame's right half, not the board's
    // Back at 100 %: the whole board at 1.
    host.SetZoom(1.0);
    EXPECT_EQ(host.View(), (TViewPort{1.0, {0, 0, host.Width(), host.Height()}, host.PixelRatio()}));
}

using TfrmMainZoom = TShellTest;

// The middle of a piece's box on the board.
QPointF Centre(const TPiece& p) {
    return {p.X + p.Width / 2 + 0.5, p.Y + p.Height / 2 + 0.5};
}

std::vector<TPieceState> States(const TSpriteDraw& field) {
    std::vector<TPieceState> states;
    for (int r = 0; r < field.PiecesY(); ++r)
        for (const TPiece& p : field.Pieces()[r]) states.push_back(p.State());
    return states;
}

TEST_F(TfrmMainZoom, JoinsSnapsAndSavesAreTheBoardsWhateverTheZoom) {
    auto project = NewProject();
    AddPictures(*project, 1);
    project->NoPieceRotation = true;
    TfrmMain& main = Play(*project);
    TPlayFieldHost& host = main.Image321();
    const TSpriteDraw& field = Field();
    const int magnet = field.Options().JigsawMagnet;
    ASSERT_GE(magnet, 3);

    // A piece on top where its middle lies, and its right-hand neighbour.
    int row = -1, col = -1;
    for (int r = 0; r < field.PiecesY() && row < 0; ++r)
        for (int c = 0; c + 1 < field.PiecesX(); ++c) {
            const QPointF m = Centre(field.Pieces()[r][c]);
            const auto hit = field.PieceAt(int(m.x()), int(m.y()));
            if (hit && hit->Row == r && hit->Col == c) {
                row = r;
                col = c;
                break;
            }
        }
    ASSERT_GE(row, 0);
    auto piece = [&] { return field.Pieces()[row][col]; };
    auto neighbour = [&] { return field.Pieces()[row][col + 1]; };
    auto joinX = [&] { return neighbour().X - (neighbour().HomeX - piece().HomeX); };
    auto joinY = [&] { return neighbour().Y - (neighbour().HomeY - piece().HomeY); };
    auto drag = [&](QPointF fromBoard, QPointF toBoard) {
        const QPointF from = host.BoardToControl(fromBoard), to = host.BoardToControl(toBoard);
        Mouse(host, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        Mouse(host, QEvent::MouseMove, (from + to) / 2, Qt::NoButton, Qt::LeftButton);
        Mouse(host, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
        Mouse(host, QEvent::MouseButtonRelease, to, Qt::LeftButton, {});
    };

    // At 100 %, carried to three snap distances from where it joins: it does not snap.
    const QPointF grip = Centre(piece());
    const int awayX = joinX() + (joinX() > host.Width() / 2 ? -3 : 3) * magnet;
    drag(grip, grip + QPointF(awayX - piece().X, joinY() - piece().Y));
    ASSERT_EQ(piece().X, awayX);
    ASSERT_FALSE(piece().IsPlaced());

    // Zoomed to 350 % about it: nothing moves. A drop one pixel short of the snap distance
    // on the board, but three times it on the screen, snaps.
    const std::vector<TPieceState> at100 = States(field);
    host.SetZoom(3.5, host.BoardToControl(Centre(piece())));
    EXPECT_EQ(host.Zoom(), 3.5);
    EXPECT_EQ(States(field), at100);
    const int short1 = joinX() + (awayX > joinX() ? 1 : -1) * (magnet - 1);
    const QPointF held = Centre(piece());
    drag(held, held + QPointF(short1 - piece().X, 0));
    ASSERT_TRUE(piece().IsPlaced());
    EXPECT_EQ(piece().X, joinX());
    EXPECT_EQ(piece().Y, joinY());

    // Through 100 % and 350 % and back, the pair stays exactly joined where it lies.
    const std::vector<TPieceState> joined = States(field);
    for (uint32_t command : {cmZoomActual, cmZoomIn, cmZoomFit, cmZoomOut, cmZoomActual}) {
        main.RunCommand(command, TScriptParameter());
        EXPECT_EQ(States(field), joined) << command;
    }
    host.SetZoom(3.5);
    host.SetZoom(1.0);
    EXPECT_EQ(host.Zoom(), 1.0);
    EXPECT_EQ(States(field), joined);

    // A save at 300 % is the save at 100 %, byte for byte.
    Dialogs.SaveNames = {QString::fromStdString(PathOf("at100.jsw")),
                         QString::fromStdString(PathOf("at300.jsw"))};
    main.RunCommand(cmSaveGame, TScriptParameter());
    host.SetZoom(3.0);
    main.RunCommand(cmSaveGame, TScriptParameter());
    QFile a(PathOf("at100.jsw").c_str()), b(PathOf("at300.jsw").c_str());
    ASSERT_TRUE(a.open(QIODevice::ReadOnly));
    ASSERT_TRUE(b.open(QIODevice::ReadOnly));
    const QByteArray saved100 = a.readAll();
    EXPECT_GT(saved100.size(), 0);
    EXPECT_EQ(saved100, b.readAll());
}

TEST_F(TfrmMainZoom, FitShowsTheWholeSolvedPictureAndTheArrowsPanWhenNothingIsSelected) {
    auto project = NewProject();
    AddPictures(*project, 1);
    TfrmMain& main = Play(*project);
    TPlayFieldHost& host = main.Image321();
    const TSpriteDraw& field = Field();
    main.RunCommand(cmZoomFit, TScriptParameter());
    EXPECT_GT(host.Zoom(), 1.0);
    const QPointF topLeft = host.BoardToControl(QPointF(field.BoardX(), field.BoardY()));
    const QPointF bottomRight =
        host.BoardToControl(QPointF(field.BoardX() + field.SolutionBitmap().Width(),
                                    field.BoardY() + field.SolutionBitmap().Height()));
    EXPECT_GE(topLeft.x(), -1);
    EXPECT_GE(topLeft.y(), -1);
    EXPECT_LE(bottomRight.x(), host.width() + 1);
    EXPECT_LE(bottomRight.y(), host.height() + 1);
    EXPECT_TRUE(std::abs(topLeft.x()) <= 1 || std::abs(topLeft.y()) <= 1);

    const std::vector<TPieceState> before = States(field);
    const QPoint scroll = host.ScrollPosition();
    main.FormKeyDown(VK_RIGHT, 0);
    EXPECT_GT(host.ScrollPosition().x(), scroll.x());
    EXPECT_EQ(States(field), before);
}

}  // namespace
}  // namespace jigsaw::test
