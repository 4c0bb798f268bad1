/*
 * Runs the same drawing scene twice, once with row bands switched on and once in a single pass,
 * and requires identical pixels and stencil values. Both runs start from the same seeded noise, so
 * a difference can come only from how the rows were split. The scenes are callbacks that seed
 * their own generators, which makes them repeatable. The band switch is shared state: it is set
 * before each run and turned back on afterwards.
 */
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <vector>

#include "pixels.h"
#include "platform/render/canvas.h"
#include "platform/render/row_bands.h"

namespace {

using render::Affine;
using render::BlendFactor;
using render::BlendFunc;
using render::Canvas;
using render::Color;
using render::Image;

constexpr int kWidth = 300;
constexpr int kHeight = 420;

// The same size and seed give the same picture on each call, which the comparison of two runs
// relies on. Every ninth column is fully clear, so blends also meet texels that add nothing.
Image noise(int w, int h, uint32_t seed) {
    std::mt19937 rng(seed);
    Image image(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const auto a = static_cast<uint8_t>(x % 9 == 0 ? 0 : rng());
            image.at(x, y) =
                render::vertexColor(static_cast<uint8_t>(rng()), static_cast<uint8_t>(rng()),
                                    static_cast<uint8_t>(rng()), a);
        }
    }
    return image;
}

// Scales first, then turns, then moves, so x and y are where the local origin lands whatever the
// scale and angle. The factor 0.9 makes the scaling uneven.
Affine placed(float scale, float angle, float x, float y) {
    return render::concat(
        render::concat(Affine::scaling(scale, scale * 0.9f), Affine::rotation(angle)),
        Affine::translation(x, y));
}

// The target and its stencil after `draw`, drawn in bands or in one pass.
struct Outcome {
    Image pixels;
    // One value for each pixel, row by row from y = 0, so two outcomes compare index by index.
    std::vector<uint8_t> stencil;
};

// Sets the switch before the canvas exists and collects the stencil through the canvas, which is
// why the copy happens inside its scope. The pixels live in the outcome itself, as the canvas
// draws straight into them.
Outcome drawn(const std::function<void(Canvas&)>& draw, bool bands) {
    render::RowBands::setEnabled(bands);
    // Starting from noise instead of a flat colour lets a row that is blended twice or missed show
    // up.
    Outcome out{noise(kWidth, kHeight, 1), {}};
    {
        Canvas canvas(out.pixels);
        draw(canvas);
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) out.stencil.push_back(canvas.stencilAt(x, y));
        }
    }
    // Leaves bands enabled for whatever runs next in the same process, also after a single-pass
    // run.
    render::RowBands::setEnabled(true);
    return out;
}

// Draws in bands of rows on several threads give, pixel for pixel and stencil value for
// stencil value, what one pass gives: one large turned sprite, many quads of one call with
// vertex colours, batches of calls with mixed blends and samplings, state changed inside a
// batch, and a stencil mask written and tested under a scissor.
TEST(RowBands, DrawingInBandsGivesWhatOnePassGives) {
    const Image art = noise(97, 61, 2);
    const Image page = noise(256, 256, 3);
    // The third blend only removes target colour in proportion to source alpha, and the fourth
    // multiplies source by target. Both depend on what is already there, so overlapping draws must
    // keep their order within each band.
    const BlendFunc blends[] = {render::kPremultipliedAlpha,
                                render::kAdditive,
                                {BlendFactor::Zero, BlendFactor::OneMinusSrcAlpha},
                                {BlendFactor::DstColor, BlendFactor::OneMinusSrcAlpha}};
    const std::function<void(Canvas&)> scenes[] = {
        [&](Canvas& canvas) {
            render::TexturedQuad quad;
            quad.source = {0, 0, 97, 61};
            quad.transform = placed(3.7f, 0.4f, 150, 40);
            canvas.drawTexturedQuad(art, quad);
        },
        [&](Canvas& canvas) {
            // Seeded inside the scene because it runs twice. A generator shared between runs would
            // give the second one other quads.
            std::mt19937 rng(4);
            std::vector<render::Vertex> vertices;
            std::vector<uint32_t> indices;
            for (uint32_t q = 0; q < 300; ++q) {
                const float x = static_cast<float>(rng() % kWidth);
                const float y = static_cast<float>(rng() % kHeight);
                const float s = 12.0f + static_cast<float>(rng() % 40);
                const auto shade = static_cast<uint8_t>(rng());
                const Color tint = render::vertexColor(255, shade, 90, 200);
                // Every third quad gets a different colour at one corner, so both evenly tinted
                // and interpolated quads occur in one call.
                const Color other = q % 3 == 0 ? render::vertexColor(40, 255, shade, 255) : tint;
                vertices.push_back({x, y, 0, 1, tint});
                vertices.push_back({x + s, y + s * 0.3f, 1, 1, tint});
                vertices.push_back({x + s * 0.7f, y + s, 1, 0, other});
                vertices.push_back({x - s * 0.3f, y + s * 0.7f, 0, 0, tint});
                // Two triangles share the diagonal from corner 0 to corner 2. Quad 2, for example,
                // uses vertices 8, 9, 10 and 8, 10, 11.
                for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(q * 4 + k);
            }
            render::DrawState state;
            state.blend = render::kAdditive;
            canvas.drawTriangles(&art, vertices, indices, {}, state);
        },
        [&](Canvas& canvas) {
            std::mt19937 rng(5);
            for (int batch = 0; batch < 4; ++batch) {
                canvas.beginBatch();
                for (int i = 0; i < 60; ++i) {
                    render::TexturedQuad quad;
                    // Offsets reach at most 127, so the 64-texel source ends at 191 and stays
                    // inside the 256-texel page.
                    quad.source = {static_cast<float>(rng() % 128), static_cast<float>(rng() % 128),
                                   64, 64};
                    quad.rotated = i % 5 == 0;
                    quad.transform = placed(0.6f + static_cast<float>(rng() % 10) / 10.0f,
                                            static_cast<float>(rng() % 628) / 100.0f,
                                            static_cast<float>(rng() % kWidth),
                                            static_cast<float>(rng() % kHeight));
                    quad.state.blend = blends[rng() % 4];
                    quad.state.sampling =
                        i % 4 == 0 ? render::Sampling::Nearest : render::Sampling::Bilinear;
                    canvas.drawTexturedQuad(page, quad);
                    // Changes the mask in the middle of an open batch. Quads 0 to 30 must still
                    // write green and quads 31 to 59 must not, even if the batch is drawn only at
                    // its end.
                    if (i == 30) canvas.setColorMask(true, false, true, true);
                }
                canvas.endBatch();
                // Restored after the batch has ended, so the next batch starts with all channels
                // writable.
                canvas.setColorMask(true, true, true, true);
            }
        },
        [&](Canvas& canvas) {
            canvas.setScissor(render::PixelRect{20, 35, 250, 330});
            canvas.clearStencil(0);
            // Lays down the mask in a stencil just cleared to 0. The alpha test keeps the more
            // transparent texels from marking it, and the colour mask keeps the pixels unchanged
            // meanwhile.
            canvas.setStencil(render::clipMaskWrite(1, false));
            canvas.setAlphaTest(0.3f);
            canvas.setColorMask(false, false, false, false);
            render::TexturedQuad mask;
            mask.source = {0, 0, 97, 61};
            mask.transform = placed(3.1f, -0.7f, 10, 260);
            canvas.drawTexturedQuad(art, mask);
            // Colour writes must come back and the alpha test must go before the content is drawn.
            // Otherwise the content would be invisible or lose its faint texels.
            canvas.setColorMask(true, true, true, true);
            canvas.setAlphaTest(std::nullopt);
            canvas.setStencil(render::clipContentTest(1));
            canvas.beginBatch();
            for (int i = 0; i < 8; ++i) {
                render::TexturedQuad quad;
                quad.source = {0, 0, 256, 256};
                // Eight overlapping pages, each turned 0.3 radians further and moved 40 pixels on,
                // up to 2.1 radians at x = 280.
                quad.transform = placed(0.9f, 0.3f * static_cast<float>(i), 40.0f * i, 30);
                canvas.drawTexturedQuad(page, quad);
            }
            canvas.endBatch();
        },
    };
    for (size_t i = 0; i < std::size(scenes); ++i) {
        const Outcome banded = drawn(scenes[i], true);
        const Outcome single = drawn(scenes[i], false);
        EXPECT_EQ(banded.pixels, single.pixels) << "scene " << i;
        EXPECT_EQ(banded.stencil, single.stencil) << "scene " << i;
    }
}

}  // namespace
