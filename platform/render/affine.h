#pragma once

namespace render {

struct Point {
    float x = 0;
    float y = 0;
};

// 2-D affine map: x' = a x + c y + tx, y' = b x + d y + ty.
struct Affine {
    float a = 1;
    float b = 0;
    float c = 0;
    float d = 1;
    float tx = 0;
    float ty = 0;

    Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }

    static Affine translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
    static Affine scaling(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    // Counter-clockwise by `radians` in a y-up space.
    static Affine rotation(float radians);
};

// The map that applies `first`, then `second`.
Affine concat(const Affine& first, const Affine& second);
float determinant(const Affine& m);
// Inverse of an invertible map; a singular map gives the zero map.
Affine invert(const Affine& m);

}  // namespace render
