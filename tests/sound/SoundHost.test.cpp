/*
 * Exercises the host as a queue between sound threads and one owner. Posting stores a callback
 * under a key and signals the owner, cancelling drops what is queued under a key, and
 * ProcessNotifications runs the callbacks on the calling thread and answers how many it ran.
 */
#include "sound/SoundHost.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

namespace jigsaw {
namespace {

TEST(SoundHost, ReportsFromAnyThreadRunOnlyWhenTheOwnerDeliversThemInOrder) {
    TSoundHost host(TAudioOutput::CreateManual());
    std::atomic<int> woken = 0;
    host.SetOnPosted([&] { ++woken; });
    std::string log;
    // The addresses are the keys, so cancelling &a drops a1 and a2 but leaves b1.
    const int a = 0, b = 0;
    std::thread worker([&] {
        host.Post(&a, [&] { log += "a1 "; });
        host.Post(&b, [&] { log += "b1 "; });
        host.Post(&a, [&] { log += "a2 "; });
    });
    worker.join();
    EXPECT_EQ(woken, 3);
    EXPECT_EQ(log, "");
    EXPECT_EQ(host.PendingCount(), 3u);
    host.Cancel(&a);
    EXPECT_EQ(host.ProcessNotifications(), 1u);
    EXPECT_EQ(log, "b1 ");
}

TEST(SoundHost, AReportPostedWhileDeliveringWaitsForTheNextDelivery) {
    TSoundHost host(TAudioOutput::CreateManual());
    int runs = 0;
    // Declared as std::function because a lambda held by auto could not name itself in its own
    // initializer.
    std::function<void()> again = [&] {
        ++runs;
        host.Post(&host, again);  // a sound that ends as soon as it starts, repeating
    };
    host.Post(&host, again);
    EXPECT_EQ(host.ProcessNotifications(), 1u);
    EXPECT_EQ(host.ProcessNotifications(), 1u);
    EXPECT_EQ(runs, 2);
    host.Cancel(&host);
    EXPECT_EQ(host.ProcessNotifications(), 0u);
}

TEST(SoundHost, AFailingReportReachesTheCallerAndTheRestStayQueued) {
    TSoundHost host(TAudioOutput::CreateManual());
    bool ran = false;
    host.Post(nullptr, [] { throw std::runtime_error("device error"); });
    host.Post(nullptr, [&] { ran = true; });
    EXPECT_THROW(host.ProcessNotifications(), std::runtime_error);
    EXPECT_FALSE(ran);
    // The report that threw has left the queue, so this call counts just the second one.
    EXPECT_EQ(host.ProcessNotifications(), 1u);
    EXPECT_TRUE(ran);
}

}  // namespace
}  // namespace jigsaw
