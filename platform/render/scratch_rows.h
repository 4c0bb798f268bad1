#pragma once

#include <cstdint>
#include <vector>

#include "platform/render/color.h"

namespace render {

// Working rows of one drawing thread, at least a target row long: the sampled texels, the
// shaded fragments, the blended pixels under a colour mask and the outcome of the tests.
struct ScratchRows {
    std::vector<Color> samples;
    std::vector<Color> fragments;
    std::vector<Color> blended;
    std::vector<uint8_t> passes;

    // The calling thread's rows, at least `width` long.
    static ScratchRows& forThread(int width);
};

}  // namespace render
