#pragma once

#include "platform/render/blend.h"
#include "platform/render/color.h"

namespace render {

// One GL blend for 8-bit premultiplied colours: min(255, s x Fs + d x Fd) per channel.
Color blendPixel(Color src, Color dst, BlendFunc func);

// Fast loops for whole spans. `over` is (one, 1 - src alpha); `straightOver` is
// (src alpha, 1 - src alpha). Both give exactly what blendPixel gives.
void blendOverSpan(const Color* src, Color* dst, int count);
void blendStraightOverSpan(const Color* src, Color* dst, int count);

}  // namespace render
