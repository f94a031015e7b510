#include "sound/AudioOutput.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <thread>

namespace jigsaw {

namespace {

// About 11.6 ms at 44.1 kHz: short enough for a click to answer the hand at once, long enough
// for the device not to starve while a decoder thread is busy.
constexpr size_t kDeviceFrames = 512;

}  // namespace

struct TAudioOutput::TDevice {
    SDL_AudioDeviceID Id = 0;
    bool Subsystem = false;  // opened through SDL_InitSubSystem, closed by SDL_QuitSubSystem
    bool DirectInit =
        false;  // the dummy driver brought up by SDL_AudioInit, closed by SDL_AudioQuit

    ~TDevice() {
        if (Id != 0) SDL_CloseAudioDevice(Id);
        if (Subsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        if (DirectInit) SDL_AudioQuit();
    }
};

struct TAudioOutput::TSilentThread {
    std::thread Thread;
    std::mutex Mutex;
    std::condition_variable Wake;
    bool Stop = false;

    void Run(TAudioOutput& output) {
        using Clock = std::chrono::steady_clock;
        const auto period = std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double>(static_cast<double>(kDeviceFrames) / kOutputRate));
        std::vector<int16_t> scratch(kDeviceFrames * kOutputChannels);
        auto next = Clock::now();
        std::unique_lock lock(Mutex);
        while (!Stop) {
            lock.unlock();
            {
                std::lock_guard outputLock(output.FMutex);
                output.RenderLocked(scratch.data(), kDeviceFrames, TPull::Now);
            }
            lock.lock();
            next += period;
            // After a long stall (a suspended machine) start afresh instead of racing to catch up.
            if (Clock::now() > next + std::chrono::seconds(1)) next = Clock::now();
            Wake.wait_until(lock, next, [this] { return Stop; });
        }
    }
};

TAudioOutput::TAudioOutput(TPassKey, TAudioOutputKind kind) : FKind(kind) {}

TAudioOutput::~TAudioOutput() {
    if (FSilent) {
        {
            std::lock_guard lock(FSilent->Mutex);
            FSilent->Stop = true;
        }
        FSilent->Wake.notify_all();
        FSilent->Thread.join();
    }
    FDevice.reset();  // closing the device waits for a running callback
}

std::shared_ptr<TAudioOutput> TAudioOutput::Shared() {
    static std::mutex mutex;
    static std::weak_ptr<TAudioOutput> shared;
    std::lock_guard lock(mutex);
    if (auto output = shared.lock()) return output;
    auto output = OpenDevice();
    shared = output;
    return output;
}

std::shared_ptr<TAudioOutput> TAudioOutput::CreateManual() {
    auto output = std::make_shared<TAudioOutput>(TPassKey{}, TAudioOutputKind::Manual);
    output->FBufferFrames = kDeviceFrames;
    return output;
}

std::shared_ptr<TAudioOutput> TAudioOutput::CreateSilent() {
    auto output = std::make_shared<TAudioOutput>(TPassKey{}, TAudioOutputKind::Silent);
    output->FBufferFrames = kDeviceFrames;
    output->FSilent = std::make_unique<TSilentThread>();
    output->FSilent->Thread = std::thread([raw = output.get()] { raw->FSilent->Run(*raw); });
    return output;
}

std::shared_ptr<TAudioOutput> TAudioOutput::OpenDevice() {
    // The game owns its signals and its windows; SDL is only asked for sound.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    auto output = std::make_shared<TAudioOutput>(TPassKey{}, TAudioOutputKind::Device);
    auto device = std::make_unique<TDevice>();

    SDL_AudioSpec want{};
    want.freq = kOutputRate;
    want.format = AUDIO_S16SYS;
    want.channels = kOutputChannels;
    want.samples = kDeviceFrames;
    want.callback = &TAudioOutput::DeviceCallback;
    want.userdata = output.get();
    SDL_AudioSpec have{};

    device->Subsystem = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (device->Subsystem) device->Id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device->Id == 0) {
        // No card or no sound server: SDL's dummy driver consumes at real time without one.
        if (device->Subsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        device->Subsystem = false;
        device->DirectInit = SDL_AudioInit("dummy") == 0;
        if (device->DirectInit) device->Id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    }
    if (device->Id == 0) return CreateSilent();

    const char* driver = SDL_GetCurrentAudioDriver();
    output->FDriverName = driver != nullptr ? driver : "";
    output->FBufferFrames = have.samples != 0 ? have.samples : kDeviceFrames;
    output->FDevice = std::move(device);
    SDL_PauseAudioDevice(output->FDevice->Id, 0);
    return output;
}

void TAudioOutput::DeviceCallback(void* self, uint8_t* stream, int length) {
    auto& output = *static_cast<TAudioOutput*>(self);
    const size_t frames = static_cast<size_t>(length) / (sizeof(int16_t) * kOutputChannels);
    std::lock_guard lock(output.FMutex);
    output.RenderLocked(reinterpret_cast<int16_t*>(stream), frames, TPull::Now);
}

void TAudioOutput::AddSource(TAudioSource& source) {
    std::lock_guard lock(FMutex);
    if (std::find(FSources.begin(), FSources.end(), &source) == FSources.end())
        FSources.push_back(&source);
}

void TAudioOutput::RemoveSource(TAudioSource& source) {
    std::lock_guard lock(FMutex);
    std::erase(FSources, &source);
}

void TAudioOutput::Render(int16_t* out, size_t frames) {
    std::lock_guard lock(FMutex);
    RenderLocked(out, frames, TPull::Complete);
}

void TAudioOutput::SetTap(TTap tap) {
    std::lock_guard lock(FMutex);
    FTap = std::move(tap);
}

void TAudioOutput::RenderLocked(int16_t* out, size_t frames, TPull pull) {
    const size_t samples = frames * kOutputChannels;
    FMix.assign(samples, 0);
    for (TAudioSource* source : FSources) source->MixInto(FMix.data(), frames, pull);
    for (size_t i = 0; i < samples; ++i)
        out[i] = static_cast<int16_t>(std::clamp<int32_t>(FMix[i], INT16_MIN, INT16_MAX));
    if (FTap) FTap(out, frames);
}

}  // namespace jigsaw
