/*
 * Defines the shared constants and the arithmetic behind vectors, boxes, colours and affine maps.
 * The functions keep no state and return new values. Translate, Scale and Rotate put their step in
 * front of the given map, so a point goes through the new step first and then through the old map;
 * Concat instead takes its maps in reading order. Inversion relies on the invertibility test,
 * which works on the same double-precision determinant.
 */
#include "platform/engine/geometry.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Constant arguments to constexpr constructors make these ready before any dynamic initialization,
// so static initializers elsewhere can read them.
const Vec2 Vec2::ZERO{0, 0};
const Vec2 Vec2::ANCHOR_MIDDLE{0.5f, 0.5f};
const Vec2 Vec2::ANCHOR_BOTTOM_LEFT{0, 0};
const Size Size::ZERO{0, 0};
const Rect Rect::ZERO{0, 0, 0, 0};

const Color3B Color3B::WHITE{255, 255, 255};
const Color3B Color3B::BLACK{0, 0, 0};
const Color3B Color3B::RED{255, 0, 0};
const Color3B Color3B::GREEN{0, 255, 0};
const Color3B Color3B::BLUE{0, 0, 255};
const Color3B Color3B::YELLOW{255, 255, 0};
const Color3B Color3B::GRAY{166, 166, 166};
const Color4B Color4B::WHITE{255, 255, 255, 255};
const Color4B Color4B::BLACK{0, 0, 0, 255};
const Color4B Color4B::BLUE{0, 0, 255, 255};

const AffineTransform AffineTransform::IDENTITY{};

float Vec2::length() const {
    return std::sqrt(x * x + y * y);
}

// A vector of length 0 comes back unchanged, which avoids a division by zero; {3, 4} has length 5
// and gives {0.6, 0.8}.
Vec2 Vec2::getNormalized() const {
    float len = length();
    if (len == 0) return *this;
    return {x / len, y / len};
}

// Edges belong to the box on every side: {0, 0, 10, 10} contains (10, 10), so a point on a shared
// edge lies in both neighbours.
bool Rect::containsPoint(const Vec2& p) const {
    if (isEmpty()) return false;
    return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
}

// Boxes that merely touch count as meeting: with one ending at x = 10 and the other starting
// there, 10 < 10 is false.
bool Rect::intersectsRect(const Rect& r) const {
    if (isEmpty() || r.isEmpty()) return false;
    return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
             r.getMaxY() < getMinY());
}

// An empty box adds nothing, not even its origin, so a running union can start from Rect::ZERO.
// {0, 0, 2, 2} and {5, 5, 1, 1} give {0, 0, 6, 6}.
Rect Rect::unionWithRect(const Rect& r) const {
    if (isEmpty()) return r;
    if (r.isEmpty()) return *this;
    float minX = std::min(getMinX(), r.getMinX());
    float minY = std::min(getMinY(), r.getMinY());
    float maxX = std::max(getMaxX(), r.getMaxX());
    float maxY = std::max(getMaxY(), r.getMaxY());
    return {minX, minY, maxX - minX, maxY - minY};
}

Color4F::Color4F(const Color4B& c)
    : r(static_cast<float>(c.r) / 255.0f),
      g(static_cast<float>(c.g) / 255.0f),
      b(static_cast<float>(c.b) / 255.0f),
      a(static_cast<float>(c.a) / 255.0f) {}

Color4F::Color4F(const Color3B& c, float pa)
    : r(static_cast<float>(c.r) / 255.0f),
      g(static_cast<float>(c.g) / 255.0f),
      b(static_cast<float>(c.b) / 255.0f),
      a(pa) {}

AffineTransform AffineTransformMake(float a, float b, float c, float d, float tx, float ty) {
    return {a, b, c, d, tx, ty};
}

// The offset passes through the map's own axes: on a map that scales by 2, translating by (3, 0)
// raises tx by 6.
AffineTransform AffineTransformTranslate(const AffineTransform& t, float tx, float ty) {
    return {t.a, t.b, t.c, t.d, t.tx + t.a * tx + t.c * ty, t.ty + t.b * tx + t.d * ty};
}

// Scales the axes but not tx and ty, so the map's origin stays where it was.
AffineTransform AffineTransformScale(const AffineTransform& t, float sx, float sy) {
    return {t.a * sx, t.b * sx, t.c * sy, t.d * sy, t.tx, t.ty};
}

// A quarter turn of the identity gives a = 0, b = 1, c = -1, d = 0 up to rounding: the x axis
// turns towards positive y.
AffineTransform AffineTransformRotate(const AffineTransform& t, float radians) {
    float s = std::sin(radians);
    float c = std::cos(radians);
    return {t.a * c + t.c * s, t.b * c + t.d * s, t.c * c - t.a * s, t.d * c - t.b * s, t.tx, t.ty};
}

// Order matters: scaling by 2 and then moving by 5 gives tx = 5, while moving first and then
// scaling gives tx = 10.
AffineTransform AffineTransformConcat(const AffineTransform& first, const AffineTransform& second) {
    return {first.a * second.a + first.b * second.c,
            first.a * second.b + first.b * second.d,
            first.c * second.a + first.d * second.c,
            first.c * second.b + first.d * second.d,
            first.tx * second.a + first.ty * second.c + second.tx,
            first.tx * second.b + first.ty * second.d + second.ty};
}

namespace {

// The product of two floats fits a double exactly, so nearly cancelling products lose no digits
// before the subtraction.
double determinant(const AffineTransform& t) {
    return static_cast<double>(t.a) * t.d - static_cast<double>(t.b) * t.c;
}

}  // namespace

bool AffineTransformIsInvertible(const AffineTransform& t) {
    double det = determinant(t);
    if (!std::isfinite(det) || det == 0.0) return false;
    // The inverse's entries must be finite floats too.
    double limit = 1e30;
    return std::fabs(t.d / det) < limit && std::fabs(t.a / det) < limit &&
           std::fabs(t.b / det) < limit && std::fabs(t.c / det) < limit && std::isfinite(t.tx) &&
           std::isfinite(t.ty);
}

// A map that cannot be inverted yields all zeros, which sends every finite point to the origin;
// test first where that matters. Scale 2 with tx = 6 inverts to scale 0.5 with tx = -3.
AffineTransform AffineTransformInvert(const AffineTransform& t) {
    if (!AffineTransformIsInvertible(t)) return {0, 0, 0, 0, 0, 0};
    double det = determinant(t);
    double a = t.d / det;
    double b = -t.b / det;
    double c = -t.c / det;
    double d = t.a / det;
    double tx = -(a * t.tx + c * t.ty);
    double ty = -(b * t.tx + d * t.ty);
    return {static_cast<float>(a), static_cast<float>(b),  static_cast<float>(c),
            static_cast<float>(d), static_cast<float>(tx), static_cast<float>(ty)};
}

Vec2 PointApplyAffineTransform(const Vec2& p, const AffineTransform& t) {
    return {t.a * p.x + t.c * p.y + t.tx, t.b * p.x + t.d * p.y + t.ty};
}

// Maps all four corners because after a rotation or a negative scale a different one may be the
// extreme. A quarter turn takes {0, 0, 1, 1} to {-1, 0, 1, 1}, up to rounding.
Rect RectApplyAffineTransform(const Rect& r, const AffineTransform& t) {
    Vec2 corners[4] = {
        PointApplyAffineTransform({r.getMinX(), r.getMinY()}, t),
        PointApplyAffineTransform({r.getMaxX(), r.getMinY()}, t),
        PointApplyAffineTransform({r.getMinX(), r.getMaxY()}, t),
        PointApplyAffineTransform({r.getMaxX(), r.getMaxY()}, t),
    };
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace engine
