#pragma once

// Part of the decoder module (see DecoderModule.h), never of the player itself.

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <stdexcept>
#include <stop_token>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

#include <fluidsynth.h>

namespace jigsaw {

// What Run throws when the thread has been told to end: the job was not run.
class TSynthesisEnded : public std::runtime_error {
  public:
    TSynthesisEnded() : std::runtime_error("the synthesis thread has ended") {}
};

// The one thread on which every FluidSynth call of the process is made, with the synthesizers
// it keeps for reuse.
//
// A soundfont load costs some tens of milliseconds and several megabytes, and FluidSynth loads
// soundfonts with an OpenMP team bound to the loading thread. Made anew for every tune, on the
// decoding thread of each play, every game left a team's worth of threads and their malloc
// arenas behind. Here every synthesizer is made and freed on this thread (with OpenMP held to
// this one thread). Each tune gets a fresh synthesizer, made beforehand while the thread is
// idle; the spare one keeps the soundfont's samples loaded, so the soundfont is read once per
// process, a tune starts without waiting for a synthesizer, and memory stays flat however many
// games are played.
//
// The decoder module holds the one of the process and stops it at the process's exit, with the
// module's objects, before the libraries it calls are unloaded. Stopping runs the jobs already
// waiting and refuses later ones, frees every synthesizer on the thread and joins the thread.
// Each decoder holds the object too, so that one still about at the exit (a sound left playing
// by a program that exits in the middle) finds its jobs refused rather than the object gone.
class TSynthesisThread {
  public:
    TSynthesisThread();
    // Stops, unless stopped already.
    ~TSynthesisThread();
    TSynthesisThread(const TSynthesisThread&) = delete;
    TSynthesisThread& operator=(const TSynthesisThread&) = delete;

    // Tells the thread to end and waits for it; from then on Run refuses every job. Not from
    // this thread.
    void Stop();

    // Runs `work` on this thread and returns when it has run; what it throws is thrown here.
    // Throws TSynthesisEnded instead once the thread has been told to end.
    template <class TWork>
    void Run(TWork&& work) {
        TJob job;
        job.Work = [](void* w) { (*static_cast<std::remove_reference_t<TWork>*>(w))(); };
        job.Argument = &work;
        RunJob(job);
    }

    // On this thread only. A synthesizer that has played nothing yet, with the soundfont loaded,
    // or none when none can be made; Release frees it. The first soundfont asked for is the one
    // of the process.
    [[nodiscard]] fluid_synth_t* Acquire(const std::string& soundFont);
    void Release(fluid_synth_t* synth);

  private:
    struct TJob {
        void (*Work)(void*) = nullptr;
        void* Argument = nullptr;
        bool Done = false;
        std::exception_ptr Error;
    };
    struct TSynth {
        fluid_settings_t* Settings = nullptr;
        fluid_synth_t* Synth = nullptr;
    };

    void RunJob(TJob& job);
    void Loop(const std::stop_token& stop);
    void Serve(const std::stop_token& stop);
    void End();
    void MakeSpare();
    [[nodiscard]] static TSynth Make(const std::string& soundFont);
    static void Delete(TSynth& synth);

    std::mutex FMutex;
    std::condition_variable_any FWork;
    std::condition_variable FDone;
    std::deque<TJob*> FQueue;
    bool FEnded = false;  // no job is taken any more
    // Touched on this thread only.
    std::string FSoundFont;
    TSynth FSpare;
    bool FWantSpare = false;
    std::vector<TSynth> FLent;
    // Last: it is stopped and joined before anything it uses goes.
    std::jthread FThread;
};

}  // namespace jigsaw
