#pragma once

#include "platform/render/blend.h"
#include "platform/render/color.h"

namespace render {

// One GL blend for 8-bit premultiplied colours: min(255, s x Fs + d x Fd) per channel.
Color blendPixel(Color src, Color dst, BlendFunc func);

// dst[i] = blendPixel(src[i], dst[i], func) for a whole span, in vector loops made for each
// pair of factors: exactly what blendPixel gives.
void blendSpan(BlendFunc func, const Color* src, Color* dst, int count);

}  // namespace render
