#pragma once

#include <functional>
#include <stop_token>
#include <thread>

namespace jigsaw {

// Runs work(worker, k) for every item k = 0 ... count - 1 on `threads` worker threads (worker
// 0 ... threads - 1 says which one, so that each can keep scratch of its own), and done(k) on
// the calling thread for every item in order, each as soon as that item and all before it are
// finished. With one thread or fewer everything runs on the calling thread, each item's done
// right after its work.
//
// Items are handed out in order, so the calling thread never waits long for the next one. The
// first exception thrown by work or done stops the rest of the work, and is rethrown on the
// calling thread once every worker has ended.
//
// A worker that cannot be started, for whatever reason, is done without: the work is shared by
// those that started, or done on the calling thread when none did. `start` starts one worker
// thread, handing `body` the thread's stop token; when empty, std::jthread's own constructor
// does. The workers belong to this call: on every way out, a failure included, each is told
// to stop (it finishes the item in hand and takes no other) and is joined before it returns.
using TThreadStarter = std::function<std::jthread(std::function<void(std::stop_token)> body)>;
void ForEachInOrder(int count, int threads, const std::function<void(int worker, int k)>& work,
                    const std::function<void(int k)>& done, const TThreadStarter& start = {});

// The cores this process may run on: its affinity mask, which taskset or a container's CPU set
// narrows, where std::thread::hardware_concurrency counts every core of the machine. At least 1.
[[nodiscard]] int UsableCores();

}  // namespace jigsaw
