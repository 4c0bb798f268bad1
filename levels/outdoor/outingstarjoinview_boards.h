#pragma once

#include <span>

#include "platform/engine/geometry.h"

// Where the stars of each board of the five-board popup lie, in the board's own space, in chain
// order. Breaks stand at BreakPoint: they cannot be touched and cut the chain into strokes.
inline constexpr engine::Vec2 BreakPoint{100000, 100000};

std::span<const engine::Vec2> outingStarJoinBoard(int board);
// How many new segments finish an openable board (0 for the others).
int outingStarJoinSegmentsToFinish(int board);
