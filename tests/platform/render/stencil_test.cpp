/*
 * Draws shapes into a canvas's stencil and checks which pixels of a later fill get through, then
 * does the same for the scissor rectangle. The clipping tests share one path: a picture is drawn
 * with colour writes off so that it only marks a stencil bit, the stencil state is switched to a
 * content test, and a red fill over a grey target shows where the test passed. The order matters,
 * because the content test reads marks that the shape draw has to have left first.
 */
#include <gtest/gtest.h>

#include <optional>

#include "pixels.h"
#include "platform/render/canvas.h"

namespace {

using render::Affine;
using render::Canvas;
using render::Color;
using render::Image;
using render::TexturedQuad;
using render_test::canvasPixel;

constexpr Color kGrey{100, 100, 100, 255};
constexpr Color kRed{255, 0, 0, 255};

// A 30 x 10 stencil picture in three bands of alpha: 0.1, 0.3 and 1.0, left to right.
Image bandedStencil() {
    Image s(30, 10);
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 30; ++x) {
            // As fractions of 255 these are about 0.102, 0.302 and 1.0, so a threshold of 0.2
            // separates the first band from the other two.
            uint8_t a = x < 10 ? 26 : x < 20 ? 77 : 255;
            s.at(x, y) = render::vertexColor(255, 255, 255, a);
        }
    }
    return s;
}

// Marks one stencil bit with a shape. Colour writes and the alpha test are put back at the end,
// but the stencil state is left in mask-writing mode, so the caller has to set its own before
// drawing content.
void drawStencilShape(Canvas& canvas, const Image& shape, const Affine& at, uint8_t bit,
                      bool inverted, float threshold) {
    // The clear is given the bit as well as the value: a nested level must not wipe the marks of
    // the level outside it.
    canvas.clearStencil(render::clipLayerClearValue(bit, inverted), bit);
    canvas.setStencil(render::clipMaskWrite(bit, inverted));
    canvas.setAlphaTest(threshold);
    canvas.setColorMask(false, false, false, false);
    TexturedQuad quad;
    quad.source = {0, 0, static_cast<float>(shape.width()), static_cast<float>(shape.height())};
    quad.transform = at;
    canvas.drawTexturedQuad(shape, quad);
    canvas.setColorMask(true, true, true, true);
    canvas.setAlphaTest(std::nullopt);
}

// The shape lands at 5, 5, so its bands cover x 5 to 14, 15 to 24 and 25 to 34. The fill covers
// the whole target, which leaves the stencil alone to decide what turns red.
Image clipped(bool inverted, float threshold) {
    Image target(40, 20, kGrey);
    Canvas canvas(target);
    drawStencilShape(canvas, bandedStencil(), Affine::translation(5, 5), 1, inverted, threshold);
    canvas.setStencil(render::clipContentTest(1));
    canvas.fillRect(40, 20, {}, kRed);
    canvas.setStencil({});
    return target;
}

TEST(Clipping, ContentShowsOnlyWhereTheStencilAlphaPassesTheThreshold) {
    Image result = clipped(false, 0.2f);
    EXPECT_EQ(canvasPixel(result, 8, 8), kGrey) << "alpha 0.1 is below the threshold";
    EXPECT_EQ(canvasPixel(result, 18, 8), kRed);
    EXPECT_EQ(canvasPixel(result, 28, 8), kRed);
    EXPECT_EQ(canvasPixel(result, 2, 2), kGrey) << "outside the stencil";
    EXPECT_EQ(canvasPixel(result, 37, 8), kGrey);
}

// The same probes as the test above with the answers swapped: pixels that fail the alpha test and
// pixels outside the shape both show content.
TEST(Clipping, InvertedShowsContentEverywhereElse) {
    Image result = clipped(true, 0.2f);
    EXPECT_EQ(canvasPixel(result, 8, 8), kRed);
    EXPECT_EQ(canvasPixel(result, 18, 8), kGrey);
    EXPECT_EQ(canvasPixel(result, 28, 8), kGrey);
    EXPECT_EQ(canvasPixel(result, 2, 2), kRed);
}

TEST(Clipping, ThresholdIsStrictAndTheStencilDrawLeavesNoColour) {
    // Alpha 77 / 255 is just above 0.3: a threshold of exactly that value drops it.
    Image result = clipped(false, 77.0f / 255.0f);
    EXPECT_EQ(canvasPixel(result, 18, 8), kGrey);
    EXPECT_EQ(canvasPixel(result, 28, 8), kRed);
    Image untouched(40, 20, kGrey);
    Canvas canvas(untouched);
    // No fill follows, so any change to the target could only come from the shape draw itself.
    drawStencilShape(canvas, bandedStencil(), {}, 1, false, 0.0f);
    EXPECT_EQ(untouched, Image(40, 20, kGrey));
    // The picture is 10 high on a 20-high target, so a hit at row 15 means stencilAt counts rows
    // from the edge opposite the drawing origin.
    EXPECT_EQ(canvas.stencilAt(25, 15), 1);
    EXPECT_EQ(canvas.stencilAt(35, 15), 0);
}

TEST(Clipping, NestedLevelsIntersect) {
    Image target(40, 20, kGrey);
    Canvas canvas(target);
    Image solid(20, 20, render::kWhite);
    drawStencilShape(canvas, solid, Affine::translation(0, 0), 1, false, 0.0f);  // x 0..20
    canvas.setStencil(render::clipContentTest(1));
    drawStencilShape(canvas, solid, Affine::translation(10, 0), 2, false, 0.0f);  // x 10..30
    // 3 is bits 1 and 2 together, so a pixel needs both marks: x 5 has only the first, x 25 only
    // the second, and x 15 has both.
    canvas.setStencil(render::clipContentTest(3));
    canvas.fillRect(40, 20, {}, kRed);
    EXPECT_EQ(canvasPixel(target, 5, 5), kGrey);
    EXPECT_EQ(canvasPixel(target, 15, 5), kRed);
    EXPECT_EQ(canvasPixel(target, 25, 5), kGrey);
}

TEST(Scissor, LimitsDrawingToItsRectangle) {
    Image target(10, 10, kGrey);
    Canvas canvas(target);
    // Reads as x, y, width, height: columns 2 to 5 and rows 3 to 7 are inside, so 5, 7 is the last
    // corner pixel and 6 or 8 is just past it.
    canvas.setScissor(render::PixelRect{2, 3, 4, 5});
    canvas.fillRect(10, 10, {}, kRed);
    EXPECT_EQ(canvasPixel(target, 2, 3), kRed);
    EXPECT_EQ(canvasPixel(target, 5, 7), kRed);
    EXPECT_EQ(canvasPixel(target, 6, 7), kGrey);
    EXPECT_EQ(canvasPixel(target, 5, 8), kGrey);
    EXPECT_EQ(canvasPixel(target, 1, 3), kGrey);
    canvas.setScissor(std::nullopt);
    canvas.fillRect(10, 10, {}, kRed);
    EXPECT_EQ(canvasPixel(target, 0, 0), kRed);
}

}  // namespace
