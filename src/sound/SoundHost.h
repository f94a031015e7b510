#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

#include "sound/AudioOutput.h"
#include "sound/DecoderModuleLoader.h"

namespace jigsaw {

// The `Parent` of the sound channels: it hosts their media players (gives them the audio output
// to play into and the decoders to play with) and carries the players' reports to the thread
// that owns the channels.
//
// A media player reports the end of each play command from whatever thread noticed it (a
// decoding thread, or the caller's own). Reports are only queued; they run when the owner calls
// ProcessNotifications, on the owner's thread, so channel state is only ever touched there. The
// shell drains the queue from its GUI thread in one of two ways:
//  - it sets OnPosted to a function that schedules a drain on the GUI thread (for example a
//    queued call into the event loop); OnPosted runs on the posting thread and must only
//    schedule, never touch a channel or block;
//  - or it calls ProcessNotifications from a GUI timer (every 20 to 50 ms is plenty).
// The host must outlive the channels and players that have it as their parent.
class TSoundHost {
  public:
    // The decoders must outlive the host.
    explicit TSoundHost(std::shared_ptr<TAudioOutput> output,
                        TDecoderModuleLoader& decoders = TDecoderModuleLoader::Shared());
    TSoundHost(const TSoundHost&) = delete;
    TSoundHost& operator=(const TSoundHost&) = delete;

    [[nodiscard]] const std::shared_ptr<TAudioOutput>& Output() const noexcept { return FOutput; }
    [[nodiscard]] TDecoderModuleLoader& Decoders() const noexcept { return FDecoders; }

    // Any thread: queues `report` on behalf of `sender`.
    void Post(const void* sender, std::function<void()> report);
    // Drops the queued reports of `sender`; a player calls it before it goes away.
    void Cancel(const void* sender);
    // Owner's thread: runs the reports that were queued when it was called, in the order they
    // were posted, and answers how many ran. Reports posted meanwhile wait for the next call, so
    // a sound that ends as soon as it starts cannot keep the owner's thread here. An exception
    // from a report reaches the caller; the reports behind it stay queued.
    size_t ProcessNotifications();
    [[nodiscard]] size_t PendingCount() const;

    void SetOnPosted(std::function<void()> onPosted);

  private:
    struct TReport {
        const void* Sender;
        uint64_t Serial;
        std::function<void()> Run;
    };

    std::shared_ptr<TAudioOutput> FOutput;
    TDecoderModuleLoader& FDecoders;
    mutable std::mutex FMutex;
    std::deque<TReport> FQueue;
    uint64_t FNextSerial = 0;
    std::function<void()> FOnPosted;
};

}  // namespace jigsaw
