/*
 * Builds, chains and inverts 2-D affine maps.
 */
#include "platform/render/affine.h"

#include <cmath>

namespace render {

Affine Affine::rotation(float radians) {
    float c = std::cos(radians);
    float s = std::sin(radians);
    return {c, s, -s, c, 0, 0};
}

Affine concat(const Affine& first, const Affine& second) {
    const Affine& m = first;
    const Affine& n = second;
    // Order matters: moving by 10 and then scaling by 2 gives tx = 20, while scaling first gives
    // 10.
    return {n.a * m.a + n.c * m.b, n.b * m.a + n.d * m.b,          n.a * m.c + n.c * m.d,
            n.b * m.c + n.d * m.d, n.a * m.tx + n.c * m.ty + n.tx, n.b * m.tx + n.d * m.ty + n.ty};
}

float determinant(const Affine& m) {
    return m.a * m.d - m.b * m.c;
}

Affine invert(const Affine& m) {
    float det = determinant(m);
    if (det == 0.0f || !std::isfinite(det)) return {0, 0, 0, 0, 0, 0};
    float k = 1.0f / det;
    Affine r{m.d * k, -m.b * k, -m.c * k, m.a * k, 0, 0};
    // Undoes the move after the linear part: for x' = 2x + 10, a is 0.5 and tx is -5.
    r.tx = -(r.a * m.tx + r.c * m.ty);
    r.ty = -(r.b * m.tx + r.d * m.ty);
    return r;
}

}  // namespace render
