#pragma once

#include <cstdint>
#include <vector>

namespace jigsaw::demo {

// A RIFF WAVE file of one channel of 16-bit PCM. Samples are in [-1, 1]; anything outside is
// clipped to full scale.
[[nodiscard]] std::vector<std::uint8_t> EncodeWave(const std::vector<double>& samples,
                                                   int sampleRate);

}  // namespace jigsaw::demo
