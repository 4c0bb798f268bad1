#include <gtest/gtest.h>

#include "pixels.h"
#include "platform/render/canvas.h"
#include "platform/render/png.h"
#include "temp_dir.h"

namespace {

using render::Affine;
using render::Canvas;
using render::Color;
using render::Image;
using render::TexturedQuad;
using render_test::canvasPixel;

constexpr Color kRed{255, 0, 0, 255};
constexpr Color kHalfGreen{0, 128, 0, 128};

TexturedQuad wholeOf(const Image& image) {
    TexturedQuad q;
    q.source = {0, 0, static_cast<float>(image.width()), static_cast<float>(image.height())};
    return q;
}

// Paint into one target, show it in a second one the way a render texture is shown
// (upside down, since targets are drawn y-up), save that as PNG and read it back.
TEST(RenderTarget, PaintedTargetDrawnIntoAnotherSavesAndReadsBack) {
    Image paint(20, 10);
    Canvas paintCanvas(paint);
    paintCanvas.clear(render::kTransparent);
    paintCanvas.fillRect(5, 5, Affine::translation(0, 0), kRed);         // bottom-left corner
    paintCanvas.fillRect(5, 5, Affine::translation(15, 5), kHalfGreen);  // top-right corner
    EXPECT_EQ(canvasPixel(paint, 1, 1), kRed);

    Image frame(30, 20, render::kBlack);
    Canvas frameCanvas(frame);
    TexturedQuad show = wholeOf(paint);
    show.flipY = true;
    show.transform = Affine::translation(5, 5);
    frameCanvas.drawTexturedQuad(paint, show);
    // Flipped, the painted bottom-left corner lands at the top-left of the quad.
    EXPECT_EQ(canvasPixel(frame, 6, 13), kRed);
    EXPECT_EQ(canvasPixel(frame, 6, 6), render::kBlack);
    EXPECT_TRUE(render_test::near(canvasPixel(frame, 22, 6), {0, 128, 0, 255}));

    render_test::TempDir dir;
    ASSERT_TRUE(render::savePng(dir.file("FlowerBottom.png"), frame));
    auto back = render::loadPng(dir.file("FlowerBottom.png"));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, frame);
}

TEST(RenderTarget, DrawingATargetIntoItselfReadsItsFormerContent) {
    Image target(8, 8, render::kTransparent);
    Canvas canvas(target);
    canvas.fillRect(4, 8, {}, kRed);  // left half
    TexturedQuad moved = wholeOf(target);
    moved.transform = Affine::translation(2, 0);
    canvas.drawTexturedQuad(target, moved);
    // Columns 2..5 show the old columns 0..3, all red; nothing smears past column 5.
    EXPECT_EQ(canvasPixel(target, 5, 3), kRed);
    EXPECT_EQ(canvasPixel(target, 6, 3), render::kTransparent);
}

TEST(RenderTarget, CanvasFollowsATargetResizedByItsOwner) {
    Image target(4, 4, render::kTransparent);
    Canvas canvas(target);
    target = Image(40, 30, render::kTransparent);
    canvas.clearStencil(1);
    canvas.setStencil(render::clipContentTest(1));
    canvas.fillRect(40, 30, {}, kRed);
    EXPECT_EQ(canvasPixel(target, 39, 29), kRed);
    EXPECT_EQ(canvas.stencilAt(39, 29), 1);
    EXPECT_EQ(canvas.stencilAt(40, 0), 0);
}

}  // namespace
