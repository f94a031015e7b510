#pragma once

#include <cstdint>
#include <optional>

namespace jigsaw {

// The one uniform random generator of the process. Every random draw of the game goes through
// Random(n), so that the order of draws alone decides a run.
//
// The generator seeds itself on first use from the time of day, or from the environment
// variable JIGSAW_SEED (a decimal number) when it is set, so that a run can be repeated.

// A uniform integer in 0 ... n - 1. A non-positive n answers 0 and still counts as a draw.
[[nodiscard]] int32_t Random(int32_t n);

// Restarts the sequence from a known seed.
void RandSeed(uint64_t seed);

// Seeds from JIGSAW_SEED when set, else from the time of day; returns the seed used.
uint64_t Randomize();

// The seed the current sequence started from.
[[nodiscard]] uint64_t CurrentRandSeed();

// Parses a JIGSAW_SEED value; nullopt when it is not a plain decimal number.
[[nodiscard]] std::optional<uint64_t> ParseSeed(const char* text);

}  // namespace jigsaw
