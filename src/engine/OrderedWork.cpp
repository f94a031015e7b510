#include "engine/OrderedWork.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace jigsaw {

namespace {

void OneByOne(int count, const std::function<void(int worker, int k)>& work,
              const std::function<void(int k)>& done) {
    for (int k = 0; k < count; ++k) {
        work(0, k);
        done(k);
    }
}

// The workers of one call. Going, it tells all of them to stop before it waits for the first,
// so that none starts another item while the others are joined.
class TWorkerPool {
  public:
    TWorkerPool() = default;
    TWorkerPool(const TWorkerPool&) = delete;
    TWorkerPool& operator=(const TWorkerPool&) = delete;
    ~TWorkerPool() { StopAndJoin(); }

    // Room for every worker, so that adding a started one never reallocates (a failure there
    // would drop a running thread).
    void Reserve(size_t workers) { FWorkers.reserve(workers); }
    void Add(std::jthread worker) { FWorkers.push_back(std::move(worker)); }
    [[nodiscard]] bool Empty() const noexcept { return FWorkers.empty(); }

    void StopAndJoin() noexcept {
        for (std::jthread& worker : FWorkers) worker.request_stop();
        for (std::jthread& worker : FWorkers)
            if (worker.joinable()) worker.join();
    }

  private:
    std::vector<std::jthread> FWorkers;
};

}  // namespace

void ForEachInOrder(int count, int threads, const std::function<void(int worker, int k)>& work,
                    const std::function<void(int k)>& done, const TThreadStarter& start) {
    if (threads <= 1 || count <= 1) return OneByOne(count, work, done);

    std::atomic<int> next{0};
    std::atomic<bool> failed{false};  // a worker's item failed: the others take no more
    std::mutex lock;
    std::condition_variable progressed;
    std::vector<char> finished(static_cast<size_t>(count), 0);  // guarded by lock
    std::exception_ptr failure;                                 // guarded by lock

    auto run = [&](const std::stop_token& stop, int worker) {
        for (;;) {
            if (stop.stop_requested() || failed.load()) return;
            const int k = next.fetch_add(1);
            if (k >= count) return;
            try {
                work(worker, k);
            } catch (...) {
                const std::lock_guard<std::mutex> guard(lock);
                if (!failure) failure = std::current_exception();
                failed = true;
                progressed.notify_all();
                return;
            }
            const std::lock_guard<std::mutex> guard(lock);
            finished[static_cast<size_t>(k)] = 1;
            progressed.notify_all();
        }
    };

    // Without room for every worker no worker is started. Every worker ends and is joined on
    // every way out of here, a failure included: the pool goes before what the workers use.
    TWorkerPool pool;
    try {
        pool.Reserve(static_cast<size_t>(threads));
    } catch (...) {
        return OneByOne(count, work, done);
    }
    // A thread that cannot be started is done without, whatever the failure: the system's
    // refusal, or no memory for the thread's own state (which would otherwise leave the
    // started ones unjoined). The work is shared by those there are, or done here when there
    // are none.
    for (int w = 0; w < threads; ++w) {
        try {
            auto body = [&run, w](std::stop_token stop) { run(stop, w); };
            pool.Add(start ? start(body) : std::jthread(body));
        } catch (...) {
            break;
        }
    }
    if (pool.Empty()) return OneByOne(count, work, done);
    for (int k = 0; k < count; ++k) {
        {
            std::unique_lock<std::mutex> guard(lock);
            progressed.wait(guard, [&] { return finished[static_cast<size_t>(k)] || failure; });
            if (failure) break;
        }
        done(k);  // what it throws leaves through the pool's end, which stops and joins
    }
    pool.StopAndJoin();
    if (failure) std::rethrow_exception(failure);
}

int UsableCores() {
    cpu_set_t mask;
    CPU_ZERO(&mask);
    if (sched_getaffinity(0, sizeof mask, &mask) == 0) {
        const int cores = CPU_COUNT(&mask);
        if (cores > 0) return cores;
    }
    // A machine with more cores than the mask holds: its own count.
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

}  // namespace jigsaw
