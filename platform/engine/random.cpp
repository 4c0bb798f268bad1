/*
 * Feeds one process-wide generator into the public draws. setRandomSeed rewrites its four state
 * words, and the draws advance them; some integer ranges take more than one step. Because the
 * draws share that state, adding or removing a single call can shift the results of those after
 * it.
 */
#include "platform/engine/random.h"

namespace engine {

namespace {

// xoshiro256** seeded through splitmix64: small, fast and the same everywhere.
struct Generator {
    std::uint64_t s[4];

    void seed(std::uint64_t value) {
        for (auto& word : s) {
            value += 0x9e3779b97f4a7c15ULL;
            std::uint64_t z = value;
            z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
            z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
            word = z ^ (z >> 31);
        }
    }

    static std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

    std::uint64_t next() {
        std::uint64_t result = rotl(s[1] * 5, 7) * 9;
        std::uint64_t t = s[1] << 17;
        s[2] ^= s[0];
        s[3] ^= s[1];
        s[1] ^= s[2];
        s[0] ^= s[3];
        s[2] ^= t;
        s[3] = rotl(s[3], 45);
        return result;
    }

    // Uniform in [0, bound) without modulo bias.
    std::uint64_t below(std::uint64_t bound) {
        // Equals 2^64 mod bound: redrawing values below it leaves a count divisible by bound. For
        // bound 10 it is 6, so 0 to 5 are redrawn. bound must not be 0.
        std::uint64_t threshold = (0 - bound) % bound;
        for (;;) {
            std::uint64_t r = next();
            if (r >= threshold) return r % bound;
        }
    }

    // Uniform in [0, 1) with 53 bits.
    double unit() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }
};

Generator& generator() {
    static Generator g = [] {
        Generator fresh{};
        fresh.seed(0);
        return fresh;
    }();
    return g;
}

}  // namespace

void setRandomSeed(std::uint64_t seed) {
    generator().seed(seed);
}

long random() {
    return static_cast<long>(generator().next() >> 33);
}

long long randomInt(long long min, long long max) {
    if (max <= min) return min;
    // Subtracting as unsigned keeps a very wide range from overflowing.
    auto span = static_cast<std::uint64_t>(max) - static_cast<std::uint64_t>(min);
    // Here span + 1 would wrap to 0, and each 64-bit value is a valid result.
    if (span == UINT64_MAX) return static_cast<long long>(generator().next());
    return min + static_cast<long long>(generator().below(span + 1));
}

double randomReal(double min, double max) {
    // Written negated so that a NaN max returns min too.
    if (!(max > min)) return min;
    double value = min + (max - min) * generator().unit();
    // Rounding can land on max; keep the interval half-open.
    return value < max ? value : min;
}

float rand_0_1() {
    // Narrowing to float can round a value just under 1 up to 1.0f.
    auto value = static_cast<float>(generator().unit());
    return value < 1.0f ? value : 0.0f;
}

float rand_minus1_1() {
    return rand_0_1() * 2.0f - 1.0f;
}

}  // namespace engine
