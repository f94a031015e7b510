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

}  // namespace

void ForEachInOrder(int count, int threads, const std::function<void(int worker, int k)>& work,
                    const std::function<void(int k)>& done, const TThreadStarter& start) {
    if (threads <= 1 || count <= 1) return OneByOne(count, work, done);

    std::atomic<int> next{0};
    std::atomic<bool> stop{false};
    std::mutex lock;
    std::condition_variable progressed;
    std::vector<char> finished(static_cast<size_t>(count), 0);  // guarded by lock
    std::exception_ptr failure;                                 // guarded by lock

    auto run = [&](int worker) {
        for (;;) {
            const int k = next.fetch_add(1);
            if (k >= count || stop.load()) return;
            try {
                work(worker, k);
            } catch (...) {
                const std::lock_guard<std::mutex> guard(lock);
                if (!failure) failure = std::current_exception();
                stop = true;
                progressed.notify_all();
                return;
            }
            const std::lock_guard<std::mutex> guard(lock);
            finished[static_cast<size_t>(k)] = 1;
            progressed.notify_all();
        }
    };

    // Room for every worker is made first, so that adding a started one never reallocates
    // (a failure there would drop a running thread); without that room no worker is started.
    std::vector<std::thread> pool;
    try {
        pool.reserve(static_cast<size_t>(threads));
    } catch (...) {
        return OneByOne(count, work, done);
    }
    // Every worker ends and is joined on every way out of here, a failure included.
    auto joinAll = [&] {
        stop = true;
        for (std::thread& t : pool)
            if (t.joinable()) t.join();
    };
    // A thread that cannot be started is done without, whatever the failure: the system's
    // refusal, or no memory for the thread's own state (which would otherwise leave the
    // started ones unjoined). The work is shared by those there are, or done here when there
    // are none.
    for (int w = 0; w < threads; ++w) {
        try {
            if (start)
                pool.push_back(start([&run, w] { run(w); }));
            else
                pool.emplace_back(run, w);
        } catch (...) {
            break;
        }
    }
    if (pool.empty()) return OneByOne(count, work, done);
    try {
        for (int k = 0; k < count; ++k) {
            {
                std::unique_lock<std::mutex> guard(lock);
                progressed.wait(guard, [&] { return finished[static_cast<size_t>(k)] || failure; });
                if (failure) break;
            }
            done(k);
        }
    } catch (...) {
        joinAll();
        throw;
    }
    joinAll();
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
