/*
 * Runs ForEachInOrder with recording callbacks and checks the order they see: work may be spread
 * over several workers, while done follows item order on the calling thread. The first test covers
 * full runs at several thread counts, the second a throwing item and an empty range.
 */
#include "engine/OrderedWork.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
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

}  // namespace
}  // namespace jigsaw
