#include "sound/SdlAudio.h"

#include "sound/AudioOutput.h"

#include <dlfcn.h>

#include <filesystem>
#include <mutex>

namespace jigsaw {

namespace {

template <class TFunction>
bool Find(void* library, const char* name, TFunction& function) {
    function = reinterpret_cast<TFunction>(dlsym(library, name));
    return function != nullptr;
}

// The error_code overload makes a path that cannot be examined count as absent instead of
// throwing.
bool Exists(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::exists(path, error);
}

// ALSA names playback devices pcmC<card>D<device>p.
bool HasPlaybackDevice(const std::string& deviceDir) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(deviceDir, error)) {
        const std::string name = entry.path().filename().string();
        // The prefix test runs first, so back() never sees an empty name. pcmC0D0p counts; the
        // capture device pcmC0D0c does not.
        if (name.rfind("pcmC", 0) == 0 && name.back() == 'p') return true;
    }
    return false;
}

}  // namespace

const TSdlAudio* TSdlAudio::Get() {
    static std::once_flag once;
    static TSdlAudio sdl;
    static bool loaded = false;
    std::call_once(once, [] {
        void* library = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
        if (library == nullptr) return;
        loaded = Find(library, "SDL_SetHint", sdl.SetHint) &&
                 Find(library, "SDL_SetHintWithPriority", sdl.SetHintWithPriority) &&
                 Find(library, "SDL_InitSubSystem", sdl.InitSubSystem) &&
                 Find(library, "SDL_QuitSubSystem", sdl.QuitSubSystem) &&
                 Find(library, "SDL_AudioInit", sdl.AudioInit) &&
                 Find(library, "SDL_AudioQuit", sdl.AudioQuit) &&
                 Find(library, "SDL_OpenAudioDevice", sdl.OpenAudioDevice) &&
                 Find(library, "SDL_CloseAudioDevice", sdl.CloseAudioDevice) &&
                 Find(library, "SDL_PauseAudioDevice", sdl.PauseAudioDevice) &&
                 Find(library, "SDL_GetCurrentAudioDriver", sdl.GetCurrentAudioDriver) &&
                 Find(library, "SDL_TLSCleanup", sdl.TLSCleanup);
        (void)Find(library, "SDL_ResetHint", sdl.ResetHint);
    });
    return loaded ? &sdl : nullptr;
}

std::mutex& TSdlAudio::CallMutex() {
    static std::mutex mutex;
    return mutex;
}

std::string KnownAudioDrivers(const char* runtimeDir, const char* pulseServer,
                              const std::string& deviceDir) {
    std::string drivers;
    const auto add = [&drivers](const char* driver) {
        if (!drivers.empty()) drivers += ',';
        drivers += driver;
    };
    // An empty string counts as unset; otherwise the paths below would be relative to the working
    // directory.
    const bool runtime = runtimeDir != nullptr && *runtimeDir != 0;
    // PipeWire's own PulseAudio server answers on the same socket.
    if ((pulseServer != nullptr && *pulseServer != 0) ||
        (runtime && Exists(std::filesystem::path(runtimeDir) / "pulse" / "native")))
        add("pulseaudio");
    if (runtime && Exists(std::filesystem::path(runtimeDir) / "pipewire-0")) add("pipewire");
    if (HasPlaybackDevice(deviceDir)) add("alsa");
    // Added only when nothing was found, so the list is never empty.
    if (drivers.empty()) add("dummy");
    return drivers;
}

}  // namespace jigsaw
