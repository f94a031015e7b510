#include "sound/SynthesisThread.h"

#include <dlfcn.h>

#include <thread>

#include "sound/AudioOutput.h"

namespace jigsaw {

namespace {

// FluidSynth's own gain (0.2) is quiet beside the event sounds.
constexpr double kSynthGain = 0.6;

// OpenMP's thread count is a setting of the calling thread; held to one here, a soundfont load
// starts no team. The OpenMP runtime came in with FluidSynth, if at all, so it is looked up
// rather than linked.
void HoldOpenMpToThisThread() {
    void* runtime = dlopen("libgomp.so.1", RTLD_NOW | RTLD_NOLOAD);
    if (runtime == nullptr) return;
    using TSetThreads = void (*)(int);
    if (auto set = reinterpret_cast<TSetThreads>(dlsym(runtime, "omp_set_num_threads"))) set(1);
    dlclose(runtime);
}

}  // namespace

TSynthesisThread& TSynthesisThread::Instance() {
    // Never destroyed: a tune's last decoder may go after the statics of the process.
    static TSynthesisThread* const instance = new TSynthesisThread();
    return *instance;
}

TSynthesisThread::TSynthesisThread() {
    std::thread([this] { Loop(); }).detach();
}

void TSynthesisThread::RunJob(TJob& job) {
    std::unique_lock lock(FMutex);
    FQueue.push_back(&job);
    FWork.notify_one();
    FDone.wait(lock, [&job] { return job.Done; });
    if (job.Error) std::rethrow_exception(job.Error);
}

void TSynthesisThread::Loop() {
    HoldOpenMpToThisThread();
    // Its complaints about a soundfont or a tune would only reach stderr.
    for (int level = FLUID_PANIC; level < LAST_LOG_LEVEL; ++level)
        fluid_set_log_function(level, nullptr, nullptr);
    std::unique_lock lock(FMutex);
    for (;;) {
        FWork.wait(lock, [this] { return !FQueue.empty(); });
        TJob* job = FQueue.front();
        FQueue.pop_front();
        lock.unlock();
        try {
            job->Work(job->Argument);
        } catch (...) {
            job->Error = std::current_exception();
        }
        lock.lock();
        job->Done = true;
        FDone.notify_all();
    }
}

fluid_synth_t* TSynthesisThread::Acquire(const std::string& soundFont) {
    if (!FIdle.empty()) {
        fluid_synth_t* synth = FIdle.back();
        FIdle.pop_back();
        return synth;
    }
    if (FSoundFont.empty()) FSoundFont = soundFont;
    TSynth made;
    made.Settings = new_fluid_settings();
    if (made.Settings == nullptr) return nullptr;
    fluid_settings_setnum(made.Settings, "synth.sample-rate", kOutputRate);
    fluid_settings_setnum(made.Settings, "synth.gain", kSynthGain);
    // Only this thread ever calls it.
    fluid_settings_setint(made.Settings, "synth.threadsafe-api", 0);
    made.Synth = new_fluid_synth(made.Settings);
    // A second synthesizer shares the first one's samples: FluidSynth keeps one copy of the
    // sample data of a soundfont file, however many synthesizers load it.
    if (made.Synth == nullptr || fluid_synth_sfload(made.Synth, FSoundFont.c_str(), 1) < 0) {
        if (made.Synth != nullptr) delete_fluid_synth(made.Synth);
        delete_fluid_settings(made.Settings);
        return nullptr;
    }
    FSynths.push_back(made);
    return made.Synth;
}

void TSynthesisThread::Release(fluid_synth_t* synth) {
    if (synth == nullptr) return;
    // Every voice off, every controller and program back, reverb and chorus emptied: the next
    // tune starts from silence.
    fluid_synth_system_reset(synth);
    FIdle.push_back(synth);
}

}  // namespace jigsaw
