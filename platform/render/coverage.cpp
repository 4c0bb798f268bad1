#include "platform/render/coverage.h"

#include "platform/render/rounding.h"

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
    return roundHalfAway(static_cast<double>(v) * kSub);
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

bool ConvexCoverage::strictlyConvex(const Point* corners) {
    int64_t xs[4];
    int64_t ys[4];
    for (int i = 0; i < 4; ++i) {
        xs[i] = snap(corners[i].x);
        ys[i] = snap(corners[i].y);
    }
    int sign = 0;
    for (int i = 0; i < 4; ++i) {
        int j = (i + 1) % 4;
        int k = (i + 2) % 4;
        int64_t turn = (xs[j] - xs[i]) * (ys[k] - ys[j]) - (ys[j] - ys[i]) * (xs[k] - xs[j]);
        int s = turn > 0 ? 1 : turn < 0 ? -1 : 0;
        if (s == 0 || (sign != 0 && s != sign)) return false;
        sign = s;
    }
    return true;
}

// A pixel centre (column, row) is inside edge e when a cx + b cy + c >= need, with cx and cy
// in 1/256 pixels. Along a row the value grows by a step of a x 256 a column, so the covered
// columns start (a > 0) or end (a < 0) at a quotient; from row to row the value falls by
// b x 256, which moves that quotient by whole steps and a remainder.
ConvexCoverage::Limit ConvexCoverage::limitAt(const Edge& e, int row) const {
    const int64_t cy = static_cast<int64_t>(height_ - row) * kSub - kSub / 2;
    const int64_t at0 = e.a * (kSub / 2) + e.b * cy + e.c;  // the value at column 0
    const int64_t need = e.ownsTies ? 0 : 1;
    const int64_t step = e.a * kSub;
    const int64_t fall = e.b * kSub;  // how much at0 drops from one row to the next
    Limit l;
    if (step > 0) {
        // First column: ceil((need - at0) / step); need - at0 grows by `fall` a row.
        l.kind = Limit::Lower;
        l.divisor = step;
        l.q = ceilDiv(need - at0, step);
        l.rem = l.q * step - (need - at0);
        l.dq = floorDiv(fall, step);
        l.dr = fall - l.dq * step;
    } else if (step < 0) {
        // One past the last column: floor((at0 - need) / -step) + 1; at0 - need drops by `fall`.
        l.kind = Limit::Upper;
        l.divisor = -step;
        int64_t q = floorDiv(at0 - need, -step);
        l.q = q + 1;
        l.rem = (at0 - need) - q * (-step);
        l.dq = floorDiv(-fall, -step);
        l.dr = -fall - l.dq * (-step);
    } else {
        // The same for every column: the row is inside when at0 - need >= 0.
        l.kind = Limit::Level;
        l.q = at0 - need;
        l.dq = -fall;
    }
    return l;
}

}  // namespace render
