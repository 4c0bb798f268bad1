#pragma once

#include <cstdint>

#include "platform/render/color.h"
#include "platform/render/image.h"

namespace render::wide {

// The bilinear loops in 256-bit lanes (see wide.h), only called while wide::enabled(). Walk
// positions are in 16.16 texels, already moved back by half a texel, as the sampler hands
// them on.

// Any walk whose positions stay in 32-bit lanes; with `clamps` false every tap must lie
// inside the texture. Each sample comes out times `tint`, as modulate() gives it.
void bilinearWalk(const Image& texture, int64_t u, int64_t v, int64_t du, int64_t dv, int count,
                  Color* out, bool clamps, Color tint);
// A walk along one texture row, 0 < du <= 2 texels a pixel, every tap inside the texture,
// times `tint`.
void bilinearAlongRow(const Image& texture, int64_t u, int64_t v, int64_t du, int count, Color* out,
                      Color tint);
// A walk one texel a pixel along one texture row, times `tint`.
void bilinearShifted(const Image& texture, int64_t u, int64_t v, int count, Color* out, Color tint);

}  // namespace render::wide
