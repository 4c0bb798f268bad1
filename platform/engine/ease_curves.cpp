/*
 * Computes the easing curves as stateless functions from progress t to curved progress. Each one
 * first returns t unchanged at the two ends and then applies its formula in between; t is not
 * clamped. The bounce curves all build on bounceOut, and the in-out curves join two half-size
 * pieces that meet at 0.5.
 */
#include "platform/engine/ease_curves.h"

#include <cmath>
#include <numbers>

namespace engine::ease {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// Sets how far the back curves swing out: backIn dips to about -0.1 near t = 0.42.
constexpr float kBackOvershoot = 1.70158f;
// About 2.59; larger because each half of the in-out curve is scaled down by 0.5.
constexpr float kBackInOutOvershoot = kBackOvershoot * 1.525f;
constexpr float kDefaultPeriod = 0.3f;
constexpr float kDefaultInOutPeriod = 0.45f;

// The curves below are exact at the ends by construction of these guards, whatever rounding the
// formulas would give there.
bool atEnd(float t) {
    return t == 0.0f || t == 1.0f;
}

// A NaN period also takes the fallback, as the comparison is then false.
float periodOr(float period, float fallback) {
    return period > 0.0f ? period : fallback;
}

}  // namespace

float in(float t, float rate) {
    return atEnd(t) ? t : std::pow(t, rate);
}

float out(float t, float rate) {
    if (atEnd(t)) return t;
    // A rate of 0 would divide by zero, so it is answered directly with 1. Otherwise rate 2 turns
    // 0.25 into 0.5.
    return rate == 0.0f ? 1.0f : std::pow(t, 1.0f / rate);
}

float inOut(float t, float rate) {
    if (atEnd(t)) return t;
    const float doubled = t * 2.0f;
    if (doubled < 1.0f) return 0.5f * std::pow(doubled, rate);
    // The second half is the first one turned about the middle: with rate 2, t = 0.25 gives 0.125
    // and t = 0.75 gives 0.875.
    return 1.0f - 0.5f * std::pow(2.0f - doubled, rate);
}

float backIn(float t) {
    if (atEnd(t)) return t;
    return t * t * ((kBackOvershoot + 1.0f) * t - kBackOvershoot);
}

float backOut(float t) {
    if (atEnd(t)) return t;
    const float u = t - 1.0f;
    return u * u * ((kBackOvershoot + 1.0f) * u + kBackOvershoot) + 1.0f;
}

float backInOut(float t) {
    if (atEnd(t)) return t;
    const float s = kBackInOutOvershoot;
    float u = t * 2.0f;
    if (u < 1.0f) return 0.5f * (u * u * ((s + 1.0f) * u - s));
    // Moves the second half to -1..0, so t = 0.5 gives u = -1 and a result of 0.5.
    u -= 2.0f;
    return 0.5f * (u * u * ((s + 1.0f) * u + s)) + 1.0f;
}

float elasticIn(float t, float period) {
    if (atEnd(t)) return t;
    const float p = periodOr(period, kDefaultPeriod);
    const float u = t - 1.0f;
    // The power grows the swing from 1/1024 to 1. The shift by a quarter period puts the sine at
    // -1 when u = 0, so the curve arrives at 1.
    return -std::pow(2.0f, 10.0f * u) * std::sin((u - p / 4.0f) * 2.0f * kPi / p);
}

float elasticOut(float t, float period) {
    if (atEnd(t)) return t;
    const float p = periodOr(period, kDefaultPeriod);
    return std::pow(2.0f, -10.0f * t) * std::sin((t - p / 4.0f) * 2.0f * kPi / p) + 1.0f;
}

float elasticInOut(float t, float period) {
    if (atEnd(t)) return t;
    const float p = periodOr(period, kDefaultInOutPeriod);
    const float u = t * 2.0f - 1.0f;
    // Shared by both halves. At t = 0.5 it is -1, which makes either branch give 0.5.
    const float wave = std::sin((u - p / 4.0f) * 2.0f * kPi / p);
    if (u < 0.0f) return -0.5f * std::pow(2.0f, 10.0f * u) * wave;
    return 0.5f * std::pow(2.0f, -10.0f * u) * wave + 1.0f;
}

float bounceOut(float t) {
    if (atEnd(t)) return t;
    // This is 2.75 squared, so the first arc reaches 1 exactly at t = 1 / 2.75. The later arcs
    // bottom out at 0.75, 0.9375 and 0.984375, and neighbouring arcs meet at 1.
    constexpr float k = 7.5625f;
    if (t < 1.0f / 2.75f) return k * t * t;
    if (t < 2.0f / 2.75f) {
        const float u = t - 1.5f / 2.75f;
        return k * u * u + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        const float u = t - 2.25f / 2.75f;
        return k * u * u + 0.9375f;
    }
    const float u = t - 2.625f / 2.75f;
    return k * u * u + 0.984375f;
}

float bounceIn(float t) {
    return atEnd(t) ? t : 1.0f - bounceOut(1.0f - t);
}

float bounceInOut(float t) {
    if (atEnd(t)) return t;
    if (t < 0.5f) return 0.5f * bounceIn(t * 2.0f);
    return 0.5f * bounceOut(t * 2.0f - 1.0f) + 0.5f;
}

float sineIn(float t) {
    return atEnd(t) ? t : 1.0f - std::cos(t * kPi / 2.0f);
}

float sineOut(float t) {
    return atEnd(t) ? t : std::sin(t * kPi / 2.0f);
}

float sineInOut(float t) {
    return atEnd(t) ? t : -0.5f * (std::cos(kPi * t) - 1.0f);
}

float exponentialIn(float t) {
    // The end guard matters here: at t = 0 the formula alone would give 1/1024, not 0.
    return atEnd(t) ? t : std::pow(2.0f, 10.0f * (t - 1.0f));
}

float exponentialOut(float t) {
    return atEnd(t) ? t : 1.0f - std::pow(2.0f, -10.0f * t);
}

float exponentialInOut(float t) {
    if (atEnd(t)) return t;
    if (t < 0.5f) return 0.5f * std::pow(2.0f, 10.0f * (t * 2.0f - 1.0f));
    return 0.5f * (2.0f - std::pow(2.0f, -10.0f * (t * 2.0f - 1.0f)));
}

}  // namespace engine::ease
