#include "sound/DecoderModuleLoader.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

namespace jigsaw {

namespace {

// Where an installed game keeps the module, relative to the program's folder.
#ifndef JIGSAW_DECODERS_FROM_BINDIR
#define JIGSAW_DECODERS_FROM_BINDIR "../libexec/jigsaw"
#endif

std::vector<std::string> GameCandidates() {
    std::vector<std::string> candidates;
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        const std::filesystem::path folder = program.parent_path();
        candidates.push_back((folder / kDecoderModuleFile).string());
        candidates.push_back((folder / JIGSAW_DECODERS_FROM_BINDIR / kDecoderModuleFile)
                                 .lexically_normal()
                                 .string());
    }
#ifdef JIGSAW_DECODERS_INSTALLED
    // A game made by appending a project to the installed player runs from anywhere; it finds
    // the module where the installation keeps it.
    candidates.push_back(std::string(JIGSAW_DECODERS_INSTALLED) + "/" + kDecoderModuleFile);
#endif
    candidates.emplace_back(kDecoderModuleFile);
    return candidates;
}

bool IsBareName(const std::string& candidate) {
    return candidate.find('/') == std::string::npos;
}

}  // namespace

TDecoderModuleLoader& TDecoderModuleLoader::Shared() {
    static TDecoderModuleLoader loader(GameCandidates());
    return loader;
}

TDecoderModuleLoader::TDecoderModuleLoader(std::vector<std::string> candidates)
    : FCandidates(std::move(candidates)) {}

TDecoderModuleLoader::~TDecoderModuleLoader() {
    FThread.request_stop();
    if (FThread.joinable()) FThread.join();
}

void TDecoderModuleLoader::LoadInBackground() {
    std::lock_guard lock(FMutex);
    if (FState != TState::NotStarted) return;
    try {
        FThread = std::jthread([this](std::stop_token stop) { Load(stop); });
        FState = TState::Loading;
    } catch (const std::system_error&) {
        // No thread to spare: the first channel that needs the module loads it itself.
    }
}

IDecoderModule* TDecoderModuleLoader::Get() {
    std::unique_lock lock(FMutex);
    if (FState == TState::NotStarted) {
        FState = TState::Loading;
        lock.unlock();
        Load({});
        lock.lock();
    }
    FDone.wait(lock, [this] { return FState == TState::Done; });
    return FModule;
}

std::string TDecoderModuleLoader::Error() {
    std::lock_guard lock(FMutex);
    return FError;
}

void TDecoderModuleLoader::Load(const std::stop_token& stop) {
    IDecoderModule* module = nullptr;
    std::string reason;
    std::string folders;
    for (const std::string& candidate : FCandidates) {
        // The program is ending: no module is wanted any more.
        if (stop.stop_requested()) {
            reason = "the program is ending";
            break;
        }
        if (!IsBareName(candidate)) {
            std::error_code error;
            if (!std::filesystem::exists(candidate, error)) {
                folders += (folders.empty() ? "" : ", ") +
                           std::filesystem::path(candidate).parent_path().string();
                continue;
            }
        }
        // Local, so that the decoders' libraries cannot stand in for the player's own symbols;
        // never closed, as decoders it made may live to the end of the process.
        void* handle = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr) {
            const char* text = dlerror();
            const std::string why = text != nullptr ? text : "it cannot be loaded";
            // A bare name the dynamic linker did not find is only one more place it is not.
            if (IsBareName(candidate) && why.rfind(candidate + ":", 0) == 0) continue;
            if (reason.empty()) reason = why;
            continue;
        }
        // A module loaded as the program ends stays unused: its entry would make the module's
        // objects while the program's own are being destroyed.
        if (stop.stop_requested()) {
            reason = "the program is ending";
            break;
        }
        auto entry = reinterpret_cast<TDecoderModuleEntry>(dlsym(handle, kDecoderModuleEntry));
        module = entry != nullptr ? entry() : nullptr;
        if (module != nullptr) break;
        dlclose(handle);
        if (reason.empty()) reason = candidate + " is not a decoder module of this program";
    }
    if (module == nullptr && reason.empty())
        reason = std::string(kDecoderModuleFile) + " is not installed" +
                 (folders.empty() ? std::string() : " in " + folders);

    std::lock_guard lock(FMutex);
    FModule = module;
    if (module == nullptr) FError = "MIDI, WMA and MP3 sounds cannot be played: " + reason;
    FState = TState::Done;
    FDone.notify_all();
}

}  // namespace jigsaw
