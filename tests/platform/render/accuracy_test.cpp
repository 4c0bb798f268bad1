#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "exact_reference.h"
#include "pixels.h"
#include "platform/render/canvas.h"

namespace {

using render::Affine;
using render::Color;
using render::Image;

// Art whose edge texels are opaque (so the quad's outline shows) and whose inside has soft
// alpha and sharp colour steps, over a smooth opaque background.
Image art() {
    Image image(40, 30);
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 40; ++x) {
            const bool rim = x < 3 || y < 3 || x >= 37 || y >= 27;
            const auto a = static_cast<uint8_t>(rim ? 255 : 60 + (x * 5 + y * 3) % 196);
            image.at(x, y) = render::vertexColor(static_cast<uint8_t>(x % 8 < 4 ? 250 : 10),
                                                 static_cast<uint8_t>(y * 8), 140, a);
        }
    }
    return image;
}

Image background() {
    Image image(100, 90);
    for (int y = 0; y < 90; ++y) {
        for (int x = 0; x < 100; ++x) {
            image.at(x, y) = {static_cast<uint8_t>(x * 2), static_cast<uint8_t>(y * 2), 90, 255};
        }
    }
    return image;
}

Affine placed(float scaleX, float scaleY, float radians, float x, float y) {
    Affine m = render::concat(Affine::scaling(scaleX, scaleY), Affine::rotation(radians));
    return render::concat(m, Affine::translation(x, y));
}

// Inside the quad and in its edge band (the pixels whose centres lie within 1.5 pixels of the
// outline) the canvas stays within rounding of the exact result; just outside the outline it
// leaves the target exactly as it was. (pixman, which samples beyond the picture as clear and
// covers by area, fades both sides of the outline instead: up to 123 in a channel here away
// from GL's rule, see bench/render_frame.cpp.) Centres within 1/128 pixel of the outline are
// left out: there the snapped corners decide.
TEST(Accuracy, TransformedQuadsStayWithinRoundingOfTheExactResultUpToTheirOutline) {
    const Image texture = art();
    const struct {
        const char* name;
        Affine transform;
    } cases[] = {
        {"turned and scaled up", placed(1.37f, 1.37f, 0.3f, 40, 8)},
        {"squeezed in y", placed(1.0f, 0.8f, 0, 20.25f, 30.5f)},
        {"scaled down and turned", placed(0.625f, 0.625f, -1.1f, 30, 60)},
        {"shifted by a fraction", placed(1, 1, 0, 11.37f, 23.61f)},
        {"mirrored", placed(-1.2f, 1.1f, 2.0f, 70, 40)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Image target = background();
        const std::vector<render_test::ExactPixel> exact =
            render_test::exactQuadOver(target, texture, c.transform);
        render::Canvas canvas(target);
        render::TexturedQuad quad;
        quad.source = {0, 0, 40, 30};
        quad.transform = c.transform;
        canvas.drawTexturedQuad(texture, quad);
        const Image before = background();
        double worstInside = 0;
        double worstBand = 0;
        int band = 0;
        for (int row = 0; row < target.height(); ++row) {
            for (int col = 0; col < target.width(); ++col) {
                const auto& e = exact[static_cast<size_t>(row * target.width() + col)];
                if (std::abs(e.edgeDistance) < 1.0 / 128) continue;
                const Color got = target.at(col, row);
                if (!e.covered()) {
                    ASSERT_EQ(got, before.at(col, row)) << col << "," << row;
                    continue;
                }
                const uint8_t channels[4] = {got.r, got.g, got.b, got.a};
                double error = 0;
                for (int k = 0; k < 4; ++k)
                    error = std::max(error, std::abs(channels[k] - e.channel[k]));
                worstInside = std::max(worstInside, error);
                if (e.edgeDistance <= 1.5) {
                    worstBand = std::max(worstBand, error);
                    ++band;
                }
            }
        }
        EXPECT_GT(band, 20);
        EXPECT_LE(worstInside, 3.0);
        EXPECT_LE(worstBand, 3.0);
    }
}

}  // namespace
