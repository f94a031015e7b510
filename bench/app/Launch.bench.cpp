// How long the real player takes from its exec to the first frame with pieces on the screen,
// and how much memory it has taken by then: a generated 1600 x 1200 picture, the only picture
// of its project (so nothing is asked), cut into about 520 and about 2 000 pieces.
//
// Every repetition starts the player on a private X server (Xvfb, 1280 x 800, no window
// manager), reads its start-up trace (JIGSAW_TRACE) until the first frame is on the screen,
// reads its peak memory and ends it. The figures are the min and the median over the
// repetitions (7 unless --benchmark_repetitions says otherwise); the counters also give the
// trace's phases, counted from the exec. With JIGSAW_BENCH_TRACE=1 every run's trace is
// printed to stderr. JIGSAW_BENCH_PLAYER times another player program than this build's, and
// JIGSAW_BENCH_PLAYER_B a second one beside it (named .../B), the repetitions interleaved; a player
// must write the start-up trace.
//
//     build/bench/launch_bench
//     JIGSAW_BENCH_PLAYER_B=/elsewhere/jigsaw build/bench/launch_bench --benchmark_filter=520

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "base/MemoryStream.h"
#include "engine/PieceGeometry.h"
#include "graphics/Jpeg.h"
#include "project/JigsawProject2.h"

extern char** environ;

namespace jigsaw::bench {
namespace {

constexpr int kWidth = 1600, kHeight = 1200;

int64_t Now() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return int64_t(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

// A picture with the detail of a photograph: smooth shading, edges and fine noise.
TBitmap32 Photograph() {
    TBitmap32 b(kWidth, kHeight);
    uint32_t noise = 1;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            noise = noise * 1664525 + 1013904223;
            const int n = int(noise >> 28) - 8;
            const double d = std::hypot(x - kWidth / 2.0, y - kHeight / 2.0);
            const int r = int(128 + 100 * std::sin(x / 59.0)) + n;
            const int g = int(128 + 100 * std::cos(y / 37.0 + d / 80.0)) + n;
            const int bl = ((x / 64 + y / 64) % 2 ? 200 : 60) + n;
            auto c = [](int v) { return uint8_t(v < 0 ? 0 : v > 255 ? 255 : v); };
            b.SetPixel(x, y, Color32(c(r), c(g), c(bl)));
        }
    return b;
}

// A folder of its own for the projects, the player's home and its current directory; it goes
// when the benchmark ends.
class TFolder {
  public:
    TFolder() {
        char name[] = "/tmp/jigsaw-launch-XXXXXX";
        if (mkdtemp(name) == nullptr) throw std::runtime_error("cannot make a folder in /tmp");
        FPath = name;
    }
    ~TFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(FPath, ignored);
    }
    TFolder(const TFolder&) = delete;
    TFolder& operator=(const TFolder&) = delete;
    [[nodiscard]] const std::filesystem::path& Path() const { return FPath; }

  private:
    std::filesystem::path FPath;
};

const std::filesystem::path& Folder() {
    static const TFolder folder;
    return folder.Path();
}

// The project of the picture with a piece range around `pieces`; answers its file and, in
// `grid`, the pieces the range gives.
std::string Project(int minPieces, int maxPieces, std::string& grid) {
    const TGridMetrics metrics = FindScaleForPieceCount(minPieces, maxPieces, kWidth, kHeight);
    grid = std::to_string(metrics.Cols) + " x " + std::to_string(metrics.Rows) + " = " +
           std::to_string(metrics.Cols * metrics.Rows) + " pieces";
    const std::filesystem::path file = Folder() / ("launch-" + std::to_string(minPieces) + ".prj");
    if (std::filesystem::exists(file)) return file.string();
    static const std::vector<uint8_t> jpeg = EncodeJpeg(Photograph());
    TJigsawProject2 project;
    project.Title = "Launch";
    TBMPData picture;
    picture.ID = 1;
    picture.Name = "Photograph";
    picture.Data = jpeg;
    project.Pictures.push_back(std::move(picture));
    project.PresetRangeMin = minPieces;
    project.PresetRangeMax = maxPieces;
    TMemoryStream stream;
    project.PrepareForSave();
    project.SaveToStream(stream);
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(stream.Data()), std::streamsize(stream.Size()));
    return file.string();
}

// Xvfb on a display of its own, for as long as the benchmark runs.
class TXServer {
  public:
    TXServer() {
        int fds[2];
        if (pipe(fds) != 0) throw std::runtime_error("no pipe");
        const std::string fd = std::to_string(fds[1]);
        std::vector<std::string> args = {"Xvfb", "-displayfd",  fd,          "-screen",
                                         "0",    "1280x800x24", "-nolisten", "tcp"};
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        if (posix_spawnp(&FPid, "Xvfb", &actions, nullptr, argv.data(), environ) != 0)
            throw std::runtime_error("Xvfb does not start (package xvfb)");
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        std::string display;
        char c;
        while (read(fds[0], &c, 1) == 1 && c != '\n') display += c;
        close(fds[0]);
        if (display.empty()) throw std::runtime_error("Xvfb names no display");
        FDisplay = ":" + display;
    }
    ~TXServer() {
        kill(FPid, SIGTERM);
        waitpid(FPid, nullptr, 0);
    }
    TXServer(const TXServer&) = delete;
    TXServer& operator=(const TXServer&) = delete;

    [[nodiscard]] const std::string& Display() const { return FDisplay; }

  private:
    pid_t FPid = 0;
    std::string FDisplay;
};

TXServer& Server() {
    static TXServer server;
    return server;
}

// The peak resident memory of a running process, in MiB.
double PeakRss(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
    return 0;
}

struct TRun {
    double Seconds = 0;
    double PeakMiB = 0;
    std::map<std::string, double> Phases;  // ms from the exec
};

// The trace line's time and phase: "jigsaw-trace   12.3 ms  phase".
bool ParseTrace(const std::string& line, double& ms, std::string& phase) {
    if (line.rfind("jigsaw-trace", 0) != 0) return false;
    const size_t unit = line.find(" ms  ");
    if (unit == std::string::npos) return false;
    ms = std::atof(line.c_str() + 12);
    phase = line.substr(unit + 5);
    return true;
}

// One start of the player, up to its first frame with pieces.
TRun Launch(const std::string& player, const std::string& project) {
    int fds[2];
    if (pipe(fds) != 0) throw std::runtime_error("no pipe");
    // The player's own environment: this one, less what the run sets itself.
    auto setHere = [](const std::string& v) {
        for (const char* name : {"DISPLAY=", "QT_QPA_PLATFORM=", "JIGSAW_TRACE",
                                 "HOME=", "XDG_RUNTIME_DIR=", "SDL_AUDIODRIVER=", "JIGSAW_SEED="})
            if (v.rfind(name, 0) == 0) return true;
        return false;
    };
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e)
        if (!setHere(*e)) env.push_back(*e);
    const int64_t start = Now();
    env.push_back("DISPLAY=" + Server().Display());
    env.push_back("HOME=" + Folder().string());
    env.push_back("XDG_RUNTIME_DIR=" + Folder().string());
    env.push_back("SDL_AUDIODRIVER=dummy");
    env.push_back("JIGSAW_SEED=1");
    env.push_back("JIGSAW_TRACE=1");
    env.push_back("JIGSAW_TRACE_START=" + std::to_string(start));
    std::vector<char*> envp;
    for (std::string& v : env) envp.push_back(v.data());
    envp.push_back(nullptr);
    std::string program = player, file = project;
    char* argv[] = {program.data(), file.data(), nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addchdir_np(&actions, Folder().c_str());
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data()) != 0)
        throw std::runtime_error("the player does not start");
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);

    TRun run;
    const bool print = std::getenv("JIGSAW_BENCH_TRACE") != nullptr;
    FILE* trace = fdopen(fds[0], "r");
    char buffer[512];
    bool framed = false;
    while (!framed && std::fgets(buffer, sizeof buffer, trace) != nullptr) {
        const int64_t seen = Now();
        std::string line = buffer;
        if (!line.empty() && line.back() == '\n') line.pop_back();
        if (print) std::fprintf(stderr, "%s\n", line.c_str());
        double ms = 0;
        std::string phase;
        if (!ParseTrace(line, ms, phase)) continue;
        const std::string name = phase.substr(0, phase.find_first_of(",:"));
        run.Phases[name] = ms;
        if (name == "first frame") {
            run.Seconds = double(seen - start) / 1e9;
            run.PeakMiB = PeakRss(pid);
            framed = true;
        }
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    fclose(trace);
    if (!framed) throw std::runtime_error("the player showed no frame");
    return run;
}

void BM_Launch(benchmark::State& state, const std::string& player) {
    std::string grid;
    const std::string project = Project(int(state.range(0)), int(state.range(1)), grid);
    // The first start of a player reads its libraries from the disk; it is not counted.
    static std::set<std::string> warm;
    if (warm.insert(player).second) {
        try {
            (void)Launch(player, project);
        } catch (const std::exception&) {
        }
    }
    std::map<std::string, double> phases;
    double peak = 0;
    for (auto _ : state) {
        TRun run;
        try {
            run = Launch(player, project);
        } catch (const std::exception& error) {
            state.SkipWithError(error.what());
            return;
        }
        state.SetIterationTime(run.Seconds);
        peak = std::max(peak, run.PeakMiB);
        for (const auto& [name, ms] : run.Phases) phases[name] = ms;
    }
    state.counters["peak_MiB"] = peak;
    for (const char* phase : {"main window", "project loaded", "picture decoded", "window shown",
                              "pieces cut", "play field", "first frame"}) {
        std::string counter = std::string(phase) + "_ms";
        std::replace(counter.begin(), counter.end(), ' ', '_');
        if (phases.count(phase)) state.counters[counter] = phases[phase];
    }
    state.SetLabel(grid);
}

double Min(const std::vector<double>& v) {
    return *std::min_element(v.begin(), v.end());
}

// The player to time: this build's, or the one JIGSAW_BENCH_PLAYER names; and a second one
// to time beside it when JIGSAW_BENCH_PLAYER_B names one.
void Register() {
    std::vector<std::pair<std::string, std::string>> players;
    const char* a = std::getenv("JIGSAW_BENCH_PLAYER");
    players.emplace_back("", a != nullptr && *a != '\0' ? a : JIGSAW_PLAYER);
    if (const char* b = std::getenv("JIGSAW_BENCH_PLAYER_B"); b != nullptr && *b != '\0')
        players.emplace_back("/B", b);
    // The ranges give 26 x 20 = 520 and 55 x 41 = 2 255 pieces (the factors between give 1 170).
    for (const auto& [suffix, player] : players)
        for (const auto& [name, min, max] :
             {std::tuple{"Launch/520", 500, 540}, std::tuple{"Launch/2255", 2000, 2300}})
            benchmark::RegisterBenchmark((name + suffix).c_str(), BM_Launch, player)
                ->Args({min, max})
                ->UseManualTime()
                ->Iterations(1)
                ->ComputeStatistics("min", Min)
                ->ReportAggregatesOnly()
                ->Unit(benchmark::kMillisecond);
}

}  // namespace
}  // namespace jigsaw::bench

// Seven repetitions unless the command line asks for another number; with a second player,
// the repetitions of the two interleaved, so that both meet the same drift of the machine.
int main(int argc, char** argv) {
    std::vector<char*> args(argv, argv + argc);
    auto given = [&](const char* flag) {
        return std::any_of(args.begin(), args.end(),
                           [&](const char* a) { return std::strncmp(a, flag, strlen(flag)) == 0; });
    };
    std::string repetitions = "--benchmark_repetitions=7";
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    if (!given("--benchmark_repetitions")) args.insert(args.begin() + 1, repetitions.data());
    if (std::getenv("JIGSAW_BENCH_PLAYER_B") != nullptr &&
        !given("--benchmark_enable_random_interleaving"))
        args.insert(args.begin() + 1, interleave.data());
    jigsaw::bench::Register();
    int count = int(args.size());
    benchmark::Initialize(&count, args.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
