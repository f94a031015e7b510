// The play field's rules on large puzzles at 1920 x 1080: a 77 x 58 grid (4 466 pieces) and a
// 157 x 118 grid (18 526 pieces) of a 4 : 3 picture, the pieces scattered and turned as a new
// game lays them out. Each figure is one gesture as the player makes it (press, a move and the
// frame it causes, release), a play aid, a count or one tick of a solve; the automatic solve is
// also run to its win, printing its ticks and the time they take.
//
//     build/bench/large_puzzle_bench [--benchmark_filter=18526]

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "BenchPicture.h"
#include "BenchSeams.h"
#include "base/Random.h"
#include "engine/JigsawSpriteCreator.h"
#include "engine/SpriteDraw.h"

namespace jigsaw::bench {
namespace {

// Timers that tick when told to.
class TTimers final : public ITimerFactory {
  public:
    class TTimer final : public ITimer {
      public:
        explicit TTimer(TTimers& owner) : FOwner(owner) { FOwner.FAll.push_back(this); }
        ~TTimer() override { std::erase(FOwner.FAll, this); }
        int Interval() const override { return FInterval; }
        void SetInterval(int ms) override { FInterval = ms; }
        bool Enabled() const override { return FEnabled; }
        void SetEnabled(bool on) override { FEnabled = on; }
        void SetOnTimer(std::function<void()> tick) override { FTick = std::move(tick); }
        std::function<void()> FTick;
        bool FEnabled = false;
        int FInterval = 0;

      private:
        TTimers& FOwner;
    };
    std::unique_ptr<ITimer> CreateTimer() override { return std::make_unique<TTimer>(*this); }
    // Fires the enabled timer of the given interval once; false when there is none.
    bool Fire(int interval) {
        for (TTimer* t : FAll)
            if (t->FEnabled && t->FInterval == interval && t->FTick) {
                const std::function<void()> tick = t->FTick;
                tick();
                return true;
            }
        return false;
    }

  private:
    std::vector<TTimer*> FAll;
};

// A new game of the bench picture at the size factor: 0.5 gives 77 x 58, 0.25 gives 157 x 118.
struct TScene {
    explicit TScene(float scale) {
        TJigsawSpriteCreator creator(BenchPicture1600());
        RandSeed(1);
        creator.SetScale(scale);
        creator.PlayWidth = 1920;
        creator.PlayHeight = 1080;
        creator.BevelPoly = &Bevel;
        creator.CreatePieces();
        TPlayFieldEnvironment env;
        env.Timers = &Timers;
        env.Idle = &Idle;
        env.Ask = [](const std::string&) { return true; };
        Field = std::make_unique<TSpriteDraw>(Host, TSpriteDrawParam{}, std::move(creator), env);
        Field->BevelPoly = &Bevel;
        Field->JigsawMagnet = 7;
        Field->SetTicks(0);
        Field->Repaint();
    }
    [[nodiscard]] TPoint Middle(int k) const {
        const TPiece& p = Field->Pieces().ByIndex(k);
        return {p.X + (p.Rotation % 2 ? p.Height : p.Width) / 2,
                p.Y + (p.Rotation % 2 ? p.Width : p.Height) / 2};
    }
    // Joins the first `count` pieces, row by row, where they belong, 100 pixels right and
    // down of the solved picture's place.
    void JoinFirst(int count) {
        TPieces& pieces = const_cast<TPieces&>(Field->Pieces());
        for (int k = 0; k < count; ++k) {
            TPiece& p = pieces.ByIndex(k);
            p.Rotation = 0;
            p.Placed = 1;
            p.X = p.HomeX + Field->BoardX() + 100;
            p.Y = p.HomeY + Field->BoardY() + 100;
        }
        Field->RebuildBoard();
        Field->Repaint();
    }

    TNullHost Host;
    TIdle Idle;
    TTimers Timers;
    TBevelPoly Bevel;
    std::unique_ptr<TSpriteDraw> Field;
};

TScene& Scene(float scale) {
    static std::map<float, std::unique_ptr<TScene>> scenes;
    auto& s = scenes[scale];
    if (!s) s = std::make_unique<TScene>(scale);
    return *s;
}

float ScaleOf(int64_t pieces) {
    return pieces > 10000 ? 0.25f : 0.5f;
}

void Label(benchmark::State& state, const TScene& scene, const std::string& what) {
    state.SetLabel(std::to_string(scene.Field->PiecesTotal()) + " pieces: " + what);
}

// Press a loose piece, move it 40 pixels (one frame), drop it where no neighbour is.
void BM_DragLoosePiece(benchmark::State& state) {
    TScene& scene = Scene(ScaleOf(state.range(0)));
    TSpriteDraw& f = *scene.Field;
    const int k = f.PiecesTotal() / 2 + 3;
    int dir = 1;
    for (auto _ : state) {
        const TPoint at = scene.Middle(k);
        f.MouseDown(&scene.Host, 0, at.X, at.Y, TMouseButton::mbLeft);
        f.MouseMove(&scene.Host, 0, at.X + 40 * dir, at.Y);
        scene.Idle.Run();
        f.MouseUp(&scene.Host, TMouseButton::mbLeft, 0, at.X + 40 * dir, at.Y);
        dir = -dir;
    }
    Label(state, scene, "press, move, frame, drop of a loose piece");
}
BENCHMARK(BM_DragLoosePiece)->Arg(4466)->Arg(18526)->Unit(benchmark::kMillisecond);

// One mouse move and its frame while a loose piece is held.
void BM_MoveHeldPiece(benchmark::State& state) {
    TScene& scene = Scene(ScaleOf(state.range(0)));
    TSpriteDraw& f = *scene.Field;
    const TPoint at = scene.Middle(f.PiecesTotal() / 2 + 5);
    f.MouseDown(&scene.Host, 0, at.X, at.Y, TMouseButton::mbLeft);
    int step = 0;
    for (auto _ : state) {
        step = (step + 1) % 50;
        f.MouseMove(&scene.Host, 0, at.X + step * 2, at.Y + step);
        scene.Idle.Run();
    }
    f.MouseUp(&scene.Host, TMouseButton::mbLeft, 0, at.X, at.Y);
    Label(state, scene, "one move and frame of a held piece");
}
BENCHMARK(BM_MoveHeldPiece)->Arg(4466)->Arg(18526)->Unit(benchmark::kMicrosecond);

// Press a 200-piece group, one move and frame, drop.
void BM_DragGroup(benchmark::State& state) {
    TScene& scene = Scene(ScaleOf(state.range(0)));
    TSpriteDraw& f = *scene.Field;
    scene.JoinFirst(200);
    int dir = 1;
    for (auto _ : state) {
        const TPoint at = scene.Middle(150);
        f.MouseDown(&scene.Host, 0, at.X, at.Y, TMouseButton::mbLeft);
        f.MouseMove(&scene.Host, 0, at.X + 30 * dir, at.Y);
        scene.Idle.Run();
        f.MouseUp(&scene.Host, TMouseButton::mbLeft, 0, at.X + 30 * dir, at.Y);
        dir = -dir;
    }
    Label(state, scene,
          "press, move, frame, drop of a 200-piece group, group of " +
              std::to_string(f.PiecesTotal() - f.PiecesLeft()));
}
BENCHMARK(BM_DragGroup)->Arg(4466)->Arg(18526)->Unit(benchmark::kMillisecond);

// A right press turns a loose piece.
void BM_TurnPiece(benchmark::State& state) {
    TScene& scene = Scene(ScaleOf(state.range(0)));
    TSpriteDraw& f = *scene.Field;
    const int k = f.PiecesTotal() - 7;
    for (auto _ : state) {
        const TPoint at = scene.Middle(k);
        f.MouseDown(&scene.Host, 0, at.X, at.Y, TMouseButton::mbRight);
        f.MouseUp(&scene.Host, TMouseButton::mbRight, 0, at.X, at.Y);
    }
    Label(state, scene, "turn of a loose piece");
}
BENCHMARK(BM_TurnPiece)->Arg(4466)->Arg(18526)->Unit(benchmark::kMillisecond);

// A band pulled in the empty corner of the board and let go: the press takes a still frame, the
// release tries every piece.
void BM_BandSelect(benchmark::State& state) {
    TScene& scene = Scene(ScaleOf(state.range(0)));
    TSpriteDraw& f = *scene.Field;
    for (auto _ : state) {
        f.MouseDown(&scene.Host, 0, 1915, 1075, TMouseButton::mbLeft);  // nothing lies there
        f.MouseMove(&scene.Host, 0, 1916, 1076);
        f.MouseUp(&scene.Host, TMouseButton::mbLeft, 0, 1915, 1075);
        f.DeselectAll();
    }
    Label(state, scene, "press, move and release of a band on the empty board");
}
BENCHMARK(BM_BandSelect)->Arg(4466)->Arg(18526)->Unit(benchmark::kMillisecond);

void BM_UndoRedo(benchmark::State& state) {
    TScene& scene = Scene(ScaleOf(state.range(0)));
    TSpriteDraw& f = *scene.Field;
    const TPoint at = scene.Middle(11);
    f.MouseDown(&scene.Host, 0, at.X, at.Y, TMouseButton::mbLeft);
    f.MouseMove(&scene.Host, 0, at.X + 31, at.Y);
    f.MouseUp(&scene.Host, TMouseButton::mbLeft, 0, at.X + 31, at.Y);
    bool undo = true;
    for (auto _ : state) {
        if (undo)
            f.Undo();
        else
            f.Redo();
        undo = !undo;
    }
    Label(state, scene, "undo or redo of a one-piece drop");
}
BENCHMARK(BM_UndoRedo)->Arg(4466)->Arg(18526)->Unit(benchmark::kMillisecond);

void BM_PiecesLeftAndIsWon(benchmark::State& state) {
    TScene& scene = Scene(ScaleOf(state.range(0)));
    TSpriteDraw& f = *scene.Field;
    for (auto _ : state) {
        benchmark::DoNotOptimize(f.PiecesLeft());
        benchmark::DoNotOptimize(f.IsWon());
    }
    Label(state, scene, "PiecesLeft and IsWon");
}
BENCHMARK(BM_PiecesLeftAndIsWon)->Arg(4466)->Arg(18526)->Unit(benchmark::kMicrosecond);

// Every loose piece selected, turned by the key, and turned back.
void BM_TurnSelection(benchmark::State& state) {
    TScene& scene = Scene(ScaleOf(state.range(0)));
    TSpriteDraw& f = *scene.Field;
    f.SelectAll();
    bool clockwise = true;
    for (auto _ : state) {
        f.TurnByKey(5, 5, clockwise);
        clockwise = !clockwise;
    }
    f.DeselectAll();
    Label(state, scene, "a turn of every loose piece, selected");
}
BENCHMARK(BM_TurnSelection)->Arg(4466)->Arg(18526)->Unit(benchmark::kMillisecond);

// Every piece joined to one neighbour where they lie (pairs side by side), edges only on:
// a press and release of a piece rebuilds the board, which first finds the groups.
void BM_EdgesOnlyWithPairs(benchmark::State& state) {
    TScene scene(ScaleOf(state.range(0)));
    TSpriteDraw& f = *scene.Field;
    TPieces& pieces = const_cast<TPieces&>(f.Pieces());
    for (int r = 0; r < pieces.Rows(); ++r)
        for (int c = 0; c + 1 < pieces.Cols(); c += 2) {
            TPiece& a = pieces[r][size_t(c)];
            TPiece& b = pieces[r][size_t(c + 1)];
            a.Rotation = b.Rotation = 0;
            a.Placed = b.Placed = 1;
            b.X = a.X + (b.HomeX - a.HomeX);
            b.Y = a.Y + (b.HomeY - a.HomeY);
        }
    f.SetEdgesOnly(true);
    const TPoint at = scene.Middle(0);
    for (auto _ : state) {
        f.MouseDown(&scene.Host, 0, at.X, at.Y, TMouseButton::mbLeft);
        f.MouseUp(&scene.Host, TMouseButton::mbLeft, 0, at.X, at.Y);
    }
    Label(state, scene, "press and release with edges only, every piece in a pair");
}
BENCHMARK(BM_EdgesOnlyWithPairs)->Arg(4466)->Arg(18526)->Unit(benchmark::kMillisecond);

// One move and its frame while every loose piece is selected and held.
void BM_MoveWholeSelection(benchmark::State& state) {
    TScene& scene = Scene(ScaleOf(state.range(0)));
    TSpriteDraw& f = *scene.Field;
    f.SelectAll();
    const TPoint at = scene.Middle(f.PiecesTotal() / 2 + 9);
    f.MouseDown(&scene.Host, 0, at.X, at.Y, TMouseButton::mbLeft);
    int step = 0;
    for (auto _ : state) {
        step = (step + 1) % 20;
        f.MouseMove(&scene.Host, 0, at.X + step, at.Y);
        scene.Idle.Run();
    }
    const size_t held = f.SelectionList().size();
    f.MouseUp(&scene.Host, TMouseButton::mbLeft, 0, at.X, at.Y);
    f.DeselectAll();
    Label(state, scene, "one move and frame of a selection of " + std::to_string(held));
}
BENCHMARK(BM_MoveWholeSelection)->Arg(4466)->Arg(18526)->Unit(benchmark::kMillisecond);

// The layout aids, each undone again.
void BM_LayoutAids(benchmark::State& state) {
    TScene& scene = Scene(ScaleOf(state.range(0)));
    TSpriteDraw& f = *scene.Field;
    const int aid = int(state.range(1));
    for (auto _ : state) {
        if (aid == 0)
            (void)f.GatherEdgePieces();
        else
            (void)f.TidyUp(false);
        state.PauseTiming();
        f.Undo();
        f.DeselectAll();
        state.ResumeTiming();
    }
    Label(state, scene, aid == 0 ? "gathering the edge pieces" : "tidying up");
}
BENCHMARK(BM_LayoutAids)
    ->Args({4466, 0})
    ->Args({18526, 0})
    ->Args({4466, 1})
    ->Args({18526, 1})
    ->Unit(benchmark::kMillisecond);

// The automatic solve of a fresh game, tick by tick to the win; the figure is one tick.
void BM_SolveAll(benchmark::State& state) {
    TScene scene(ScaleOf(state.range(0)));
    TSpriteDraw& f = *scene.Field;
    int ticks = 0;
    bool won = false;
    f.OnWin = [&](TSender) { won = true; };
    const auto start = std::chrono::steady_clock::now();
    f.AutoSolve();
    for (auto _ : state) {
        if (!won && scene.Timers.Fire(20)) ++ticks;
    }
    while (!won && scene.Timers.Fire(20)) ++ticks;
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.counters["ticks"] = ticks;
    state.counters["at_20ms_s"] = ticks * 0.02;
    state.counters["computed_s"] = seconds;
    Label(state, scene, std::string("a tick of the automatic solve") + (won ? ", won" : ""));
}
BENCHMARK(BM_SolveAll)->Arg(4466)->Arg(18526)->Iterations(20)->Unit(benchmark::kMillisecond);

// A solve of one piece from its press to its join.
void BM_SolveOne(benchmark::State& state) {
    TScene& scene = Scene(ScaleOf(state.range(0)));
    TSpriteDraw& f = *scene.Field;
    int k = f.PiecesTotal() / 3;
    int ticks = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // A loose piece that a press at its middle picks.
        for (;; k = (k + 1) % f.PiecesTotal()) {
            const TPoint m = scene.Middle(k);
            const std::optional<TPieceHit> hit = f.PieceAt(m.X, m.Y);
            if (!f.Pieces().ByIndex(k).IsPlaced() && hit && hit->Row * f.PiecesX() + hit->Col == k)
                break;
        }
        const TPoint at = scene.Middle(k);
        f.MouseDown(&scene.Host, 0, at.X, at.Y, TMouseButton::mbLeft);
        f.MouseUp(&scene.Host, TMouseButton::mbLeft, 0, at.X, at.Y);
        state.ResumeTiming();
        f.SolveOnePiece();
        while (f.OnePieceSolving() && scene.Timers.Fire(10)) ++ticks;
    }
    state.counters["ticks"] = double(ticks) / double(state.iterations());
    Label(state, scene, "a solve of one piece");
}
BENCHMARK(BM_SolveOne)->Arg(4466)->Arg(18526)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace jigsaw::bench
