#include "platform/skeleton/curve.h"

#include <algorithm>

namespace skeleton {

namespace {

// One coordinate of the cubic bezier from 0 to 1 with inner control values p1 and p2.
float cubic(float p1, float p2, float t) {
    float u = 1 - t;
    return 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t;
}

}  // namespace

Curve Curve::stepped() {
    Curve curve;
    curve.kind_ = Kind::Stepped;
    return curve;
}

Curve Curve::bezier(float cx1, float cy1, float cx2, float cy2) {
    Curve curve;
    curve.kind_ = Kind::Bezier;
    // Control x outside 0..1 would make time run backwards; clamping keeps x monotonic.
    curve.cx1_ = std::clamp(cx1, 0.0f, 1.0f);
    curve.cy1_ = cy1;
    curve.cx2_ = std::clamp(cx2, 0.0f, 1.0f);
    curve.cy2_ = cy2;
    for (int i = 0; i <= kSamples; ++i) {
        curve.sampleX_[i] = cubic(curve.cx1_, curve.cx2_, static_cast<float>(i) / kSamples);
    }
    return curve;
}

float Curve::apply(float percent) const {
    percent = std::clamp(percent, 0.0f, 1.0f);
    switch (kind_) {
        case Kind::Linear:
            return percent;
        case Kind::Stepped:
            return 0;
        case Kind::Bezier:
            break;
    }
    int i = 1;
    while (i < kSamples && sampleX_[i] < percent) {
        ++i;
    }
    float lo = static_cast<float>(i - 1) / kSamples;
    float hi = static_cast<float>(i) / kSamples;
    // Bisection inside the bracketing sample: x is monotonic there.
    for (int step = 0; step < 14; ++step) {
        float mid = (lo + hi) / 2;
        if (cubic(cx1_, cx2_, mid) < percent) {
            lo = mid;
        } else {
            hi = mid;
        }
    }
    return cubic(cy1_, cy2_, (lo + hi) / 2);
}

}  // namespace skeleton
