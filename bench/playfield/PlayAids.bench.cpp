// The play aids at 1920 x 1080: undoing and redoing the drop of a 200-piece group (each with
// the board rebuilt and the frame shown), tidying up 4 466 scattered pieces (plain and by
// colour), and the memory the history of a 4 466-piece game takes over 500 steps.
//
// The drop uses the drag benchmark's cut (a 640 x 480 picture at size factor 2, 252 pieces);
// the large game is a 77 x 58 grid of a 1600 x 1200 picture at size factor 1.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "BenchPicture.h"
#include "BenchSeams.h"
#include "base/Random.h"
#include "engine/JigsawSpriteCreator.h"
#include "engine/PieceGeometry.h"
#include "engine/PlayHistory.h"
#include "engine/SpriteDraw.h"
#include "graphics/Jpeg.h"

namespace jigsaw::bench {
namespace {

struct TScene {
    TScene(TJigsawPieceData file, float scale) : Host(1920, 1080) {
        TJigsawSpriteCreator creator(file);
        creator.SetScale(scale);
        creator.BevelPoly = &Bevel;
        creator.CreatePieces();
        TPlayFieldEnvironment env;
        env.Timers = &Timers;
        Field = std::make_unique<TSpriteDraw>(Host, TSpriteDrawParam{}, creator, env);
        Field->BevelPoly = &Bevel;
        Field->Repaint();
    }
    TNullHost Host;
    TStillTimers Timers;
    TBevelPoly Bevel;
    std::unique_ptr<TSpriteDraw> Field;
};

TJigsawPieceData CutStates(const TBitmap32& picture, float scale) {
    TJigsawSpriteCreator creator(picture);
    RandSeed(1);
    creator.SetScale(scale);
    creator.PlayWidth = 1920;
    creator.PlayHeight = 1080;
    creator.CreatePieces();
    TJigsawPieceData d;
    d.Bitmap = picture;
    d.PiecesX = creator.Cols();
    d.PiecesY = creator.Rows();
    for (const TPiece& p : creator.Pieces()) d.ArrayData.push_back(p.State());
    return d;
}

// A 77 x 58 grid: the large game, pieces scattered over the board.
TJigsawPieceData LargeGame() {
    TJigsawPieceData d;
    d.Bitmap = BenchPicture1600();
    d.PiecesX = 77;
    d.PiecesY = 58;
    TPieces edges(d.PiecesY, d.PiecesX);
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

void BM_UndoGroupDrop(benchmark::State& state) {
    TJigsawPieceData file = CutStates(DecodeJpeg(BenchJpeg()), 2.0f);
    for (size_t k = 0; k < file.ArrayData.size(); ++k) {
        TPieceState& s = file.ArrayData[k];
        if (k < 200) {  // joined where they belong, shifted as one
            s.Rotation = 0;
            s.Placed = 1;
            s.X = s.HomeX + 200;
            s.Y = s.HomeY + 100;
        } else {
            s.X = 20 + int(k % 28) * 64;
            s.Y = 700 + int(k / 28) * 10;
        }
    }
    TScene scene(std::move(file), 2.0f);
    TSpriteDraw& field = *scene.Field;
    const TPiece& p = field.Pieces().ByIndex(100);
    const int x = p.X + p.Width / 2, y = p.Y + p.Height / 2;
    field.MouseDown(&scene.Host, 0, x, y, TMouseButton::mbLeft);
    field.MouseMove(&scene.Host, 0, x + 150, y + 60);
    field.MouseUp(&scene.Host, TMouseButton::mbLeft, 0, x + 150, y + 60);
    std::vector<TPoint> dropped;
    for (const TPiece& q : field.Pieces()) dropped.push_back({q.X, q.Y});
    field.Undo();
    size_t moved = 0;
    for (int k = 0; k < field.PiecesTotal(); ++k) {
        const TPiece& q = field.Pieces().ByIndex(k);
        if (q.X != dropped[size_t(k)].X || q.Y != dropped[size_t(k)].Y) ++moved;
    }
    field.Redo();
    bool undo = true;
    for (auto _ : state) {
        if (undo)
            field.Undo();
        else
            field.Redo();
        undo = !undo;
    }
    state.SetLabel("a drop of " + std::to_string(moved) + " pieces, undone and redone in turn");
}
BENCHMARK(BM_UndoGroupDrop)->Unit(benchmark::kMillisecond);

void BM_TidyUp(benchmark::State& state) {
    const bool byColour = state.range(0) != 0;
    TScene scene(LargeGame(), 1.0f);
    TSpriteDraw& field = *scene.Field;
    std::vector<TPoint> scattered;
    for (const TPiece& p : field.Pieces()) scattered.push_back({p.X, p.Y});
    // The colours are measured once a game, at the first tidy by colour.
    if (byColour) (void)field.TidyUp(true);
    TSize need{};
    for (auto _ : state) {
        state.PauseTiming();
        field.Undo();  // the pieces lie scattered again
        state.ResumeTiming();
        need = field.TidyUp(byColour);
    }
    state.SetLabel(std::to_string(field.PiecesTotal()) + " pieces" +
                   (byColour ? " by colour" : "") + ", board " + std::to_string(need.Width) +
                   " x " + std::to_string(need.Height));
}
BENCHMARK(BM_TidyUp)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// 500 steps of a 4 466-piece game: mostly single drops, every fifth a drop of a 100-piece
// group, every fiftieth a tidy-up that moves every piece.
void BM_HistoryMemory(benchmark::State& state) {
    TPieces pieces(58, 77);
    size_t bytes = 0;
    for (auto _ : state) {
        TPlayHistory history;
        for (int step = 0; step < 500; ++step) {
            history.Begin(pieces);
            if (step % 50 == 49) {
                for (TPiece& p : pieces) p.X += 3;
            } else if (step % 5 == 4) {
                for (int k = 0; k < 100; ++k) pieces.ByIndex((step * 37 + k) % 4466).Y += 2;
            } else {
                pieces.ByIndex((step * 131) % 4466).X += 5;
            }
            history.Commit(pieces);
        }
        bytes = history.Bytes();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["history_bytes"] = double(bytes);
    state.SetLabel("500 steps of 4466 pieces");
}
BENCHMARK(BM_HistoryMemory)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace jigsaw::bench
