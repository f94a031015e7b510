// Cutting a 640 x 480 JPEG at scale 2 (18 x 14 = 252 pieces) with rotation and bevel, beside
// decoding the JPEG alone, the floor it is compared with.

#include <benchmark/benchmark.h>

#include "BenchPicture.h"
#include "base/Random.h"
#include "engine/JigsawSpriteCreator.h"
#include "graphics/Jpeg.h"

namespace jigsaw::bench {
namespace {

void Cut(const TBitmap32& picture, benchmark::State& state) {
    TBevelPoly bevel;
    TJigsawSpriteCreator creator(picture);
    RandSeed(1);
    creator.SetScale(2.0f);
    creator.BevelPoly = &bevel;
    creator.PlayWidth = 800;
    creator.PlayHeight = 600;
    creator.CreatePieces();
    if (creator.Pieces().Count() != 252) state.SkipWithError("unexpected grid");
    benchmark::DoNotOptimize(creator.Pieces().ByIndex(0).Sprites[0].data());
}

void BM_DecodeJpeg(benchmark::State& state) {
    for (auto _ : state) {
        TBitmap32 picture = DecodeJpeg(BenchJpeg());
        benchmark::DoNotOptimize(picture.Bits());
    }
}
BENCHMARK(BM_DecodeJpeg)->Unit(benchmark::kMillisecond);

void BM_CreatePieces(benchmark::State& state) {
    const TBitmap32 picture = DecodeJpeg(BenchJpeg());
    for (auto _ : state) Cut(picture, state);
    state.counters["pieces/s"] =
        benchmark::Counter(252.0 * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CreatePieces)->Unit(benchmark::kMillisecond);

void BM_DecodeJpegAndCreatePieces(benchmark::State& state) {
    for (auto _ : state) Cut(DecodeJpeg(BenchJpeg()), state);
    state.counters["pieces/s"] =
        benchmark::Counter(252.0 * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DecodeJpegAndCreatePieces)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace jigsaw::bench
