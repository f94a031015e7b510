#include "sound/StreamVoice.h"

#include <algorithm>
#include <chrono>

namespace jigsaw {

namespace {

// A pull that waits for a decoder gives up after this long, so that a decoder that hangs can
// stall a test but never wedge it.
constexpr auto kCompletePullTimeout = std::chrono::seconds(10);

}  // namespace

TStreamVoice::TStreamVoice(std::shared_ptr<TAudioOutput> output,
                           std::unique_ptr<IStreamDecoder> decoder, int64_t lengthFrames)
    : FOutput(std::move(output)),
      FDecoder(std::move(decoder)),
      FBlocks(std::make_unique<std::array<TBlock, kBlocks>>()),
      FLength(std::max<int64_t>(lengthFrames, 0)) {
    FOutput->AddSource(*this);
}

TStreamVoice::~TStreamVoice() {
    FOutput->RemoveSource(*this);
    Stop();
}

void TStreamVoice::SetOnFinished(std::function<void()> onFinished) {
    std::lock_guard lock(FMutex);
    FOnFinished = std::move(onFinished);
}

void TStreamVoice::SetLoop(TStreamLoop loop) {
    std::lock_guard lock(FMutex);
    FLoop = loop;
}

void TStreamVoice::Start() {
    FOutput->Open();
    {
        std::lock_guard lock(FMutex);
        if (FPlaying) return;
    }
    // The thread of a play that finished by itself may still be on its way out.
    if (FThread.joinable()) FThread.join();
    std::lock_guard lock(FMutex);
    if (FAtEnd) {
        ClearQueueLocked();
        FPosition = 0;
        FRewindPending = true;
        FAtEnd = false;
    }
    FStopRequested = false;
    FDecoded = false;
    FPlaying = true;
    try {
        FThread = std::jthread([this](std::stop_token stop) { Run(std::move(stop)); });
    } catch (...) {
        FPlaying = false;
        throw;
    }
}

bool TStreamVoice::Stop() {
    bool cutShort;
    {
        std::lock_guard lock(FMutex);
        cutShort = FPlaying;
        FPlaying = false;
        FStopRequested = true;
    }
    FThread.request_stop();
    FSpace.notify_all();
    FData.notify_all();
    if (FThread.joinable()) FThread.join();
    return cutShort;
}

void TStreamVoice::Rewind() {
    std::lock_guard lock(FMutex);
    if (FPlaying) return;
    ClearQueueLocked();
    FPosition = 0;
    FRewindPending = true;
    FAtEnd = false;
}

bool TStreamVoice::Playing() const {
    std::lock_guard lock(FMutex);
    return FPlaying;
}

bool TStreamVoice::AtEnd() const {
    std::lock_guard lock(FMutex);
    return FAtEnd;
}

int64_t TStreamVoice::PositionFrames() const {
    std::lock_guard lock(FMutex);
    return FPosition;
}

int64_t TStreamVoice::LengthFrames() const {
    std::lock_guard lock(FMutex);
    return FLength;
}

void TStreamVoice::ClearQueueLocked() {
    FHead = 0;
    FCount = 0;
    FOffset = 0;
}

void TStreamVoice::Run(std::stop_token stop) {
    try {
        RunDecoding(stop);
    } catch (...) {
        // A decoder that fails in the middle of a sound ends the sound there; what was decoded
        // before still plays out below.
    }
    std::unique_lock lock(FMutex);
    FDecoded = true;
    FData.notify_all();
    FSpace.wait(lock, stop, [this] { return FStopRequested || FCount == 0; });
    if (stop.stop_requested() || FStopRequested || !FPlaying) return;
    FPlaying = false;
    FAtEnd = true;
    FLength = std::max(FLength, FPosition);
    auto onFinished = FOnFinished;
    lock.unlock();
    if (onFinished) onFinished();
}

void TStreamVoice::RunDecoding(const std::stop_token& stop) {
    bool rewind;
    {
        std::lock_guard lock(FMutex);
        rewind = FRewindPending;
        FRewindPending = false;
    }
    // Never under the lock: the device's pull takes it, and a rewind may take longer than the
    // device waits between pulls (a MIDI rewind waits for the synthesis thread). The queue is
    // empty meanwhile, so the pull plays silence for this voice and goes on.
    if (rewind) {
        FDecoder->Rewind();
        FDecodePosition = 0;
    }
    int64_t sinceRewind = 0;
    for (;;) {
        TBlock* block;
        {
            std::unique_lock lock(FMutex);
            FSpace.wait(lock, stop, [this] { return FStopRequested || FCount < kBlocks; });
            if (stop.stop_requested() || FStopRequested) return;
            block = &(*FBlocks)[(FHead + FCount) % kBlocks];
        }
        // The free block belongs to this thread until it is counted in, so it is filled unlocked.
        const size_t frames = FDecoder->Decode(block->Samples.data(), kBlockFrames);
        bool loop;
        {
            std::lock_guard lock(FMutex);
            if (frames > 0) {
                block->Start = FDecodePosition;
                block->Frames = frames;
                ++FCount;
                FDecodePosition += static_cast<int64_t>(frames);
                sinceRewind += static_cast<int64_t>(frames);
            }
            loop = FLoop == TStreamLoop::Endless;
            if (frames < kBlockFrames) FLength = FDecodePosition;
        }
        FData.notify_all();
        if (frames == kBlockFrames) continue;
        // The end of the sound: a loop goes back to its start, unless the sound gave nothing at
        // all, which would spin for ever.
        if (!loop || sinceRewind == 0) return;
        FDecoder->Rewind();
        std::lock_guard lock(FMutex);
        FDecodePosition = 0;
        sinceRewind = 0;
    }
}

void TStreamVoice::MixInto(int32_t* mix, size_t frames, TPull pull) {
    std::unique_lock lock(FMutex);
    size_t i = 0;
    while (i < frames && FPlaying) {
        if (FCount == 0) {
            if (pull == TPull::Now || FDecoded || FStopRequested) break;
            if (!FData.wait_for(lock, kCompletePullTimeout, [this] {
                    return FCount > 0 || FDecoded || FStopRequested || !FPlaying;
                }))
                break;
            continue;
        }
        TBlock& block = (*FBlocks)[FHead];
        const size_t take = std::min(frames - i, block.Frames - FOffset);
        const int16_t* source = block.Samples.data() + FOffset * kOutputChannels;
        int32_t* target = mix + i * kOutputChannels;
        for (size_t k = 0; k < take * kOutputChannels; ++k) target[k] += source[k];
        i += take;
        FOffset += take;
        FPosition = block.Start + static_cast<int64_t>(FOffset);
        if (FOffset == block.Frames) {
            FHead = (FHead + 1) % kBlocks;
            --FCount;
            FOffset = 0;
            FSpace.notify_all();
        }
    }
}

}  // namespace jigsaw
