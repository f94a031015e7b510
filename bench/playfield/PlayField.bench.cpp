// One drag frame of the play field (a one-pixel mouse move and the idle frame it causes) for a
// loose piece, a 50-piece selection and a 200-piece group, at 1920 x 1080 and 3840 x 2160; the
// same frames composed whole from the board layer; and a plain memcpy of one full frame, the
// yardstick measured in the same run.
//
// The pieces are those of a 640 x 480 picture cut at size factor 2 (252 pieces of about 46
// pixels), laid out on a grid over the field in every turn, with bevels.

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "BenchPicture.h"
#include "BenchSeams.h"
#include "base/Random.h"
#include "engine/JigsawSpriteCreator.h"
#include "engine/SpriteDraw.h"
#include "graphics/Jpeg.h"

namespace jigsaw::bench {
namespace {

enum TKind { kOnePiece, kSelection, kGroup };

// The states of a new game: edges, homes and sizes as the cut made them.
const TJigsawPieceData& BaseGame() {
    static const TJigsawPieceData data = [] {
        TJigsawSpriteCreator creator(DecodeJpeg(BenchJpeg()));
        RandSeed(1);
        creator.SetScale(2.0f);
        creator.PlayWidth = 800;
        creator.PlayHeight = 600;
        creator.CreatePieces();
        TJigsawPieceData d;
        d.Bitmap = DecodeJpeg(BenchJpeg());
        d.PiecesX = creator.Cols();
        d.PiecesY = creator.Rows();
        for (const TPiece& p : creator.Pieces()) d.ArrayData.push_back(p.State());
        return d;
    }();
    return data;
}

// A play field of width x height holding one piece, 50 selected pieces or a 200-piece group,
// pressed and already moved once.
struct TDragScene {
    TDragScene(TKind kind, int width, int height, TComposeMode mode) : Host(width, height) {
        TJigsawPieceData file = BaseGame();
        for (size_t k = 0; k < file.ArrayData.size(); ++k) {
            TPieceState& s = file.ArrayData[k];
            s.Rotation = uint8_t(k % 4);
            s.X = 20 + int(k % 28) * 64;
            s.Y = 20 + int(k / 28) * 64;
            if (kind == kGroup) {
                if (k < 200) {  // joined where they belong, shifted as one
                    s.Rotation = 0;
                    s.Placed = 1;
                    s.X = s.HomeX + 200;
                    s.Y = s.HomeY + 100;
                } else {
                    s.Y += 400;
                }
            }
        }
        TJigsawSpriteCreator creator(file);
        creator.SetScale(2.0f);
        creator.BevelPoly = &Bevel;
        creator.CreatePieces();
        TPlayFieldEnvironment env;
        env.Timers = &Timers;
        env.Idle = &Idle;
        Field = std::make_unique<TSpriteDraw>(Host, TSpriteDrawParam{}, creator, env);
        Field->BevelPoly = &Bevel;
        Field->ComposeMode = mode;
        Field->Repaint();

        auto centre = [&](int k) {
            const TPiece& p = Field->Pieces().ByIndex(k);
            return TPoint{p.X + (p.Rotation % 2 ? p.Height : p.Width) / 2,
                          p.Y + (p.Rotation % 2 ? p.Width : p.Height) / 2};
        };
        if (kind == kSelection)
            for (int k = 0; k < 50; ++k) {
                const TPoint at = centre(k * 5);
                Field->MouseDown(&Host, ssCtrl, at.X, at.Y, TMouseButton::mbLeft);
                Field->MouseUp(&Host, TMouseButton::mbLeft, ssCtrl, at.X, at.Y);
            }
        const int pressed = kind == kGroup ? 100 : kind == kSelection ? 125 : 130;
        At = centre(pressed);
        Field->MouseDown(&Host, 0, At.X, At.Y, TMouseButton::mbLeft);
        Frame();
    }
    // One mouse step, to and fro, and the frame it causes.
    void Frame() {
        Step = -Step;
        Field->MouseMove(&Host, 0, At.X + (Step > 0 ? 1 : 0), At.Y);
        const TIdleHandler handler = Idle.Handler;
        if (handler) handler();
    }

    TNullHost Host;
    TIdle Idle;
    TStillTimers Timers;
    TBevelPoly Bevel;
    std::unique_ptr<TSpriteDraw> Field;
    TPoint At;
    int Step = 1;
};

void BM_DragFrame(benchmark::State& state) {
    const TKind kind = TKind(state.range(0));
    const int width = int(state.range(1)), height = int(state.range(2));
    const TComposeMode mode =
        state.range(3) ? TComposeMode::cmWholeFrame : TComposeMode::cmChangedAreas;
    TDragScene scene(kind, width, height, mode);
    const size_t moving = kind == kGroup       ? scene.Field->GroupList().size()
                          : kind == kSelection ? scene.Field->SelectionList().size()
                                               : 1;
    for (auto _ : state) scene.Frame();
    static const char* kNames[] = {"one piece", "selection", "group"};
    state.SetLabel(std::string(kNames[kind]) + " of " + std::to_string(moving) +
                   (state.range(3) ? ", whole frame" : ", changed areas"));
}

void DragArgs(benchmark::internal::Benchmark* b) {
    for (int mode : {0, 1})
        for (auto [w, h] : {std::pair{1920, 1080}, std::pair{3840, 2160}})
            for (int kind : {kOnePiece, kSelection, kGroup}) b->Args({kind, w, h, mode});
}
BENCHMARK(BM_DragFrame)->Apply(DragArgs)->Unit(benchmark::kMicrosecond);

void BM_FullFrameMemcpy(benchmark::State& state) {
    const size_t bytes = size_t(state.range(0)) * size_t(state.range(1)) * 4;
    std::vector<uint8_t> from(bytes, 0x5A), to(bytes);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
}
BENCHMARK(BM_FullFrameMemcpy)
    ->Args({1920, 1080})
    ->Args({3840, 2160})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace jigsaw::bench
