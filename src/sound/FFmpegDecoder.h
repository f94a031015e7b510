#pragma once

// Part of the decoder module (see DecoderModule.h), never of the player itself.

#include <memory>
#include <string>
#include <vector>

#include "sound/AudioOutput.h"
#include "sound/StreamDecoder.h"

namespace jigsaw {

// Decodes the audio of an ASF file (Windows Media Audio) with FFmpeg, converted to the output's
// format with libswresample. Only the ASF demuxer and the local file protocol are allowed, so a
// damaged or hostile file is never read as something else.
class TFFmpegDecoder final : public IStreamDecoder {
  public:
    // Opens the file and its audio stream; raises EMediaPlayerError when it cannot.
    explicit TFFmpegDecoder(std::string path);
    ~TFFmpegDecoder() override;

    size_t Decode(int16_t* out, size_t frames) override;
    // Opens the file afresh: simpler and exacter than seeking in it.
    void Rewind() override;

    // The length the file's header announces, 0 when it gives none.
    [[nodiscard]] int64_t LengthFrames() const noexcept { return FLength; }

  private:
    struct TState;
    bool Refill();

    std::string FPath;
    std::unique_ptr<TState> FState;
    std::vector<int16_t> FPending;  // converted frames not handed out yet
    size_t FPendingOffset = 0;      // in samples
    int64_t FLength = 0;
};

}  // namespace jigsaw
