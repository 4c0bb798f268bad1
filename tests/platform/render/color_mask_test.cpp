#include <gtest/gtest.h>

#include "pixels.h"
#include "platform/render/canvas.h"

namespace {

using render::Affine;
using render::BlendFactor;
using render::Canvas;
using render::Color;
using render::Image;
using render::TexturedQuad;
using render_test::canvasPixel;

constexpr Color kRed{255, 0, 0, 255};
constexpr Color kHalfBlue{0, 0, 128, 128};

// What the mask node does: content into a cleared target, then the mask sprite with
// (zero, 1 - src alpha) through an alpha-only write, then the mask restored.
Image maskedContent(const Image& mask, const Affine& maskTransform) {
    Image target(32, 32);
    Canvas canvas(target);
    canvas.clear(render::kTransparent);
    canvas.fillRect(32, 16, {}, kRed);                               // bottom half red
    canvas.fillRect(32, 16, Affine::translation(0, 16), kHalfBlue);  // top half faint blue
    canvas.setColorMask(false, false, false, true);
    TexturedQuad quad;
    quad.source = {0, 0, static_cast<float>(mask.width()), static_cast<float>(mask.height())};
    quad.transform = maskTransform;
    quad.state.blend = {BlendFactor::Zero, BlendFactor::OneMinusSrcAlpha};
    canvas.drawTexturedQuad(mask, quad);
    canvas.setColorMask(true, true, true, true);
    return target;
}

TEST(ColorMask, TransparentMaskLeavesTheContent) {
    Image result = maskedContent(Image(32, 32, render::kTransparent), {});
    EXPECT_EQ(canvasPixel(result, 5, 5), kRed);
    EXPECT_EQ(canvasPixel(result, 5, 25), kHalfBlue);
}

TEST(ColorMask, OpaqueWindowSizedMaskLeavesEverythingTransparent) {
    Image result = maskedContent(Image(32, 32, render::kWhite), {});
    for (int y : {0, 10, 20, 31}) {
        for (int x : {0, 15, 31}) EXPECT_EQ(canvasPixel(result, x, y).a, 0) << x << "," << y;
    }
    // Shown as the mask node shows its texture, nothing of it reaches the screen.
    Image screen(32, 32, {30, 60, 90, 255});
    Canvas canvas(screen);
    TexturedQuad quad;
    quad.source = {0, 0, 32, 32};
    quad.state.blend = render::kStraightAlpha;
    canvas.drawTexturedQuad(result, quad);
    EXPECT_EQ(canvasPixel(screen, 5, 5), (Color{30, 60, 90, 255}));
}

TEST(ColorMask, ContentOutsideTheMaskKeepsColourAndAlpha) {
    // An opaque 8 x 8 mask over the bottom-left corner, half opaque beside it.
    Image mask(16, 8, render::kWhite);
    for (int y = 0; y < 8; ++y) {
        for (int x = 8; x < 16; ++x) mask.at(x, y) = render::vertexColor(255, 255, 255, 128);
    }
    Image result = maskedContent(mask, {});
    EXPECT_EQ(canvasPixel(result, 3, 3).a, 0);
    EXPECT_EQ(canvasPixel(result, 3, 3).r, 255) << "colour writes were off for the mask";
    EXPECT_EQ(canvasPixel(result, 12, 3).a, 127);
    EXPECT_EQ(canvasPixel(result, 20, 3), kRed);
    EXPECT_EQ(canvasPixel(result, 3, 12), kRed);
    EXPECT_EQ(canvasPixel(result, 3, 25), kHalfBlue);
}

TEST(ColorMask, AppliesOnlyToDrawsMadeWhileItIsSet) {
    Image target(4, 4, render::kTransparent);
    Canvas canvas(target);
    canvas.setColorMask(true, false, true, false);
    canvas.fillRect(4, 4, {}, render::kWhite);
    EXPECT_EQ(target.at(0, 0), (Color{255, 0, 255, 0}));
    canvas.setColorMask(true, true, true, true);
    canvas.fillRect(4, 4, {}, kHalfBlue, {render::kBlendDisabled});
    EXPECT_EQ(target.at(0, 0), kHalfBlue);
}

}  // namespace
