#include "sound/SynthesisThread.h"

#include <dlfcn.h>

#include <algorithm>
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

TSynthesisThread::TSynthesisThread() : FThread([this](std::stop_token stop) { Loop(stop); }) {}

TSynthesisThread::~TSynthesisThread() {
    Stop();
}

void TSynthesisThread::Stop() {
    FThread.request_stop();
    if (FThread.joinable()) FThread.join();
}

void TSynthesisThread::RunJob(TJob& job) {
    std::unique_lock lock(FMutex);
    if (FEnded) throw TSynthesisEnded();
    FQueue.push_back(&job);
    FWork.notify_one();
    FDone.wait(lock, [&job] { return job.Done; });
    if (job.Error) std::rethrow_exception(job.Error);
}

void TSynthesisThread::Loop(const std::stop_token& stop) {
    HoldOpenMpToThisThread();
    // Every new settings object asks each of FluidSynth's audio drivers for its options, and its
    // SDL driver asks SDL for the devices: a call into SDL on this thread while the audio
    // output opens SDL on its own. The synthesizers here only render into buffers and never
    // play through a driver of FluidSynth's, so none is asked. (Not thread-safe in FluidSynth:
    // made here, before this thread's first settings, as every FluidSynth call is.)
    const char* noDrivers[] = {nullptr};
    fluid_audio_driver_register(noDrivers);
    // Its complaints about a soundfont or a tune would only reach stderr.
    for (int level = FLUID_PANIC; level < LAST_LOG_LEVEL; ++level)
        fluid_set_log_function(level, nullptr, nullptr);
    Serve(stop);
    End();
}

void TSynthesisThread::Serve(const std::stop_token& stop) {
    std::unique_lock lock(FMutex);
    for (;;) {
        if (!FWork.wait(lock, stop, [this] { return !FQueue.empty(); })) return;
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
        if (FQueue.empty() && !stop.stop_requested()) {
            // Idle: the synthesizer for the next tune is made now rather than when it starts.
            lock.unlock();
            MakeSpare();
            lock.lock();
        }
    }
}

void TSynthesisThread::End() {
    {
        std::lock_guard lock(FMutex);
        FEnded = true;
        for (TJob* job : FQueue) {
            job->Error = std::make_exception_ptr(TSynthesisEnded());
            job->Done = true;
        }
        FQueue.clear();
    }
    FDone.notify_all();
    // On this thread, as every FluidSynth call: what the thread still holds, and what decoders
    // still had on loan (they can use it no more, as their jobs are refused).
    Delete(FSpare);
    for (TSynth& lent : FLent) Delete(lent);
    FLent.clear();
}

TSynthesisThread::TSynth TSynthesisThread::Make(const std::string& soundFont) {
    TSynth made;
    made.Settings = new_fluid_settings();
    if (made.Settings == nullptr) return made;
    fluid_settings_setnum(made.Settings, "synth.sample-rate", kOutputRate);
    fluid_settings_setnum(made.Settings, "synth.gain", kSynthGain);
    // Only this thread ever calls it.
    fluid_settings_setint(made.Settings, "synth.threadsafe-api", 0);
    made.Synth = new_fluid_synth(made.Settings);
    if (made.Synth == nullptr || fluid_synth_sfload(made.Synth, soundFont.c_str(), 1) < 0) {
        Delete(made);
        made = {};
    }
    return made;
}

void TSynthesisThread::Delete(TSynth& synth) {
    if (synth.Synth != nullptr) delete_fluid_synth(synth.Synth);
    if (synth.Settings != nullptr) delete_fluid_settings(synth.Settings);
    synth = {};
}

fluid_synth_t* TSynthesisThread::Acquire(const std::string& soundFont) {
    if (FSoundFont.empty()) FSoundFont = soundFont;
    TSynth made = FSpare;
    FSpare = {};
    if (made.Synth == nullptr) made = Make(FSoundFont);
    if (made.Synth == nullptr) return nullptr;
    FLent.push_back(made);
    FWantSpare = true;
    return made.Synth;
}

void TSynthesisThread::MakeSpare() {
    if (!FWantSpare) return;
    FWantSpare = false;
    // FluidSynth keeps one copy of a soundfont file's samples for all the synthesizers that
    // loaded it, so this one only reads the file's instrument tables, and while it waits it
    // keeps the samples loaded for the next tune.
    FSpare = Make(FSoundFont);
}

void TSynthesisThread::Release(fluid_synth_t* synth) {
    // A fresh synthesizer for every tune rather than a reset one: a reset lets the voices ring
    // on in their release and leaves the reverb's tail, which the next tune would start with.
    auto lent = std::find_if(FLent.begin(), FLent.end(),
                             [synth](const TSynth& s) { return s.Synth == synth; });
    if (lent == FLent.end()) return;
    Delete(*lent);
    FLent.erase(lent);
}

}  // namespace jigsaw
