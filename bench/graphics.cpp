#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "graphics/Bitmap32.h"
#include "graphics/Canvas.h"
#include "graphics/Jpeg.h"

namespace jigsaw {
namespace {

// A photo-like 640 x 480 picture: smooth gradients with some fine detail, encoded at the
// default quality, so the decoder does the work a real puzzle picture asks of it.
const std::vector<uint8_t>& Photo() {
    static const std::vector<uint8_t> file = [] {
        TBitmap32 b(640, 480);
        uint32_t seed = 12345;
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x) {
                seed = seed * 1103515245 + 12345;
                const int noise = int(seed >> 28);
                b.SetPixel(x, y,
                           Color32(uint8_t((x * 255 / 640 + noise) & 0xFF),
                                   uint8_t((y * 255 / 480 + noise) & 0xFF),
                                   uint8_t(((x ^ y) & 0x3F) + 96)));
            }
        return EncodeJpeg(b);
    }();
    return file;
}

void BM_JpegDecode640x480(benchmark::State& state) {
    const std::vector<uint8_t>& file = Photo();
    for (auto _ : state) benchmark::DoNotOptimize(DecodeJpeg(file));
    state.SetItemsProcessed(state.iterations() * 640 * 480);
    state.counters["bytes"] = double(file.size());
}
BENCHMARK(BM_JpegDecode640x480)->Unit(benchmark::kMillisecond);

void BM_JpegSize(benchmark::State& state) {
    const std::vector<uint8_t>& file = Photo();
    for (auto _ : state) benchmark::DoNotOptimize(ReadJpegSize(file));
}
BENCHMARK(BM_JpegSize);

// A 100 x 100 piece sprite: a transparent surround around an opaque disc-like body.
TBitmap32 Sprite() {
    TBitmap32 s(100, 100);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) {
            const int dx = x - 50, dy = y - 50;
            if (dx * dx + dy * dy < 45 * 45) s.SetPixel(x, y, 0xFF000000u | uint32_t(x * 2551 + y));
        }
    s.SetDrawMode(dmBlend);
    return s;
}

// Arguments: x, y of the sprite on a 1920 x 1080 frame (the second case is clipped on the
// left and top) and the master alpha.
void BM_BlendSprite100(benchmark::State& state) {
    TBitmap32 frame(1920, 1080);
    frame.Clear(0xFF336699);
    TBitmap32 sprite = Sprite();
    sprite.SetMasterAlpha(uint8_t(state.range(2)));
    const int x = int(state.range(0)), y = int(state.range(1));
    for (auto _ : state) {
        frame.Draw(x, y, sprite);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 100 * 100);
}
BENCHMARK(BM_BlendSprite100)->Args({500, 300, 255})->Args({-37, -41, 255})->Args({500, 300, 127});

void BM_HaloSprite100(benchmark::State& state) {
    TBitmap32 frame(1920, 1080);
    frame.Clear(0xFF336699);
    TBitmap32 sprite = Sprite();
    sprite.SetDrawMode(dmCustom);
    sprite.SetOnPixelCombine([](TColor32 f, TColor32& b, TColor32) {
        if (f != 0) b = BlendColorAlpha(0xFFC8C8C8, b, 32);
    });
    for (auto _ : state) {
        frame.Draw(504, 304, sprite);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 100 * 100);
}
BENCHMARK(BM_HaloSprite100);

// The board layer copied onto the back buffer: one full 3840 x 2160 opaque draw per frame,
// against a plain memcpy of the same bytes.
void BM_OpaqueFrame4K(benchmark::State& state) {
    TBitmap32 board(3840, 2160), back(3840, 2160);
    board.Clear(0xFF204060);
    for (auto _ : state) {
        back.Draw(0, 0, board);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * 3840 * 2160 * 4);
}
BENCHMARK(BM_OpaqueFrame4K)->Unit(benchmark::kMillisecond);

void BM_Memcpy4K(benchmark::State& state) {
    std::vector<uint32_t> a(3840 * 2160, 0xFF204060), b(3840 * 2160);
    for (auto _ : state) {
        std::memcpy(b.data(), a.data(), a.size() * 4);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * 3840 * 2160 * 4);
}
BENCHMARK(BM_Memcpy4K)->Unit(benchmark::kMillisecond);

// A bevel: about 80 short anti-aliased lines around a 60 x 60 outline.
void BM_BevelLines(benchmark::State& state) {
    TBitmap32 frame(1920, 1080);
    frame.Clear(0xFF336699);
    std::vector<TFixedPoint> pts;
    for (int i = 0; i < 20; ++i) pts.push_back({Fixed(500 + 3 * i), Fixed(300)});
    for (int i = 0; i < 20; ++i) pts.push_back({Fixed(560), Fixed(300 + 3 * i)});
    for (int i = 0; i < 20; ++i) pts.push_back({Fixed(560 - 3 * i), Fixed(360)});
    for (int i = 0; i < 20; ++i) pts.push_back({Fixed(500), Fixed(360 - 3 * i)});
    for (auto _ : state) {
        for (size_t k = 0; k < pts.size(); ++k) {
            const TFixedPoint a = pts[k], b = pts[(k + 1) % pts.size()];
            frame.LineAA(a.X, a.Y, b.X, b.Y, k < 40 ? 0x6FFFFFFF : 0x6F000000);
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_BevelLines);

// The picture scaled to the grid with the nearest filter: 640 x 480 to 471 x 336.
void BM_StretchNearest(benchmark::State& state) {
    TBitmap32 src(640, 480), dst(471, 336);
    src.Clear(0xFF808080);
    src.SetStretchFilter(TStretchFilter(state.range(0)));
    for (auto _ : state) {
        dst.StretchDraw(dst.BoundsRect(), src);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 471 * 336);
}
BENCHMARK(BM_StretchNearest)
    ->Arg(sfNearest)
    ->Arg(sfLinear)
    ->Arg(sfSpline)
    ->Unit(benchmark::kMicrosecond);

// A piece mask: a 55 x 55 outline of lines and three-segment curves, filled from its centre.
void BM_OutlineAndFill(benchmark::State& state) {
    TBitmap32 mask(55, 55);
    const TPoint knob[] = {{5, 5},   {8, -1}, {23, 11}, {23, 5}, {17, -13},
                           {38, -7}, {32, 5}, {32, 8},  {50, 2}, {50, 5}};
    for (auto _ : state) {
        mask.Clear(clBlack32);
        TCanvas canvas(mask);
        canvas.SetPenColor(clWhite32);
        canvas.SetBrushColor(clWhite32);
        canvas.PolyBezier(knob);
        canvas.MoveTo(50, 5);
        canvas.LineTo(50, 50);
        canvas.LineTo(5, 50);
        canvas.LineTo(5, 5);
        canvas.FloodFill(27, 27, clWhite32, fsBorder);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_OutlineAndFill);

}  // namespace
}  // namespace jigsaw
