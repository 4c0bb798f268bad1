/*
 * Checks the texture sampling loops against slower references computed one sample at a time.
 * Bilinear runs are compared with single samples that are tinted afterwards, with the wide vector
 * path both off and on. Tinting itself is compared with a product worked out channel by channel,
 * and nearest sampling with texels picked by hand. The wide switch is shared state and is turned
 * on again at the end.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "pixels.h"
#include "platform/render/sampler.h"
#include "platform/render/wide.h"

namespace {

using render::Color;
using render::Image;
using render::TexelWalk;

// The seed is fixed, so a failing sample can be reproduced. Alpha covers the whole byte range, and
// vertexColor builds the colours.
Image noise(int w, int h) {
    std::mt19937 rng(3);
    Image image(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            auto a = static_cast<uint8_t>(rng() % 256);
            image.at(x, y) =
                render::vertexColor(static_cast<uint8_t>(rng()), static_cast<uint8_t>(rng()),
                                    static_cast<uint8_t>(rng()), a);
        }
    }
    return image;
}

// The vector loops (128- and 256-bit) must give what one sample at a time gives: along rows,
// scaled, rotated, mirrored, and across the texture's edges where taps are clamped (also walks
// that enter the texture, cross it and leave it again); with a tint, what modulating each sample
// gives.
TEST(Sampler, BilinearRunsMatchSingleSamples) {
    Image texture = noise(37, 23);
    struct Walk {
        double u, v, du, dv;
    };
    // Start and step are in texels of the 37 x 23 texture. The walk from u = -2 with step 0.7
    // enters at the left edge and reaches 26 at sample 40, while the one from u = 41 with step
    // -1.1 comes in from the right and leaves at the left, ending at -3.
    const Walk walks[] = {{3.5, 4.5, 1, 0},     {3.25, 4.75, 1, 0},   {-2, 3.3, 0.7, 0},
                          {1, 1, 0.83, 0.31},   {36, 20, -1.2, -0.4}, {10, -3, 0.2, 1.1},
                          {30.6, 12.2, 1.7, 0}, {0, 22.9, 1, 0},      {-5, 10.5, 1.05, 0.02},
                          {41, 5, -1.1, 0.3},   {7, -4, 0.1, 0.7},    {-3, 30, 0.95, -0.8},
                          {1.5, 7.2, 0.37, 0},  {0.6, 2.5, 2, 0},     {2.2, 9.9, 1.93, 0}};
    for (bool wide : {false, true}) {
        render::wide::setEnabled(wide);
        for (Color tint : {render::kWhite, Color{200, 90, 30, 210}}) {
            for (const Walk& w : walks) {
                // Converts texels to the sampler's fixed-point units and drops the fraction that
                // does not fit. This happens once for each walk, so both sides of the comparison
                // start from the same integers.
                auto fixed = [](double t) { return static_cast<int64_t>(t * render::kTexelOne); };
                TexelWalk walk{fixed(w.u), fixed(w.v), fixed(w.du), fixed(w.dv)};
                // An odd count that is no multiple of 4, 8 or 16, so a loop working in groups is
                // left with a tail.
                constexpr int kCount = 41;
                std::vector<Color> run(kCount);
                render::sampleBilinear(texture, walk, kCount, run.data(), tint);
                for (int i = 0; i < kCount; ++i) {
                    // Integer multiplication gives exactly the position reached after i steps, so
                    // no rounding error builds up between the run and the single sample.
                    TexelWalk one{walk.u + walk.du * i, walk.v + walk.dv * i, 0, 0};
                    Color single;
                    render::sampleBilinear(texture, one, 1, &single);
                    // Source and destination are the same pixel, so modulate has to work in place.
                    // Tinting comes after filtering here, and the run above must round the same
                    // way.
                    render::modulate(&single, tint, 1, &single);
                    ASSERT_EQ(run[static_cast<size_t>(i)], single)
                        << "walk from " << w.u << "," << w.v << " sample " << i << " wide " << wide
                        << " tinted " << (tint != render::kWhite);
                }
            }
        }
    }
    render::wide::setEnabled(true);
}

// Uses 37 texels in one row, again not a whole number of vector groups, so the leftover texels are
// checked too.
TEST(Sampler, ModulateScalesEveryChannelByTheVertexColour) {
    Image texels = noise(37, 1);
    // The second tint has red above its alpha and a zero channel. Each channel is scaled on its
    // own, so neither is a special case.
    for (Color tint : {render::kWhite, Color{255, 128, 0, 128}, Color{3, 250, 77, 251}}) {
        std::vector<Color> out(37);
        render::modulate(texels.row(0), tint, 37, out.data());
        for (int i = 0; i < 37; ++i) {
            Color t = texels.at(i, 0);
            Color expected{render::mul255(t.r, tint.r), render::mul255(t.g, tint.g),
                           render::mul255(t.b, tint.b), render::mul255(t.a, tint.a)};
            ASSERT_EQ(out[static_cast<size_t>(i)], expected) << i;
        }
    }
}

TEST(Sampler, NearestClampsToTheEdge) {
    Image texture = noise(5, 4);
    std::vector<Color> out(3);
    // Columns visited are -3, 1 and 5, which clamp to 0, 1 and 4 in a texture 5 wide. Row 10
    // clamps to 3, the last of 4 rows.
    render::sampleNearest(
        texture, {-3 * render::kTexelOne, 10 * render::kTexelOne, 4 * render::kTexelOne, 0}, 3,
        out.data());
    EXPECT_EQ(out[0], texture.at(0, 3));
    EXPECT_EQ(out[1], texture.at(1, 3));
    EXPECT_EQ(out[2], texture.at(4, 3));
}

}  // namespace
