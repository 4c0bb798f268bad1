#pragma once

namespace render {

// The GL blend factors: result = source * src factor + destination * dst factor.
enum class BlendFactor {
    Zero,
    One,
    SrcColor,
    OneMinusSrcColor,
    SrcAlpha,
    OneMinusSrcAlpha,
    DstAlpha,
    OneMinusDstAlpha,
    DstColor,
    OneMinusDstColor,
};

struct BlendFunc {
    BlendFactor src = BlendFactor::One;
    BlendFactor dst = BlendFactor::OneMinusSrcAlpha;

    friend bool operator==(const BlendFunc&, const BlendFunc&) = default;
};

// The default for sprites: textures hold premultiplied alpha, so "over" is (one, 1 - src alpha).
inline constexpr BlendFunc kPremultipliedAlpha{BlendFactor::One, BlendFactor::OneMinusSrcAlpha};
// Straight-alpha "over", as a node asks for it explicitly.
inline constexpr BlendFunc kStraightAlpha{BlendFactor::SrcAlpha, BlendFactor::OneMinusSrcAlpha};
// Replaces the destination.
inline constexpr BlendFunc kBlendDisabled{BlendFactor::One, BlendFactor::Zero};
inline constexpr BlendFunc kAdditive{BlendFactor::SrcAlpha, BlendFactor::One};

}  // namespace render
