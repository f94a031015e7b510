#include "WaveFile.h"

#include <gtest/gtest.h>

namespace jigsaw::demo {
namespace {

TEST(WaveFile, WritesAMonoSixteenBitPcmFile) {
    // The canonical 44-byte header of a RIFF WAVE file with one data chunk, then the samples
    // little-endian; values beyond full scale are clipped.
    // clang-format off
    const std::vector<std::uint8_t> expected = {
        'R', 'I', 'F', 'F', 42, 0, 0, 0, 'W', 'A', 'V', 'E',
        'f', 'm', 't', ' ', 16, 0, 0, 0,
        1, 0, 1, 0,              // PCM, one channel
        0x22, 0x56, 0, 0,        // 22050 samples a second
        0x44, 0xAC, 0, 0,        // 44100 bytes a second
        2, 0, 16, 0,             // two bytes a sample, 16 bits
        'd', 'a', 't', 'a', 6, 0, 0, 0,
        0x00, 0x00,              // 0
        0xFF, 0x7F,              // 1.5 -> 32767
        0x01, 0x80,              // -2 -> -32767
    };
    // clang-format on
    EXPECT_EQ(EncodeWave({0.0, 1.5, -2.0}, 22050), expected);
}

}  // namespace
}  // namespace jigsaw::demo
