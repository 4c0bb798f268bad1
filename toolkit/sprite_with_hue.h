#pragma once

#include <array>
#include <string>

#include "platform/engine/engine.h"

// A sprite drawn with the hue of every pixel rotated about the grey axis by an angle; the
// program is shared by all hue sprites under "hue_program". A missing image file gives a hue
// sprite on the engine's placeholder texture, like any sprite, so callers never get nullptr.
class SpriteWithHue : public engine::Sprite {
  public:
    static constexpr const char* ProgramName = "hue_program";

    static SpriteWithHue* create(const std::string& file);
    static SpriteWithHue* createWithTexture(engine::Texture* texture);
    static SpriteWithHue* createWithTexture(engine::Texture* texture, const engine::Rect& rect,
                                            bool rotated = false);
    // nullptr without a frame.
    static SpriteWithHue* createWithSpriteFrame(engine::SpriteFrame* frame);

    // Every initialisation of the engine's sprite ends in the three-argument texture one, so the
    // hue set-up there covers the file, texture, rectangle and frame forms alike.
    using engine::Sprite::initWithTexture;
    bool initWithTexture(engine::Texture* texture, const engine::Rect& rect, bool rotated) override;
    bool initWithSpriteFrame(engine::SpriteFrame* frame) override;

    void setHue(float radians);
    float getHue() const { return hue_; }
    // Column by column, already scaled by opacity / 255.
    const std::array<float, 9>& hueMatrix() const { return hueMatrix_; }

    // Recomputes the matrix for the current hue and opacity; the engine runs it on every
    // colour or opacity change.
    void updateColor() override;

  private:
    float hue_ = 0.0f;
    std::array<float, 9> hueMatrix_{};
};

// The rotation about (1, 1, 1) by `radians`, scaled by `alpha`, column by column.
std::array<float, 9> hueRotationMatrix(float radians, float alpha);
