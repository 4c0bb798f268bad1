#pragma once

#include <algorithm>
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

    // Whether four corners, as snapped, make a strictly convex quad: then it covers exactly
    // the pixels of its two triangles split along either diagonal.
    static bool strictlyConvex(const Point* corners);

    bool empty() const { return count_ == 0; }
    // Rows from the top of the target, clamped to [0, height).
    int firstRow() const { return firstRow_; }
    int lastRow() const { return lastRow_; }  // exclusive

    // Calls visit(row, begin, count) for each row in [first, last) that covers columns of
    // [minColumn, maxColumn), top down. The edges step from row to row in exact integers, so
    // no row costs a division.
    template <class Visit>
    void forEachSpan(int first, int last, int minColumn, int maxColumn, Visit visit) const;

  private:
    struct Edge {
        int64_t a = 0;  // per 1/256 pixel of x
        int64_t b = 0;  // per 1/256 pixel of y
        int64_t c = 0;
        bool ownsTies = false;
    };

    // One edge's limit on the columns of a row: the first covered column (a lower bound) or
    // one past the last (an upper bound), or for a horizontal edge whether the row is inside.
    // `q` moves by `dq` a row, carrying the remainder as in a line walk.
    struct Limit {
        enum Kind { Lower, Upper, Level } kind = Level;
        int64_t q = 0;
        int64_t rem = 0;
        int64_t dq = 0;
        int64_t dr = 0;
        int64_t divisor = 1;

        void step() {
            if (kind == Lower) {
                q += dq;
                rem -= dr;
                if (rem < 0) {
                    rem += divisor;
                    ++q;
                }
            } else if (kind == Upper) {
                q += dq;
                rem += dr;
                if (rem >= divisor) {
                    rem -= divisor;
                    ++q;
                }
            } else {
                q += dq;
            }
        }
    };

    Limit limitAt(const Edge& e, int row) const;

    Edge edges_[4];
    int count_ = 0;
    int height_ = 0;
    int firstRow_ = 0;
    int lastRow_ = 0;
};

template <class Visit>
void ConvexCoverage::forEachSpan(int first, int last, int minColumn, int maxColumn,
                                 Visit visit) const {
    first = std::max(first, firstRow_);
    last = std::min(last, lastRow_);
    if (first >= last || minColumn >= maxColumn) return;
    Limit limits[4];
    for (int k = 0; k < count_; ++k) limits[k] = limitAt(edges_[k], first);
    for (int row = first; row < last; ++row) {
        int64_t lo = minColumn;
        int64_t hi = maxColumn;
        for (int k = 0; k < count_; ++k) {
            const Limit& l = limits[k];
            if (l.kind == Limit::Lower) {
                lo = std::max(lo, l.q);
            } else if (l.kind == Limit::Upper) {
                hi = std::min(hi, l.q);
            } else if (l.q < 0) {
                hi = lo;
            }
        }
        if (hi > lo) visit(row, static_cast<int>(lo), static_cast<int>(hi - lo));
        for (int k = 0; k < count_; ++k) limits[k].step();
    }
}

}  // namespace render
