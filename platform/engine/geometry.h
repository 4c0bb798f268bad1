/*
 * Plain value types for points, sizes, boxes, colours and 2-D affine maps, with the functions that
 * build, combine and apply those maps. The types own no resources and do not validate or clamp
 * what is put into them. A transform usually starts as the identity, is extended step by step
 * through the free functions and is then applied to points or boxes. Box tests depend on
 * isEmpty(), which screens out sizes that have no area.
 */
#pragma once

#include <cstdint>

namespace engine {

// A point or a vector in points (one point is one design unit).
struct Vec2 {
    float x = 0;
    float y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float px, float py) : x(px), y(py) {}

    constexpr Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    // The divisor is not checked: dividing by 0 gives infinities or NaN.
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(const Vec2& o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vec2& operator-=(const Vec2& o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    // Exact float comparison without tolerance, so results of different calculations may differ in
    // the last digit; a vector holding NaN does not even equal itself.
    constexpr bool operator==(const Vec2& o) const = default;

    float length() const;
    // Saves the square root when distances are only compared: being within 5 means a squared
    // length of at most 25.
    float lengthSquared() const { return x * x + y * y; }
    float distance(const Vec2& o) const { return (*this - o).length(); }
    float dot(const Vec2& o) const { return x * o.x + y * o.y; }
    Vec2 getNormalized() const;

    // Declared here and defined in geometry.cpp, because Vec2 is still incomplete inside its own
    // body.
    static const Vec2 ZERO;
    static const Vec2 ANCHOR_MIDDLE;
    static const Vec2 ANCHOR_BOTTOM_LEFT;
};

// Lets the factor stand on the left as well.
constexpr Vec2 operator*(float s, const Vec2& v) {
    return v * s;
}

struct Size {
    float width = 0;
    float height = 0;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}

    constexpr Size operator*(float s) const { return {width * s, height * s}; }
    constexpr Size operator/(float s) const { return {width / s, height / s}; }
    constexpr bool operator==(const Size& o) const = default;

    static const Size ZERO;
};

// Axis-aligned box. A box of zero (or negative) width or height contains and meets nothing.
struct Rect {
    // The corner with the smallest x and y, provided the size is not negative; nothing normalizes
    // a negative size.
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(const Vec2& o, const Size& s) : origin(o), size(s) {}

    float getMinX() const { return origin.x; }
    float getMidX() const { return origin.x + size.width / 2; }
    // For a negative width this lies left of getMinX(), which is why the box tests rule out empty
    // boxes first.
    float getMaxX() const { return origin.x + size.width; }
    float getMinY() const { return origin.y; }
    float getMidY() const { return origin.y + size.height / 2; }
    float getMaxY() const { return origin.y + size.height; }

    // Written as negated comparisons so that a NaN width or height counts as empty too; width <= 0
    // would let NaN through.
    bool isEmpty() const { return !(size.width > 0) || !(size.height > 0); }
    bool containsPoint(const Vec2& p) const;
    bool intersectsRect(const Rect& r) const;
    Rect unionWithRect(const Rect& r) const;
    // Compares the fields, not the covered area: two empty boxes with different origins are
    // unequal.
    constexpr bool operator==(const Rect& o) const = default;

    static const Rect ZERO;
};

// Opaque colour with one byte per channel, white by default.
struct Color3B {
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;

    constexpr Color3B() = default;
    constexpr Color3B(uint8_t pr, uint8_t pg, uint8_t pb) : r(pr), g(pg), b(pb) {}
    constexpr bool operator==(const Color3B& o) const = default;

    static const Color3B WHITE;
    static const Color3B BLACK;
    static const Color3B RED;
    static const Color3B GREEN;
    static const Color3B BLUE;
    static const Color3B YELLOW;
    static const Color3B GRAY;
};

struct Color4B {
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;
    uint8_t a = 255;

    constexpr Color4B() = default;
    constexpr Color4B(uint8_t pr, uint8_t pg, uint8_t pb, uint8_t pa)
        : r(pr), g(pg), b(pb), a(pa) {}
    // Explicit, so a colour without alpha never silently becomes an opaque one; 255 is full
    // opacity.
    constexpr explicit Color4B(const Color3B& c, uint8_t pa = 255)
        : r(c.r), g(c.g), b(c.b), a(pa) {}
    constexpr bool operator==(const Color4B& o) const = default;

    static const Color4B WHITE;
    static const Color4B BLACK;
    static const Color4B BLUE;
};

// Channels as floats, where bytes 0 to 255 become 0 to 1. Values given directly are not clamped.
struct Color4F {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    constexpr Color4F() = default;
    constexpr Color4F(float pr, float pg, float pb, float pa) : r(pr), g(pg), b(pb), a(pa) {}
    explicit Color4F(const Color4B& c);
    // The alpha is already a float here and is stored as given, unlike the byte channels, which
    // are divided by 255.
    explicit Color4F(const Color3B& c, float pa = 1);
    constexpr bool operator==(const Color4F& o) const = default;
};

// 2-D affine map: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct AffineTransform {
    // The defaults form the identity. The member order is also the order of brace initialization,
    // on which geometry.cpp relies throughout, so reordering the members would silently mix up
    // coefficients.
    float a = 1, b = 0, c = 0, d = 1;
    float tx = 0, ty = 0;

    static const AffineTransform IDENTITY;
};

AffineTransform AffineTransformMake(float a, float b, float c, float d, float tx, float ty);
// This and the next two return a changed copy and leave t alone. Their step works in t's local
// coordinates, that is, before t itself.
AffineTransform AffineTransformTranslate(const AffineTransform& t, float tx, float ty);
AffineTransform AffineTransformScale(const AffineTransform& t, float sx, float sy);
// Takes radians, not degrees; positive angles turn counterclockwise when y points up.
AffineTransform AffineTransformRotate(const AffineTransform& t, float radians);
// The map that applies `first`, then `second`.
AffineTransform AffineTransformConcat(const AffineTransform& first, const AffineTransform& second);
// False when the map cannot be inverted (a zero scale somewhere, or non-finite values).
bool AffineTransformIsInvertible(const AffineTransform& t);
// Returns the all-zero map, not the identity, when there is no inverse.
AffineTransform AffineTransformInvert(const AffineTransform& t);
// Includes the translation, so map a direction as the difference of two mapped points.
Vec2 PointApplyAffineTransform(const Vec2& p, const AffineTransform& t);
// Axis-aligned bounds of the transformed box.
Rect RectApplyAffineTransform(const Rect& r, const AffineTransform& t);

}  // namespace engine
