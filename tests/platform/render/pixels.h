/*
 * Gives the render tests readable colour output, a pixel lookup with y pointing up, and a colour
 * comparison with a tolerance for rounding.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>

#include "platform/render/color.h"
#include "platform/render/image.h"

namespace render {

// GoogleTest finds this by argument-dependent lookup, so it must stay in Color's namespace. The
// channels become int because bytes would print as characters.
inline void PrintTo(const Color& c, std::ostream* os) {
    *os << "(" << int{c.r} << ", " << int{c.g} << ", " << int{c.b} << ", " << int{c.a} << ")";
}

}  // namespace render

namespace render_test {

// The pixel whose centre is at canvas point (x + 0.5, y + 0.5), canvas y pointing up.
inline render::Color canvasPixel(const render::Image& image, int x, int y) {
    // Row 0 is the top: in an image 32 high, y = 5 reads row 26.
    return image.at(x, image.height() - 1 - y);
}

inline testing::AssertionResult near(render::Color actual, render::Color expected,
                                     int tolerance = 1) {
    auto off = [&](int a, int b) { return std::abs(a - b) > tolerance; };
    if (off(actual.r, expected.r) || off(actual.g, expected.g) || off(actual.b, expected.b) ||
        off(actual.a, expected.a)) {
        return testing::AssertionFailure()
               << "got " << testing::PrintToString(actual) << ", expected "
               << testing::PrintToString(expected) << " within " << tolerance;
    }
    return testing::AssertionSuccess();
}

}  // namespace render_test
