#pragma once

// What GL draws for one textured quad in exact arithmetic: a pixel is drawn when its centre
// lies inside the quad; its texture coordinate is the centre's, sampled bilinearly with the
// taps clamped to the texture's edge; the premultiplied sample goes over the target. The
// renderer is measured against this, and so is pixman in the benchmarks.
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/affine.h"
#include "platform/render/image.h"

namespace render_test {

struct ExactPixel {
    double channel[4] = {0, 0, 0, 0};  // r, g, b, a in 0..255, before rounding
    // Signed distance of the pixel centre from the quad's outline in pixels, inside positive.
    double edgeDistance = 0;
    bool covered() const { return edgeDistance > 0; }
};

// Exact result of drawing `texture` over `target` with the quad's local units (texture size,
// y up, local (0, 0) on the bottom-left texel corner) mapped to canvas pixels by `m`.
inline std::vector<ExactPixel> exactQuadOver(const render::Image& target,
                                             const render::Image& texture,
                                             const render::Affine& m) {
    const double w = texture.width();
    const double h = texture.height();
    const double det = double{m.a} * m.d - double{m.b} * m.c;
    // Canvas to local, in doubles.
    const double ia = m.d / det, ib = -m.b / det, ic = -m.c / det, id = m.a / det;
    const double itx = -(ia * m.tx + ic * m.ty), ity = -(ib * m.tx + id * m.ty);
    // The outline's corners on the canvas, counter-clockwise when det > 0.
    const double corner[4][2] = {{m.tx, m.ty},
                                 {m.a * w + m.tx, m.b * w + m.ty},
                                 {m.a * w + m.c * h + m.tx, m.b * w + m.d * h + m.ty},
                                 {m.c * h + m.tx, m.d * h + m.ty}};
    auto texel = [&](int x, int y, int k) {
        const render::Color& c = texture.at(std::clamp(x, 0, texture.width() - 1),
                                            std::clamp(y, 0, texture.height() - 1));
        const uint8_t v[4] = {c.r, c.g, c.b, c.a};
        return static_cast<double>(v[k]);
    };
    std::vector<ExactPixel> out(static_cast<size_t>(target.width() * target.height()));
    for (int row = 0; row < target.height(); ++row) {
        for (int col = 0; col < target.width(); ++col) {
            const double cx = col + 0.5;
            const double cy = target.height() - row - 0.5;
            ExactPixel& p = out[static_cast<size_t>(row * target.width() + col)];
            double distance = 1e9;
            for (int k = 0; k < 4; ++k) {
                const double* a = corner[k];
                const double* b = corner[(k + 1) % 4];
                const double ex = b[0] - a[0], ey = b[1] - a[1];
                const double cross = ex * (cy - a[1]) - ey * (cx - a[0]);
                distance = std::min(distance, (det > 0 ? cross : -cross) / std::hypot(ex, ey));
            }
            p.edgeDistance = distance;
            const render::Color d = target.at(col, row);
            const double dst[4] = {static_cast<double>(d.r), static_cast<double>(d.g),
                                   static_cast<double>(d.b), static_cast<double>(d.a)};
            if (!p.covered()) {
                std::copy(dst, dst + 4, p.channel);
                continue;
            }
            const double lx = ia * cx + ic * cy + itx;
            const double ly = ib * cx + id * cy + ity;
            const double s = lx - 0.5;
            const double t = (h - ly) - 0.5;
            const int x0 = static_cast<int>(std::floor(s));
            const int y0 = static_cast<int>(std::floor(t));
            const double fx = s - x0;
            const double fy = t - y0;
            double src[4];
            for (int k = 0; k < 4; ++k) {
                const double top = texel(x0, y0, k) * (1 - fx) + texel(x0 + 1, y0, k) * fx;
                const double bottom =
                    texel(x0, y0 + 1, k) * (1 - fx) + texel(x0 + 1, y0 + 1, k) * fx;
                src[k] = top * (1 - fy) + bottom * fy;
            }
            for (int k = 0; k < 4; ++k) {
                p.channel[k] = std::min(255.0, src[k] + dst[k] * (1 - src[3] / 255));
            }
        }
    }
    return out;
}

}  // namespace render_test
