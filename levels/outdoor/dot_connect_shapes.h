#pragma once

#include <span>
#include <string>

#include "platform/engine/geometry.h"

// The two constellations of the star puzzle: where each star lies on its board (star n at index
// n - 1) and which pairs of stars are joined (line n at index n - 1).
struct DotConnectShape {
    struct Line {
        int from;
        int to;
    };
    const char* boardFile;
    engine::Vec2 boardHome;
    // The line pictures are this followed by the line's number and ".png".
    const char* linePicturePrefix;
    std::span<const engine::Vec2> stars;
    std::span<const Line> lines;

    // The number of the line between two stars, either way round; 0 when they are not joined.
    int lineBetween(int a, int b) const;
};

const DotConnectShape& dotConnectShape(int index);
