#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <numbers>
#include <random>
#include <thread>
#include <vector>

#include "sound/AudioOutput.h"
#include "sound/WaveFile.h"
#include "sound/WaveMix.h"

namespace jigsaw {
namespace {

constexpr size_t kBlockFrames = kOutputRate / 100;  // 10 ms

std::vector<uint8_t> Tone(uint32_t rate, uint16_t channels, double seconds) {
    const auto frames = static_cast<size_t>(rate * seconds);
    std::vector<int16_t> samples(frames * channels);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<int16_t>(
            3000 * std::cos(2 * std::numbers::pi * 440 * (i / channels) / rate));
    return WriteWaveFile(rate, channels, samples);
}

// Eight endless waves: at the output's rate (copied frame by frame) or at 22.05 kHz and mono
// (interpolated and spread over both sides).
void MixEightVoices(benchmark::State& state) {
    const bool resampled = state.range(0) != 0;
    auto output = TAudioOutput::CreateManual();
    TWaveMix mix(output);
    mix.SetActivated(true);
    const TWaveHandle wave =
        mix.OpenWave(resampled ? Tone(22050, 1, 1.0) : Tone(kOutputRate, 2, 1.0));
    for (int i = 0; i < kWaveMixChannels; ++i) {
        TWaveMixPlayParams params;
        params.Wave = wave;
        params.Loops = kWaveMixLoopEndless;
        mix.Play(params);
    }
    std::vector<int16_t> block(kBlockFrames * kOutputChannels);
    for (auto _ : state) {
        output->Render(block.data(), kBlockFrames);
        benchmark::DoNotOptimize(block.data());
    }
    state.SetBytesProcessed(
        static_cast<int64_t>(state.iterations() * block.size() * sizeof(int16_t)));
}
BENCHMARK(MixEightVoices)->ArgName("resampled")->Arg(0)->Arg(1);

// The floor: copying one 10 ms block of output.
void CopyBlock(benchmark::State& state) {
    std::vector<int16_t> source(kBlockFrames * kOutputChannels, 1234), target(source.size());
    for (auto _ : state) {
        std::memcpy(target.data(), source.data(), source.size() * sizeof(int16_t));
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(
        static_cast<int64_t>(state.iterations() * source.size() * sizeof(int16_t)));
}
BENCHMARK(CopyBlock);

// From Play to the wave's first sample in the pulled output, pulled by hand: the work on the
// calling thread, and where in the next block the wave begins (frame 0 is at once).
void PlayToFirstSamplePulled(benchmark::State& state) {
    auto output = TAudioOutput::CreateManual();
    TWaveMix mix(output);
    mix.SetActivated(true);
    TWaveMixPlayParams params;
    params.Wave = mix.OpenWave(Tone(kOutputRate, 1, 0.1));
    std::vector<int16_t> block(output->BufferFrames() * kOutputChannels);
    size_t firstFrame = 0;
    for (auto _ : state) {
        mix.FlushChannels();
        params.Loops = 0;
        mix.Play(params);
        output->Render(block.data(), output->BufferFrames());
        firstFrame = 0;
        while (firstFrame < output->BufferFrames() && block[2 * firstFrame + 1] == 0) ++firstFrame;
    }
    state.counters["first_frame"] = static_cast<double>(firstFrame);
}
BENCHMARK(PlayToFirstSamplePulled);

// The same through the audio device (SDL's dummy driver when there is no card): wall time from
// Play until the device's callback has mixed the first sample of the wave. Each Play comes at a
// random moment of the device's period, as a click does; the counters give the median and the
// worst case over the iterations.
void PlayToFirstSampleOnDevice(benchmark::State& state) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    auto output = TAudioOutput::Shared();
    TWaveMix mix(output);
    mix.SetActivated(true);
    TWaveMixPlayParams params;
    params.Wave = mix.OpenWave(Tone(kOutputRate, 1, 0.05));
    std::atomic<bool> heard = false;
    std::atomic<std::chrono::steady_clock::time_point> when{};
    output->SetTap([&](const int16_t* samples, size_t frames) {
        if (heard) return;
        for (size_t i = 0; i < 2 * frames; ++i)
            if (samples[i] != 0) {
                when = std::chrono::steady_clock::now();
                heard = true;
                return;
            }
    });
    const double periodUs = 1e6 * static_cast<double>(output->BufferFrames()) / kOutputRate;
    std::minstd_rand random(7);
    std::vector<double> times;
    for (auto _ : state) {
        mix.FlushChannels();
        heard = false;
        std::this_thread::sleep_for(std::chrono::microseconds(
            static_cast<int64_t>(periodUs * static_cast<double>(random() % 1000) / 1000.0)));
        const auto start = std::chrono::steady_clock::now();
        mix.Play(params);
        while (!heard) std::this_thread::sleep_for(std::chrono::microseconds(50));
        const double seconds = std::chrono::duration<double>(when.load() - start).count();
        state.SetIterationTime(seconds);
        times.push_back(1000 * seconds);
    }
    output->SetTap({});
    std::sort(times.begin(), times.end());
    state.counters["buffer_ms"] = periodUs / 1000;
    state.counters["median_ms"] = times[times.size() / 2];
    state.counters["p99_ms"] = times[times.size() * 99 / 100];
    state.counters["worst_ms"] = times.back();
    state.SetLabel(output->DriverName());
}
BENCHMARK(PlayToFirstSampleOnDevice)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300);

}  // namespace
}  // namespace jigsaw
