#include "sound/AudioOutput.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <system_error>

#include "sound/SdlAudio.h"

namespace jigsaw {

namespace {

// About 5.8 ms at 44.1 kHz: a sound starts within one pull of its Play, well inside the 10 ms
// in which a click seems to answer the hand at once. A device that wants larger pulls gets its
// way; the decoding threads keep about 190 ms ahead, so small pulls never starve them.
constexpr size_t kDeviceFrames = 256;

}  // namespace

struct TAudioOutput::TDevice {
    const TSdlAudio* Sdl = nullptr;
    SDL_AudioDeviceID Id = 0;
    bool Subsystem = false;  // opened through SDL_InitSubSystem, closed by SDL_QuitSubSystem
    bool DirectInit =
        false;  // the dummy driver brought up by SDL_AudioInit, closed by SDL_AudioQuit

    ~TDevice() {
        std::lock_guard lock(TSdlAudio::CallMutex());
        if (Id != 0) Sdl->CloseAudioDevice(Id);
        if (Subsystem) Sdl->QuitSubSystem(SDL_INIT_AUDIO);
        if (DirectInit) Sdl->AudioQuit();
    }
};

struct TAudioOutput::TSilentThread {
    std::mutex Mutex;
    std::condition_variable_any Wake;
    // Last, so that it is stopped and joined before the rest goes.
    std::jthread Thread;

    void Run(TAudioOutput& output, const std::stop_token& stop) {
        using Clock = std::chrono::steady_clock;
        const auto period = std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double>(static_cast<double>(kDeviceFrames) / kOutputRate));
        std::vector<int16_t> scratch(kDeviceFrames * kOutputChannels);
        auto next = Clock::now();
        std::unique_lock lock(Mutex);
        while (!stop.stop_requested()) {
            lock.unlock();
            {
                std::lock_guard outputLock(output.FMutex);
                output.RenderLocked(scratch.data(), kDeviceFrames, TPull::Now);
            }
            lock.lock();
            next += period;
            // After a long stall (a suspended machine) start afresh instead of racing to catch up.
            if (Clock::now() > next + std::chrono::seconds(1)) next = Clock::now();
            Wake.wait_until(lock, stop, next, [] { return false; });
        }
    }
};

TAudioOutput::TAudioOutput(TPassKey, TAudioOutputKind kind) : FKind(kind) {}

TAudioOutput::~TAudioOutput() {
    // The opener first: it may yet start the silent thread or hand over a device.
    FOpener.request_stop();
    if (FOpener.joinable()) FOpener.join();
    FSilent.reset();  // stops and joins the silent thread
    FDevice.reset();  // closing the device waits for a running callback
}

std::shared_ptr<TAudioOutput> TAudioOutput::Shared() {
    static std::mutex mutex;
    static std::weak_ptr<TAudioOutput> shared;
    std::lock_guard lock(mutex);
    if (auto output = shared.lock()) return output;
    auto output = std::make_shared<TAudioOutput>(TPassKey{}, TAudioOutputKind::Device);
    output->FOpenState = TOpenState::NotStarted;
    output->FBufferFrames = kDeviceFrames;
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
    output->StartSilentThread();
    return output;
}

void TAudioOutput::StartSilentThread() {
    FSilent = std::make_unique<TSilentThread>();
    TSilentThread& silent = *FSilent;
    silent.Thread =
        std::jthread([this, &silent](std::stop_token stop) { silent.Run(*this, stop); });
}

void TAudioOutput::Open() {
    std::unique_lock lock(FOpenMutex);
    if (FOpenState != TOpenState::NotStarted) return;
    FOpenState = TOpenState::Opening;
    try {
        FOpener = std::jthread([this](std::stop_token stop) {
            OpenDevice(stop);
            if (const TSdlAudio* sdl = TSdlAudio::Get()) {
                std::lock_guard sdlLock(TSdlAudio::CallMutex());
                sdl->TLSCleanup();
            }
        });
    } catch (const std::system_error&) {
        // No thread to spare: the caller opens the device itself.
        lock.unlock();
        OpenDevice({});
    }
}

void TAudioOutput::WaitUntilOpen() {
    Open();
    std::unique_lock lock(FOpenMutex);
    FOpened.wait(lock, [this] { return FOpenState == TOpenState::Open; });
}

TAudioOutputKind TAudioOutput::Kind() {
    WaitUntilOpen();
    std::lock_guard lock(FOpenMutex);
    return FKind;
}

std::string TAudioOutput::DriverName() {
    WaitUntilOpen();
    std::lock_guard lock(FOpenMutex);
    return FDriverName;
}

size_t TAudioOutput::BufferFrames() {
    WaitUntilOpen();
    std::lock_guard lock(FOpenMutex);
    return FBufferFrames;
}

void TAudioOutput::OpenDevice(const std::stop_token& stop) {
    auto device = std::make_unique<TDevice>();
    device->Sdl = TSdlAudio::Get();
    const TSdlAudio* sdl = device->Sdl;

    SDL_AudioSpec want{};
    want.freq = kOutputRate;
    want.format = AUDIO_S16SYS;
    want.channels = kOutputChannels;
    want.samples = kDeviceFrames;
    want.callback = &TAudioOutput::DeviceCallback;
    want.userdata = this;
    SDL_AudioSpec have{};

    std::unique_lock sdlLock(TSdlAudio::CallMutex(), std::defer_lock);
    if (sdl != nullptr) {
        sdlLock.lock();
        // The game owns its signals and its windows; SDL is only asked for sound.
        sdl->SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        // A driver the user names is SDL's business; otherwise SDL is told what is there, for
        // this open only: the hint goes again once SDL has read it, and at its normal priority
        // it never hides a driver named later in the process.
        const char* chosen = std::getenv("SDL_AUDIODRIVER");
        const bool tell = chosen == nullptr || *chosen == 0;
        if (tell) {
            const std::string known = KnownAudioDrivers(std::getenv("XDG_RUNTIME_DIR"),
                                                        std::getenv("PULSE_SERVER"), "/dev/snd");
            sdl->SetHintWithPriority(SDL_HINT_AUDIODRIVER, known.c_str(), SDL_HINT_NORMAL);
        }
        device->Subsystem = sdl->InitSubSystem(SDL_INIT_AUDIO) == 0;
        if (tell && sdl->ResetHint != nullptr) sdl->ResetHint(SDL_HINT_AUDIODRIVER);
        if (device->Subsystem)
            device->Id =
                sdl->OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
        if (device->Id == 0) {
            // No card or no sound server: SDL's dummy driver consumes at real time without one.
            if (device->Subsystem) sdl->QuitSubSystem(SDL_INIT_AUDIO);
            device->Subsystem = false;
            device->DirectInit = sdl->AudioInit("dummy") == 0;
            if (device->DirectInit)
                device->Id =
                    sdl->OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
        }
    }

    const char* driver = device->Id != 0 && sdl != nullptr ? sdl->GetCurrentAudioDriver() : nullptr;
    if (sdlLock.owns_lock()) sdlLock.unlock();

    SDL_AudioDeviceID started = 0;
    {
        std::lock_guard lock(FOpenMutex);
        if (device->Id != 0) {
            FDriverName = driver != nullptr ? driver : "";
            FBufferFrames = have.samples != 0 ? have.samples : kDeviceFrames;
            started = device->Id;
            FDevice = std::move(device);
        } else {
            // Not even SDL's dummy driver: our own silent puller keeps sounds in time.
            FKind = TAudioOutputKind::Silent;
            FBufferFrames = kDeviceFrames;
            // Unless the output is going: nothing would pull from it any more.
            if (!stop.stop_requested()) StartSilentThread();
        }
        FOpenState = TOpenState::Open;
    }
    FOpened.notify_all();
    // Unpaused outside the lock: from here on SDL holds its own lock around every pull. An
    // output that went while the device opened leaves it paused; its end closes it.
    if (started != 0 && !stop.stop_requested()) {
        std::lock_guard lock(TSdlAudio::CallMutex());
        sdl->PauseAudioDevice(started, 0);
    }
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
