#pragma once

#include <cstdint>

namespace jigsaw::demo {

// A small generator of our own so that every build paints and synthesises the same bytes,
// whatever the seed of the game's own generator is.
class TDemoRandom {
  public:
    explicit TDemoRandom(std::uint64_t seed) : FState(seed * 0x9E3779B97F4A7C15ull + 1) {}

    // Uniform in [0, 1).
    double Next() {
        FState ^= FState << 13;
        FState ^= FState >> 7;
        FState ^= FState << 17;
        return static_cast<double>(FState >> 11) * (1.0 / 9007199254740992.0);
    }
    double Range(double low, double high) { return low + (high - low) * Next(); }
    int Int(int n) { return static_cast<int>(Next() * n); }

  private:
    std::uint64_t FState;
};

}  // namespace jigsaw::demo
