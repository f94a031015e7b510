// How long the real player takes from its exec to the first frame with pieces on the screen,
// and how much memory it has taken by then: a generated 1600 x 1200 picture, the only picture
// of its project (so nothing is asked), cut into about 520 and about 2 000 pieces.
//
// Beside the player runs the floor: bare_window, a Qt Widgets window that decodes the same
// picture (as a JPEG file) and shows it scaled, nothing else. At the end the benchmark prints
// the player's median time and peak memory over the floor's.
//
// The HiDPI pair starts the player with about 18 500 pieces on a 3840 x 2160 screen, once at
// a device pixel ratio of 1 and once at 2 (QT_SCALE_FACTOR=2): the board has the same device
// pixels in both, so the second should take little more memory than the first; the ratio of
// their peaks is printed at the end.
//
// Every repetition starts the program on a private X server (Xvfb, 1920 x 1080 or 3840 x 2160,
// no window manager), reads its start-up trace (JIGSAW_TRACE) until the first frame is on the
// screen, reads its peak memory and ends it. The figures are the min and the median over the
// repetitions (7 unless --benchmark_repetitions says otherwise), the programs' repetitions
// interleaved so that all meet the same drift of the machine; the counters also give the
// trace's phases, counted from the exec. With JIGSAW_BENCH_TRACE=1 every run's trace is
// printed to stderr. JIGSAW_BENCH_PLAYER times another player program than this build's, and
// JIGSAW_BENCH_PLAYER_B a second one beside it (named .../B); a player must write the start-up
// trace.
//
//     build/bench/launch_bench
//     build/bench/launch_bench --benchmark_filter='/520'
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
#include <memory>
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
// when the benchmark ends, unless JIGSAW_BENCH_FOLDER names it (to start the player on the
// same projects by hand, under a profiler).
class TFolder {
  public:
    TFolder() {
        if (const char* kept = std::getenv("JIGSAW_BENCH_FOLDER"); kept != nullptr && *kept) {
            FPath = kept;
            FKeep = true;
            std::filesystem::create_directories(FPath);
            return;
        }
        char name[] = "/tmp/jigsaw-launch-XXXXXX";
        if (mkdtemp(name) == nullptr) throw std::runtime_error("cannot make a folder in /tmp");
        FPath = name;
    }
    ~TFolder() {
        if (FKeep) return;
        std::error_code ignored;
        std::filesystem::remove_all(FPath, ignored);
    }
    TFolder(const TFolder&) = delete;
    TFolder& operator=(const TFolder&) = delete;
    [[nodiscard]] const std::filesystem::path& Path() const { return FPath; }

  private:
    std::filesystem::path FPath;
    bool FKeep = false;
};

const std::filesystem::path& Folder() {
    static const TFolder folder;
    return folder.Path();
}

const std::vector<uint8_t>& PictureJpeg() {
    static const std::vector<uint8_t> jpeg = EncodeJpeg(Photograph());
    return jpeg;
}

// The picture as a JPEG file, for the floor.
std::string PictureFile() {
    const std::filesystem::path file = Folder() / "launch.jpg";
    if (std::filesystem::exists(file)) return file.string();
    const std::vector<uint8_t>& jpeg = PictureJpeg();
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(jpeg.data()), std::streamsize(jpeg.size()));
    return file.string();
}

// The project of the picture with a piece range around `pieces`; answers its file and, in
// `grid`, the pieces the range gives.
std::string Project(int minPieces, int maxPieces, std::string& grid) {
    const TGridMetrics metrics = FindScaleForPieceCount(minPieces, maxPieces, kWidth, kHeight);
    grid = std::to_string(metrics.Cols) + " x " + std::to_string(metrics.Rows) + " = " +
           std::to_string(metrics.Cols * metrics.Rows) + " pieces";
    const std::filesystem::path file = Folder() / ("launch-" + std::to_string(minPieces) + ".prj");
    if (std::filesystem::exists(file)) return file.string();
    const std::vector<uint8_t>& jpeg = PictureJpeg();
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
    explicit TXServer(const std::string& screen) {
        int fds[2];
        if (pipe(fds) != 0) throw std::runtime_error("no pipe");
        const std::string fd = std::to_string(fds[1]);
        std::vector<std::string> args = {"Xvfb", "-displayfd",   fd,          "-screen",
                                         "0",    screen + "x24", "-nolisten", "tcp"};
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

TXServer& Server(const std::string& screen) {
    static std::map<std::string, std::unique_ptr<TXServer>> servers;
    std::unique_ptr<TXServer>& server = servers[screen];
    if (!server) server = std::make_unique<TXServer>(screen);
    return *server;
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

// What to start and where: a program with its one argument, the screen of its X server and
// the environment it gets besides the run's own.
struct TStart {
    std::string Program;
    std::string Argument;
    std::string Screen = "1920x1080";
    std::vector<std::string> Environment;
};

// One start of the program, up to its first frame (with pieces, for the player).
TRun Launch(const TStart& what) {
    int fds[2];
    if (pipe(fds) != 0) throw std::runtime_error("no pipe");
    // The player's own environment: this one, less what the run sets itself.
    auto setHere = [](const std::string& v) {
        for (const char* name :
             {"DISPLAY=", "QT_QPA_PLATFORM=", "JIGSAW_TRACE", "HOME=", "XDG_RUNTIME_DIR=",
              "SDL_AUDIODRIVER=", "JIGSAW_SEED=", "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS=",
              "QT_AUTO_SCREEN_SCALE_FACTOR=", "QT_ENABLE_HIGHDPI_SCALING="})
            if (v.rfind(name, 0) == 0) return true;
        return false;
    };
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e)
        if (!setHere(*e)) env.push_back(*e);
    const int64_t start = Now();
    env.push_back("DISPLAY=" + Server(what.Screen).Display());
    for (const std::string& v : what.Environment) env.push_back(v);
    env.push_back("HOME=" + Folder().string());
    env.push_back("XDG_RUNTIME_DIR=" + Folder().string());
    env.push_back("SDL_AUDIODRIVER=dummy");
    env.push_back("JIGSAW_SEED=1");
    env.push_back("JIGSAW_TRACE=1");
    env.push_back("JIGSAW_TRACE_START=" + std::to_string(start));
    std::vector<char*> envp;
    for (std::string& v : env) envp.push_back(v.data());
    envp.push_back(nullptr);
    std::string program = what.Program, file = what.Argument;
    char* argv[] = {program.data(), file.data(), nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addchdir_np(&actions, Folder().c_str());
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data()) != 0)
        throw std::runtime_error("the program does not start");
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
    if (!framed) throw std::runtime_error("the program showed no frame");
    return run;
}

// Every run's time and peak by the benchmark's name, for the pairs printed at the end.
std::map<std::string, std::vector<TRun>>& Runs() {
    static std::map<std::string, std::vector<TRun>> runs;
    return runs;
}

// A program to time: the player on a project with a piece range around the given numbers, or
// the floor on the picture itself.
struct TSubject {
    std::string Name;
    std::string Program;
    bool Floor = false;
    std::string Screen = "1920x1080";
    std::vector<std::string> Environment;
};

TSubject Subject(std::string name, std::string program) {
    TSubject subject;
    subject.Name = std::move(name);
    subject.Program = std::move(program);
    return subject;
}

void BM_Launch(benchmark::State& state, const TSubject& subject) {
    std::string grid;
    const std::string project = Project(int(state.range(0)), int(state.range(1)), grid);
    TStart start;
    start.Program = subject.Program;
    start.Argument = subject.Floor ? PictureFile() : project;
    start.Screen = subject.Screen;
    start.Environment = subject.Environment;
    // The first start of a program reads its libraries from the disk; it is not counted.
    static std::set<std::string> warm;
    if (warm.insert(subject.Program + " " + start.Screen).second) {
        try {
            (void)Launch(start);
        } catch (const std::exception&) {
        }
    }
    std::map<std::string, double> phases;
    double peak = 0;
    for (auto _ : state) {
        TRun run;
        try {
            run = Launch(start);
        } catch (const std::exception& error) {
            state.SkipWithError(error.what());
            return;
        }
        state.SetIterationTime(run.Seconds);
        peak = std::max(peak, run.PeakMiB);
        for (const auto& [name, ms] : run.Phases) phases[name] = ms;
        Runs()[subject.Name].push_back(run);
    }
    state.counters["peak_MiB"] = peak;
    for (const char* phase : {"main window", "project loaded", "picture decoded", "window shown",
                              "pieces cut", "play field", "first frame"}) {
        std::string counter = std::string(phase) + "_ms";
        std::replace(counter.begin(), counter.end(), ' ', '_');
        if (phases.count(phase)) state.counters[counter] = phases[phase];
    }
    state.SetLabel(subject.Floor ? "bare window, " + grid + " for the player" : grid);
}

double Min(const std::vector<double>& v) {
    return *std::min_element(v.begin(), v.end());
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The medians of a benchmark's runs: seconds and peak MiB; false without runs.
bool Medians(const std::string& name, double& seconds, double& peak) {
    const auto found = Runs().find(name);
    if (found == Runs().end() || found->second.empty()) return false;
    std::vector<double> times, peaks;
    for (const TRun& run : found->second) {
        times.push_back(run.Seconds);
        peaks.push_back(run.PeakMiB);
    }
    seconds = Median(times);
    peak = Median(peaks);
    return true;
}

// The pairs: the player's start beside the floor's, and its memory at ratio 2 beside ratio 1.
void PrintPairs() {
    double ours = 0, ourPeak = 0, floor = 0, floorPeak = 0;
    if (Medians("Launch/520", ours, ourPeak) && Medians("Floor/520", floor, floorPeak))
        std::printf(
            "start-up, 520 pieces, medians: player %.1f ms %.1f MiB, bare window %.1f ms %.1f "
            "MiB; time %.2f x the floor (goal 1.5), peak %.1f MiB (goal 60)\n",
            ours * 1e3, ourPeak, floor * 1e3, floorPeak, ours / floor, ourPeak);
    double one = 0, onePeak = 0, two = 0, twoPeak = 0;
    if (Medians("HiDpi/1", one, onePeak) && Medians("HiDpi/2", two, twoPeak))
        std::printf(
            "HiDPI, 3840 x 2160, medians: ratio 1 %.1f MiB %.1f ms, ratio 2 %.1f MiB %.1f ms; "
            "peak %.3f x ratio 1 (goal 1.15)\n",
            onePeak, one * 1e3, twoPeak, two * 1e3, twoPeak / onePeak);
}

// The player to time: this build's, or the one JIGSAW_BENCH_PLAYER names; and a second one
// to time beside it when JIGSAW_BENCH_PLAYER_B names one; the floor beside them.
void Register() {
    std::vector<std::pair<std::string, std::string>> players;
    const char* a = std::getenv("JIGSAW_BENCH_PLAYER");
    players.emplace_back("", a != nullptr && *a != '\0' ? a : JIGSAW_PLAYER);
    if (const char* b = std::getenv("JIGSAW_BENCH_PLAYER_B"); b != nullptr && *b != '\0')
        players.emplace_back("/B", b);
    auto add = [](const TSubject& subject, int min, int max) {
        benchmark::RegisterBenchmark(subject.Name.c_str(), BM_Launch, subject)
            ->Args({min, max})
            ->UseManualTime()
            ->Iterations(1)
            ->ComputeStatistics("min", Min)
            ->ReportAggregatesOnly()
            ->Unit(benchmark::kMillisecond);
    };
    // The ranges give 26 x 20 = 520 and 55 x 41 = 2 255 pieces (the factors between give
    // 1 170), and 157 x 118 = 18 526.
    for (const auto& [suffix, player] : players) {
        for (const auto& [name, min, max] :
             {std::tuple{"Launch/520", 500, 540}, std::tuple{"Launch/2255", 2000, 2300}})
            add(Subject(name + suffix, player), min, max);
        for (const int ratio : {1, 2}) {
            TSubject subject = Subject("HiDpi/" + std::to_string(ratio) + suffix, player);
            subject.Screen = "3840x2160";
            subject.Environment = {"QT_SCALE_FACTOR=" + std::to_string(ratio)};
            add(subject, 18000, 19000);
        }
    }
    TSubject floor = Subject("Floor/520", JIGSAW_BARE_WINDOW);
    floor.Floor = true;
    add(floor, 500, 540);
}

}  // namespace
}  // namespace jigsaw::bench

// Seven repetitions unless the command line asks for another number, the repetitions of all
// the programs interleaved, so that they meet the same drift of the machine.
int main(int argc, char** argv) {
    std::vector<char*> args(argv, argv + argc);
    auto given = [&](const char* flag) {
        return std::any_of(args.begin(), args.end(),
                           [&](const char* a) { return std::strncmp(a, flag, strlen(flag)) == 0; });
    };
    std::string repetitions = "--benchmark_repetitions=7";
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    if (!given("--benchmark_repetitions")) args.insert(args.begin() + 1, repetitions.data());
    if (!given("--benchmark_enable_random_interleaving"))
        args.insert(args.begin() + 1, interleave.data());
    jigsaw::bench::Register();
    int count = int(args.size());
    benchmark::Initialize(&count, args.data());
    benchmark::RunSpecifiedBenchmarks();
    jigsaw::bench::PrintPairs();
    benchmark::Shutdown();
    return 0;
}
