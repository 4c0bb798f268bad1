#include "platform/render/canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/render/coverage.h"
#include "platform/render/sampler.h"
#include "platform/render/span_writer.h"
#include "platform/render/transparent_fragments.h"

namespace render {

namespace {

bool near(double v, double target) {
    return std::abs(v - target) < 1e-5;
}
bool nearInteger(double v) {
    return near(v, std::round(v));
}

constexpr double kFixedLimit = 1e12;

int64_t toFixed(double texels) {
    if (std::isnan(texels)) return 0;
    return static_cast<int64_t>(std::clamp(texels, -kFixedLimit, kFixedLimit) * kTexelOne);
}

// A per-pixel step, rounded so that long rows do not drift, and bounded so that a row of
// a degenerate triangle still walks inside 64 bits.
int64_t stepToFixed(double texels) {
    constexpr double kStepLimit = 2147483648.0;
    if (std::isnan(texels)) return 0;
    return std::llround(std::clamp(texels, -kStepLimit, kStepLimit) * kTexelOne);
}

// Local quad units to texels of the texture (v grows downwards).
Affine texelsFromLocal(const TexturedQuad& q) {
    float w = q.source.width;
    float h = q.source.height;
    // Flips act in local space: local x' = w - x, y' = h - y.
    float sx = q.flipX ? -1.0f : 1.0f;
    float ox = q.flipX ? w : 0.0f;
    float sy = q.flipY ? -1.0f : 1.0f;
    float oy = q.flipY ? h : 0.0f;
    if (q.rotated) {
        // Stored turned clockwise: u runs with local y, v with local x.
        return {0, sx, sy, 0, q.source.x + oy, q.source.y + ox};
    }
    return {sx, 0, 0, -sy, q.source.x + ox, q.source.y + h - oy};
}

FragmentProgram::Shade bindProgram(const DrawState& state) {
    if (!state.program || !state.program->bind) return {};
    static const Uniforms kNoUniforms;
    return state.program->bind(state.uniforms ? *state.uniforms : kNoUniforms);
}

// Whether fragments that all come out (0, 0, 0, 0) change nothing: the blend keeps the
// target, and the stencil is either left alone or never reached (the alpha test drops them).
bool transparentIsNoOp(const DrawState& state, const StencilState& stencil,
                       std::optional<float> alphaTest) {
    if (state.program || !leavesDestinationOnZero(state.blend.dst)) return false;
    return !writesStencil(stencil) || (alphaTest && *alphaTest >= 0.0f);
}

// A value interpolated over a triangle, as a plane in canvas space.
struct Plane {
    double dx = 0;
    double dy = 0;
    double c = 0;
    double at(double x, double y) const { return dx * x + dy * y + c; }
};

// Texel coordinates and vertex colours of one triangle as planes: linear in canvas space,
// so a row is a start value and a step.
struct TriangleAttributes {
    Plane u;
    Plane v;
    Plane channels[4];
    bool flat = false;  // every corner has the same colour
    Color color;

    TriangleAttributes(const Affine& weights, const Vertex* const* corner, double tw, double th)
        : weights_(weights) {
        u = plane(corner[0]->u * tw, corner[1]->u * tw, corner[2]->u * tw);
        v = plane(corner[0]->v * th, corner[1]->v * th, corner[2]->v * th);
        color = corner[0]->color;
        flat = corner[1]->color == color && corner[2]->color == color;
        uint8_t Color::*const fields[4] = {&Color::r, &Color::g, &Color::b, &Color::a};
        for (int k = 0; k < 4; ++k) {
            uint8_t Color::*f = fields[k];
            channels[k] = plane(corner[0]->color.*f, corner[1]->color.*f, corner[2]->color.*f);
        }
    }

    Color colorAt(double x, double y) const {
        if (flat) return color;
        return {channelByte(channels[0].at(x, y)), channelByte(channels[1].at(x, y)),
                channelByte(channels[2].at(x, y)), channelByte(channels[3].at(x, y))};
    }

    // out[i] = samples[i] x the colour at (x + i, y).
    void modulateRow(const Color* samples, double x, double y, int count, Color* out) const {
        double value[4];
        for (int k = 0; k < 4; ++k) value[k] = channels[k].at(x, y);
        for (int i = 0; i < count; ++i) {
            Color s = samples[i];
            out[i] = {mul255(s.r, channelByte(value[0])), mul255(s.g, channelByte(value[1])),
                      mul255(s.b, channelByte(value[2])), mul255(s.a, channelByte(value[3]))};
            for (int k = 0; k < 4; ++k) value[k] += channels[k].dx;
        }
    }

  private:
    static uint8_t channelByte(double value) {
        if (std::isnan(value)) return 0;
        return static_cast<uint8_t>(std::clamp(value, 0.0, 255.0) + 0.5);
    }

    // f0 + (f1 - f0) w1 + (f2 - f0) w2, the weights being linear in canvas space.
    Plane plane(double f0, double f1, double f2) const {
        double d1 = f1 - f0;
        double d2 = f2 - f0;
        const Affine& w = weights_;
        return {d1 * w.a + d2 * w.b, d1 * w.c + d2 * w.d, f0 + d1 * w.tx + d2 * w.ty};
    }

    Affine weights_;
};

}  // namespace

Canvas::Canvas(Image& target)
    : target_(&target),
      stencilPlane_(static_cast<size_t>(target.width()) * static_cast<size_t>(target.height()), 0),
      samples_(static_cast<size_t>(target.width())),
      fragments_(static_cast<size_t>(target.width())) {}

void Canvas::fitPlanes() {
    size_t pixels = static_cast<size_t>(width()) * static_cast<size_t>(height());
    if (stencilPlane_.size() != pixels) stencilPlane_.assign(pixels, 0);
    if (samples_.size() != static_cast<size_t>(width())) {
        samples_.resize(static_cast<size_t>(width()));
        fragments_.resize(static_cast<size_t>(width()));
    }
}

void Canvas::clear(Color color, uint8_t stencil) {
    fitPlanes();
    target_->fill(color);
    std::fill(stencilPlane_.begin(), stencilPlane_.end(), stencil);
}

void Canvas::clearStencil(uint8_t value, uint8_t writeMask) {
    fitPlanes();
    for (uint8_t& s : stencilPlane_)
        s = static_cast<uint8_t>((s & ~writeMask) | (value & writeMask));
}

void Canvas::setColorMask(bool red, bool green, bool blue, bool alpha) {
    colorMask_[0] = red;
    colorMask_[1] = green;
    colorMask_[2] = blue;
    colorMask_[3] = alpha;
}

void Canvas::setStencil(const StencilState& state) {
    stencil_ = state;
}
void Canvas::setAlphaTest(std::optional<float> threshold) {
    alphaTest_ = threshold;
}
void Canvas::setScissor(std::optional<PixelRect> rect) {
    scissor_ = rect;
}

uint8_t Canvas::stencilAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width() || y >= height()) return 0;
    size_t at = static_cast<size_t>(y) * static_cast<size_t>(width()) + static_cast<size_t>(x);
    return at < stencilPlane_.size() ? stencilPlane_[at] : 0;
}

Canvas::Bounds Canvas::bounds() const {
    Bounds b{0, width(), 0, height()};
    if (scissor_) {
        b.begin = std::max(b.begin, scissor_->x);
        b.end = std::min(b.end, scissor_->x + scissor_->width);
        b.first = std::max(b.first, height() - (scissor_->y + scissor_->height));
        b.last = std::min(b.last, height() - scissor_->y);
    }
    return b;
}

template <class WriteSpan>
void Canvas::forEachSpan(const ConvexCoverage& coverage, const Bounds& b, WriteSpan writeSpan) {
    int first = std::max(coverage.firstRow(), b.first);
    int last = std::min(coverage.lastRow(), b.last);
    for (int row = first; row < last; ++row) {
        int begin = 0;
        int end = 0;
        coverage.span(row, b.begin, b.end, begin, end);
        if (end > begin) writeSpan(row, begin, end - begin);
    }
}

const Color* Canvas::shade(const Color* samples, int count, Color color,
                           const FragmentProgram::Shade* program, const Image* texture, double u,
                           double v, double du, double dv) {
    if (!program) {
        if (color == kWhite) return samples;
        modulate(samples, color, count, fragments_.data());
        return fragments_.data();
    }
    double iw = texture && !texture->empty() ? 1.0 / texture->width() : 0.0;
    double ih = texture && !texture->empty() ? 1.0 / texture->height() : 0.0;
    FragmentInput in;
    in.vertexColor = toFloat(color);
    for (int i = 0; i < count; ++i) {
        in.sample = toFloat(samples[i]);
        in.u = static_cast<float>((u + du * i) * iw);
        in.v = static_cast<float>((v + dv * i) * ih);
        fragments_[static_cast<size_t>(i)] = toColor((*program)(in));
    }
    return fragments_.data();
}

void Canvas::drawTexturedQuad(const Image& texture, const TexturedQuad& quad) {
    if (&texture == target_) {
        // Drawing a target into itself reads what the draw is changing: work from a copy.
        const Image copy = texture;
        drawTexturedQuad(copy, quad);
        return;
    }
    if (texture.empty() || !(quad.source.width > 0) || !(quad.source.height > 0)) return;
    // Fully faded sprites are common (fades, hidden-by-opacity nodes): nothing to sample.
    if (quad.color == kTransparent && transparentIsNoOp(quad.state, stencil_, alphaTest_)) return;
    fitPlanes();
    float w = quad.source.width;
    float h = quad.source.height;
    Point corners[4] = {quad.transform.apply({0, 0}), quad.transform.apply({w, 0}),
                        quad.transform.apply({w, h}), quad.transform.apply({0, h})};
    ConvexCoverage coverage(corners, 4, height());
    if (coverage.empty()) return;
    Affine m = concat(invert(quad.transform), texelsFromLocal(quad));
    Bounds b = bounds();
    SpanWriter writer(*this, quad.state.blend);
    FragmentProgram::Shade program = bindProgram(quad.state);
    const FragmentProgram::Shade* shader = program ? &program : nullptr;
    // One texel per pixel, texel centres on pixel centres (also upside down, as render
    // textures are shown): rows are read in place.
    bool direct = !shader && near(m.a, 1) && near(m.b, 0) && near(m.c, 0) &&
                  near(std::abs(m.d), 1) && nearInteger(m.tx) && nearInteger(m.ty);
    forEachSpan(coverage, b, [&](int row, int begin, int count) {
        double cx = begin + 0.5;
        double cy = height() - row - 0.5;
        double u = m.a * cx + m.c * cy + m.tx;
        double v = m.b * cx + m.d * cy + m.ty;
        const Color* samples = nullptr;
        if (direct) {
            int tx = static_cast<int>(std::floor(u));
            int ty = static_cast<int>(std::floor(v));
            if (tx >= 0 && ty >= 0 && ty < texture.height() && tx + count <= texture.width()) {
                samples = texture.row(ty) + tx;
            }
        }
        if (!samples) {
            TexelWalk walk{toFixed(u), toFixed(v), toFixed(m.a), toFixed(m.b)};
            if (quad.state.sampling == Sampling::Nearest) {
                sampleNearest(texture, walk, count, samples_.data());
            } else {
                sampleBilinear(texture, walk, count, samples_.data());
            }
            samples = samples_.data();
        }
        writer.write(row, begin, count,
                     shade(samples, count, quad.color, shader, &texture, u, v, m.a, m.b));
    });
}

void Canvas::fillRect(float w, float h, const Affine& transform, Color color,
                      const DrawState& state) {
    if (color == kTransparent && transparentIsNoOp(state, stencil_, alphaTest_)) return;
    fitPlanes();
    Point corners[4] = {transform.apply({0, 0}), transform.apply({w, 0}), transform.apply({w, h}),
                        transform.apply({0, h})};
    ConvexCoverage coverage(corners, 4, height());
    if (coverage.empty()) return;
    Bounds b = bounds();
    SpanWriter writer(*this, state.blend);
    FragmentProgram::Shade program = bindProgram(state);
    const FragmentProgram::Shade* shader = program ? &program : nullptr;
    // Every fragment is the same: shade one row's worth once.
    std::fill(samples_.begin(), samples_.end(), kWhite);
    const Color* fragments = shade(samples_.data(), width(), color, shader, nullptr, 0, 0, 0, 0);
    forEachSpan(coverage, b,
                [&](int row, int begin, int count) { writer.write(row, begin, count, fragments); });
}

void Canvas::drawTriangles(const Image* texture, std::span<const Vertex> vertices,
                           std::span<const uint32_t> indices, const Affine& transform,
                           const DrawState& state) {
    if (texture && texture == target_) {
        const Image copy = *texture;
        drawTriangles(&copy, vertices, indices, transform, state);
        return;
    }
    fitPlanes();
    size_t corners = indices.empty() ? vertices.size() : indices.size();
    if (texture && texture->empty()) texture = nullptr;
    Bounds b = bounds();
    SpanWriter writer(*this, state.blend);
    FragmentProgram::Shade program = bindProgram(state);
    const bool skipsTransparent = transparentIsNoOp(state, stencil_, alphaTest_);
    double tw = texture ? texture->width() : 0;
    double th = texture ? texture->height() : 0;
    for (size_t t = 0; t + 3 <= corners; t += 3) {
        const Vertex* v[3];
        bool valid = true;
        for (size_t k = 0; k < 3; ++k) {
            size_t i = indices.empty() ? t + k : indices[t + k];
            valid = valid && i < vertices.size();
            v[k] = valid ? &vertices[i] : nullptr;
        }
        if (!valid) continue;
        Point p[3];
        for (int k = 0; k < 3; ++k) p[k] = transform.apply({v[k]->x, v[k]->y});
        ConvexCoverage coverage(p, 3, height());
        if (coverage.empty()) continue;
        // Canvas point to barycentric weights of corners 1 and 2.
        Affine toCorners{p[1].x - p[0].x, p[1].y - p[0].y, p[2].x - p[0].x,
                         p[2].y - p[0].y, p[0].x,          p[0].y};
        const TriangleAttributes attributes(invert(toCorners), v, tw, th);
        if (skipsTransparent && attributes.flat && attributes.color == kTransparent) continue;
        forEachSpan(coverage, b, [&](int row, int begin, int count) {
            double cx = begin + 0.5;
            double cy = height() - row - 0.5;
            double u = attributes.u.at(cx, cy);
            double tv = attributes.v.at(cx, cy);
            const Color* samples = samples_.data();
            if (texture) {
                TexelWalk walk{toFixed(u), toFixed(tv), stepToFixed(attributes.u.dx),
                               stepToFixed(attributes.v.dx)};
                if (state.sampling == Sampling::Nearest) {
                    sampleNearest(*texture, walk, count, samples_.data());
                } else {
                    sampleBilinear(*texture, walk, count, samples_.data());
                }
            } else {
                std::fill_n(samples_.data(), count, kWhite);
            }
            const Color* fragments = nullptr;
            if (program) {
                for (int i = 0; i < count; ++i) {
                    FragmentInput in{
                        toFloat(samples[i]), toFloat(attributes.colorAt(cx + i, cy)),
                        static_cast<float>(tw > 0 ? (u + attributes.u.dx * i) / tw : 0),
                        static_cast<float>(th > 0 ? (tv + attributes.v.dx * i) / th : 0)};
                    fragments_[static_cast<size_t>(i)] = toColor(program(in));
                }
                fragments = fragments_.data();
            } else if (attributes.flat) {
                fragments = shade(samples, count, attributes.color, nullptr, nullptr, 0, 0, 0, 0);
            } else {
                attributes.modulateRow(samples, cx, cy, count, fragments_.data());
                fragments = fragments_.data();
            }
            writer.write(row, begin, count, fragments);
        });
    }
}

}  // namespace render
