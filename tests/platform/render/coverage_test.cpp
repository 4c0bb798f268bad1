#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "platform/render/coverage.h"

namespace {

using render::ConvexCoverage;
using render::Point;

constexpr int kSide = 64;

// How many times each pixel of a kSide x kSide target is covered by the shapes.
std::vector<int> covered(const std::vector<std::vector<Point>>& shapes) {
    std::vector<int> count(kSide * kSide, 0);
    for (const auto& shape : shapes) {
        ConvexCoverage coverage(shape.data(), static_cast<int>(shape.size()), kSide);
        coverage.forEachSpan(0, kSide, 0, kSide, [&](int row, int begin, int n) {
            for (int x = begin; x < begin + n; ++x) ++count[static_cast<size_t>(row * kSide + x)];
        });
    }
    return count;
}

// The signed distance of a pixel centre from a convex outline, in exact arithmetic.
double distanceInside(const std::vector<Point>& shape, double x, double y) {
    double area = 0;
    for (size_t i = 0; i < shape.size(); ++i) {
        const Point& a = shape[i];
        const Point& b = shape[(i + 1) % shape.size()];
        area += double{a.x} * b.y - double{b.x} * a.y;
    }
    double distance = 1e9;
    for (size_t i = 0; i < shape.size(); ++i) {
        const Point& a = shape[i];
        const Point& b = shape[(i + 1) % shape.size()];
        const double ex = b.x - a.x, ey = b.y - a.y;
        const double cross = ex * (y - a.y) - ey * (x - a.x);
        distance = std::min(distance, (area > 0 ? cross : -cross) / std::hypot(ex, ey));
    }
    return distance;
}

// The row walk steps each edge from row to row in integers: it must cover exactly the pixel
// centres inside the shape (those clear of the outline), and a convex quad exactly what its two
// triangles cover, each pixel once, whichever way it winds and however steep its edges.
TEST(Coverage, RowsWalkExactlyTheCentresInsideAndAQuadCoversItsTwoTriangles) {
    std::mt19937 rng(21);
    std::uniform_real_distribution<float> at(-20.0f, kSide + 20.0f);
    int quads = 0;
    for (int run = 0; run < 400; ++run) {
        std::vector<Point> quad(4);
        for (Point& p : quad) p = {at(rng), at(rng)};
        if (run % 4 == 0) quad[1].y = quad[0].y + 0.001f;  // a nearly level edge
        if (run % 4 == 1) quad[2].x = quad[1].x;           // an upright one
        if (!ConvexCoverage::strictlyConvex(quad.data())) continue;
        ++quads;
        const std::vector<int> whole = covered({quad});
        const std::vector<int> halves =
            covered({{quad[0], quad[1], quad[2]}, {quad[0], quad[2], quad[3]}});
        ASSERT_EQ(whole, halves) << "run " << run;
        for (int row = 0; row < kSide; ++row) {
            for (int x = 0; x < kSide; ++x) {
                const double d = distanceInside(quad, x + 0.5, kSide - row - 0.5);
                if (std::abs(d) < 1.0 / 128) continue;
                ASSERT_EQ(whole[static_cast<size_t>(row * kSide + x)], d > 0 ? 1 : 0)
                    << "run " << run << " pixel " << x << "," << row;
            }
        }
    }
    EXPECT_GT(quads, 50);
}

}  // namespace
