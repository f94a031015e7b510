#pragma once

#include <cstdint>

namespace jigsaw::demo {

// Smooth value noise on a lattice that wraps after `period` cells, so a texture made from it
// tiles without seams. Values lie in [0, 1].
class TValueNoise {
  public:
    TValueNoise(std::uint32_t seed, int period);

    [[nodiscard]] double At(double x, double y) const;
    // Sum of octaves, each twice the frequency and half the weight of the one before.
    [[nodiscard]] double Fractal(double x, double y, int octaves) const;

  private:
    [[nodiscard]] double Lattice(int x, int y) const;

    std::uint32_t FSeed;
    int FPeriod;
};

}  // namespace jigsaw::demo
