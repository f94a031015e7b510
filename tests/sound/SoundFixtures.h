#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "sound/AudioOutput.h"
#include "sound/SoundHost.h"

namespace jigsaw::test {

// Frames of the output in a number of seconds.
[[nodiscard]] constexpr size_t Frames(double seconds) {
    return static_cast<size_t>(seconds * kOutputRate);
}

// Pulls `frames` frames from a manual output: 2 * frames interleaved samples.
[[nodiscard]] std::vector<int16_t> Pull(TAudioOutput& output, size_t frames);

// Root mean square of samples, 0 for none.
[[nodiscard]] double Rms(std::span<const int16_t> samples);
// The samples of one channel (0 left, 1 right) of interleaved stereo.
[[nodiscard]] std::vector<int16_t> Channel(std::span<const int16_t> stereo, int channel);
// How often the signal changes sign: twice its frequency per second for a pure tone.
[[nodiscard]] size_t ZeroCrossings(std::span<const int16_t> mono);

// A wave file whose every sample is `value`, or a sine of `frequency` Hz at `amplitude`.
[[nodiscard]] std::vector<uint8_t> ConstantWave(int16_t value, size_t frames,
                                                uint32_t rate = kOutputRate);
[[nodiscard]] std::vector<int16_t> Sine(double frequency, double seconds, uint32_t rate,
                                        int channels, double amplitude = 12000);

// A MIDI tune of two piano notes of 0.2 s each, 0.4 s in all.
[[nodiscard]] std::vector<uint8_t> TwoNoteTune();
inline constexpr size_t kTwoNoteTuneFrames = Frames(0.4);

// MPEG audio of a sine made with libavcodec: MP3 through LAME when it is there, else MPEG-1
// layer II (mpg123 plays both). Empty when no encoder is available.
[[nodiscard]] std::vector<uint8_t> EncodeMpeg(double frequency, double seconds, uint32_t rate,
                                              int channels);
// An ASF file holding Windows Media Audio 2 made with libavcodec and libavformat; empty when
// the encoder is not available.
[[nodiscard]] std::vector<uint8_t> EncodeWma(double frequency, double seconds, uint32_t rate);

// Waits (up to a few seconds) until `done` holds; decoding threads finish on their own time.
bool WaitUntil(const std::function<bool()>& done);
// Waits for a report to be queued in the host, then delivers all that are queued.
size_t DeliverReports(TSoundHost& host);

}  // namespace jigsaw::test

namespace jigsaw::test {

// Points $TMPDIR at a fresh folder for the life of the object, so that a test sees exactly the
// temporary files it makes; the folder and what is left in it go afterwards.
class TScopedTempDir {
  public:
    TScopedTempDir();
    ~TScopedTempDir();
    TScopedTempDir(const TScopedTempDir&) = delete;
    TScopedTempDir& operator=(const TScopedTempDir&) = delete;

    [[nodiscard]] const std::string& Path() const noexcept { return FPath; }
    // The names of the files in the folder, sorted.
    [[nodiscard]] std::vector<std::string> Files() const;

  private:
    std::string FPath;
    std::string FOldTmpDir;
    bool FHadTmpDir = false;
};

// Keeps the environment variables that choose and configure SDL's audio driver as they were
// before the object: a test that names a driver leaves the next test the environment it found.
class TScopedAudioEnvironment {
  public:
    TScopedAudioEnvironment();
    ~TScopedAudioEnvironment();
    TScopedAudioEnvironment(const TScopedAudioEnvironment&) = delete;
    TScopedAudioEnvironment& operator=(const TScopedAudioEnvironment&) = delete;

  private:
    struct TSaved {
        const char* Name = nullptr;
        bool Set = false;
        std::string Value;
    };
    std::vector<TSaved> FSaved;
};

}  // namespace jigsaw::test
