/*
 * Checks blending from two sides. A table of factor pairs is drawn through Canvas::fillRect and
 * compared with results worked by hand, within the tolerance of render_test::near. Then random
 * spans go through blendSpan and must equal blendPixel exactly, first with the wide loops switched
 * off and then with them on. The table ties drawing to known numbers, and the second test ties the
 * span loops to the formula for a single pixel.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "pixels.h"
#include "platform/render/blend_math.h"
#include "platform/render/canvas.h"
#include "platform/render/wide.h"

namespace {

using render::BlendFactor;
using render::BlendFunc;
using render::Color;

struct BlendCase {
    // Becomes the suffix of the test's name, so GoogleTest needs it unique and made of letters,
    // digits and underscores.
    std::string name;
    BlendFunc func;
    // For premultiplied_over, red is 100 + 40 x 127 / 255 = 119.9, stored as 120; additive alpha
    // would be 328 and stops at 255.
    Color expected;
};

// Source premultiplied (100, 50, 0, 128) over destination (40, 80, 120, 200).
constexpr Color kSource{100, 50, 0, 128};
constexpr Color kDestination{40, 80, 120, 200};

class BlendFunctions : public testing::TestWithParam<BlendCase> {};

TEST_P(BlendFunctions, FollowTheGlFormula) {
    render::Image target(4, 4, kDestination);
    render::Canvas canvas(target);
    render::DrawState state;
    state.blend = GetParam().func;
    canvas.fillRect(4, 4, {}, kSource, state);
    EXPECT_TRUE(render_test::near(target.at(1, 1), GetParam().expected));
}

// Expected values worked by hand: s x Fs + d x Fd per channel, clamped to 255.
INSTANTIATE_TEST_SUITE_P(
    Render, BlendFunctions,
    testing::Values(
        BlendCase{"premultiplied_over", render::kPremultipliedAlpha, {120, 90, 60, 228}},
        BlendCase{"straight_over", render::kStraightAlpha, {70, 65, 60, 164}},
        BlendCase{
            "mask_cut", {BlendFactor::Zero, BlendFactor::OneMinusSrcAlpha}, {20, 40, 60, 100}},
        BlendCase{"replace", render::kBlendDisabled, kSource},
        BlendCase{"additive", render::kAdditive, {90, 105, 120, 255}},
        BlendCase{"multiply", {BlendFactor::DstColor, BlendFactor::Zero}, {16, 16, 0, 100}},
        BlendCase{"under", {BlendFactor::OneMinusDstAlpha, BlendFactor::One}, {62, 91, 120, 228}},
        BlendCase{"dst_alpha", {BlendFactor::DstAlpha, BlendFactor::Zero}, {78, 39, 0, 100}},
        BlendCase{
            "screen", {BlendFactor::One, BlendFactor::OneMinusSrcColor}, {124, 114, 120, 228}},
        BlendCase{"src_colour",
                  {BlendFactor::SrcColor, BlendFactor::OneMinusDstColor},
                  {73, 65, 64, 107}}),
    [](const auto& testCase) { return testCase.param.name; });

// The vector loops (128- and 256-bit) of every pair of factors must give exactly what the one-pixel
// formula gives, on every lane and on the scalar tail, including the clear and opaque shortcuts.
TEST(Blend, SpanLoopsMatchTheOnePixelFormula) {
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> byte(0, 255);
    // A quarter of the colours are clear, a quarter opaque, and the rest take a random alpha, so
    // shortcuts and full blending meet within one span.
    auto randomPremultiplied = [&]() {
        int pick = byte(rng) % 4;
        if (pick == 0) return render::kTransparent;
        uint8_t a = static_cast<uint8_t>(pick == 1 ? 255 : byte(rng));
        return render::vertexColor(static_cast<uint8_t>(byte(rng)), static_cast<uint8_t>(byte(rng)),
                                   static_cast<uint8_t>(byte(rng)), a);
    };
    for (bool wide : {false, true}) {
        render::wide::setEnabled(wide);
        // The casts walk the enumerators by value from 0, so a factor placed after
        // OneMinusDstColor would not be tested.
        for (int src = 0; src <= static_cast<int>(BlendFactor::OneMinusDstColor); ++src) {
            for (int dst = 0; dst <= static_cast<int>(BlendFactor::OneMinusDstColor); ++dst) {
                BlendFunc func{static_cast<BlendFactor>(src), static_cast<BlendFactor>(dst)};
                for (int run = 0; run < 20; ++run) {
                    // Lengths run from 1 to 40. A span of 13, for example, leaves 5 pixels after
                    // one block of eight.
                    int n = 1 + byte(rng) % 40;
                    std::vector<Color> source(static_cast<size_t>(n));
                    std::vector<Color> target(static_cast<size_t>(n));
                    std::generate(source.begin(), source.end(), randomPremultiplied);
                    std::generate(target.begin(), target.end(), randomPremultiplied);
                    // Four of the 20 runs are wholly clear and the next line makes four wholly
                    // opaque, since random spans would seldom be uniform over a full vector.
                    if (run % 5 == 0) std::fill(source.begin(), source.end(), render::kTransparent);
                    if (run % 5 == 1)
                        std::fill(source.begin(), source.end(), Color{9, 80, 200, 255});
                    // blendSpan writes over its destination, so target stays untouched for
                    // blendPixel to read below.
                    std::vector<Color> blended = target;
                    render::blendSpan(func, source.data(), blended.data(), n);
                    for (size_t i = 0; i < source.size(); ++i) {
                        ASSERT_EQ(blended[i], render::blendPixel(source[i], target[i], func))
                            << "factors " << src << "," << dst << " run " << run << " pixel " << i
                            << " wide " << wide;
                    }
                }
            }
        }
    }
    // The switch outlives this test, so it is left on for those that follow.
    render::wide::setEnabled(true);
}

}  // namespace
