/*
 * Compares stencilled sprite drawing with a plain model of the GL pixel pipeline over 300 random
 * setups. Each run fills a texture and a target, gives each column a known stencil value, then
 * draws the texture once with random state. The model starts from a copy of the target taken
 * before that draw and works out colour and stencil for each pixel through the helpers passes and
 * applied. Canvas and model must agree exactly.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "pixels.h"
#include "platform/render/blend_math.h"
#include "platform/render/canvas.h"

namespace {

using render::Color;
using render::Image;
using render::StencilFunc;
using render::StencilOp;
using render::StencilState;

// 45 is two groups of sixteen and a tail of 13.
constexpr int kWidth = 45;  // whole groups of sixteen and a tail
constexpr int kHeight = 3;

// The stencil value each column starts with.
uint8_t startingStencil(int x) {
    // The cast wraps at 256: column 6 starts with 227 and column 7 with 264 - 256 = 8. As 37 is
    // odd, all 45 columns get different values.
    return static_cast<uint8_t>(x * 37 + 5);
}

bool passes(const StencilState& s, uint8_t value) {
    // Only bits in the read mask take part, on both sides. With mask 0x0f, value 0x13 equals ref
    // 0x03.
    const bool equal = (value & s.readMask) == (s.ref & s.readMask);
    switch (s.func) {
        case StencilFunc::Always:
            return true;
        case StencilFunc::Never:
            return false;
        case StencilFunc::Equal:
            return equal;
        case StencilFunc::NotEqual:
            return !equal;
    }
    // Reached only for a value outside the four listed, and needed so that every path returns.
    return true;
}

// Works out the full new value first and lets the write mask choose the bits that change. Zero on
// 0xf0 with write mask 0x30 clears just those two bits and gives 0xc0. Keep falls through to the
// old value.
uint8_t applied(StencilOp op, uint8_t value, const StencilState& s) {
    uint8_t next = op == StencilOp::Zero      ? 0
                   : op == StencilOp::Replace ? s.ref
                   : op == StencilOp::Invert  ? static_cast<uint8_t>(~value)
                                              : value;
    return static_cast<uint8_t>((value & ~s.writeMask) | (next & s.writeMask));
}

// Random stencil tests and ops, alpha tests and colour masks over fragments of every alpha:
// the span loops must do what GL does pixel by pixel (alpha test, stencil test and op, blend,
// colour mask), on colour and stencil alike.
TEST(StencilOps, SpansDoWhatGlDoesPixelByPixel) {
    // One generator serves all runs, so each run depends on the draws before it. Adding or
    // removing a call changes every later case.
    std::mt19937 rng(9);
    auto byte = [&] { return static_cast<uint8_t>(rng()); };
    const StencilFunc funcs[] = {StencilFunc::Always, StencilFunc::Never, StencilFunc::Equal,
                                 StencilFunc::NotEqual};
    const StencilOp ops[] = {StencilOp::Keep, StencilOp::Zero, StencilOp::Replace,
                             StencilOp::Invert};
    for (int run = 0; run < 300; ++run) {
        Image texture(kWidth, kHeight);
        Image target(kWidth, kHeight);
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                // Forces fully clear and fully opaque fragments into each row, as a span loop may
                // treat both specially. Column 35 fits both conditions and is clear.
                const uint8_t a = x % 7 == 0 ? 0 : x % 5 == 0 ? 255 : byte();
                texture.at(x, y) = render::vertexColor(byte(), byte(), byte(), a);
                target.at(x, y) = render::vertexColor(byte(), byte(), byte(), byte());
            }
        }
        render::Canvas canvas(target);
        // Column by column, the starting stencil values.
        canvas.setColorMask(false, false, false, false);
        // The stencil is set by drawing, one column at a time, with Replace writing ref. Colour
        // writes are off, so the random target pixels survive this step. The fields not set here
        // keep their defaults, which must let the full value through.
        for (int x = 0; x < kWidth; ++x) {
            StencilState write;
            write.ref = startingStencil(x);
            write.pass = StencilOp::Replace;
            canvas.setStencil(write);
            canvas.fillRect(1, kHeight, render::Affine::translation(static_cast<float>(x), 0),
                            render::kWhite);
        }
        StencilState s;
        s.func = funcs[rng() % 4];
        s.ref = byte();
        // Every third run reads all bits and every fourth writes all bits. Random masks alone
        // would rarely produce the full value.
        s.readMask = run % 3 == 0 ? 0xff : byte();
        s.writeMask = run % 4 == 0 ? 0xff : byte();
        s.pass = ops[rng() % 4];
        s.fail = ops[rng() % 4];
        // Each channel is writable three times out of four, so most runs mix open and closed
        // channels.
        const bool mask[4] = {rng() % 4 != 0, rng() % 4 != 0, rng() % 4 != 0, rng() % 4 != 0};
        // Even runs test against a threshold from 0.00 to 0.99, and odd runs have no alpha test.
        const std::optional<float> alphaTest =
            run % 2 == 0 ? std::optional<float>(static_cast<float>(rng() % 100) / 100.0f)
                         : std::nullopt;
        canvas.setStencil(s);
        canvas.setColorMask(mask[0], mask[1], mask[2], mask[3]);
        canvas.setAlphaTest(alphaTest);
        // Must be copied before the draw, because the canvas writes straight into target and
        // blending needs the old colour.
        const Image before = target;
        render::TexturedQuad quad;
        quad.source = {0, 0, kWidth, kHeight};
        canvas.drawTexturedQuad(texture, quad);

        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                // The texture shows the right way up: canvas row y shows texel row y.
                const Color f = texture.at(x, y);
                const Color d = before.at(x, y);
                uint8_t stencil = startingStencil(x);
                Color expected = d;
                // The comparison is strict, so a threshold of 0 still drops clear fragments. A
                // dropped fragment changes nothing at all: not even the stencil's fail op runs.
                if (!alphaTest || static_cast<float>(f.a) / 255.0f > *alphaTest) {
                    const bool ok = passes(s, stencil);
                    // The test sees the value from before the op, and the op runs in both cases:
                    // pass or fail only decides which one.
                    stencil = applied(ok ? s.pass : s.fail, stencil, s);
                    if (ok) {
                        const Color b = render::blendPixel(f, d, render::kPremultipliedAlpha);
                        // The mask applies after blending, so a closed channel keeps the old
                        // target value, not a partly blended one.
                        expected = {mask[0] ? b.r : d.r, mask[1] ? b.g : d.g, mask[2] ? b.b : d.b,
                                    mask[3] ? b.a : d.a};
                    }
                }
                ASSERT_EQ(target.at(x, y), expected) << "run " << run << " pixel " << x << "," << y;
                ASSERT_EQ(canvas.stencilAt(x, y), stencil) << "run " << run << " pixel " << x;
            }
        }
    }
}

}  // namespace
