/*
 * Draws tiny textures onto small canvases and checks single pixels where the right colour can be
 * worked out by hand. A table of transforms drives one parameterised test, and separate tests
 * cover blending, tinting, source rectangles, filtering and extreme transforms. Canvas coordinates
 * count up from the bottom while texture rows count down from the top, so an unflipped sprite
 * shows its last texel row at the lowest canvas row.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "pixels.h"
#include "platform/render/canvas.h"

namespace {

using render::Affine;
using render::Canvas;
using render::Color;
using render::Image;
using render::Sampling;
using render::TexturedQuad;
using render_test::canvasPixel;

constexpr Color kRed{255, 0, 0, 255};
constexpr Color kGreen{0, 255, 0, 255};
constexpr Color kBlue{0, 0, 255, 255};
// Differs from all four quadrant colours, so a pixel the sprite should not touch can be told from
// one it covered.
constexpr Color kGrey{100, 100, 100, 255};

// 4 x 4 texels in quadrants: red top-left, green top-right, blue bottom-left, white bottom-right.
Image quadrants() {
    // Four distinct quadrants make every turn and mirroring visible, which a symmetric texture
    // would hide.
    Image t(4, 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            bool top = y < 2;
            bool left = x < 2;
            t.at(x, y) = top ? (left ? kRed : kGreen) : (left ? kBlue : render::kWhite);
        }
    }
    return t;
}

// A canvas pixel, with y counted from the bottom, and the exact colour it must have after the
// draw.
struct Probe {
    int x;
    int y;
    Color expected;
};

// The name is for people and may contain spaces. The generator at the end of the suite turns it
// into a valid test name.
struct TransformCase {
    std::string name;
    Affine transform;
    bool flipX = false;
    bool flipY = false;
    std::vector<Probe> probes;
};

class SpriteTransforms : public testing::TestWithParam<TransformCase> {};

TEST_P(SpriteTransforms, TexelsLandWhereTheTransformPutsThem) {
    const TransformCase& c = GetParam();
    Image target(64, 64, kGrey);
    Canvas canvas(target);
    Image texture = quadrants();
    TexturedQuad quad;
    quad.source = {0, 0, 4, 4};
    quad.transform = c.transform;
    quad.flipX = c.flipX;
    quad.flipY = c.flipY;
    // Nearest sampling keeps the texel colours pure, so the probes can ask for exact equality even
    // when the sprite is scaled or turned.
    quad.state.sampling = Sampling::Nearest;
    canvas.drawTexturedQuad(texture, quad);
    for (const Probe& p : c.probes) {
        EXPECT_EQ(canvasPixel(target, p.x, p.y), p.expected) << "at " << p.x << "," << p.y;
    }
}

// Turning first and moving second sends local (x, y) to (40 - y, 10 + x). The first pixel's centre
// (0.5, 0.5) lands at (39.5, 10.5), which is canvas pixel (39, 10).
Affine rotatedQuarter() {
    return render::concat(Affine::rotation(std::numbers::pi_v<float> / 2),
                          Affine::translation(40, 10));
}

// Probes just outside the sprite pin its edges. Scaling by 2 and 3 from (20, 20) covers columns 20
// to 27 and rows 20 to 31, so column 28 and row 32 must stay grey. Mirroring maps x to 54 - x,
// which covers columns 50 to 53 and leaves 54 alone.
INSTANTIATE_TEST_SUITE_P(
    Render, SpriteTransforms,
    testing::Values(
        TransformCase{"translated",
                      Affine::translation(10, 10),
                      false,
                      false,
                      {{10, 10, kBlue},
                       {13, 10, render::kWhite},
                       {10, 13, kRed},
                       {13, 13, kGreen},
                       {9, 10, kGrey},
                       {14, 10, kGrey},
                       {10, 14, kGrey},
                       {10, 9, kGrey}}},
        TransformCase{"scaled",
                      render::concat(Affine::scaling(2, 3), Affine::translation(20, 20)),
                      false,
                      false,
                      {{20, 20, kBlue},
                       {27, 20, render::kWhite},
                       {27, 31, kGreen},
                       {28, 20, kGrey},
                       {20, 32, kGrey}}},
        TransformCase{"rotated a quarter turn",
                      rotatedQuarter(),
                      false,
                      false,
                      // Local x now runs up the canvas and local y to the left.
                      {{39, 10, kBlue},
                       {39, 13, render::kWhite},
                       {36, 10, kRed},
                       {36, 13, kGreen},
                       {40, 10, kGrey},
                       {35, 10, kGrey}}},
        TransformCase{"flipped horizontally",
                      Affine::translation(10, 30),
                      true,
                      false,
                      {{10, 30, render::kWhite}, {13, 30, kBlue}, {10, 33, kGreen}}},
        TransformCase{"flipped vertically",
                      Affine::translation(10, 30),
                      false,
                      true,
                      {{10, 30, kRed}, {13, 33, render::kWhite}}},
        TransformCase{"mirrored by a negative scale",
                      render::concat(Affine::scaling(-1, 1), Affine::translation(54, 40)),
                      false,
                      false,
                      {{53, 40, kBlue}, {50, 40, render::kWhite}, {54, 40, kGrey}}}),
    [](const auto& testCase) {
        std::string n = testCase.param.name;
        for (char& ch : n) {
            // GoogleTest accepts only letters, digits and underscores in these names, so "rotated
            // a quarter turn" becomes "rotated_a_quarter_turn". The cast matters because isalnum
            // is undefined for negative char values.
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        }
        return n;
    });

TEST(Sprite, TranslucentTexelsBlendOverTheBackground) {
    Image target(8, 8, kGrey);
    Canvas canvas(target);
    // The blend state is left at its default, so this also pins that a plain quad is blended by
    // its alpha and not copied.
    Image texture(2, 2, render::vertexColor(255, 0, 0, 128));
    TexturedQuad quad;
    quad.source = {0, 0, 2, 2};
    quad.transform = Affine::translation(3, 3);
    canvas.drawTexturedQuad(texture, quad);
    // 128 red + 100 x (127 / 255) grey.
    EXPECT_TRUE(render_test::near(canvasPixel(target, 3, 3), {178, 50, 50, 255}));
    // The column left of the quad must not receive any of its colour.
    EXPECT_EQ(canvasPixel(target, 2, 3), kGrey);
}

TEST(Sprite, OpacityAndColourScaleTheTexels) {
    Image target(4, 4, render::kTransparent);
    Canvas canvas(target);
    Image texture(4, 4, render::kWhite);
    TexturedQuad quad;
    quad.source = {0, 0, 4, 4};
    // The colour is premultiplied before it scales the texels: green 128 at alpha 128 becomes 128
    // * 128 / 255, about 64.
    quad.color = render::vertexColor(255, 128, 0, 128);
    // Without blending the product is written as it is, so the expected value does not depend on
    // the target.
    quad.state.blend = render::kBlendDisabled;
    canvas.drawTexturedQuad(texture, quad);
    EXPECT_TRUE(render_test::near(canvasPixel(target, 1, 1), {128, 64, 0, 128}));
}

TEST(Sprite, SourceRectsAndAtlasRotationPickTheRightTexels) {
    Image target(16, 16, kGrey);
    Canvas canvas(target);
    Image texture = quadrants();
    TexturedQuad quad;
    quad.state.sampling = Sampling::Nearest;
    // The right half of the texture: green over white.
    quad.source = {2, 0, 2, 4};
    quad.transform = Affine::translation(1, 1);
    canvas.drawTexturedQuad(texture, quad);
    // The source is 2 texels wide, so the quad covers columns 1 and 2 only. White is at its
    // bottom, green at its top, and column 3 stays grey.
    EXPECT_EQ(canvasPixel(target, 1, 1), render::kWhite);
    EXPECT_EQ(canvasPixel(target, 2, 4), kGreen);
    EXPECT_EQ(canvasPixel(target, 3, 1), kGrey);
    // A frame stored turned clockwise: its top-left shows at the region's top-right.
    quad.source = {0, 0, 4, 4};
    // Drawn at (8, 8), clear of the first quad, so the earlier pixels cannot satisfy these probes.
    quad.rotated = true;
    quad.transform = Affine::translation(8, 8);
    canvas.drawTexturedQuad(texture, quad);
    // Follows the corners of the stored region: its top-right green becomes the frame's top-left,
    // bottom-right white the top-right, top-left red the bottom-left and bottom-left blue the
    // bottom-right.
    EXPECT_EQ(canvasPixel(target, 8, 11), kGreen);
    EXPECT_EQ(canvasPixel(target, 8, 8), kRed);
    EXPECT_EQ(canvasPixel(target, 11, 8), kBlue);
    EXPECT_EQ(canvasPixel(target, 11, 11), render::kWhite);
}

TEST(Sprite, BilinearMatchesTexelsAtCentresAndMixesBetween) {
    Image texture(2, 1);
    texture.at(0, 0) = render::kBlack;
    texture.at(1, 0) = render::kWhite;
    Image target(8, 1, render::kTransparent);
    Canvas canvas(target);
    TexturedQuad quad;
    quad.source = {0, 0, 2, 1};
    quad.transform = Affine::scaling(4, 1);
    // Each draw replaces the target completely, so the second one below is not mixed with the
    // first.
    quad.state.blend = render::kBlendDisabled;
    canvas.drawTexturedQuad(texture, quad);
    // Pixel centres 0.5 .. 7.5 fall on texel coordinates 0.125 .. 1.875.
    EXPECT_EQ(target.at(0, 0), render::kBlack);
    // Texel centres lie at 0.5 and 1.5. Coordinate 1.875 is past the last centre, so the sample
    // clamps to pure white, just as 0.125 clamps to black at the other end.
    EXPECT_EQ(target.at(7, 0), render::kWhite);
    // Pixel 3 has its centre at 3.5 / 4 = 0.875, which is 0.375 of the way from black to white:
    // 0.375 * 255 is about 96. Pixel 4 lies at 1.125, giving 0.625 * 255, about 159.
    EXPECT_TRUE(render_test::near(target.at(3, 0), {96, 96, 96, 255}, 2));
    EXPECT_TRUE(render_test::near(target.at(4, 0), {159, 159, 159, 255}, 2));
    quad.state.sampling = Sampling::Nearest;
    canvas.drawTexturedQuad(texture, quad);
    // Nearest takes the texel the coordinate falls in: 0.875 is in texel 0 and 1.125 in texel 1,
    // so the edge is hard.
    EXPECT_EQ(target.at(3, 0), render::kBlack);
    EXPECT_EQ(target.at(4, 0), render::kWhite);
}

TEST(Sprite, DegenerateAndOffCanvasQuadsDrawNothing) {
    Image target(8, 8, kGrey);
    Canvas canvas(target);
    Image texture(4, 4, kRed);
    TexturedQuad quad;
    quad.source = {0, 0, 4, 4};
    // In turn a quad squashed to no width, one beyond the right edge, one beyond the lower left
    // corner, and one whose position is not a number. None may write a pixel or upset the draws
    // after it.
    for (Affine t : {Affine::scaling(0, 1), Affine::translation(100, 0),
                     Affine::translation(-50, -50), Affine{1, 0, 0, 1, NAN, 0}}) {
        quad.transform = t;
        canvas.drawTexturedQuad(texture, quad);
    }
    canvas.drawTexturedQuad(Image{}, quad);
    // Compares the whole image, since a stray pixel could land anywhere.
    EXPECT_EQ(target, Image(8, 8, kGrey));
}

TEST(Sprite, HugeScaleStillCoversTheCanvas) {
    Image target(8, 8, kGrey);
    Canvas canvas(target);
    Image texture(4, 4, kRed);
    TexturedQuad quad;
    quad.source = {0, 0, 4, 4};
    // The quad spans from -1e6 to 3.9e7 on both axes. Its far corner is beyond 2^24, where a float
    // no longer holds every whole number, yet the small canvas lies well inside and must be
    // filled.
    quad.transform = render::concat(Affine::scaling(1e7f, 1e7f), Affine::translation(-1e6f, -1e6f));
    canvas.drawTexturedQuad(texture, quad);
    EXPECT_EQ(canvasPixel(target, 4, 4), kRed);
}

}  // namespace
