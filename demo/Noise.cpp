/*
 * Computes repeatable smooth noise without tables. Lattice hashes a grid point to a value, At
 * blends the four points around a position, and Fractal sums finer copies built from derived
 * seeds.
 */
#include "Noise.h"

#include <cmath>

namespace jigsaw::demo {

// A period below 1 becomes 1, so the remainders in Lattice never divide by zero.
TValueNoise::TValueNoise(std::uint32_t seed, int period)
    : FSeed(seed), FPeriod(period > 0 ? period : 1) {}

double TValueNoise::Lattice(int x, int y) const {
    // The second remainder brings negative coordinates into range: with period 8, -1 becomes 7.
    x = ((x % FPeriod) + FPeriod) % FPeriod;
    y = ((y % FPeriod) + FPeriod) % FPeriod;
    std::uint32_t h = FSeed ^ (static_cast<std::uint32_t>(x) * 374761393u) ^
                      (static_cast<std::uint32_t>(y) * 668265263u);
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<double>(h & 0xFFFFFF) / static_cast<double>(0xFFFFFF);
}

double TValueNoise::At(double x, double y) const {
    double fx = std::floor(x);
    double fy = std::floor(y);
    int ix = static_cast<int>(fx);
    int iy = static_cast<int>(fy);
    double tx = x - fx;
    double ty = y - fy;
    // Eases the blend so that its slope is zero at the grid lines, which avoids visible creases;
    // 0.25 becomes 0.156 and 0.5 stays.
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    double a = Lattice(ix, iy);
    double b = Lattice(ix + 1, iy);
    double c = Lattice(ix, iy + 1);
    double d = Lattice(ix + 1, iy + 1);
    double top = a + (b - a) * tx;
    double bottom = c + (d - c) * tx;
    return top + (bottom - top) * ty;
}

double TValueNoise::Fractal(double x, double y, int octaves) const {
    double sum = 0;
    double weight = 0.5;
    double total = 0;
    double scale = 1;
    for (int i = 0; i < octaves; ++i) {
        // Each octave wraps on a lattice `scale` times as fine, which keeps the sum tileable
        // over the base period.
        TValueNoise octave(FSeed + 977u * static_cast<std::uint32_t>(i),
                           FPeriod * static_cast<int>(scale));
        sum += weight * octave.At(x * scale, y * scale);
        total += weight;
        weight *= 0.5;
        scale *= 2;
    }
    // Dividing by the weights used (0.875 for three octaves) keeps the result in [0, 1]. At least
    // one octave is needed, or this is 0 / 0.
    return sum / total;
}

}  // namespace jigsaw::demo
