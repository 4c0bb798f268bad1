#pragma once

#include <cstdint>
#include <type_traits>

namespace engine {

// The one seedable random source of the platform (the engine's random and the game's "system
// random" alike). The same seed gives the same sequence on every machine.
void setRandomSeed(std::uint64_t seed);

// Like POSIX random(): uniform in [0, 2^31 - 1].
long random();
// Uniform integer in [min, max] (inclusive); min when max < min.
long long randomInt(long long min, long long max);
// Uniform real in [min, max).
double randomReal(double min, double max);
float rand_0_1();
float rand_minus1_1();

// random(min, max): integers inclusive, reals in [min, max).
template <typename T>
T random(T min, T max) {
    if constexpr (std::is_integral_v<T>) {
        return static_cast<T>(randomInt(min, max));
    } else {
        return static_cast<T>(randomReal(min, max));
    }
}

}  // namespace engine
