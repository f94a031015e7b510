#pragma once

#include <condition_variable>
#include <mutex>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include "sound/DecoderModule.h"

namespace jigsaw {

// Finds and loads the decoder module (DecoderModule.h) once, on the first channel that needs
// it, or in the background while the game is set up, so that the pieces are cut meanwhile.
class TDecoderModuleLoader {
  public:
    // The loader of the game: the module beside the program (the build tree), in the program's
    // library folder (an installed game), or where the dynamic linker looks.
    [[nodiscard]] static TDecoderModuleLoader& Shared();

    // Tries the paths in order; a bare file name is searched for by the dynamic linker.
    explicit TDecoderModuleLoader(std::vector<std::string> candidates);
    // Stops a load in the background (no further file is tried after the one being opened) and
    // waits for it to end; a module already loaded stays loaded.
    ~TDecoderModuleLoader();
    TDecoderModuleLoader(const TDecoderModuleLoader&) = delete;
    TDecoderModuleLoader& operator=(const TDecoderModuleLoader&) = delete;

    // Starts loading on a thread of its own unless loading has begun; returns at once.
    void LoadInBackground();
    // The module, loaded here or waited for; none when it cannot be loaded.
    [[nodiscard]] IDecoderModule* Get();
    // After Get answered none: the message for the user, which says why.
    [[nodiscard]] std::string Error();

  private:
    enum class TState { NotStarted, Loading, Done };
    void Load(const std::stop_token& stop);

    const std::vector<std::string> FCandidates;
    std::mutex FMutex;
    std::condition_variable FDone;
    TState FState = TState::NotStarted;
    IDecoderModule* FModule = nullptr;
    std::string FError;
    // The load in the background; last, so that it ends before anything it fills in goes.
    std::jthread FThread;
};

}  // namespace jigsaw
