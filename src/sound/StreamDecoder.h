#pragma once

#include <cstddef>
#include <cstdint>

namespace jigsaw {

// A decoder of one sound into output frames (stereo, 16 bits, kOutputRate). It is only used by
// one thread at a time: the voice's decoding thread while it plays, its owner otherwise.
class IStreamDecoder {
  public:
    virtual ~IStreamDecoder() = default;
    // Writes up to `frames` frames to `out` and answers how many; fewer only at the end of the
    // sound, and 0 on every call after the end until Rewind.
    virtual size_t Decode(int16_t* out, size_t frames) = 0;
    // Back to the first frame.
    virtual void Rewind() = 0;
};

}  // namespace jigsaw
