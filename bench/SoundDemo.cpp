// Plays a chime over a repeating MIDI tune through the machine's sound device, the way the game
// plays an event sound over its background music:
//   jigsaw-sound-demo [seconds] [tune.mid] [chime.wav]
// Without files it makes its own tune and chime.

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <numbers>
#include <thread>
#include <vector>

#include "base/Exception.h"
#include "sound/MidiSequence.h"
#include "sound/VxMediaPlayerCollection.h"
#include "sound/WaveFile.h"

using namespace jigsaw;

namespace {

std::vector<uint8_t> ReadFile(const char* path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw Exception(std::string("Cannot open ") + path);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Four bars of broken chords over a bass line, about four seconds at 120 beats a minute.
std::vector<uint8_t> MakeTune() {
    TMidiTune tune;
    tune.Programs = {{0, 0}, {1, 32}};  // piano, acoustic bass
    const uint8_t chords[4][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
    for (uint32_t bar = 0; bar < 4; ++bar) {
        const uint32_t start = bar * 4 * 480;
        tune.Notes.push_back(
            {start, 4 * 480 - 60, 1, static_cast<uint8_t>(chords[bar][0] - 24), 100});
        for (uint32_t beat = 0; beat < 8; ++beat)
            tune.Notes.push_back({start + beat * 240, 220, 0, chords[bar][beat % 3], 90});
    }
    tune.EndTick = 16 * 480;
    return WriteMidiFile(tune);
}

// A bell-like 880 Hz tone dying away over 0.4 s.
std::vector<uint8_t> MakeChime() {
    const size_t frames = kOutputRate * 4 / 10;
    std::vector<int16_t> samples(frames);
    for (size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / kOutputRate;
        samples[i] = static_cast<int16_t>(14000 * std::exp(-8 * t) *
                                          (std::sin(2 * std::numbers::pi * 880 * t) +
                                           0.3 * std::sin(2 * std::numbers::pi * 2640 * t)));
    }
    return WriteWaveFile(kOutputRate, 1, samples);
}

}  // namespace

int main(int argc, char** argv) {
    try {
        const double seconds = argc > 1 ? std::atof(argv[1]) : 10.0;
        const std::vector<uint8_t> tune = argc > 2 ? ReadFile(argv[2]) : MakeTune();
        const std::vector<uint8_t> chime = argc > 3 ? ReadFile(argv[3]) : MakeChime();

        auto output = TAudioOutput::Shared();
        const char* kind =
            output->Kind() == TAudioOutputKind::Silent ? "silent output" : "SDL driver";
        std::printf("Playing through the %s %s", kind, output->DriverName().c_str());
        if (output->DriverName() == "dummy" || output->Kind() == TAudioOutputKind::Silent)
            std::printf(" (no sound device was found: nothing will be heard)");
        std::printf("\n");

        TSoundHost host(output);
        TWaveMix mix(output);
        mix.SetActivated(true);
        TVxMediaPlayerCollection channels;
        channels.SetParent(&host);
        channels.SetWaveMix(&mix);
        TVxMediaPlayer& music = channels.Add();
        music.SetSoundFormat(sfMIDI);
        music.LoadFromBytes(tune);
        music.SetContinue(true);
        TVxMediaPlayer& effect = channels.Add();
        effect.SetSoundFormat(sfWAV);
        effect.LoadFromBytes(chime);

        music.Play();
        using Clock = std::chrono::steady_clock;
        const auto start = Clock::now();
        auto nextChime = start + std::chrono::milliseconds(500);
        while (Clock::now() - start < std::chrono::duration<double>(seconds)) {
            // The game drains the reports from a GUI timer in the same way.
            host.ProcessNotifications();
            if (Clock::now() >= nextChime) {
                effect.Play();
                nextChime += std::chrono::milliseconds(1300);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        music.Stop();
        return 0;
    } catch (const Exception& e) {
        std::fprintf(stderr, "%s\n", e.Message().c_str());
        return 1;
    }
}
