#pragma once

#include <cstdint>

#include "platform/render/color.h"
#include "platform/render/image.h"

namespace render {

// Texel positions in 16.16 fixed point, in texels from the texture's top-left corner.
struct TexelWalk {
    int64_t u = 0;
    int64_t v = 0;
    int64_t du = 0;  // per pixel along a row
    int64_t dv = 0;
};

inline constexpr int64_t kTexelOne = 65536;

// Samples `count` texels along `walk` (clamped to the texture's edge, as GL's clamp mode).
void sampleNearest(const Image& texture, const TexelWalk& walk, int count, Color* out);
// Each sample times `tint` as modulate() gives it (in the same pass where the loops allow).
void sampleBilinear(const Image& texture, const TexelWalk& walk, int count, Color* out,
                    Color tint = kWhite);

// out[i] = in[i] x color, channel by channel.
void modulate(const Color* in, Color color, int count, Color* out);

}  // namespace render
