#pragma once

#include <array>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <stop_token>
#include <thread>

#include "sound/AudioOutput.h"
#include "sound/StreamDecoder.h"

namespace jigsaw {

enum class TStreamLoop { Once, Endless };

// Plays a decoder into the audio output, decoding on a thread of its own that runs from Start
// until the sound ends or Stop; the voice owns that thread and ends it (Stop, or its own end)
// before it lets go of the decoder and of the output. Decoded blocks wait in a short queue
// (about 190 ms) for the output; a Stop keeps the blocks not yet heard, so a later Start
// resumes exactly where the sound stopped, and a Start after the sound ended starts it from
// its beginning.
class TStreamVoice final : public TAudioSource {
  public:
    // `lengthFrames` is the decoder's idea of the length, 0 when it has none; the voice learns
    // the true length when it reaches the end.
    TStreamVoice(std::shared_ptr<TAudioOutput> output, std::unique_ptr<IStreamDecoder> decoder,
                 int64_t lengthFrames);
    ~TStreamVoice() override;
    TStreamVoice(const TStreamVoice&) = delete;
    TStreamVoice& operator=(const TStreamVoice&) = delete;

    // Called on the decoding thread when a play reaches the end of the sound and its last frame
    // has been pulled; never for a play that Stop cut short.
    void SetOnFinished(std::function<void()> onFinished);
    void SetLoop(TStreamLoop loop);

    // Starts the decoding thread; a voice that is playing goes on. Raises std::system_error
    // when the thread cannot be created.
    void Start();
    // Ends the play and waits for the decoding thread to end. Answers whether a play was cut
    // short (false when the voice was idle or its play had just finished).
    bool Stop();
    // Back to the first frame; for a voice that is not playing.
    void Rewind();

    [[nodiscard]] bool Playing() const;
    [[nodiscard]] bool AtEnd() const;
    // The frame that will be heard next.
    [[nodiscard]] int64_t PositionFrames() const;
    [[nodiscard]] int64_t LengthFrames() const;

    void MixInto(int32_t* mix, size_t frames, TPull pull) override;

  private:
    static constexpr size_t kBlockFrames = 1024;
    static constexpr size_t kBlocks = 8;
    struct TBlock {
        int64_t Start = 0;
        size_t Frames = 0;
        std::array<int16_t, kBlockFrames * kOutputChannels> Samples{};
    };

    void Run(std::stop_token stop);
    void RunDecoding(const std::stop_token& stop);
    void ClearQueueLocked();

    std::shared_ptr<TAudioOutput> FOutput;
    std::unique_ptr<IStreamDecoder> FDecoder;
    std::function<void()> FOnFinished;

    mutable std::mutex FMutex;
    std::condition_variable_any FSpace;  // a block was pulled, or the play ended
    std::condition_variable FData;       // a block was decoded, or decoding ended
    std::unique_ptr<std::array<TBlock, kBlocks>> FBlocks;
    size_t FHead = 0;
    size_t FCount = 0;
    size_t FOffset = 0;  // frames of the head block already pulled
    bool FPlaying = false;
    bool FStopRequested = false;
    bool FDecoded = false;  // this play's decoder reached the end
    bool FAtEnd = false;
    bool FRewindPending = false;
    TStreamLoop FLoop = TStreamLoop::Once;
    int64_t FPosition = 0;
    int64_t FLength = 0;
    int64_t FDecodePosition = 0;  // decoding thread only
    // The play's decoding thread, stopped through its token and joined by Stop; last, so that
    // even a voice torn down without Stop ends its thread before anything the thread uses goes.
    std::jthread FThread;
};

}  // namespace jigsaw
