#pragma once

#include <cmath>
#include <cstdint>

namespace render {

// std::llround for values well inside 64 bits, without the library call: the fraction
// x - trunc(x) is exact, so halves go away from zero as llround takes them.
inline int64_t roundHalfAway(double x) {
    const auto whole = static_cast<int64_t>(x);
    const double fraction = x - static_cast<double>(whole);
    if (fraction >= 0.5) return whole + 1;
    if (fraction <= -0.5) return whole - 1;
    return whole;
}

}  // namespace render
