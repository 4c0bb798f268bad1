/*
 * Draws sprites with their colours turned around the grey axis. The texture initialiser attaches
 * one shared program, and updateColor then works out the matrix from hue and opacity and hands it
 * to that sprite's program state. setHue goes through updateColor too, so the matrix and the
 * uniforms change together.
 */
#include "toolkit/sprite_with_hue.h"

#include <cmath>
#include <new>

#include "platform/render/program.h"

namespace {

constexpr const char* HueUniform = "u_hue";
constexpr const char* AlphaUniform = "u_alpha";

// Samples the texture, rotates its colour by u_hue and scales its alpha by u_alpha; the vertex
// colour is not used.
render::FragmentProgram hueProgram() {
    return render::makeFragmentProgram(
        SpriteWithHue::ProgramName, [](const render::Uniforms& uniforms) {
            const render::Mat3 hue = uniforms.getMat3(HueUniform);
            const float alpha = uniforms.getFloat(AlphaUniform);
            return [hue, alpha](const render::FragmentInput& in) {
                const auto rgb = hue.apply(in.sample.r, in.sample.g, in.sample.b);
                // The matrix already includes the opacity, so only alpha is scaled here; scaling
                // the colour again would darken a faded sprite twice.
                return render::ColorF{rgb[0], rgb[1], rgb[2], in.sample.a * alpha};
            };
        });
}

engine::GLProgram* sharedHueProgram() {
    auto* cache = engine::GLProgramCache::getInstance();
    // The program is built on first use and then found by name. The hue and alpha values live in
    // each sprite's program state.
    engine::GLProgram* program = cache->getGLProgram(SpriteWithHue::ProgramName);
    if (program == nullptr) {
        program = engine::GLProgram::create(hueProgram());
        cache->addGLProgram(program, SpriteWithHue::ProgramName);
    }
    return program;
}

}  // namespace

// At 120 degrees c is -0.5 and both k and t are 0.5, so diagonal and minus are 0 and plus is 1:
// red turns to green, green to blue and blue to red. At 0 degrees the result is the identity times
// alpha. Each row sums to alpha because c + 3k = 1, so greys keep their colour apart from the
// fade.
std::array<float, 9> hueRotationMatrix(float radians, float alpha) {
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    const float k = (1.0f - c) / 3.0f;
    const float t = s / std::sqrt(3.0f);
    const float diagonal = (c + k) * alpha;
    const float plus = (k + t) * alpha;
    const float minus = (k - t) * alpha;
    // Rows: red' = (c+k, k-t, k+t), green' = (k+t, c+k, k-t), blue' = (k-t, k+t, c+k); stored
    // column by column.
    return {diagonal, plus, minus, minus, diagonal, plus, plus, minus, diagonal};
}

SpriteWithHue* SpriteWithHue::create(const std::string& file) {
    return engine::makeAutoreleased(
        new (std::nothrow) SpriteWithHue(),
        [&file](SpriteWithHue* sprite) { return sprite->initWithFile(file); });
}

SpriteWithHue* SpriteWithHue::createWithTexture(engine::Texture* texture) {
    return engine::makeAutoreleased(
        new (std::nothrow) SpriteWithHue(),
        [texture](SpriteWithHue* sprite) { return sprite->initWithTexture(texture); });
}

SpriteWithHue* SpriteWithHue::createWithTexture(engine::Texture* texture, const engine::Rect& rect,
                                                bool rotated) {
    return engine::makeAutoreleased(new (std::nothrow) SpriteWithHue(),
                                    [texture, &rect, rotated](SpriteWithHue* sprite) {
                                        return sprite->initWithTexture(texture, rect, rotated);
                                    });
}

SpriteWithHue* SpriteWithHue::createWithSpriteFrame(engine::SpriteFrame* frame) {
    return engine::makeAutoreleased(
        new (std::nothrow) SpriteWithHue(),
        [frame](SpriteWithHue* sprite) { return sprite->initWithSpriteFrame(frame); });
}

bool SpriteWithHue::initWithTexture(engine::Texture* texture, const engine::Rect& rect,
                                    bool rotated) {
    if (!engine::Sprite::initWithTexture(texture, rect, rotated)) {
        return false;
    }
    hue_ = 0.0f;
    // The program has to be set before updateColor, which writes the starting uniforms into its
    // state.
    setGLProgram(sharedHueProgram());
    updateColor();
    return true;
}

bool SpriteWithHue::initWithSpriteFrame(engine::SpriteFrame* frame) {
    // The engine's sprite takes a missing frame as an image-less sprite; a hue sprite has
    // nothing to rotate then.
    return frame != nullptr && engine::Sprite::initWithSpriteFrame(frame);
}

void SpriteWithHue::setHue(float radians) {
    // Sets the angle outright rather than adding to it. Any value works, since sine and cosine
    // repeat after a full turn.
    hue_ = radians;
    updateColor();
}

void SpriteWithHue::updateColor() {
    engine::Sprite::updateColor();
    // An opacity of 51 gives 0.2, which scales both the matrix and the alpha uniform.
    const float alpha = static_cast<float>(getOpacity()) / 255.0f;
    hueMatrix_ = hueRotationMatrix(hue_, alpha);
    engine::GLProgramState* state = getGLProgramState();
    // Without a program state hueMatrix_ is still brought up to date, but no uniforms are written.
    if (state == nullptr) {
        return;
    }
    render::Mat3 matrix;
    matrix.m = hueMatrix_;
    state->setUniformMat3(HueUniform, matrix);
    state->setUniformFloat(AlphaUniform, alpha);
}
