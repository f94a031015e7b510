#pragma once

#include <SDL.h>

#include <mutex>

namespace jigsaw {

// SDL's audio functions, looked up in the SDL library when the audio device is first opened
// (on the output's own thread) instead of linked: SDL brings the sound server's libraries, some
// thirty of them, which the first frame of a game does not need.
struct TSdlAudio {
    decltype(&SDL_SetHint) SetHint = nullptr;
    decltype(&SDL_SetHintWithPriority) SetHintWithPriority = nullptr;
    decltype(&SDL_InitSubSystem) InitSubSystem = nullptr;
    decltype(&SDL_QuitSubSystem) QuitSubSystem = nullptr;
    decltype(&SDL_AudioInit) AudioInit = nullptr;
    decltype(&SDL_AudioQuit) AudioQuit = nullptr;
    decltype(&SDL_OpenAudioDevice) OpenAudioDevice = nullptr;
    decltype(&SDL_CloseAudioDevice) CloseAudioDevice = nullptr;
    decltype(&SDL_PauseAudioDevice) PauseAudioDevice = nullptr;
    decltype(&SDL_GetCurrentAudioDriver) GetCurrentAudioDriver = nullptr;
    // SDL keeps an error text per thread and frees it only for threads it made itself.
    decltype(&SDL_TLSCleanup) TLSCleanup = nullptr;
    // Since SDL 2.24; none before.
    decltype(&SDL_ResetHint) ResetHint = nullptr;

    // SDL loaded once per process and never unloaded; none when it is not installed.
    [[nodiscard]] static const TSdlAudio* Get();

    // Held around every call above. SDL's subsystems are not safe to start, stop and query
    // from several threads at once, and an output's device may be opened on its opener thread
    // while the output before it closes on another.
    [[nodiscard]] static std::mutex& CallMutex();
};

}  // namespace jigsaw
