// Costs of the project-stream primitives: inflating a body and reading counted blocks.

#include <benchmark/benchmark.h>

#include <cstring>

#include "base/MemoryStream.h"
#include "base/Random.h"
#include "base/ZLib.h"

namespace {

using namespace jigsaw;

// Something like a project body: JPEG-like noise (incompressible) with repetitive records.
TMemoryStream SampleBody(size_t size) {
    // The fixed seed makes every call build the same bytes for a given size, so figures from
    // separate runs can be compared.
    RandSeed(1);
    TMemoryStream s;
    // Size is tested before a block is written, so the body may end up to one block above the
    // request; the benchmarks therefore count body.Size(), not their argument.
    while (s.Size() < size) {
        std::vector<uint8_t> block(64 * 1024);
        for (size_t i = 0; i < block.size(); ++i)
            block[i] = static_cast<uint8_t>(i % 3 == 0 ? Random(256) : i % 17);
        s.WriteBlock(block);
    }
    return s;
}

void BM_DecompressStream(benchmark::State& state) {
    TMemoryStream body = SampleBody(static_cast<size_t>(state.range(0)));
    TMemoryStream packed, target;
    // Packing happens once, outside the timed loop, so only inflating is measured.
    CompressStream(body, packed);
    for (auto _ : state) {
        DecompressStream(packed, target);
        benchmark::DoNotOptimize(target.Data());
    }
    // The rate counts inflated bytes, not packed ones.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * body.Size()));
}
BENCHMARK(BM_DecompressStream)->Arg(4 << 20);

void BM_ReadBlocks(benchmark::State& state) {
    TMemoryStream body = SampleBody(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        // Each pass leaves nothing remaining, so without this rewind later iterations would read
        // no blocks.
        body.Seek(0);
        while (body.Remaining() > 0) benchmark::DoNotOptimize(body.ReadBlock());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * body.Size()));
}
BENCHMARK(BM_ReadBlocks)->Arg(4 << 20);

// The yardstick for both benchmarks above, at the same argument.
void BM_Memcpy(benchmark::State& state) {
    std::vector<uint8_t> a(static_cast<size_t>(state.range(0))), b(a.size());
    for (auto _ : state) {
        std::memcpy(b.data(), a.data(), a.size());
        benchmark::DoNotOptimize(b.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * a.size()));
}
BENCHMARK(BM_Memcpy)->Arg(4 << 20);

}  // namespace
