#pragma once

namespace skeleton {

// A slot or attachment tint; channels run 0..1, alpha 0 hides what it tints.
struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;
};

}  // namespace skeleton
