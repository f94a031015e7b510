#pragma once

#include <condition_variable>
#include <mutex>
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
    // Waits for a load in the background to end; the module itself stays loaded.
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
    void Load();

    const std::vector<std::string> FCandidates;
    std::mutex FMutex;
    std::condition_variable FDone;
    TState FState = TState::NotStarted;
    IDecoderModule* FModule = nullptr;
    std::string FError;
    std::thread FThread;
};

}  // namespace jigsaw
