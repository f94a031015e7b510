#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace jigsaw {

// The PCM sound of a RIFF wave file, in the file's own sample format.
struct TWavePcm {
    uint32_t SampleRate = 0;
    uint16_t Channels = 0;       // 1 or 2
    uint16_t BitsPerSample = 0;  // 8 (unsigned) or 16 (signed, little-endian)
    size_t Frames = 0;
    std::vector<uint8_t> Samples;  // Frames * Channels * BitsPerSample / 8 bytes

    // One sample scaled to signed 16 bits; `channel` 1 of a mono sound is its only channel.
    [[nodiscard]] int Sample(size_t frame, int channel) const noexcept {
        const size_t index = frame * Channels + (Channels == 2 ? channel : 0);
        if (BitsPerSample == 8) return (static_cast<int>(Samples[index]) - 128) * 256;
        return static_cast<int16_t>(Samples[2 * index] | (Samples[2 * index + 1] << 8));
    }
};

// Reads the memory image of a whole RIFF wave file: PCM, 8 or 16 bits, mono or stereo, at a
// rate from 4 kHz to 192 kHz. A data chunk that claims more bytes than the file holds is cut to
// the whole frames present, as many writers leave its size unset; anything else that is not
// such a file raises EWaveMixError.
[[nodiscard]] TWavePcm ParseWaveFile(std::span<const uint8_t> image);

// Writes a canonical 44-byte-header wave file around interleaved samples (8-bit samples are
// stored unsigned, 16-bit ones little-endian).
[[nodiscard]] std::vector<uint8_t> WriteWaveFile(uint32_t sampleRate, uint16_t channels,
                                                 std::span<const int16_t> samples,
                                                 uint16_t bitsPerSample = 16);

}  // namespace jigsaw
