#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

namespace jigsaw {

// Everything that sounds is mixed into one stream of interleaved stereo frames of signed 16-bit
// samples at this rate; every player converts its sound to it.
inline constexpr int kOutputRate = 44100;
inline constexpr int kOutputChannels = 2;

// How a source must answer a pull. A device cannot wait: a stream that has nothing decoded yet
// stays silent for that block. A caller that pulls by hand (tests, benchmarks) wants every frame
// a stream will produce, so a stream waits for its decoder there.
enum class TPull { Now, Complete };

// Something that adds frames to the output: the wave mixer, a MIDI, WMA or MP3 stream.
class TAudioSource {
  public:
    virtual ~TAudioSource() = default;
    // Adds `frames` stereo frames to `mix` (2 * frames values). Runs on the output's thread with
    // the output's lock held, so it must never call back into the output.
    virtual void MixInto(int32_t* mix, size_t frames, TPull pull) = 0;
};

enum class TAudioOutputKind {
    Device,  // an SDL audio device pulls at its own pace (a real card, or SDL's dummy or disk
             // driver)
    Silent,  // no device could be opened: a thread of ours pulls at real time and drops the samples
    Manual,  // nothing pulls by itself; the owner calls Render
};

// The one audio output that every player's samples go into. The device variant opens SDL's
// audio subsystem alone (no window) and pulls from its own thread; when no device can be
// opened, a silent output keeps pulling at real time, so sounds start, end and loop exactly as
// they would with a sound card.
//
// Opening a device takes tens of milliseconds (a sound server to reach, SDL to load), so it
// never happens on the caller's thread: it begins on a thread of its own at Open, or at the
// first sound, and sources added meanwhile are pulled once it is open. A sound played before
// then starts when the device does.
//
// The output owns its threads (the opener, the silent puller) and ends them before it closes
// the device. Every source holds the output it feeds, so the output goes, and the device
// closes, only after the last voice has ended.
class TAudioOutput {
  public:
    // The output shared by everything that plays: made at once and opened on its own thread
    // when first asked to (Open, or the first sound), closed when the last holder lets it go.
    // This is the normal way to reach the sound card.
    [[nodiscard]] static std::shared_ptr<TAudioOutput> Shared();
    // A silent output that pulls at real time, whatever devices exist.
    [[nodiscard]] static std::shared_ptr<TAudioOutput> CreateSilent();
    // An output that only the owner pulls, through Render.
    [[nodiscard]] static std::shared_ptr<TAudioOutput> CreateManual();

    ~TAudioOutput();
    TAudioOutput(const TAudioOutput&) = delete;
    TAudioOutput& operator=(const TAudioOutput&) = delete;

    // Begins opening the device unless it has begun; returns at once. Outputs that are not
    // devices are open from the start.
    void Open();
    // Open, then waits until the device is open (or has turned out to be silent).
    void WaitUntilOpen();

    // These three wait until the output is open.
    [[nodiscard]] TAudioOutputKind Kind();
    // The SDL driver in use ("pulseaudio", "alsa", "dummy", "disk"), empty without SDL.
    [[nodiscard]] std::string DriverName();
    // Frames in one pull of the device (or of the silent thread).
    [[nodiscard]] size_t BufferFrames();

    // A source added here is pulled until it is removed; RemoveSource returns only when no pull
    // is inside the source any more.
    void AddSource(TAudioSource& source);
    void RemoveSource(TAudioSource& source);

    // Mixes `frames` frames of every source into `out` (2 * frames samples), waiting for
    // streams to deliver (TPull::Complete). Meant for manual outputs.
    void Render(int16_t* out, size_t frames);

    // Sees every block that is produced, on the output's thread; for diagnostics and
    // measurements. An empty function removes the tap.
    using TTap = std::function<void(const int16_t* samples, size_t frames)>;
    void SetTap(TTap tap);

  private:
    struct TPassKey {};
    struct TDevice;
    struct TSilentThread;

  public:
    TAudioOutput(TPassKey, TAudioOutputKind kind);

  private:
    enum class TOpenState { NotStarted, Opening, Open };
    void OpenDevice(const std::stop_token& stop);
    void StartSilentThread();
    void RenderLocked(int16_t* out, size_t frames, TPull pull);
    static void DeviceCallback(void* self, uint8_t* stream, int length);

    // Guards the open state and what opening decides (kind, driver, buffer); never held while
    // SDL is called, as SDL's own lock is held around the device's pulls.
    std::mutex FOpenMutex;
    std::condition_variable FOpened;
    TOpenState FOpenState = TOpenState::Open;
    // Opens the device; an output that goes while it works has it stop (the device it opened
    // is closed again, never started) and waits for it.
    std::jthread FOpener;
    TAudioOutputKind FKind;
    std::string FDriverName;
    size_t FBufferFrames = 0;

    std::mutex FMutex;
    std::vector<TAudioSource*> FSources;
    std::vector<int32_t> FMix;
    TTap FTap;
    std::unique_ptr<TDevice> FDevice;
    std::unique_ptr<TSilentThread> FSilent;
};

// The SDL audio drivers worth trying on this machine, in order, as a list for SDL's
// SDL_AUDIODRIVER ("pulseaudio,alsa"): a sound server whose socket is there, ALSA when there
// are playback devices; "dummy" when there is nothing to play on. Naming them spares SDL its
// probing of every driver it knows, which costs a tenth of a second where there is no sound.
// `runtimeDir` is $XDG_RUNTIME_DIR, `pulseServer` $PULSE_SERVER, `deviceDir` /dev/snd.
[[nodiscard]] std::string KnownAudioDrivers(const char* runtimeDir, const char* pulseServer,
                                            const std::string& deviceDir);

}  // namespace jigsaw
