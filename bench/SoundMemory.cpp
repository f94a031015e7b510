// The sound side of many games in a row, and what they leave in memory:
//   jigsaw-sound-memory [games] [device]
// Each game is set up as the shell sets up its sound: the channels cleared, a new mixer, a
// MIDI tune as background music and a wave as an event sound, the music started; a few tenths
// of a second of it are heard, and the game ends. The resident memory (RSS) and the number of
// threads are printed after the first game and every tenth; memory should stay flat.
// With "device" the sound goes to the audio device (SDL_AUDIODRIVER=dummy without a card) and
// plays in real time; without, the program pulls it by hand, as fast as it is made.

#include <unistd.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "base/Exception.h"
#include "sound/MidiSequence.h"
#include "sound/VxMediaPlayerCollection.h"
#include "sound/WaveFile.h"

using namespace jigsaw;

namespace {

double ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1048576.0;
}

int Threads() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("Threads:", 0) == 0) return std::atoi(line.c_str() + 8);
    return 0;
}

// Two bars of a melody over a bass, about two seconds.
std::vector<uint8_t> MakeTune() {
    TMidiTune tune;
    tune.Programs = {{0, 0}, {1, 32}};
    for (uint32_t beat = 0; beat < 8; ++beat) {
        tune.Notes.push_back({beat * 240, 220, 0, static_cast<uint8_t>(60 + beat % 5), 90});
        if (beat % 4 == 0) tune.Notes.push_back({beat * 240, 900, 1, 36, 100});
    }
    tune.EndTick = 8 * 240;
    return WriteMidiFile(tune);
}

std::vector<uint8_t> MakeClick() {
    std::vector<int16_t> samples(kOutputRate / 20);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<int16_t>((i / 20) % 2 == 0 ? 6000 : -6000);
    return WriteWaveFile(kOutputRate, 1, samples);
}

}  // namespace

int main(int argc, char** argv) {
    try {
        const int games = argc > 1 ? std::max(1, std::atoi(argv[1])) : 40;
        const bool device = argc > 2 && std::strcmp(argv[2], "device") == 0;
        const std::vector<uint8_t> tune = MakeTune();
        const std::vector<uint8_t> click = MakeClick();

        auto output = device ? TAudioOutput::Shared() : TAudioOutput::CreateManual();
        TSoundHost host(output);
        TVxMediaPlayerCollection channels;
        channels.SetParent(&host);
        std::unique_ptr<TWaveMix> mix;
        std::vector<int16_t> heard(kOutputRate / 10 * kOutputChannels);
        double first = 0;
        for (int game = 1; game <= games; ++game) {
            channels.Clear();
            channels.SetWaveMix(nullptr);
            mix = std::make_unique<TWaveMix>(output);
            mix->SetActivated(true);
            channels.SetWaveMix(mix.get());
            TVxMediaPlayer& music = channels.Add();
            music.SetSoundFormat(sfMIDI);
            music.LoadFromBytes(tune);
            TVxMediaPlayer& effect = channels.Add();
            effect.SetSoundFormat(sfWAV);
            effect.LoadFromBytes(click);
            music.SetContinue(true);
            music.Play();
            for (int tenth = 0; tenth < 4; ++tenth) {
                if (tenth == 1) effect.Play();
                if (device)
                    std::this_thread::sleep_for(std::chrono::milliseconds(100));
                else
                    output->Render(heard.data(), heard.size() / kOutputChannels);
                host.ProcessNotifications();
            }
            music.Stop();
            host.ProcessNotifications();
            if (game == 1) first = ResidentMegabytes();
            if (game == 1 || game % 10 == 0 || game == games)
                std::printf(
                    "after game %3d: RSS %7.2f MB (%+6.2f MB since the first), %d threads\n", game,
                    ResidentMegabytes(), ResidentMegabytes() - first, Threads());
        }
        channels.Clear();
        return 0;
    } catch (const Exception& e) {
        std::fprintf(stderr, "%s\n", e.Message().c_str());
        return 1;
    }
}
