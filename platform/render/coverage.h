#pragma once

#include <cstdint>

#include "platform/render/affine.h"

namespace render {

// Which pixel centres a convex polygon (3 or 4 corners) covers, row by row. Corners are
// snapped to 1/256 pixel and edges tested in exact integers, so two shapes sharing an
// edge cover each pixel on it exactly once.
class ConvexCoverage {
  public:
    // Corners in canvas space (y up) of a target `height` rows tall, in either winding.
    ConvexCoverage(const Point* corners, int count, int height);

    bool empty() const { return count_ == 0; }
    // Rows from the top of the target, clamped to [0, height).
    int firstRow() const { return firstRow_; }
    int lastRow() const { return lastRow_; }  // exclusive

    // Covered columns [begin, end) of row `row`, clipped to [minColumn, maxColumn).
    void span(int row, int minColumn, int maxColumn, int& begin, int& end) const;

  private:
    struct Edge {
        int64_t a = 0;  // per 1/256 pixel of x
        int64_t b = 0;  // per 1/256 pixel of y
        int64_t c = 0;
        bool ownsTies = false;
    };

    int64_t edgeValue(const Edge& e, int column, int row) const;

    Edge edges_[4];
    int count_ = 0;
    int height_ = 0;
    int firstRow_ = 0;
    int lastRow_ = 0;
};

}  // namespace render
