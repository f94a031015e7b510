/*
 * Turns floating-point samples into 16-bit mono and leaves the file format to WriteWaveFile.
 */
#include "WaveFile.h"

#include <algorithm>
#include <cmath>

#include "sound/WaveFile.h"

namespace jigsaw::demo {

std::vector<std::uint8_t> EncodeWave(const std::vector<double>& samples, int sampleRate) {
    std::vector<std::int16_t> pcm;
    pcm.reserve(samples.size());
    // Clamping first keeps the cast in range; -1.0 becomes -32767, not -32768.
    for (double sample : samples)
        pcm.push_back(
            static_cast<std::int16_t>(std::lround(std::clamp(sample, -1.0, 1.0) * 32767)));
    return WriteWaveFile(static_cast<std::uint32_t>(sampleRate), 1, pcm);
}

}  // namespace jigsaw::demo
