#pragma once

#include "platform/render/blend.h"

namespace render {

// Whether a fully transparent fragment (0, 0, 0, 0) leaves the target as it is under a blend
// with this destination factor, whatever the source factor: such fragments can be skipped.
constexpr bool leavesDestinationOnZero(BlendFactor dst) {
    return dst == BlendFactor::One || dst == BlendFactor::OneMinusSrcAlpha ||
           dst == BlendFactor::OneMinusSrcColor;
}

}  // namespace render
