// Puzzles of thousands of pieces in the real player under Xvfb, zoomed in to where their pieces
// can be seen and grabbed: a 4 466-piece game is won by the automatic solve at 400 %, and the
// zoom never changes where the game's pieces lie, as saved games read with the project tool
// show.

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>

#include <cmath>
#include <optional>

#include "E2ESupport.h"

namespace jigsaw::e2e {
namespace {

using tool::TJson;

// A picture with the detail of a photograph: smooth shading over the whole, edges and fine
// grain; only its proportions decide the grid, so a 4 : 3 one gives the grids of any camera's
// picture of that shape.
void WritePhoto(const std::string& path, int width, int height) {
    QImage photo(width, height, QImage::Format_RGB32);
    uint32_t grain = 12345;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            grain = grain * 1103515245u + 12345u;
            const int n = int(grain >> 28) - 8;
            const double u = double(x) / width, v = double(y) / height;
            const int r = int(110 + 90 * std::sin(u * 9 + v * 3)) + n;
            const int g = int(100 + 80 * std::cos(v * 11 - u * 2)) + n;
            const int b = ((x / 64 + y / 64) % 2 ? 170 : 80) + n;
            photo.setPixel(x, y, qRgb(std::clamp(r, 30, 255), std::clamp(g, 30, 255), b));
        }
    ASSERT_TRUE(photo.save(QString::fromStdString(path), "JPEG", 90));
}

// A project of one picture made with `new`; answers the pieces it announced.
int MakeProject(const TPlayerRun& run, int width, int height, const std::string& options) {
    WritePhoto(run.Path("photo.jpg"), width, height);
    const TJson made =
        TJson::Parse(Shell(Quote(JIGSAW_PROJECT_TOOL) + " new " + Quote(run.Path("photo.jpg")) +
                           " " + options + " -o " + Quote(run.Path("big.prj"))));
    return int(made.Get("Pictures")->AsArray().at(0).Get("Pieces")->AsInteger());
}

// Steps the zoom with Ctrl+plus (or Ctrl+minus) `steps` times through the player's zoom steps
// (100, 125, 150, 200, 250, 300, 350, 400 %), one key at a time, so that a busy machine takes
// every one.
void ZoomSteps(int steps) {
    for (int k = 0; k < std::abs(steps); ++k) Key(steps > 0 ? "ctrl+plus" : "ctrl+minus");
    Pause(500);
}

TSavedView Save(const std::string& file, const TPlayerRun& run) {
    SaveThroughTheDialog("alt+g", "s", file, run);
    return ReadSaved(run.Path(file));
}

// Every piece lies where it lay, turned as it was, joined as it was.
void ExpectSamePieces(const TSavedView& a, const TSavedView& b, const std::string& what) {
    ASSERT_EQ(a.Pieces.size(), b.Pieces.size()) << what;
    int differing = 0;
    for (size_t k = 0; k < a.Pieces.size(); ++k) {
        const TPieceView &p = a.Pieces[k], &q = b.Pieces[k];
        if (p.X != q.X || p.Y != q.Y || p.Rotation != q.Rotation || p.Placed != q.Placed) {
            if (++differing <= 5)
                ADD_FAILURE() << what << ": piece " << k << " at " << q.X << ", " << q.Y << " turn "
                              << q.Rotation << " placed " << q.Placed << ", was at " << p.X << ", "
                              << p.Y << " turn " << p.Rotation << " placed " << p.Placed;
        }
    }
    EXPECT_EQ(differing, 0) << what;
}

TEST(BigBoardE2E, AFourThousandPieceGameIsWonByTheAutomaticSolveAt400) {
    TPlayerRun run;
    ASSERT_EQ(MakeProject(run, 1600, 1200, "--pieces 5000-9000"), 4466);
    run.Start(JIGSAW_PLAYER, {QString::fromStdString(run.Path("big.prj"))});
    const int top = WaitForPlayArea(90000);
    ASSERT_GT(top, 0);
    Grab("big-1-board-100");
    ZoomSteps(7);
    Grab("big-2-board-400");

    // Puzzle > Solve all pieces, Yes: the pieces glide home and the result window follows. A
    // game solved for the player is marked so and enters no hall of fame.
    Key("alt+p");
    Key("a");
    ASSERT_TRUE(WaitForWindows("^photo$", 2, 60000)) << "no question";
    Key("Return");
    ASSERT_TRUE(WaitForWindow("^Win$", 180000)) << "no result window";
    Grab("big-3-won-400");
    EXPECT_TRUE(Windows("^Enter Your Name$").empty());
    ClickIn(Windows("^Win$").front(), 397, 202);  // "OK"
    ASSERT_TRUE(WaitWhileWindow("^Win$"));
    EXPECT_TRUE(Windows("^Hall Of Fame$").empty());
    ASSERT_TRUE(WaitForWindows("^photo$", 2)) << "no play-again question";
    Key("Escape");  // "Play again?" No: the player ends
    EXPECT_EQ(run.WaitForExit(60000), 0);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(run.Path("highscorefile.dat"))));
}

// A 1 681-piece game of a square picture, pieces never turned, as new lays it out.
class BigBoardGameE2E : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(MakeProject(Run, 1000, 1000, "--pieces 1500-2500 --no-rotation"), 1681);
        Run.Start(JIGSAW_PLAYER, {QString::fromStdString(Run.Path("big.prj"))});
        Top = WaitForPlayArea(90000);
        ASSERT_GT(Top, 0);
    }
    TPlayerRun Run;
    int Top = 0;
};

TEST_F(BigBoardGameE2E, AGroupJoinedAt100StaysJoinedAndInPlaceThroughAZoomTo350AndBack) {
    const TSavedView start = Save("start.jsw", Run);
    ASSERT_EQ(start.Pieces.size(), 1681u);
    // Piece (0, 0), on top of all at the start, dropped where it belongs beside (0, 1).
    const TPieceView& a = start.Pieces[0];
    const TPieceView& b = start.Pieces[1];
    const int tx = b.X + a.HomeX - b.HomeX, ty = b.Y + a.HomeY - b.HomeY;
    Drag(a.CentreX(), Top + a.CentreY(), a.CentreX() + tx - a.X, Top + a.CentreY() + ty - a.Y);
    const TSavedView joined = Save("joined.jsw", Run);
    ASSERT_EQ(joined.Pieces[0].Placed, 1) << "the pieces did not join";
    ASSERT_EQ(joined.Pieces[1].Placed, 1);
    EXPECT_EQ(joined.Pieces[0].X - joined.Pieces[1].X, a.HomeX - b.HomeX);
    EXPECT_EQ(joined.Pieces[0].Y - joined.Pieces[1].Y, a.HomeY - b.HomeY);
    EXPECT_EQ(joined.Pieces[1].X, b.X);  // the piece dropped moved to its neighbour
    Grab("group-1-joined-100");

    ZoomSteps(6);
    Grab("group-2-zoom-350");
    ExpectSamePieces(joined, Save("at350.jsw", Run), "at 350 %");
    ZoomSteps(-6);
    Grab("group-3-back-100");
    ExpectSamePieces(joined, Save("back.jsw", Run), "back at 100 %");

    // Still one group: the piece dropped last, on top of all, carries its neighbour along.
    const TPieceView& held = joined.Pieces[0];
    const int hx = held.CentreX(), hy = Top + held.CentreY();
    Drag(hx, hy, hx + (hx > 900 ? -60 : 60), hy + (hy > 500 ? -40 : 40));
    const TSavedView carried = Save("carried.jsw", Run);
    const int dx = carried.Pieces[0].X - held.X, dy = carried.Pieces[0].Y - held.Y;
    EXPECT_TRUE(dx != 0 || dy != 0);
    EXPECT_EQ(carried.Pieces[1].X - joined.Pieces[1].X, dx);
    EXPECT_EQ(carried.Pieces[1].Y - joined.Pieces[1].Y, dy);
}

TEST_F(BigBoardGameE2E, ASaveAt300HoldsThePositionsOfASaveAt100) {
    const TSavedView at100 = Save("at100.jsw", Run);
    ASSERT_EQ(at100.Pieces.size(), 1681u);
    ZoomSteps(5);
    Grab("save-300");
    const TSavedView at300 = Save("at300.jsw", Run);
    ExpectSamePieces(at100, at300, "saved at 300 %");
    EXPECT_EQ(at300.PiecesX, at100.PiecesX);
    EXPECT_EQ(at300.PiecesY, at100.PiecesY);
}

}  // namespace
}  // namespace jigsaw::e2e
