/*
 * Rasterises small triangle lists into an image and checks coverage, interpolation and the
 * handling of bad index lists. Each test builds vertices by hand, draws them through a canvas
 * bound to the target image, and then reads the pixels back. Expected colours follow from sampling
 * at pixel centres, half a unit in from the pixel's corner.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "pixels.h"
#include "platform/render/canvas.h"

namespace {

using render::Affine;
using render::Canvas;
using render::Color;
using render::Image;
using render::Vertex;

constexpr Color kGrey{100, 100, 100, 255};

// Two triangles sharing a diagonal, drawn translucent: a pixel covered twice would
// come out darker than the rest.
TEST(Triangles, SharedEdgesAreDrawnExactlyOnce) {
    // Each offset stresses a different edge: at 0 the shared diagonal runs exactly through pixel
    // centres, at 0.5 the left and right sides do, and at 0.3 neither happens.
    for (float offset : {0.0f, 0.3f, 0.5f}) {
        Image target(24, 24, render::kWhite);
        Canvas canvas(target);
        Color half = render::vertexColor(0, 0, 0, 128);
        std::vector<Vertex> v = {{2 + offset, 3, 0, 0, half},
                                 {20 + offset, 3, 0, 0, half},
                                 {20 + offset, 21, 0, 0, half},
                                 {2 + offset, 21, 0, 0, half}};
        std::vector<uint32_t> indices = {0, 1, 2, 0, 2, 3};
        canvas.drawTriangles(nullptr, v, indices, {});
        Color inside = target.at(10, 10);
        for (int y = 0; y < 24; ++y) {
            for (int x = 0; x < 24; ++x) {
                Color c = target.at(x, y);
                ASSERT_TRUE(c == inside || c == render::kWhite) << x << "," << y << " " << offset;
            }
        }
        // Black at 128/255 over white leaves 255 - 128 = 127. A second layer would leave about 63,
        // which the loop above would catch as a third colour.
        EXPECT_EQ(inside, (Color{127, 127, 127, 255}));
    }
}

TEST(Triangles, InterpolateTextureCoordinatesAndColours) {
    Image texture(2, 1);
    texture.at(0, 0) = {255, 0, 0, 255};
    texture.at(1, 0) = {0, 0, 255, 255};
    Image target(20, 20, kGrey);
    Canvas canvas(target);
    std::vector<Vertex> v = {{0, 0, 0, 0, render::kWhite},   {10, 0, 1, 0, render::kWhite},
                             {10, 10, 1, 1, render::kWhite}, {0, 0, 0, 0, render::kWhite},
                             {10, 10, 1, 1, render::kWhite}, {0, 10, 0, 1, render::kWhite}};
    render::DrawState nearest;
    nearest.sampling = render::Sampling::Nearest;
    // The index list is empty, so the vertices are taken three at a time in order. The square
    // covers x 5 to 15: pixel 6 samples u = 1.5 / 10 = 0.15, the red texel, and pixel 13 samples
    // 0.85, the blue one.
    canvas.drawTriangles(&texture, v, {}, Affine::translation(5, 5), nearest);
    EXPECT_EQ(render_test::canvasPixel(target, 6, 8), (Color{255, 0, 0, 255}));
    EXPECT_EQ(render_test::canvasPixel(target, 13, 8), (Color{0, 0, 255, 255}));
    EXPECT_EQ(render_test::canvasPixel(target, 4, 8), kGrey);

    // Untextured, colour running from black to white along x.
    Image ramp(10, 1, kGrey);
    Canvas rampCanvas(ramp);
    std::vector<Vertex> g = {{0, 0, 0, 0, render::kBlack},
                             {10, 0, 0, 0, render::kWhite},
                             {10, 1, 0, 0, render::kWhite},
                             {0, 1, 0, 0, render::kBlack}};
    std::vector<uint32_t> quad = {0, 1, 2, 0, 2, 3};
    rampCanvas.drawTriangles(nullptr, g, quad, {});
    // Pixel 0 has its centre at 0.5 of 10, so 0.05 x 255 is about 13; pixel 5 is at 5.5, so 0.55 x
    // 255 is about 140.
    EXPECT_TRUE(render_test::near(ramp.at(0, 0), {13, 13, 13, 255}, 2));
    EXPECT_TRUE(render_test::near(ramp.at(5, 0), {140, 140, 140, 255}, 2));
}

TEST(Triangles, BadIndicesAreSkipped) {
    Image target(8, 8, kGrey);
    Canvas canvas(target);
    std::vector<Vertex> v = {{0, 0}, {8, 0}, {8, 8}};
    // The first triple names vertex 7 of only three, and the last two indices do not make a
    // triangle. Neither may draw anything, so the target has to stay as it was.
    std::vector<uint32_t> indices = {0, 1, 7, 0, 1};
    canvas.drawTriangles(nullptr, v, indices, {});
    EXPECT_EQ(target, Image(8, 8, kGrey));
}

}  // namespace
