/*
 * Checks the easing functions in three passes: exact end points and finite values over a list of
 * curves, fixed expected values at chosen points, and which curves leave the range 0 to 1. The
 * first pass works on a list in which each entry is reduced to one float-to-float call, so curves
 * with a rate or period and curves without one go through the same loop. The other two passes call
 * the functions directly with their own parameters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/ease_curves.h"

namespace {

using Curve = std::function<float(float)>;

struct NamedCurve {
    std::string name;
    Curve curve;
};

// Rates and periods are bound inside lambdas, which gives every entry the same signature. Rate 0
// and periods 0 and -1 are here on purpose: a plain division by them would give infinity or a
// reversed wave, yet the curve still has to start at 0, end at 1 and stay finite. A curve left out
// of this list gets no end point check.
std::vector<NamedCurve> allCurves() {
    namespace e = engine::ease;
    return {
        {"in 2", [](float t) { return e::in(t, 2.0f); }},
        {"out 2", [](float t) { return e::out(t, 2.0f); }},
        {"inOut 2", [](float t) { return e::inOut(t, 2.0f); }},
        {"out 0", [](float t) { return e::out(t, 0.0f); }},
        {"backIn", e::backIn},
        {"backOut", e::backOut},
        {"backInOut", e::backInOut},
        {"elasticIn", [](float t) { return e::elasticIn(t, 0.3f); }},
        {"elasticOut", [](float t) { return e::elasticOut(t, 0.3f); }},
        {"elasticInOut", [](float t) { return e::elasticInOut(t, 0.45f); }},
        {"elasticOut period 0", [](float t) { return e::elasticOut(t, 0.0f); }},
        {"elasticInOut period -1", [](float t) { return e::elasticInOut(t, -1.0f); }},
        {"bounceIn", e::bounceIn},
        {"bounceOut", e::bounceOut},
        {"bounceInOut", e::bounceInOut},
        {"sineIn", e::sineIn},
        {"sineOut", e::sineOut},
        {"sineInOut", e::sineInOut},
        {"exponentialIn", e::exponentialIn},
        {"exponentialOut", e::exponentialOut},
        {"exponentialInOut", e::exponentialInOut},
    };
}

TEST(EaseCurves, EveryCurveIsExactlyZeroAtTheStartAndOneAtTheEndAndFiniteBetween) {
    for (const NamedCurve& c : allCurves()) {
        SCOPED_TRACE(c.name);
        // The comparison is exact, so a curve that ends a rounding error away from 1 fails.
        EXPECT_EQ(c.curve(0.0f), 0.0f);
        EXPECT_EQ(c.curve(1.0f), 1.0f);
        // Samples 0.01 to 0.99; the two ends were compared above.
        for (int i = 1; i < 100; ++i) {
            EXPECT_TRUE(std::isfinite(c.curve(static_cast<float>(i) / 100.0f)));
        }
    }
}

TEST(EaseCurves, StandardValuesAtSamplePoints) {
    namespace e = engine::ease;
    struct Case {
        const char* name;
        float value;
        float expected;
    };
    // Some expected values traced: in is t^rate, so 0.5^3 = 0.125, and out is t^(1/rate), so
    // 0.25^(1/2) = 0.5. The inOut curves run the in half at double speed and half height: at 0.25
    // with rate 2 that is 0.5 * 0.5^2 = 0.125, mirrored at 0.75 to 0.875. bounceIn mirrors
    // bounceOut: 1 - 0.765625 = 0.234375.
    const Case cases[] = {
        {"in rate 2 at 0.5", e::in(0.5f, 2.0f), 0.25f},
        {"in rate 3 at 0.5", e::in(0.5f, 3.0f), 0.125f},
        {"out rate 2 at 0.25", e::out(0.25f, 2.0f), 0.5f},
        {"inOut rate 2 at 0.25", e::inOut(0.25f, 2.0f), 0.125f},
        {"inOut rate 2 at 0.75", e::inOut(0.75f, 2.0f), 0.875f},
        {"backIn at 0.5", e::backIn(0.5f), -0.0876975f},
        {"backOut at 0.5", e::backOut(0.5f), 1.0876975f},
        {"backInOut at 0.25", e::backInOut(0.25f), -0.0996818f},
        {"backInOut at 0.5", e::backInOut(0.5f), 0.5f},
        {"elasticIn at 0.5", e::elasticIn(0.5f, 0.3f), -0.015625f},
        {"elasticOut at 0.5", e::elasticOut(0.5f, 0.3f), 1.015625f},
        {"elasticInOut at 0.25", e::elasticInOut(0.25f, 0.45f), 0.0119694f},
        {"bounceOut at 0.5", e::bounceOut(0.5f), 0.765625f},
        {"bounceOut at 0.9", e::bounceOut(0.9f), 0.988125f},
        {"bounceIn at 0.5", e::bounceIn(0.5f), 0.234375f},
        {"bounceInOut at 0.25", e::bounceInOut(0.25f), 0.1171875f},
        {"sineIn at 0.5", e::sineIn(0.5f), 0.2928932f},
        {"sineOut at 0.5", e::sineOut(0.5f), 0.7071068f},
        {"sineInOut at 0.5", e::sineInOut(0.5f), 0.5f},
        {"exponentialIn at 0.5", e::exponentialIn(0.5f), 0.03125f},
        {"exponentialOut at 0.5", e::exponentialOut(0.5f), 0.96875f},
        {"exponentialInOut at 0.25", e::exponentialInOut(0.25f), 0.015625f},
        {"exponentialInOut at 0.75", e::exponentialInOut(0.75f), 0.984375f},
    };
    for (const Case& c : cases) {
        // The tolerance covers float rounding and expected values written with about seven digits.
        EXPECT_NEAR(c.value, c.expected, 2e-6f) << c.name;
    }
}

TEST(EaseCurves, BackAndElasticLeaveTheRangeWhileInOutAndSineStayInIt) {
    namespace e = engine::ease;
    // Largest sampled values. With steps of 0.01 the true peak can fall between two samples, so
    // the sampled maximum may lie slightly below it; the checks at the end leave room for that.
    float backOutMax = 0.0f;
    float elasticOutMax = 0.0f;
    for (int i = 1; i < 100; ++i) {
        const float t = static_cast<float>(i) / 100.0f;
        backOutMax = std::max(backOutMax, e::backOut(t));
        elasticOutMax = std::max(elasticOutMax, e::elasticOut(t, 0.3f));
        for (float v : {e::in(t, 2.0f), e::out(t, 2.0f), e::sineInOut(t), e::bounceOut(t),
                        e::exponentialInOut(t)}) {
            EXPECT_GE(v, 0.0f);
            EXPECT_LE(v, 1.0f);
        }
    }
    EXPECT_NEAR(backOutMax, 1.1f, 0.005f);
    // At t = 0.15 the wave is at its crest and adds 2^-1.5, about 0.354, to 1.
    EXPECT_GT(elasticOutMax, 1.3f);
}

}  // namespace
