#include <benchmark/benchmark.h>

#include "graphics/Bmp.h"
#include "graphics/WindowRegion.h"

namespace jigsaw {
namespace {

// A skin-like picture the size of the demo's: a rounded board with knobs, black around it and
// a few black holes inside, so each row has a few runs.
TBitmap32 Skin() {
    TBitmap32 b(830, 672);
    b.Clear(clBlack32);
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x) {
            const int dx = x < 72 ? 72 - x : x > 758 ? x - 758 : 0;
            const int dy = y < 78 ? 78 - y : y > 594 ? y - 594 : 0;
            const bool board =
                x >= 28 && x < 802 && y >= 34 && y < 640 && dx * dx + dy * dy < 44 * 44;
            const bool knob = (x - 415) * (x - 415) + (y - 36) * (y - 36) < 900;
            const bool hole = (x / 40) % 5 == 2 && (y / 40) % 4 == 1;
            if ((board || knob) && !hole) b.SetPixel(x, y, Color32(120, 80, 40));
        }
    return b;
}

void BM_RegionFromSkinPicture(benchmark::State& state) {
    const TBitmap32 skin = Skin();
    size_t rects = 0;
    for (auto _ : state) {
        auto region = CreateRegionFromBitmap(skin, 0);
        rects = region ? region->size() : 0;
        benchmark::DoNotOptimize(region);
    }
    state.counters["rects"] = double(rects);
    state.SetItemsProcessed(state.iterations() * skin.Width() * skin.Height());
}
BENCHMARK(BM_RegionFromSkinPicture)->Unit(benchmark::kMillisecond);

void BM_DecodeSkinPicture(benchmark::State& state) {
    const std::vector<uint8_t> file = EncodeBmp24(Skin());
    for (auto _ : state) benchmark::DoNotOptimize(DecodeBmp(file));
    state.counters["bytes"] = double(file.size());
}
BENCHMARK(BM_DecodeSkinPicture)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace jigsaw
