// A project of about 3 MB, most of it JPEG and sound data, as a typical one is: how long
// loading takes beside the inflate it cannot avoid, and how long saving takes.

#include <benchmark/benchmark.h>

#include <string>

#include "base/ZLib.h"
#include "graphics/Jpeg.h"
#include "project/JigsawProject2.h"

namespace jigsaw {
namespace {

uint32_t NextNoise(uint32_t& seed) {
    seed = seed * 1664525u + 1013904223u;
    return seed;
}

// Six noisy 800 x 600 pictures (hard to compress, like photographs) and two sounds of noise.
TMemoryStream& TypicalProject(bool withShapes) {
    static TMemoryStream streams[2];
    TMemoryStream& stream = streams[withShapes ? 1 : 0];
    if (stream.Size() != 0) return stream;
    TJigsawProject2 p;
    uint32_t seed = 7;
    for (uint32_t id = 1; id <= 6; ++id) {
        TBitmap32 bitmap(800, 600);
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 800; ++x)
                bitmap.SetPixel(x, y, 0xFF000000 | (NextNoise(seed) >> 8));
        TBMPData picture;
        picture.ID = id;
        picture.Data = EncodeJpeg(bitmap, 75);
        p.Pictures.push_back(std::move(picture));
    }
    for (uint32_t id = 1; id <= 2; ++id) {
        TWaveData wave;
        wave.ID = id;
        wave.Data.resize(300000);
        for (auto& b : wave.Data) b = static_cast<uint8_t>(NextNoise(seed) >> 24);
        p.Waves.push_back(std::move(wave));
    }
    if (!withShapes) p.UseStoredShapes = true;
    TMemoryStream first;
    p.PrepareForSave();
    p.SaveToStream(first);
    first.Seek(0);
    TJigsawProject2 loaded;  // the load makes the shapes, the second save stores them
    loaded.LoadFromStream(first);
    if (!withShapes) loaded.PieceShapes.clear();
    loaded.PrepareForSave();
    loaded.SaveToStream(stream);
    return stream;
}

void BM_LoadProject(benchmark::State& state) {
    TMemoryStream& stream = TypicalProject(state.range(0) != 0);
    for (auto _ : state) {
        TJigsawProject2 p;
        stream.Seek(0);
        p.LoadFromStream(stream);
        benchmark::DoNotOptimize(p.Pictures.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(stream.Size()));
    state.SetLabel(std::to_string(stream.Size() / 1024) + " KiB, " +
                   (state.range(0) ? "shapes stored" : "shapes made from the picture headers"));
}
BENCHMARK(BM_LoadProject)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// The floor of a load: inflating the body.
void BM_InflateBodyOnly(benchmark::State& state) {
    TMemoryStream& stream = TypicalProject(true);
    stream.Seek(4);
    uint32_t preview = stream.ReadU32();
    TMemoryStream body(stream.Data() + 8 + preview, stream.Size() - 8 - preview);
    for (auto _ : state) {
        TMemoryStream inflated;
        DecompressStream(body, inflated);
        benchmark::DoNotOptimize(inflated.Data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(body.Size()));
}
BENCHMARK(BM_InflateBodyOnly)->Unit(benchmark::kMillisecond);

// Saving decodes the first picture for the thumbnail and deflates the whole body.
void BM_SaveProject(benchmark::State& state) {
    TMemoryStream& stream = TypicalProject(true);
    TJigsawProject2 p;
    stream.Seek(0);
    p.LoadFromStream(stream);
    for (auto _ : state) {
        TMemoryStream out;
        p.PrepareForSave();
        p.SaveToStream(out);
        benchmark::DoNotOptimize(out.Data());
    }
}
BENCHMARK(BM_SaveProject)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace jigsaw
