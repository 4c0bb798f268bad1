/*
 * Checks that the padding at the end of some image rows never shows in results. The first test
 * fixes which widths are padded and that copying and comparing look at pixels only. The second
 * draws the same texels from a padded and an unpadded texture, into a padded and an unpadded
 * target, and compares the shared columns pixel by pixel. It repeats this for both sampling modes
 * and with the wide loops off and on.
 */
#include <gtest/gtest.h>

#include <numbers>
#include <random>

#include "pixels.h"
#include "platform/render/canvas.h"
#include "platform/render/wide.h"

namespace {

using render::Affine;
using render::Canvas;
using render::Color;
using render::Image;
using render::Sampling;
using render::TexturedQuad;

// At four bytes a pixel, 256 pixels are exactly 1024 bytes, so images of this width have padded
// rows.
constexpr int kSide = 256;

// Rows of 1 KiB are padded, others are not; copies and comparisons see only the pixels.
TEST(Image, PadsOnlyRowsOfWholeKibibytesAndComparesPixelsAlone) {
    EXPECT_EQ(Image(kSide, 2).stride(), kSide + 16);
    EXPECT_EQ(Image(768, 2).stride(), 768 + 16);
    EXPECT_EQ(Image(255, 2).stride(), 255);
    EXPECT_EQ(Image(1000, 2).stride(), 1000);
    // Zero is a multiple of 1024 too, yet an empty row gets no padding.
    EXPECT_EQ(Image(0, 2).stride(), 0);
    // One image is filled by its constructor and the other pixel by pixel, so their padding may
    // hold different values while they must still compare equal.
    Image filled(kSide, 3, Color{9, 9, 9, 9});
    Image painted(kSide, 3);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < kSide; ++x) painted.at(x, y) = Color{9, 9, 9, 9};
    }
    EXPECT_EQ(filled, painted);
    // This is the last real pixel before the padding of the last row, so a comparison that stopped
    // a column short would miss it.
    painted.at(kSide - 1, 2) = render::kWhite;
    EXPECT_FALSE(filled == painted);
    Image copy = painted;
    EXPECT_EQ(copy, painted);
}

// A padded texture drawn into a padded target gives exactly what the same texels in an unpadded
// texture give in an unpadded target, on every sampling path: the unpadded ones are wider, the
// texture's extra columns repeating its last, which clamping reads alike.
TEST(Image, PaddedTexturesDrawAsUnpaddedOnes) {
    std::mt19937 rng(7);
    Image padded(kSide, 70);
    Image plain(kSide + 3, 70);
    // Without these two conditions the test would compare like with like and prove nothing about
    // padding.
    ASSERT_GT(padded.stride(), padded.width());
    ASSERT_EQ(plain.stride(), plain.width());
    for (int y = 0; y < padded.height(); ++y) {
        for (int x = 0; x < kSide; ++x) {
            padded.at(x, y) =
                render::vertexColor(static_cast<uint8_t>(rng()), static_cast<uint8_t>(rng()),
                                    static_cast<uint8_t>(rng()), static_cast<uint8_t>(rng()));
            plain.at(x, y) = padded.at(x, y);
        }
        // A bilinear tap at column 256 is clamped to 255 in the padded texture but reads a real
        // column here, so that column must hold the same colour.
        for (int x = kSide; x < plain.width(); ++x) plain.at(x, y) = padded.at(kSide - 1, y);
    }
    // The first transform keeps texels on pixel centres; the others shift by fractions, scale, or
    // rotate.
    const Affine transforms[] = {
        Affine::translation(5, 7),
        Affine::translation(5.3f, 7.6f),
        render::concat(Affine::scaling(1.1f, 0.8f), Affine::translation(3, 2)),
        render::concat(render::concat(Affine::scaling(0.7f, 0.7f),
                                      Affine::rotation(std::numbers::pi_v<float> / 5)),
                       Affine::translation(90, 10)),
        render::concat(Affine::rotation(-2.0f), Affine::translation(120, 220)),
    };
    for (bool wide : {false, true}) {
        render::wide::setEnabled(wide);
        for (Sampling sampling : {Sampling::Bilinear, Sampling::Nearest}) {
            for (const Affine& transform : transforms) {
                TexturedQuad quad;
                // Both draws use the 256 columns the textures share, so the quad has the same
                // outline in each.
                quad.source = {0, 0, kSide, 70};
                quad.transform = transform;
                quad.state.sampling = sampling;
                Image intoPadded(kSide, 260, Color{20, 40, 60, 255});
                // 261 pixels take 1044 bytes, not a whole number of KiB, so this target is
                // unpadded. Its five extra columns are left out of the comparison.
                Image intoPlain(kSide + 5, 260, Color{20, 40, 60, 255});
                Canvas(intoPadded).drawTexturedQuad(padded, quad);
                Canvas(intoPlain).drawTexturedQuad(plain, quad);
                for (int y = 0; y < intoPadded.height(); ++y) {
                    for (int x = 0; x < kSide; ++x) {
                        ASSERT_EQ(intoPadded.at(x, y), intoPlain.at(x, y))
                            << x << "," << y << " wide " << wide << " nearest "
                            << (sampling == Sampling::Nearest);
                    }
                }
            }
        }
    }
    render::wide::setEnabled(true);
}

}  // namespace
