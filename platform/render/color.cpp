/*
 * Scales colours between bytes and floats by 255; the way back clamps to [0, 1] first, so
 * out-of-range values and NaN still give valid bytes.
 */
#include "platform/render/color.h"

#include <algorithm>
#include <cmath>

namespace render {

ColorF toFloat(Color c) {
    constexpr float k = 1.0f / 255.0f;
    return {c.r * k, c.g * k, c.b * k, c.a * k};
}

namespace {
uint8_t toByte(float v) {
    if (!(v > 0.0f)) return 0;  // also catches NaN
    return static_cast<uint8_t>(std::lround(std::min(v, 1.0f) * 255.0f));
}
}  // namespace

Color toColor(ColorF c) {
    return {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)};
}

}  // namespace render
