// Decoding every sprite of a cut puzzle (all four turns), against a plain memcpy of the same
// decoded bytes: the codec's throughput in the play field's drag loop.

#include <benchmark/benchmark.h>

#include <cstring>

#include "BenchPicture.h"
#include "base/Random.h"
#include "engine/JigsawSpriteCreator.h"
#include "engine/RLE.h"
#include "graphics/Jpeg.h"

namespace jigsaw::bench {
namespace {

// Encoded borrows its pointers; the sprites belong to the creator that cut them.
struct TSprites {
    std::vector<const TEncodedSprite*> Encoded;
    size_t LargestWords = 0;
    size_t TotalDecodedBytes = 0;
};

const TSprites& Sprites() {
    static const TSprites sprites = [] {
        static TJigsawSpriteCreator creator(DecodeJpeg(BenchJpeg()));
        RandSeed(1);
        creator.SetScale(2.0f);
        creator.PlayWidth = 800;
        creator.PlayHeight = 600;
        creator.CreatePieces();
        TSprites s;
        for (const TPiece& p : creator.Pieces()) {
            s.Encoded.push_back(&p.HeldSprite());
            const size_t words = size_t(p.Width) * size_t(p.Height);
            s.LargestWords = std::max(s.LargestWords, words);
            s.TotalDecodedBytes += words * 4;
        }
        return s;
    }();
    return sprites;
}

void BM_RLEDecode(benchmark::State& state) {
    const TSprites& s = Sprites();
    // Sized for the largest sprite, so one buffer takes each in turn and no allocation is timed.
    std::vector<uint32_t> out(s.LargestWords);
    for (auto _ : state) {
        for (const TEncodedSprite* e : s.Encoded)
            benchmark::DoNotOptimize(
                TRLE::DecodeWords(e->data(), e->size(), out.data(), out.size()));
        // Makes the compiler treat the decoded words as read, so the writes are kept.
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(s.TotalDecodedBytes));
}
BENCHMARK(BM_RLEDecode);

void BM_MemcpyDecodedSize(benchmark::State& state) {
    const TSprites& s = Sprites();
    std::vector<uint32_t> in(s.LargestWords, 0xFF123456);
    std::vector<uint32_t> out(s.LargestWords);
    const size_t sprites = s.Encoded.size();
    // The mean size, rounded down, which cannot exceed the largest sprite and so fits both
    // buffers. For example, 1204 bytes over 5 sprites gives 240 each.
    const size_t perSprite = s.TotalDecodedBytes / sprites;
    for (auto _ : state) {
        for (size_t i = 0; i < sprites; ++i) std::memcpy(out.data(), in.data(), perSprite);
        benchmark::ClobberMemory();
    }
    // Counts what was really copied, 1200 bytes in that example, not the 1204 before rounding.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(perSprite * sprites));
}
BENCHMARK(BM_MemcpyDecodedSize);

}  // namespace
}  // namespace jigsaw::bench
