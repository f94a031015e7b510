#pragma once

#include <functional>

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
void ForEachInOrder(int count, int threads, const std::function<void(int worker, int k)>& work,
                    const std::function<void(int k)>& done);

}  // namespace jigsaw
