#include "engine/OrderedWork.h"

#include <gtest/gtest.h>

#include <sched.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <mutex>
#include <new>
#include <set>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace jigsaw {
namespace {

TEST(OrderedWork, EveryItemRunsOnceAndIsDoneInOrderOnTheCallingThread) {
    for (int threads : {0, 1, 4, 9}) {
        std::vector<std::atomic<int>> runs(300);
        std::vector<int> done;
        std::vector<std::string> trail;  // with one thread: work then done, item by item
        const std::thread::id caller = std::this_thread::get_id();
        bool onCaller = true;
        ForEachInOrder(
            300, threads,
            [&](int worker, int k) {
                ASSERT_GE(worker, 0);
                // A thread count of 0 still works as one worker, so the bound becomes max(0, 1) =
                // 1 and the index must be 0.
                ASSERT_LT(worker, std::max(threads, 1));
                ++runs[size_t(k)];
                if (threads <= 1) trail.push_back("work " + std::to_string(k));
            },
            [&](int k) {
                // Done comes after the item's own work.
                EXPECT_EQ(runs[size_t(k)].load(), 1);
                done.push_back(k);
                onCaller &= std::this_thread::get_id() == caller;
                if (threads <= 1) trail.push_back("done " + std::to_string(k));
            });
        for (const auto& r : runs) EXPECT_EQ(r.load(), 1) << threads;
        ASSERT_EQ(done.size(), 300u);
        for (int k = 0; k < 300; ++k) EXPECT_EQ(done[size_t(k)], k);
        EXPECT_TRUE(onCaller);
        if (threads <= 1) {
            // Work and done must alternate: work 0, done 0, work 1. Doing all the work first would
            // put "work 2" here.
            EXPECT_EQ(trail[2], "work 1");
        }
    }
}

TEST(OrderedWork, AFailingItemStopsTheWorkAndIsRethrownHere) {
    int last = -1;
    EXPECT_THROW(ForEachInOrder(
                     1000, 4,
                     [](int, int k) {
                         if (k == 50) throw std::runtime_error("item 50");
                     },
                     [&](int k) { last = k; }),
                 std::runtime_error);
    // How far done gets before the stop depends on timing, but item order keeps 50 and later out,
    // so last is at most 49.
    EXPECT_LT(last, 50);
    EXPECT_THROW(ForEachInOrder(
                     10, 1,
                     [](int, int k) {
                         if (k == 3) throw std::runtime_error("3");
                     },
                     [&](int k) { last = k; }),
                 std::runtime_error);
    // One worker makes it exact: 0, 1 and 2 are done before 3 throws.
    EXPECT_EQ(last, 2);
    ForEachInOrder(
        0, 4, [](int, int) { FAIL(); }, [](int) { FAIL(); });
}

// The threads of this process, as the kernel counts them.
int ThreadCount();

// The same before a test starts its threads. A sanitizer starts a thread of its own with the
// first thread of the process, which is made here, so that it is in the count already.
int ThreadsBefore() {
    std::thread([] {}).join();
    return ThreadCount();
}

int ThreadCount() {
    int count = 0;
    for ([[maybe_unused]] const auto& task : std::filesystem::directory_iterator("/proc/self/task"))
        ++count;
    return count;
}

TEST(OrderedWork, AFailureOnTheCallingThreadStopsAndJoinsEveryWorkerBeforeItLeaves) {
    const int before = ThreadsBefore();
    std::atomic<int> inside{0};
    std::atomic<int> ran{0};
    std::atomic<bool> stillRunning{false};
    EXPECT_THROW(ForEachInOrder(
                     2000, 4,
                     [&](int, int) {
                         ++inside;
                         std::this_thread::sleep_for(std::chrono::milliseconds(1));
                         ++ran;
                         --inside;
                     },
                     [&](int k) {
                         if (k == 5) throw std::runtime_error("done 5");
                     }),
                 std::runtime_error);
    // Every worker had left its item and ended when the failure came out here.
    stillRunning = inside.load() != 0;
    const int ranThen = ran.load();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(stillRunning);
    EXPECT_EQ(ran.load(), ranThen) << "a worker went on after the call had ended";
    EXPECT_LT(ranThen, 2000) << "the workers were not told to stop";
    // Joined, not only told: the kernel may take a moment to forget an ended thread.
    for (int i = 0; i < 100 && ThreadCount() != before; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(ThreadCount(), before);
}

TEST(OrderedWork, AWorkerThatCannotStartIsDoneWithout) {
    // Each starter starts `allowed` threads, then fails the way the system or the allocator
    // may: the work is shared by those that started, or done on the calling thread.
    struct TCase {
        const char* what;
        int allowed;
        std::function<void()> fail;
    } cases[] = {
        {"no memory for the first", 0, [] { throw std::bad_alloc(); }},
        {"no memory for the third", 2, [] { throw std::bad_alloc(); }},
        {"refused by the system", 1,
         [] {
             throw std::system_error(
                 std::make_error_code(std::errc::resource_unavailable_try_again));
         }},
        {"any other failure", 3, [] { throw std::runtime_error("no"); }},
    };
    for (const TCase& c : cases) {
        int started = 0;
        const TThreadStarter starter = [&](std::function<void(std::stop_token)> body) {
            if (started == c.allowed) c.fail();
            ++started;
            return std::jthread(std::move(body));
        };
        std::vector<std::atomic<int>> runs(200);
        std::mutex lock;
        std::set<int> workers;
        std::set<std::thread::id> threads;
        std::vector<int> done;
        ForEachInOrder(
            200, 6,
            [&](int worker, int k) {
                ++runs[size_t(k)];
                const std::lock_guard<std::mutex> guard(lock);
                workers.insert(worker);
                threads.insert(std::this_thread::get_id());
            },
            [&](int k) { done.push_back(k); }, starter);
        for (const auto& r : runs) EXPECT_EQ(r.load(), 1) << c.what;
        ASSERT_EQ(done.size(), 200u) << c.what;
        for (int k = 0; k < 200; ++k) EXPECT_EQ(done[size_t(k)], k) << c.what;
        EXPECT_LE(workers.size(), size_t(std::max(c.allowed, 1))) << c.what;
        for (int w : workers) EXPECT_LT(w, std::max(c.allowed, 1)) << c.what;
        if (c.allowed == 0) {
            EXPECT_EQ(threads, (std::set<std::thread::id>{std::this_thread::get_id()})) << c.what;
        }
    }
}

TEST(OrderedWork, UsableCoresFollowTheAffinityMask) {
    cpu_set_t mine;
    ASSERT_EQ(sched_getaffinity(0, sizeof mine, &mine), 0);
    EXPECT_EQ(UsableCores(), CPU_COUNT(&mine));
    // Held to one core, as `taskset -c N` holds a process.
    int first = 0;
    while (!CPU_ISSET(first, &mine)) ++first;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    const int held = UsableCores();
    ASSERT_EQ(sched_setaffinity(0, sizeof mine, &mine), 0);
    EXPECT_EQ(held, 1);
}

}  // namespace
}  // namespace jigsaw
