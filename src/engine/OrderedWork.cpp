/*
 * Runs work for the indices below count on several threads while the calling thread passes each
 * finished index to done in ascending order. Workers take indices from a shared counter and flag
 * them in finished; the caller waits for each flag in turn. An exception from work or done stops
 * further indices from being started and reaches the caller after the threads are joined.
 */
#include "engine/OrderedWork.h"

#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <system_error>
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
                    const std::function<void(int k)>& done) {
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
            // Taking the lock here also makes what work wrote visible to the caller before done(k)
            // runs.
            const std::lock_guard<std::mutex> guard(lock);
            finished[static_cast<size_t>(k)] = 1;
            progressed.notify_all();
        }
    };

    std::vector<std::thread> pool;
    pool.reserve(static_cast<size_t>(threads));
    // Every worker ends and is joined on every way out of here, a failure included.
    auto joinAll = [&] {
        // After the last done every index is finished, so stop cuts nothing short; after an
        // exception from done it keeps workers from starting more, though a running item is waited
        // for.
        stop = true;
        for (std::thread& t : pool)
            if (t.joinable()) t.join();
    };
    // A thread the system refuses is done without: the work is shared by those there are, or
    // done here when there are none.
    for (int w = 0; w < threads; ++w) {
        try {
            pool.emplace_back(run, w);
        } catch (const std::system_error&) {
            break;
        }
    }
    if (pool.empty()) return OneByOne(count, work, done);
    try {
        for (int k = 0; k < count; ++k) {
            {
                std::unique_lock<std::mutex> guard(lock);
                progressed.wait(guard, [&] { return finished[static_cast<size_t>(k)] || failure; });
                // A failure wins even when index k is finished, so completed items may go without
                // their done call.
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

}  // namespace jigsaw
