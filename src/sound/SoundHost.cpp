/*
 * Carries callbacks from posting threads to the draining one through a queue guarded by a mutex.
 * Serial numbers bound each drain, and callbacks run with the mutex released.
 */
#include "sound/SoundHost.h"

#include <utility>

namespace jigsaw {

TSoundHost::TSoundHost(std::shared_ptr<TAudioOutput> output, TDecoderModuleLoader& decoders)
    : FOutput(std::move(output)), FDecoders(decoders) {}

void TSoundHost::Post(const void* sender, std::function<void()> report) {
    std::function<void()> onPosted;
    {
        std::lock_guard lock(FMutex);
        FQueue.push_back({sender, FNextSerial++, std::move(report)});
        // Copied under the lock and called after it, so the hook can be replaced meanwhile and may
        // itself call the host.
        onPosted = FOnPosted;
    }
    if (onPosted) onPosted();
}

void TSoundHost::Cancel(const void* sender) {
    std::lock_guard lock(FMutex);
    std::erase_if(FQueue, [sender](const TReport& report) { return report.Sender == sender; });
}

size_t TSoundHost::ProcessNotifications() {
    uint64_t limit;
    {
        std::lock_guard lock(FMutex);
        // With serials 5 and 6 queued the limit is 7; a report posted during the drain gets 7 and
        // waits.
        limit = FNextSerial;
    }
    size_t count = 0;
    for (;;) {
        std::function<void()> run;
        {
            std::lock_guard lock(FMutex);
            if (FQueue.empty() || FQueue.front().Serial >= limit) break;
            // Removed before it runs, so a report that throws is not run again.
            run = std::move(FQueue.front().Run);
            FQueue.pop_front();
        }
        // Run outside the lock: a report may stop or free players, which cancel and post.
        ++count;
        if (run) run();
    }
    return count;
}

size_t TSoundHost::PendingCount() const {
    std::lock_guard lock(FMutex);
    return FQueue.size();
}

void TSoundHost::SetOnPosted(std::function<void()> onPosted) {
    std::lock_guard lock(FMutex);
    FOnPosted = std::move(onPosted);
}

}  // namespace jigsaw
