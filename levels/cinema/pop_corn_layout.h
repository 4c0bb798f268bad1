#pragma once

#include <array>
#include <vector>

#include "platform/engine/engine.h"

// Where the popcorn machine's 44 kernels come to rest in its glass.
inline constexpr int KernelCount = 44;
extern const std::array<engine::Vec2, KernelCount> KernelPoints;

// Where the poured pieces land in tub 1, 2 or 3 standing under the outlet, in pouring order.
const std::vector<engine::Vec2>& tubFillPoints(int tub);
