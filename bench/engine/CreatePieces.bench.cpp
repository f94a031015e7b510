// Cutting a 640 x 480 JPEG at scale 2 (18 x 14 = 252 pieces) with rotation and bevel, beside
// decoding the JPEG alone, the floor it is compared with; and cutting a 1600 x 1200 picture into
// 108, 520 and 2255 pieces, to show how the cut grows with the piece count, beside scaling the
// picture to the grid alone; and turning the 520 pieces, each making its new turn.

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
    benchmark::DoNotOptimize(creator.Pieces().ByIndex(0).HeldSprite().data());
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

// Arguments: the size factor in quarters: 11 (2.75) gives 12 x 9 = 108 pieces, 6 (1.5) gives
// 26 x 20 = 520 and 3 (0.75) gives 55 x 41 = 2255; and the threads that cut, 1 or as many as
// the creator chooses (0).
void BM_Cut1600x1200(benchmark::State& state) {
    const TBitmap32& picture = BenchPicture1600();
    const float scale = 0.25f * float(state.range(0));
    const int threads = int(state.range(1));
    int pieces = 0;
    for (auto _ : state) {
        TBevelPoly bevel;
        TJigsawSpriteCreator creator(picture);
        RandSeed(1);
        creator.SetScale(scale);
        creator.BevelPoly = &bevel;
        creator.PlayWidth = 1280;
        creator.PlayHeight = 760;
        creator.Threads = threads;
        creator.CreatePieces();
        pieces = creator.Pieces().Count();
        benchmark::DoNotOptimize(creator.Pieces().ByIndex(0).HeldSprite().data());
    }
    state.counters["pieces"] = pieces;
    state.counters["us/piece"] = benchmark::Counter(
        double(pieces) * double(state.iterations()),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}
BENCHMARK(BM_Cut1600x1200)
    ->ArgsProduct({{11, 6, 3}, {1, 0}})
    ->ArgNames({"quarters", "threads"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The picture scaled to the 520-piece grid and lifted off black, without cutting a piece.
void BM_PrepareGrid1600x1200(benchmark::State& state) {
    const TBitmap32& picture = BenchPicture1600();
    for (auto _ : state) {
        TJigsawSpriteCreator creator(picture);
        creator.SetScale(1.5f);
        creator.PrepareGrid();
        benchmark::DoNotOptimize(creator.ScaledPicture().Bits());
    }
}
BENCHMARK(BM_PrepareGrid1600x1200)->Unit(benchmark::kMillisecond);

// Turning every piece of the 520-piece cut a quarter turn on: each piece makes the sprite of
// its new turn from the one it holds, and the bevel traces that turn's outline, as the first
// drawing of a turned piece does. The figure is per piece.
void BM_TurnEveryPiece1600x1200(benchmark::State& state) {
    const TBitmap32& picture = BenchPicture1600();
    TBevelPoly bevel;
    TJigsawSpriteCreator creator(picture);
    RandSeed(1);
    creator.SetScale(1.5f);
    creator.BevelPoly = &bevel;
    creator.PlayWidth = 1280;
    creator.PlayHeight = 760;
    creator.CreatePieces();
    TPieces pieces = creator.TakePieces();
    TBitmap32 target(1, 1);
    for (auto _ : state)
        for (int r = 0; r < pieces.Rows(); ++r)
            for (int c = 0; c < pieces.Cols(); ++c) {
                TPiece& p = pieces[r][static_cast<size_t>(c)];
                p.Rotation = static_cast<uint8_t>((p.Rotation + 1) % 4);
                benchmark::DoNotOptimize(p.SpriteFor(p.Rotation).data());
                bevel.DrawPieceBevel(target, p, r, c);
            }
    state.counters["us/piece"] = benchmark::Counter(
        double(pieces.Count()) * double(state.iterations()),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}
BENCHMARK(BM_TurnEveryPiece1600x1200)->Unit(benchmark::kMillisecond);

// The dearest grids a game may have: case 0 is a new game at the largest size factor (a 3 x 3
// grid of a 2849 x 2849 picture), case 1 a restored 48 x 36 grid at Easy (2848 x 2128), case 2
// a restored 158 x 158 grid at factor 1 (24964 pieces, 2362 x 2362). Run one case alone under
// /usr/bin/time to see its peak memory.
void BM_CutAtTheBounds(benchmark::State& state) {
    const TBitmap32& picture = BenchPicture1600();
    const int which = int(state.range(0));
    TJigsawPieceData file;
    file.Bitmap = picture;
    file.PiecesX = which == 1 ? 48 : 158;
    file.PiecesY = which == 1 ? 36 : 158;
    for (auto _ : state) {
        TBevelPoly bevel;
        auto creator = which == 0 ? TJigsawSpriteCreator::Create(picture)
                                  : TJigsawSpriteCreator::CreateFromFile(file);
        RandSeed(1);
        creator->SetScale(which == 0 ? kMaxSizeFactor : which == 1 ? 4.0f : 1.0f);
        creator->BevelPoly = &bevel;
        creator->PlayWidth = 1280;
        creator->PlayHeight = 760;
        creator->CreatePieces();
        benchmark::DoNotOptimize(creator->Pieces().ByIndex(0).HeldSprite().data());
    }
}
BENCHMARK(BM_CutAtTheBounds)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace jigsaw::bench
