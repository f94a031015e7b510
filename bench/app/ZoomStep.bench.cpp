// A zoom step of a real play field in the real play area, offscreen at 1920 x 1080: from the
// step (SetZoom) to the first frame on the screen, drawn from the board's sprites enlarged, and
// on to the first frame of pieces cut for the view in the background (from the puzzle's JPEG,
// decoded again at the view's size), with the longest the GUI thread was kept busy meanwhile
// by one call (the step, a look for the cut's end, the crisp frame). Then the memory: the peak
// while a game is zoomed to 400 % and cut for it, and what is left once back at 100 %. Last,
// one drag frame of a piece and of a 200-piece group at 100 % and at 400 %.
//
//     QT_QPA_PLATFORM=offscreen build/bench/zoom_step_bench
//
// The games: 2 255 pieces (a 55 x 41 grid) and 4 466 (77 x 58) of a 1600 x 1200 picture at
// size factor 1, scattered over the board in every turn.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBuffer>
#include <QImage>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "BenchPicture.h"
#include "app/Application.h"
#include "app/PlayFieldHost.h"
#include "app/QtImage.h"
#include "app/ViewPicture.h"
#include "engine/JigsawSpriteCreator.h"
#include "engine/SpriteDraw.h"

namespace jigsaw::bench {
namespace {

using TClock = std::chrono::steady_clock;

QApplication& App() {
    static int argc = 1;
    static char name[] = "zoom_step_bench";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The memory is the player's: its allocator is set as its own main() sets it.
    static const bool tuned = (TuneAllocator(), true);
    (void)tuned;
    static QApplication app(argc, argv);
    return app;
}

// The memory is measured first, before the other runs leave games of their own behind.
void BM_MemoryAt400(benchmark::State& state);
BENCHMARK(BM_MemoryAt400)->Iterations(1)->Unit(benchmark::kMillisecond);

double Ms(TClock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// Timers fired by hand, as the event loop would fire them.
class THandTimer final : public ITimer {
  public:
    int Interval() const override { return FInterval; }
    void SetInterval(int milliseconds) override { FInterval = milliseconds; }
    bool Enabled() const override { return FEnabled; }
    void SetEnabled(bool enabled) override { FEnabled = enabled; }
    void SetOnTimer(std::function<void()> callback) override { Callback = std::move(callback); }
    std::function<void()> Callback;

  private:
    int FInterval = 0;
    bool FEnabled = false;
};

class THandTimers final : public ITimerFactory {
  public:
    std::unique_ptr<ITimer> CreateTimer() override {
        auto timer = std::make_unique<THandTimer>();
        Made.push_back(timer.get());
        return timer;
    }
    // Fires every enabled timer but the clock's once; the longest call.
    double FireAll() {
        double longest = 0;
        for (THandTimer* t : Made)
            if (t->Enabled() && t->Interval() != 1000 && t->Callback) {
                const auto start = TClock::now();
                t->Callback();
                longest = std::max(longest, Ms(TClock::now() - start));
            }
        return longest;
    }
    std::vector<THandTimer*> Made;
};

std::vector<uint8_t> PictureJpeg() {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    ToQImage(BenchPicture1600()).save(&buffer, "JPEG", 92);
    return {bytes.begin(), bytes.end()};
}

TJigsawPieceData Game(int cols, int rows) {
    TJigsawPieceData d;
    d.Bitmap = BenchPicture1600();
    d.PiecesX = cols;
    d.PiecesY = rows;
    TPieces edges(rows, cols);
    uint32_t draw = 1;
    AssignEdges(edges, [&draw](int32_t n) {
        draw = draw * 1103515245u + 12345u;
        return int32_t((draw >> 16) % uint32_t(n));
    });
    for (int k = 0; k < edges.Count(); ++k) {
        TPieceState s = edges.ByIndex(k).State();
        s.X = int((k * 7919) % 1880);
        s.Y = int((k * 104729) % 1040);
        s.Rotation = uint8_t(k % 4);
        d.ArrayData.push_back(s);
    }
    return d;
}

class THandIdle final : public IIdleHook {
  public:
    void InstallIdleHandler(TIdleHandler handler) override { Handler = std::move(handler); }
    void RemoveIdleHandler() override { Handler = nullptr; }
    TIdleHandler Handler;
};

struct TScene {
    TPlayFieldHost Host{nullptr};
    THandTimers Timers;
    THandIdle Idle;
    TBevelPoly Bevel;
    TJigsawPieceData File;
    std::unique_ptr<TSpriteDraw> Field;
    QImage Screen{1920, 1080, QImage::Format_RGB32};

    // With `background`, the puzzle's picture is also the board's background, laid from the
    // top-left corner.
    TScene(int cols, int rows, bool background = false) : File(Game(cols, rows)) {
        Host.resize(1920, 1080);
        Host.SizeBitmapToControl();
        TJigsawSpriteCreator creator(File);
        creator.SetScale(1.0f);
        creator.BevelPoly = &Bevel;
        creator.PlayWidth = 1920;
        creator.PlayHeight = 1080;
        creator.CreatePieces();
        Host.SetCellSize(creator.CellSize());
        TPlayFieldEnvironment env;
        env.Timers = &Timers;
        env.Idle = &Idle;
        TSpriteDrawParam param;
        const std::vector<uint8_t> jpeg = PictureJpeg();
        if (background) {
            param.BackgroundStream = std::span<const uint8_t>(jpeg);
            param.BackgroundStyle = bsTopLeft;
        }
        Field = std::make_unique<TSpriteDraw>(Host, param, std::move(creator), env);
        Field->BevelPoly = &Bevel;
        Field->SetPictureSource(PictureSourceOf(PictureJpeg()));
        Field->Repaint();
        Paint();
    }
    void Paint() {
        Host.render(&Screen);
        benchmark::DoNotOptimize(Screen.constBits());
    }
};

// One step from 100 % to `zoom` about the centre: the step and its frame, then the looks for
// the cut's end every millisecond until the crisp frame is painted.
struct TStep {
    double Step = 0, Scaled = 0, Crisp = 0, Stall = 0;
};
TStep ZoomStep(TScene& scene, double zoom) {
    TStep step;
    const auto start = TClock::now();
    scene.Host.SetZoom(zoom);
    step.Step = Ms(TClock::now() - start);
    scene.Paint();
    step.Scaled = Ms(TClock::now() - start);
    step.Stall = step.Scaled;
    while (!scene.Field->Painter().HasViewSprites()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        const auto call = TClock::now();
        const double longest = scene.Timers.FireAll();
        if (scene.Field->Painter().HasViewSprites()) scene.Paint();
        step.Stall = std::max({step.Stall, longest, Ms(TClock::now() - call)});
        if (Ms(TClock::now() - start) > 20000) break;
    }
    step.Crisp = Ms(TClock::now() - start);
    return step;
}

void BM_ZoomStep(benchmark::State& state) {
    App();
    TScene scene(55, 41);
    const double zoom = double(state.range(0)) / 100.0;
    TStep worst;
    for (auto _ : state) {
        state.PauseTiming();
        scene.Host.SetZoom(1.0);
        state.ResumeTiming();
        const TStep step = ZoomStep(scene, zoom);
        state.SetIterationTime(step.Crisp / 1000.0);
        worst.Step = std::max(worst.Step, step.Step);
        worst.Scaled = std::max(worst.Scaled, step.Scaled);
        worst.Crisp = std::max(worst.Crisp, step.Crisp);
        worst.Stall = std::max(worst.Stall, step.Stall);
    }
    state.counters["frame_ms"] = worst.Step;
    state.counters["scaled_ms"] = worst.Scaled;
    state.counters["crisp_ms"] = worst.Crisp;
    state.counters["stall_ms"] = worst.Stall;
    state.SetLabel("2255 pieces, 1920x1080, worst of the steps");
}
BENCHMARK(BM_ZoomStep)
    ->Arg(400)
    ->Arg(250)
    ->Arg(800)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// One drag frame of a loose piece and of a 200-piece group of the 4 466-piece game, at 100 %
// and at 400 % with the view's pieces cut: a one-pixel move and the frame it causes, the
// play field's part alone (composed and handed to the host).
void BM_DragFrame(benchmark::State& state) {
    App();
    static TScene* scene = nullptr;
    if (scene == nullptr) scene = new TScene(77, 58);  // kept for every run: cut once
    TSpriteDraw& f = *scene->Field;
    const bool group = state.range(1) != 0;
    const double zoom = double(state.range(0)) / 100.0;
    // The group: the top-left 14 x 14 pieces joined where they belong, about the view's centre.
    TPieces& pieces = const_cast<TPieces&>(f.Pieces());
    for (int r = 0; r < 14; ++r)
        for (int c = 0; c < 14; ++c) {
            TPiece& p = pieces[r][size_t(c)];
            p.Rotation = 0;
            p.Placed = group ? 1 : 0;
            p.X = 800 + f.RotatedCorner(r, c).X;
            p.Y = 400 + f.RotatedCorner(r, c).Y;
        }
    f.RebuildBoard();
    scene->Host.SetZoom(1.0);
    scene->Host.SetZoom(zoom);
    f.WaitForViewSprites();
    const TPiece& grip = pieces[7][7];
    const int x = grip.X + grip.Width / 2, y = grip.Y + grip.Height / 2;
    (void)f.MouseDown(&scene->Host, 0, x, y, TMouseButton::mbLeft);
    int dx = 0, step = 1;
    for (auto _ : state) {
        dx += step;
        if (dx > 40 || dx < -40) step = -step;
        scene->Host.OnMouseMove(&scene->Host, 0, x + dx, y);
        if (scene->Idle.Handler) (void)scene->Idle.Handler();
    }
    f.MouseUp(&scene->Host, TMouseButton::mbLeft, 0, x + dx, y);
    state.SetLabel(std::string(group ? "200-piece group" : "one piece") + " at " +
                   std::to_string(state.range(0)) + " %");
}
BENCHMARK(BM_DragFrame)
    ->Args({100, 0})
    ->Args({400, 0})
    ->Args({100, 1})
    ->Args({400, 1})
    ->Unit(benchmark::kMicrosecond);

// One scroll step of 40 device pixels at 400 %, the board drawn again for the part now
// visible and the frame painted: on a plain board, and on the puzzle's picture as background
// with the guide picture over it.
void BM_ScrollStep(benchmark::State& state) {
    App();
    const bool background = state.range(0) != 0;
    TScene scene(55, 41, background);
    TSpriteDraw& f = *scene.Field;
    if (background) f.SetGuidePicture(true);
    scene.Host.SetZoom(4.0);
    f.WaitForViewSprites();
    scene.Paint();
    int step = 40, at = 0;
    for (auto _ : state) {
        at += step;
        if (at > 800 || at < 0) step = -step;
        scene.Host.ScrollBy(step, 0);
        scene.Paint();
    }
    state.SetLabel(background ? "2255 pieces, picture background and guide"
                              : "2255 pieces, plain board");
}
BENCHMARK(BM_ScrollStep)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

long StatusMiB(const char* key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(key, 0) == 0) return std::stol(line.substr(std::string(key).size())) / 1024;
    return 0;
}

// The memory of a 4 466-piece game: resident at 100 %, the peak while it is zoomed to 400 %
// and cut for it, and resident once back at 100 %.
void BM_MemoryAt400(benchmark::State& state) {
    App();
    for (auto _ : state) {
        TScene scene(77, 58);
        const long at100 = StatusMiB("VmRSS:");
        std::ofstream("/proc/self/clear_refs") << "5";
        (void)ZoomStep(scene, 4.0);
        const long peak = StatusMiB("VmHWM:");
        scene.Host.SetZoom(1.0);
        scene.Paint();
        const long back = StatusMiB("VmRSS:");
        state.counters["rss_100_MiB"] = double(at100);
        state.counters["peak_400_MiB"] = double(peak);
        state.counters["rss_back_MiB"] = double(back);
    }
    state.SetLabel("4466 pieces");
}

}  // namespace
}  // namespace jigsaw::bench
