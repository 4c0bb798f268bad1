#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "pixels.h"
#include "platform/render/canvas.h"

namespace {

using render::Canvas;
using render::Color;
using render::ColorF;
using render::FragmentInput;
using render::FragmentProgram;
using render::Image;
using render::Mat3;
using render::TexturedQuad;
using render::Uniforms;

// The hue-rotating program as a game hands it to the canvas: rgb' = u_hue x rgb,
// a' = sample alpha x u_alpha; the vertex colour is not used.
FragmentProgram hueProgram() {
    return render::makeFragmentProgram("hue_program", [](const Uniforms& u) {
        Mat3 hue = u.getMat3("u_hue");
        float alpha = u.getFloat("u_alpha");
        return [hue, alpha](const FragmentInput& in) {
            auto rgb = hue.apply(in.sample.r, in.sample.g, in.sample.b);
            return ColorF{rgb[0], rgb[1], rgb[2], in.sample.a * alpha};
        };
    });
}

// Rotation about the grey axis, scaled by opacity, stored column by column.
Uniforms hueUniforms(float angle, uint8_t opacity) {
    float c = std::cos(angle);
    float s = std::sin(angle);
    float k = (1 - c) / 3;
    float t = s / std::sqrt(3.0f);
    float a = opacity / 255.0f;
    float rows[3][3] = {{c + k, k - t, k + t}, {k + t, c + k, k - t}, {k - t, k + t, c + k}};
    Mat3 m;
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col)
            m.m[static_cast<size_t>(col * 3 + row)] = rows[row][col] * a;
    }
    Uniforms u;
    u.setMat3("u_hue", m);
    u.setFloat("u_alpha", a);
    return u;
}

Color drawThroughHue(Color texel, float angle, uint8_t opacity = 255,
                     render::Affine transform = {}) {
    Image texture(4, 4, texel);
    Image target(4, 4, render::kTransparent);
    Canvas canvas(target);
    FragmentProgram program = hueProgram();
    Uniforms uniforms = hueUniforms(angle, opacity);
    TexturedQuad quad;
    quad.source = {0, 0, 4, 4};
    quad.color = render::vertexColor(0, 0, 0, 1);  // ignored by the program
    quad.state.blend = render::kBlendDisabled;
    quad.state.program = &program;
    quad.state.uniforms = &uniforms;
    quad.transform = transform;
    canvas.drawTexturedQuad(texture, quad);
    return target.at(2, 2);
}

// A quad that is not one texel a pixel samples its texture before the program: the program
// still shades every fragment (a layer squeezed to 0.8, a sprite scaled up).
TEST(HueProgram, ScaledQuadsAreShadedByTheProgramToo) {
    const float quarter = std::numbers::pi_v<float> / 2;
    for (const render::Affine& transform :
         {render::Affine::scaling(1.0f, 0.8f), render::Affine::scaling(2.0f, 2.0f),
          render::Affine::translation(0.3f, 0.6f)}) {
        EXPECT_TRUE(render_test::near(drawThroughHue({255, 0, 0, 255}, quarter, 255, transform),
                                      {85, 232, 0, 255}));
    }
}

TEST(HueProgram, ZeroAngleDrawsTheImageUnchanged) {
    for (Color c : {Color{255, 0, 0, 255}, Color{12, 200, 90, 255}, Color{60, 20, 10, 128}}) {
        EXPECT_TRUE(render_test::near(drawThroughHue(c, 0), c));
    }
}

TEST(HueProgram, QuarterTurnTurnsRedIntoGreenishClamped) {
    // (0.3333, 0.9107, -0.2440) before clamping.
    EXPECT_TRUE(render_test::near(drawThroughHue({255, 0, 0, 255}, std::numbers::pi_v<float> / 2),
                                  {85, 232, 0, 255}));
}

TEST(HueProgram, GreyIsKeptAtEveryAngle) {
    for (float angle : {0.5f, 1.0f, 2.0f, 3.14159f, 5.0f}) {
        EXPECT_TRUE(
            render_test::near(drawThroughHue({128, 128, 128, 255}, angle), {128, 128, 128, 255}))
            << angle;
    }
}

TEST(HueProgram, HalfOpacityScalesColourAndAlphaByAboutHalf) {
    // 128 / 255 = 0.502.
    EXPECT_TRUE(render_test::near(drawThroughHue({200, 100, 50, 255}, 0, 128), {100, 50, 25, 128}));
}

// Programs given per pixel only and programs given by rows as well must draw alike.
TEST(FragmentPrograms, SeeTheirUniformsAndTextureCoordinates) {
    auto bindCoordinates = [](const Uniforms& u) {
        float scale = u.getFloat("scale");
        return [scale](const FragmentInput& in) {
            return ColorF{in.u * scale, in.v * scale, 0, 1};
        };
    };
    FragmentProgram perPixel{"coords", bindCoordinates, {}};
    FragmentProgram byRows = render::makeFragmentProgram("coords", bindCoordinates);
    for (const FragmentProgram* program : {&perPixel, &byRows}) {
        Uniforms uniforms;
        uniforms.setFloat("scale", 1.0f);
        Image texture(2, 2, render::kWhite);
        Image target(2, 2);
        Canvas canvas(target);
        TexturedQuad quad;
        quad.source = {0, 0, 2, 2};
        quad.state.blend = render::kBlendDisabled;
        quad.state.program = program;
        quad.state.uniforms = &uniforms;
        canvas.drawTexturedQuad(texture, quad);
        // Texel centres at 0.25 and 0.75; v = 0 is the top row.
        EXPECT_EQ(target.at(0, 0), (Color{64, 64, 0, 255}));
        EXPECT_EQ(target.at(1, 0), (Color{191, 64, 0, 255}));
        EXPECT_EQ(target.at(1, 1), (Color{191, 191, 0, 255}));
        quad.state.uniforms = nullptr;
        canvas.drawTexturedQuad(texture, quad);
        EXPECT_EQ(target.at(1, 1), (Color{0, 0, 0, 255}));
    }
    // Uniforms that were never set read as zero and the identity.
    EXPECT_EQ(Uniforms{}.getFloat("u_alpha"), 0.0f);
    EXPECT_EQ(Uniforms{}.getMat3("u_hue").at(1, 1), 1.0f);
}

}  // namespace
