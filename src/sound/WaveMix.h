#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <span>

#include "sound/AudioOutput.h"
#include "sound/WaveFile.h"

namespace jigsaw {

inline constexpr int kWaveMixChannels = 8;
// A loop count that never runs out.
inline constexpr uint16_t kWaveMixLoopEndless = 65535;

// A wave opened in a mixer; 0 is none.
using TWaveHandle = uint32_t;

// Options of a play request.
enum TWaveMixOption : unsigned {
    // Put the wave on the least recently used idle channel; when all eight are busy, queue it
    // behind the sound of the least recently used one. Without it the wave is queued on
    // TWaveMixPlayParams::Channel.
    wmUseLruChannel = 1,
    // Start without waiting for sound already buffered. Every wave starts in the next block the
    // output pulls (one device buffer at most), so this is how all waves start.
    wmHighPriority = 2,
};

struct TWaveMixPlayParams {
    TWaveHandle Wave = 0;
    int Channel = 0;
    unsigned Options = wmUseLruChannel | wmHighPriority;
    // How many times the wave is repeated after its first play; kWaveMixLoopEndless repeats it
    // until the channel is flushed.
    uint16_t Loops = 0;
};

// The wave mixer: one session mixing up to eight waves at once into the audio output. Waves are
// opened from memory images of RIFF wave files, of which the mixer keeps its own copy, and are
// converted to the output's rate while they are mixed. The audio thread pulls the mix; one
// mutex guards the channels against the thread that plays and flushes.
class TWaveMix final : public TAudioSource {
  public:
    // Raises "Initialization failed (WaveMixInit)" without an output.
    explicit TWaveMix(std::shared_ptr<TAudioOutput> output);
    ~TWaveMix() override;
    TWaveMix(const TWaveMix&) = delete;
    TWaveMix& operator=(const TWaveMix&) = delete;

    [[nodiscard]] const std::shared_ptr<TAudioOutput>& Output() const noexcept { return FOutput; }

    // An active mixer is connected to the output; only an active mixer plays.
    [[nodiscard]] bool Activated() const;
    void SetActivated(bool activated);

    // Raises EWaveMixError when the image is not a wave file the mixer can play.
    [[nodiscard]] TWaveHandle OpenWave(std::span<const uint8_t> image);
    // Stops the wave wherever it plays or waits and forgets it; unknown handles are ignored.
    void FreeWave(TWaveHandle wave);

    // Raises EWaveMixError when the mixer is not active or the wave or channel is unknown.
    void Play(const TWaveMixPlayParams& params);
    // Stops every channel and empties every queue.
    void FlushChannels();

    [[nodiscard]] bool ChannelBusy(int channel) const;
    [[nodiscard]] bool AnyChannelBusy() const;

    void MixInto(int32_t* mix, size_t frames, TPull pull) override;

  private:
    struct TQueued {
        std::shared_ptr<const TWavePcm> Wave;
        uint16_t Loops = 0;
    };
    struct TVoice {
        std::shared_ptr<const TWavePcm> Wave;  // none when the channel is idle
        uint64_t Position = 0;                 // in frames of the wave, 32.32 fixed point
        uint64_t Step = 0;
        uint16_t LoopsLeft = 0;
        uint64_t LastUse = 0;
        std::deque<TQueued> Queue;

        [[nodiscard]] bool Busy() const noexcept { return Wave != nullptr || !Queue.empty(); }
    };

    static void Start(TVoice& voice, TQueued next);
    static void Advance(TVoice& voice);
    static void MixVoice(TVoice& voice, int32_t* mix, size_t frames);

    std::shared_ptr<TAudioOutput> FOutput;
    mutable std::mutex FMutex;
    bool FActivated = false;
    std::array<TVoice, kWaveMixChannels> FVoices;
    std::map<TWaveHandle, std::shared_ptr<const TWavePcm>> FWaves;
    uint64_t FUseCounter = 0;
};

}  // namespace jigsaw
