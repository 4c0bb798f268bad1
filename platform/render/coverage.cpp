#include "platform/render/coverage.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace render {

namespace {

constexpr int64_t kSub = 256;
// Keeps every product of the integer edge test inside 64 bits.
constexpr float kMaxCoordinate = 4.0e6f;

int64_t snap(float v) {
    if (!(v == v)) return 0;
    v = std::clamp(v, -kMaxCoordinate, kMaxCoordinate);
    return static_cast<int64_t>(std::llround(static_cast<double>(v) * kSub));
}

int64_t floorDiv(int64_t n, int64_t d) {
    int64_t q = n / d;
    if ((n % d != 0) && ((n < 0) != (d < 0))) --q;
    return q;
}

int64_t ceilDiv(int64_t n, int64_t d) {
    return -floorDiv(-n, d);
}

}  // namespace

ConvexCoverage::ConvexCoverage(const Point* corners, int count, int height) : height_(height) {
    int64_t xs[4];
    int64_t ys[4];
    for (int i = 0; i < count; ++i) {
        xs[i] = snap(corners[i].x);
        ys[i] = snap(corners[i].y);
    }
    int64_t area = 0;
    for (int i = 0; i < count; ++i) {
        int j = (i + 1) % count;
        area += xs[i] * ys[j] - xs[j] * ys[i];
    }
    if (area == 0 || count < 3) return;
    bool clockwise = area < 0;
    int64_t minY = std::numeric_limits<int64_t>::max();
    int64_t maxY = std::numeric_limits<int64_t>::min();
    for (int k = 0; k < count; ++k) {
        int i = clockwise ? (count - k) % count : k;
        int j = clockwise ? (count - k - 1 + count) % count : (k + 1) % count;
        Edge& e = edges_[k];
        // Inside is to the left of a counter-clockwise edge i -> j.
        e.a = -(ys[j] - ys[i]);
        e.b = xs[j] - xs[i];
        e.c = -(e.a * xs[i] + e.b * ys[i]);
        e.ownsTies = e.a > 0 || (e.a == 0 && e.b > 0);
        minY = std::min(minY, ys[i]);
        maxY = std::max(maxY, ys[i]);
    }
    count_ = count;
    // Row r has its centre at y = height - r - 0.5.
    int64_t top = ceilDiv((static_cast<int64_t>(height) * kSub - kSub / 2) - maxY, kSub);
    int64_t bottom = floorDiv((static_cast<int64_t>(height) * kSub - kSub / 2) - minY, kSub) + 1;
    firstRow_ = static_cast<int>(std::clamp<int64_t>(top, 0, height));
    lastRow_ = static_cast<int>(std::clamp<int64_t>(bottom, 0, height));
}

int64_t ConvexCoverage::edgeValue(const Edge& e, int column, int row) const {
    int64_t cx = static_cast<int64_t>(column) * kSub + kSub / 2;
    int64_t cy = static_cast<int64_t>(height_ - row) * kSub - kSub / 2;
    return e.a * cx + e.b * cy + e.c;
}

void ConvexCoverage::span(int row, int minColumn, int maxColumn, int& begin, int& end) const {
    int64_t lo = minColumn;
    int64_t hi = maxColumn;
    for (int k = 0; k < count_ && lo < hi; ++k) {
        const Edge& e = edges_[k];
        int64_t at0 = edgeValue(e, 0, row);
        int64_t step = e.a * kSub;
        int64_t need = e.ownsTies ? 0 : 1;  // inside when value >= need
        if (step > 0) {
            lo = std::max(lo, ceilDiv(need - at0, step));
        } else if (step < 0) {
            hi = std::min(hi, floorDiv(at0 - need, -step) + 1);
        } else if (at0 < need) {
            hi = lo;
        }
    }
    begin = static_cast<int>(lo);
    end = static_cast<int>(std::max(lo, hi));
}

}  // namespace render
