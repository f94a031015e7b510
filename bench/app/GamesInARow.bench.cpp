// Whether memory stays flat over many games: the demo project, pictures in sequence, 40 games
// in a row after the first, each solved by the automatic solve and followed by the next
// picture, in the main window of the player (offscreen, sounds through the real audio output
// on SDL's dummy driver). Reports the resident memory after the first game and after the last
// one. The demo's four pictures are cut into different numbers of pieces, so the two readings
// are taken after games of the same picture: the first and the 41st.
//
// The questions are answered in the player's place and the game's timers are run by hand, so
// that a solve takes no wall time; everything else is what the player runs.
//
//     build/bench/shell_bench

#include <benchmark/benchmark.h>

#include <QApplication>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Application.h"
#include "app/ShellDialogs.h"
#include "app/frmMain.h"
#include "base/Files.h"
#include "engine/PlayFieldSeams.h"
#include "project/JigsawProject2.h"
#include "sound/AudioOutput.h"

namespace jigsaw::bench {
namespace {

// Timers that tick only when told to, so that the solve animation runs at once.
class THandTimers final : public ITimerFactory {
  public:
    class TTimer final : public ITimer {
      public:
        explicit TTimer(THandTimers& owner) : FOwner(owner) { FOwner.FLive.push_back(this); }
        ~TTimer() override { std::erase(FOwner.FLive, this); }
        int Interval() const override { return FInterval; }
        void SetInterval(int milliseconds) override { FInterval = milliseconds; }
        bool Enabled() const override { return FEnabled; }
        void SetEnabled(bool enabled) override { FEnabled = enabled; }
        void SetOnTimer(std::function<void()> callback) override {
            FCallback = std::move(callback);
        }
        // The callback may free this timer; it runs from a copy.
        void Fire() {
            const std::function<void()> callback = FCallback;
            if (FEnabled && callback) callback();
        }

      private:
        THandTimers& FOwner;
        int FInterval = 0;
        bool FEnabled = false;
        std::function<void()> FCallback;
    };

    std::unique_ptr<ITimer> CreateTimer() override { return std::make_unique<TTimer>(*this); }
    // One tick of a running timer of that interval; false when none runs.
    bool Fire(int interval) {
        for (TTimer* t : FLive)
            if (t->Interval() == interval && t->Enabled()) {
                t->Fire();
                return true;
            }
        return false;
    }

  private:
    std::vector<TTimer*> FLive;
};

class TNoIdle final : public IIdleHook {
  public:
    void InstallIdleHandler(TIdleHandler) override {}
    void RemoveIdleHandler() override {}
};

// Yes to every question ("Solve all pieces?", "Play again from first image?"), the next picture
// after every win, nothing else.
class TAnswers final : public IShellDialogs {
  public:
    void ShowError(const QString& text) override {
        std::fprintf(stderr, "error: %s\n", qPrintable(text));
        ++Errors;
    }
    bool Confirm(const QString&) override { return true; }
    bool AskInformation(const QString&) override { return false; }
    void ShowErrorReport(const QString& text) override { ShowError(text); }
    std::optional<QString> OpenFileName(const QString&, const QString&) override { return {}; }
    std::optional<QString> SaveFileName(const QString&, const QString&, const QString&) override {
        return {};
    }
    int ChooseBitmap(const TJigsawProject2&) override { return 0; }
    void ShowAbout(const TJigsawProject2*, const TAboutPlacement&) override {}
    void ShowWinResult(const TWinResultText&) override { ++Wins; }
    void ShowLoseResult(const QString&, const QString&, const QString&) override {}
    int PlayAgain() override { return 1; }
    int NextBitmap() override { return 1; }
    QString EnterName() override { return {}; }
    void ShowHallOfFame(const QString&, const std::vector<THighScoreData>&) override {}
    std::optional<int32_t> SelectSkin(const TJigsawProject2&, int32_t) override { return {}; }

    int Wins = 0;
    int Errors = 0;
};

double ResidentMiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The demo project with its pictures played in sequence, in a file of its own; without its
// background music when `music` is false, to tell the music's share from the rest.
std::string SequenceProject(bool music) {
    const std::string path =
        "/tmp/jigsaw-games-in-a-row-" + std::to_string(getpid()) + (music ? "" : "-quiet") + ".prj";
    TMemoryStream in(ReadFileBytes(JIGSAW_DEMO_PROJECT));
    TJigsawProject2 project;
    project.LoadFromStream(in);
    project.PictureOrder = poInSequence;
    if (!music && !project.SoundEvents.empty()) project.SoundEvents[0].Sounds.clear();
    TMemoryStream out;
    project.PrepareForSave();
    project.SaveToStream(out);
    WriteFileBytes(path, std::vector<uint8_t>(out.Bytes().begin(), out.Bytes().end()));
    return path;
}

void BM_GamesInARow(benchmark::State& state) {
    const int games = int(state.range(0));
    const std::string project = SequenceProject(state.range(1) != 0);
    for (auto _ : state) {
        THandTimers timers;
        TNoIdle idle;
        TAnswers answers;
        TShellContext context;
        // This program, which carries no project: the project comes from the argument.
        context.ApplicationPath = QCoreApplication::applicationFilePath().toStdString();
        context.Arguments = {project};
        context.Dialogs = &answers;
        context.AudioOutput = TAudioOutput::Shared();
        context.Timers = &timers;
        context.Idle = &idle;
        TfrmMain window(std::move(context));
        double afterFirst = 0;
        for (int game = 1; game <= games; ++game) {
            if (window.PlayField() == nullptr) {
                state.SkipWithError("no game");
                return;
            }
            window.RunCommand(cmAutoSolve, TScriptParameter());
            // The solve animation, to the win; the win flow starts the next game.
            const int wins = answers.Wins;
            for (int step = 0; step < 1'000'000 && answers.Wins == wins; ++step)
                if (!timers.Fire(20) && !timers.Fire(10)) break;
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            if (answers.Wins == wins) {
                state.SkipWithError("a game was not won");
                return;
            }
            if (game == 1) afterFirst = ResidentMiB();
        }
        const double afterLast = ResidentMiB();
        state.counters["RSS_first_MiB"] = afterFirst;
        state.counters["RSS_last_MiB"] = afterLast;
        state.counters["growth_MiB"] = afterLast - afterFirst;
        state.counters["errors"] = answers.Errors;
    }
    std::remove(project.c_str());
}
// 40 games after the first with the demo's background music (MIDI), and without it.
BENCHMARK(BM_GamesInARow)
    ->ArgNames({"games", "music"})
    ->Args({41, 1})
    ->Args({41, 0})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace
}  // namespace jigsaw::bench

int main(int argc, char** argv) {
    // The window needs no screen, and the sounds go to SDL's silent driver unless told otherwise.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    jigsaw::TuneAllocator();  // as the player's own main() does
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
