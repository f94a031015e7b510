// Painting the play area at a zoom, offscreen: a whole 1920 x 1080 view (a zoom step or a
// scroll) and the part a dragged piece changes, at 100 % beside the zooms that scale the frame.
//
//     QT_QPA_PLATFORM=offscreen build/bench/zoom_paint_bench

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>

#include "app/PlayFieldHost.h"

namespace {

using namespace jigsaw;

QApplication& App() {
    static int argc = 1;
    static char name[] = "zoom_paint_bench";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    return app;
}

struct TView {
    TPlayFieldHost Host{nullptr};
    TBitmap32 Frame{1920, 1080};
    QImage Target{1920, 1080, QImage::Format_RGB32};

    explicit TView(double zoom) {
        Host.resize(1920, 1080);
        Host.SizeBitmapToControl();
        for (int y = 0; y < 1080; ++y)
            for (int x = 0; x < 1920; ++x)
                Frame.SetPixel(x, y, 0xFF000000u | uint32_t(x * 7 + y * 13) * 2654435761u >> 8);
        Host.Present(Frame, {0, 0, 1920, 1080});
        Host.SetZoom(zoom, {960, 540});
    }
};

void BM_WholeView(benchmark::State& state) {
    App();
    TView view(double(state.range(0)) / 100.0);
    for (auto _ : state) {
        view.Host.render(&view.Target);
        benchmark::DoNotOptimize(view.Target.constBits());
    }
    state.SetLabel(std::to_string(state.range(0)) + " %");
}
BENCHMARK(BM_WholeView)
    ->Arg(100)
    ->Arg(50)
    ->Arg(250)
    ->Arg(400)
    ->Arg(800)
    ->Unit(benchmark::kMillisecond);

// The part of the view a 60 x 60 board-pixel piece covers, drawn again as after a move.
void BM_PiecePart(benchmark::State& state) {
    App();
    const double zoom = double(state.range(0)) / 100.0;
    TView view(zoom);
    const QPointF at = view.Host.BoardToControl({930, 510});
    const QRect part(at.toPoint(), QSize(int(60 * zoom) + 4, int(60 * zoom) + 4));
    for (auto _ : state) {
        view.Host.render(&view.Target, part.topLeft(), QRegion(part));
        benchmark::DoNotOptimize(view.Target.constBits());
    }
    state.SetLabel(std::to_string(state.range(0)) + " %");
}
BENCHMARK(BM_PiecePart)->Arg(100)->Arg(250)->Arg(400)->Arg(800)->Unit(benchmark::kMicrosecond);

}  // namespace
