#pragma once

#include "platform/render/blend.h"
#include "platform/render/color.h"

namespace render::wide {

// blendSpan in 256-bit lanes (see wide.h), only called while wide::enabled().
void blendSpan(BlendFunc func, const Color* src, Color* dst, int count);

}  // namespace render::wide
