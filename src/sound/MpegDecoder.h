#pragma once

// Part of the decoder module (see DecoderModule.h), never of the player itself.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "sound/AudioOutput.h"
#include "sound/StreamDecoder.h"

namespace jigsaw {

// Decodes MPEG-1 and MPEG-2 audio, layers I to III, from its own copy of the bytes with
// libmpg123, resampled by the library to the output's rate and always in stereo.
class TMpegDecoder final : public IStreamDecoder {
  public:
    // Reads up to the first frame header; raises EMPEGPlayerError when there is none.
    explicit TMpegDecoder(std::span<const uint8_t> data);
    ~TMpegDecoder() override;

    size_t Decode(int16_t* out, size_t frames) override;
    void Rewind() override;

    // The length found by scanning the frame headers, 0 when unknown.
    [[nodiscard]] int64_t LengthFrames() const noexcept { return FLength; }
    // Channels of the sound itself (the output is stereo all the same).
    [[nodiscard]] int SourceChannels() const noexcept { return FSourceChannels; }

  private:
    struct THandle;
    std::unique_ptr<THandle> FHandle;  // the decoder, with the bytes it reads
    int64_t FLength = 0;
    int FSourceChannels = 0;
    bool FEnded = false;
};

}  // namespace jigsaw
