// Dragging on large puzzles through the player's own play area (TPlayFieldHost) at a zoom,
// 1920 x 1080, offscreen: every frame is a mouse-move event sent to the host, the frame the
// play field composes in its idle time, and the host's paint of what changed, all on this
// thread as in the player.
//
//     QT_QPA_PLATFORM=offscreen build/bench/zoomed_drag [--frames N]
//
// It prints, in this order (the memory figures come first, before the larger game exists):
// - 4 466 pieces (77 x 58 of a 4 : 3 picture): the CPU per frame of dragging one piece and a
//   200-piece group at 100 % and at 400 %, and the ratio of 400 % to 100 %;
// - the resident memory at 100 %, the peak after the 400 % drags, and the resident memory
//   once back at 100 % (with frames drawn there again);
// - 18 526 pieces (157 x 118) at 800 %: the time per frame of dragging one piece beside a
//   memcpy of one 1920 x 1080 frame (8 294 400 bytes) timed in the same run, and their ratio.

#include <QApplication>
#include <QMouseEvent>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "BenchPicture.h"
#include "BenchSeams.h"
#include "app/Application.h"
#include "app/PlayFieldHost.h"
#include "base/Random.h"
#include "engine/JigsawSpriteCreator.h"
#include "engine/SpriteDraw.h"

namespace jigsaw::bench {
namespace {

constexpr int kWidth = 1920, kHeight = 1080;

double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

double WallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// A figure of /proc/self/status in megabytes (VmRSS, VmHWM).
double StatusMegabytes(const std::string& name) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(name + ":", 0) == 0) return std::stod(line.substr(name.size() + 1)) / 1024;
    return 0;
}

// The states of a new game of the bench picture at the size factor, scattered over the board,
// with the homes of its cut.
TJigsawPieceData NewGame(float scale) {
    TJigsawSpriteCreator creator(BenchPicture1600());
    RandSeed(1);
    creator.SetScale(scale);
    creator.PlayWidth = kWidth;
    creator.PlayHeight = kHeight;
    creator.CreatePieces();
    TJigsawPieceData d;
    d.Bitmap = BenchPicture1600();
    d.PiecesX = creator.Cols();
    d.PiecesY = creator.Rows();
    for (const TPiece& p : creator.Pieces()) d.ArrayData.push_back(p.State());
    return d;
}

// One game in the play area: the host shown offscreen, the play field on it as the main window
// sets it up.
// Counts the paints of the widget it watches.
class TPaintCounter final : public QObject {
  public:
    int Paints = 0;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++Paints;
        return false;
    }
};

class TBoard {
  public:
    TBoard(TJigsawPieceData file, float scale) {
        FHost.installEventFilter(&Painted);
        FHost.resize(kWidth, kHeight);
        FHost.SizeBitmapToControl();
        FHost.show();
        TJigsawSpriteCreator creator(file);
        creator.SetScale(scale);
        creator.BevelPoly = &FBevel;
        creator.PlayWidth = kWidth;
        creator.PlayHeight = kHeight;
        creator.CreatePieces();
        TPlayFieldEnvironment env;
        env.Timers = &FTimers;
        env.Idle = &FIdle;
        env.WorkspaceColour = clAppWorkSpace32;
        FField = std::make_unique<TSpriteDraw>(FHost, TSpriteDrawParam{}, std::move(creator), env);
        FField->BevelPoly = &FBevel;
        FField->JigsawMagnet = 7;
        FHost.OnMouseDown = [this](TMouseButton button, TShiftState shift, int x, int y) {
            (void)FField->MouseDown(&FHost, shift, x, y, button);
        };
        FField->RebuildBoard();
        FField->Repaint();
        Settle();
    }
    ~TBoard() {
        FField.reset();
        FHost.hide();
    }

    TSpriteDraw& Field() { return *FField; }
    TPaintCounter Painted;
    TPlayFieldHost& Host() { return FHost; }

    void Settle() {
        for (int k = 0; k < 3; ++k) QApplication::processEvents();
    }
    // Zooms about the board point `at`, so that it stays where it is in the view.
    void Zoom(double zoom, QPoint at) {
        FHost.SetZoom(zoom, FHost.BoardToControl(QPointF(at)));
        Settle();
    }
    void Press(QPointF at) { Mouse(QEvent::MouseButtonPress, at, Qt::LeftButton); }
    void Release(QPointF at) { Mouse(QEvent::MouseButtonRelease, at, Qt::NoButton); }
    // One frame: the pointer moves to `at` (a point of the control), the idle time composes,
    // and the host paints.
    void Frame(QPointF at) {
        Mouse(QEvent::MouseMove, at, Qt::LeftButton);
        FIdle.Run();
        QApplication::processEvents();
    }

  private:
    void Mouse(QEvent::Type type, QPointF at, Qt::MouseButton buttons) {
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, at, FHost.mapToGlobal(at), button,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : buttons,
                          Qt::NoModifier);
        QApplication::sendEvent(&FHost, &event);
    }

    TPlayFieldHost FHost{nullptr};
    TIdle FIdle;
    TStillTimers FTimers;
    TBevelPoly FBevel;
    std::unique_ptr<TSpriteDraw> FField;
};

struct TDragFigures {
    double CpuMs = 0;   // per frame
    double WallMs = 0;  // per frame
    double Paints = 0;  // of the host, per frame
};

// Presses piece k at its middle and drags it for `frames` frames to and fro along a line, 8
// device pixels of the view a frame (a board pixel at 800 %, so that every frame shows a
// move), then lets go.
TDragFigures Drag(TBoard& board, int k, int frames) {
    const TPiece& p = board.Field().Pieces().ByIndex(k);
    const QPointF grip =
        board.Host().BoardToControl(QPointF(p.X + (p.Rotation % 2 ? p.Height : p.Width) / 2.0,
                                            p.Y + (p.Rotation % 2 ? p.Width : p.Height) / 2.0));
    board.Press(grip);
    board.Frame(grip + QPointF(1, 0));
    const double cpu = CpuSeconds(), wall = WallSeconds();
    const int paints = board.Painted.Paints;
    for (int f = 0; f < frames; ++f) {
        const int phase = f % 80;
        const double along = phase < 40 ? phase * 8.0 : (80 - phase) * 8.0;
        board.Frame(grip + QPointF(along, along / 3));
    }
    TDragFigures figures{(CpuSeconds() - cpu) * 1000 / frames,
                         (WallSeconds() - wall) * 1000 / frames,
                         double(board.Painted.Paints - paints) / frames};
    board.Release(grip);
    board.Settle();
    return figures;
}

// Joins a compact block of 200 pieces (rows 0 to 13 of columns 0 to 13 and four more) where
// they belong, its top-left corner at the middle of the board.
void JoinBlock(TJigsawPieceData& file) {
    int joined = 0;
    for (int r = 0; r < file.PiecesY && joined < 200; ++r)
        for (int c = 0; c < 14 && joined < 200; ++c, ++joined) {
            TPieceState& s = file.ArrayData[size_t(r * file.PiecesX + c)];
            s.Rotation = 0;
            s.Placed = 1;
            s.X = s.HomeX + kWidth / 2 - 100;
            s.Y = s.HomeY + kHeight / 2 - 100;
        }
}

// A piece that lies well inside the board and that a press at its middle picks.
int LoosePieceToGrip(TSpriteDraw& field) {
    for (int k = field.PiecesTotal() / 2; k < field.PiecesTotal(); ++k) {
        const TPiece& p = field.Pieces().ByIndex(k);
        if (p.IsPlaced() || p.X < 600 || p.X > 1200 || p.Y < 300 || p.Y > 700) continue;
        const int w = p.Rotation % 2 ? p.Height : p.Width, h = p.Rotation % 2 ? p.Width : p.Height;
        const auto hit = field.PieceAt(p.X + w / 2, p.Y + h / 2);
        if (hit && hit->Row * field.PiecesX() + hit->Col == k) return k;
    }
    return 0;
}

}  // namespace
}  // namespace jigsaw::bench

int main(int argc, char** argv) {
    using namespace jigsaw;
    using namespace jigsaw::bench;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    TuneAllocator();  // as the player's own main() does, so that the memory is the player's
    QApplication app(argc, argv);
    int frames = 400;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--frames") == 0) frames = std::max(10, std::atoi(argv[i + 1]));

    std::printf("1920 x 1080, %d frames a drag, CPU of the whole process per frame\n", frames);
    double rss100 = 0, peak400 = 0, rssBack = 0;
    {
        TJigsawPieceData file = NewGame(0.5f);
        JoinBlock(file);
        TBoard board(std::move(file), 0.5f);
        TSpriteDraw& field = board.Field();
        const int loose = LoosePieceToGrip(field);
        const TPiece& block = field.Pieces().ByIndex(0);
        const QPoint blockAt(block.X + 4, block.Y + 4),
            looseAt(field.Pieces().ByIndex(loose).X, field.Pieces().ByIndex(loose).Y);
        std::printf("%d pieces (%d x %d), one piece and a group of %d\n", field.PiecesTotal(),
                    field.PiecesX(), field.PiecesY(), field.PiecesTotal() - field.PiecesLeft());

        const TDragFigures one100 = Drag(board, loose, frames);
        const int inBlock = 5 * field.PiecesX() + 7;
        const TDragFigures group100 = Drag(board, inBlock, frames);
        rss100 = StatusMegabytes("VmRSS");

        board.Zoom(4.0, looseAt);
        const TDragFigures one400 = Drag(board, loose, frames);
        board.Zoom(1.0, looseAt);
        board.Zoom(4.0, blockAt);
        const TDragFigures group400 = Drag(board, inBlock, frames);
        peak400 = StatusMegabytes("VmHWM");

        board.Zoom(1.0, blockAt);
        (void)Drag(board, loose, frames / 4);
        rssBack = StatusMegabytes("VmRSS");

        std::printf(
            "  one piece:  100 %% %.3f ms   400 %% %.3f ms   ratio %.2f   (wall %.3f, %.3f)\n",
            one100.CpuMs, one400.CpuMs, one400.CpuMs / one100.CpuMs, one100.WallMs, one400.WallMs);
        std::printf(
            "  group:      100 %% %.3f ms   400 %% %.3f ms   ratio %.2f   (wall %.3f, %.3f)\n",
            group100.CpuMs, group400.CpuMs, group400.CpuMs / group100.CpuMs, group100.WallMs,
            group400.WallMs);
        std::printf("  host paints per frame: %.2f, %.2f, %.2f, %.2f\n", one100.Paints,
                    one400.Paints, group100.Paints, group400.Paints);
        std::printf(
            "  RSS at 100 %%: %.1f MB; peak after 400 %%: %.1f MB; back at 100 %%: %.1f MB "
            "(%+.1f MB)\n",
            rss100, peak400, rssBack, rssBack - rss100);
    }
    {
        TBoard board(NewGame(0.25f), 0.25f);
        TSpriteDraw& field = board.Field();
        const int loose = LoosePieceToGrip(field);
        const TPiece& p = field.Pieces().ByIndex(loose);
        board.Zoom(8.0, QPoint(p.X, p.Y));
        const TDragFigures one800 = Drag(board, loose, frames);

        std::vector<uint8_t> from(size_t(kWidth) * kHeight * 4, 0x5A), to(from.size());
        const int copies = 200;
        std::memcpy(to.data(), from.data(), from.size());
        const double wall = WallSeconds();
        for (int k = 0; k < copies; ++k) {
            from[size_t(k)] = uint8_t(k);
            std::memcpy(to.data(), from.data(), from.size());
        }
        const double memcpyMs = (WallSeconds() - wall) * 1000 / copies;
        std::printf(
            "%d pieces (%d x %d) at 800 %%, one piece: %.3f ms a frame, CPU %.3f ms "
            "(on every thread), %.2f host paints; 1080p frame memcpy %.3f ms; ratio %.2f (CPU "
            "%.2f)\n",
            field.PiecesTotal(), field.PiecesX(), field.PiecesY(), one800.WallMs, one800.CpuMs,
            one800.Paints, memcpyMs, one800.WallMs / memcpyMs, one800.CpuMs / memcpyMs);
        if (to[1] == 0) std::printf("\n");  // the copies are used
    }
    return 0;
}
