/*
 * Keeps one process-wide generator and turns its 32-bit outputs into bounded integers. Random and
 * CurrentRandSeed seed it on demand through Randomize, which picks a seed and passes it to
 * RandSeed; that expands the seed into the four state words. The state is shared and has no lock,
 * so the order of calls determines the results.
 */
#include "base/Random.h"

#include <chrono>
#include <cstdlib>
#include <cstring>

namespace jigsaw {
namespace {

// xoshiro128** state: small, fast and of good quality; its 32-bit outputs are mapped onto
// 0 ... n - 1 by a multiply-shift, which is uniform to within 2^-32.
struct TGenerator {
    uint32_t s[4] = {0, 0, 0, 0};
    uint64_t seed = 0;
    bool seeded = false;
};

TGenerator& Generator() {
    static TGenerator g;
    return g;
}

// Advances x by reference, so that consecutive calls give different words from one seed.
uint64_t SplitMix64(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

uint32_t Rotl(uint32_t x, int k) {
    // k must lie in 1 to 31, as a shift by 32 is undefined.
    return (x << k) | (x >> (32 - k));
}

uint32_t Next(TGenerator& g) {
    uint32_t result = Rotl(g.s[1] * 5, 7) * 9;
    // Taken before s[1] changes; the updates below depend on their order.
    uint32_t t = g.s[1] << 9;
    g.s[2] ^= g.s[0];
    g.s[3] ^= g.s[1];
    g.s[1] ^= g.s[2];
    g.s[0] ^= g.s[3];
    g.s[2] ^= t;
    g.s[3] = Rotl(g.s[3], 11);
    return result;
}

}  // namespace

std::optional<uint64_t> ParseSeed(const char* text) {
    if (text == nullptr || *text == '\0' || std::strlen(text) > 20) return std::nullopt;
    uint64_t value = 0;
    for (const char* p = text; *p != '\0'; ++p) {
        if (*p < '0' || *p > '9') return std::nullopt;
        uint64_t digit = static_cast<uint64_t>(*p - '0');
        // Tests that value * 10 + digit still fits. After 1844674407370955161 a digit 5 gives
        // exactly UINT64_MAX and passes, while 6 is refused.
        if (value > (UINT64_MAX - digit) / 10) return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}

void RandSeed(uint64_t seed) {
    TGenerator& g = Generator();
    g.seed = seed;
    g.seeded = true;
    uint64_t x = seed;
    // The two outputs always differ, so the state can never be all zero, from which the generator
    // would yield only zeros.
    uint64_t a = SplitMix64(x);
    uint64_t b = SplitMix64(x);
    g.s[0] = static_cast<uint32_t>(a);
    g.s[1] = static_cast<uint32_t>(a >> 32);
    g.s[2] = static_cast<uint32_t>(b);
    g.s[3] = static_cast<uint32_t>(b >> 32);
}

uint64_t Randomize() {
    // An unset or unparsable variable gives nullopt and falls through to the clock.
    if (auto seed = ParseSeed(std::getenv("JIGSAW_SEED"))) {
        RandSeed(*seed);
        return *seed;
    }
    auto now = std::chrono::system_clock::now().time_since_epoch();
    auto seed =
        static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(now).count());
    RandSeed(seed);
    return seed;
}

uint64_t CurrentRandSeed() {
    if (!Generator().seeded) Randomize();
    return Generator().seed;
}

int32_t Random(int32_t n) {
    TGenerator& g = Generator();
    if (!g.seeded) Randomize();
    // Drawn before n is tested, so that a non-positive n also advances the sequence.
    uint32_t bits = Next(g);
    if (n <= 0) return 0;
    // For n = 6, bits of 0x80000000 give 3; the largest bits give 5, never 6.
    return static_cast<int32_t>((static_cast<uint64_t>(bits) * static_cast<uint32_t>(n)) >> 32);
}

}  // namespace jigsaw
