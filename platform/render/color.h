#pragma once

#include <cstdint>

namespace render {

// One pixel or vertex colour, 8 bits a channel. Everywhere in render colours are
// premultiplied: r, g and b never exceed a. Images, vertex colours and the canvas
// all follow that one convention, so the GL blend factors apply unchanged.
struct Color {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;

    friend bool operator==(const Color&, const Color&) = default;
};

// Float colour in [0, 1] a channel (premultiplied like Color); fragment programs work in it.
struct ColorF {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 0;
};

inline constexpr Color kTransparent{0, 0, 0, 0};
inline constexpr Color kWhite{255, 255, 255, 255};
inline constexpr Color kBlack{0, 0, 0, 255};

// (a * b) / 255 rounded, exact for all 8-bit inputs.
constexpr uint8_t mul255(unsigned a, unsigned b) {
    unsigned t = a * b + 128;
    return static_cast<uint8_t>((t + (t >> 8)) >> 8);
}

// The vertex colour a node hands the canvas: its straight colour scaled by its opacity.
constexpr Color vertexColor(uint8_t r, uint8_t g, uint8_t b, uint8_t opacity) {
    return Color{mul255(r, opacity), mul255(g, opacity), mul255(b, opacity), opacity};
}

constexpr ColorF toFloat(Color c) {
    constexpr float k = 1.0f / 255.0f;
    return {c.r * k, c.g * k, c.b * k, c.a * k};
}

// One channel clamped to [0, 1] and rounded to 8 bits, halves up (NaN gives 0).
constexpr uint8_t toByte(float v) {
    if (!(v > 0.0f)) return 0;
    float x = (v < 1.0f ? v : 1.0f) * 255.0f;
    auto whole = static_cast<int>(x);
    return static_cast<uint8_t>(whole + (x - static_cast<float>(whole) >= 0.5f ? 1 : 0));
}

// Clamps each channel to [0, 1] and rounds to 8 bits.
constexpr Color toColor(ColorF c) {
    return {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)};
}

}  // namespace render
