#include "platform/render/canvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/render/coverage.h"
#include "platform/render/rounding.h"
#include "platform/render/row_bands.h"
#include "platform/render/sampler.h"
#include "platform/render/scratch_rows.h"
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
    return roundHalfAway(std::clamp(texels, -kStepLimit, kStepLimit) * kTexelOne);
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

// Whether fragments that all come out (0, 0, 0, 0) change nothing: the blend keeps the
// target, and the stencil is either left alone or never reached (the alpha test drops them).
bool transparentIsNoOp(const DrawState& state, const StencilState& stencil,
                       std::optional<float> alphaTest) {
    if (state.program || !leavesDestinationOnZero(state.blend.dst)) return false;
    return !writesStencil(stencil) || (alphaTest && *alphaTest >= 0.0f);
}

// A value interpolated over a shape, as a plane in canvas space.
struct Plane {
    double dx = 0;
    double dy = 0;
    double c = 0;
    double at(double x, double y) const { return dx * x + dy * y + c; }
};

uint8_t channelByte(double value) {
    if (std::isnan(value)) return 0;
    return static_cast<uint8_t>(std::clamp(value, 0.0, 255.0) + 0.5);
}

// Two triangles (p, x, y) and (y, x, q) of a quad, as meshes hand quads over: the corners
// p, x, q, y in order, or false. Both must wind the same way round their shared edge.
bool quadCorners(const uint32_t* first, const uint32_t* second, uint32_t out[4]) {
    for (int r = 0; r < 3; ++r) {
        uint32_t p = first[r];
        uint32_t x = first[(r + 1) % 3];
        uint32_t y = first[(r + 2) % 3];
        for (int s = 0; s < 3; ++s) {
            if (second[s] != y || second[(s + 1) % 3] != x) continue;
            uint32_t q = second[(s + 2) % 3];
            if (q == p || q == x || q == y || p == x || p == y || x == y) return false;
            out[0] = p;
            out[1] = x;
            out[2] = q;
            out[3] = y;
            return true;
        }
    }
    return false;
}

}  // namespace

// Texel coordinates and vertex colours of a shape as planes: linear in canvas space, so a
// row is a start value and a step.
struct TriangleAttributes {
    Plane u;
    Plane v;
    Plane channels[4];
    bool flat = false;  // every corner has the same colour
    Color color;

    // A quad's texture map (canvas to texels) with one colour.
    TriangleAttributes(const Affine& m, Color c)
        : u{m.a, m.c, m.tx}, v{m.b, m.d, m.ty}, flat(true), color(c) {}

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
    // f0 + (f1 - f0) w1 + (f2 - f0) w2, the weights being linear in canvas space.
    Plane plane(double f0, double f1, double f2) const {
        double d1 = f1 - f0;
        double d2 = f2 - f0;
        const Affine& w = weights_;
        return {d1 * w.a + d2 * w.b, d1 * w.c + d2 * w.d, f0 + d1 * w.tx + d2 * w.ty};
    }

    Affine weights_;
};

Canvas::BoundProgram Canvas::bindProgram(const DrawState& state) {
    Canvas::BoundProgram bound;
    if (!state.program) return bound;
    static const Uniforms kNoUniforms;
    const Uniforms& uniforms = state.uniforms ? *state.uniforms : kNoUniforms;
    if (state.program->bind) bound.pixel = state.program->bind(uniforms);
    if (state.program->bindRow) bound.row = state.program->bindRow(uniforms);
    return bound;
}

namespace {

// The attributes of triangle (a, b, c) of canvas points p.
TriangleAttributes attributesOf(const Point* p, const Vertex* const* corner, double tw, double th) {
    // Canvas point to barycentric weights of corners 1 and 2.
    Affine toCorners{p[1].x - p[0].x, p[1].y - p[0].y, p[2].x - p[0].x,
                     p[2].y - p[0].y, p[0].x,          p[0].y};
    return TriangleAttributes(invert(toCorners), corner, tw, th);
}

}  // namespace

// A draw's covered shape with what shades it. Shapes with a program are drawn at once, never
// kept: a program is the game's code, run on the calling thread only.
struct Canvas::Shape {
    ConvexCoverage coverage;
    TriangleAttributes attributes;
    const Image* texture = nullptr;
    DrawState state;
    // About how many pixels it covers (its bounding box), to judge whether bands pay.
    int64_t area = 0;
};

namespace {

// Below this many pixels a batch is drawn on the calling thread: handing bands out costs more.
constexpr int64_t kBandedPixels = 48 * 1024;
// Rows a band: small enough to share a screen of small shapes fairly, large enough that few
// shapes are walked into twice.
constexpr int kBandRows = 32;

int64_t boxArea(const Point* p, int count) {
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (int k = 1; k < count; ++k) {
        minX = std::min(minX, p[k].x);
        maxX = std::max(maxX, p[k].x);
        minY = std::min(minY, p[k].y);
        maxY = std::max(maxY, p[k].y);
    }
    const double area =
        (static_cast<double>(maxX) - minX + 1) * (static_cast<double>(maxY) - minY + 1);
    return std::isfinite(area) ? static_cast<int64_t>(std::min(area, 1e15)) : 0;
}

}  // namespace

Canvas::Canvas(Image& target) : target_(&target) {
    fitPlanes();
}

Canvas::~Canvas() {
    drawPending();
}

Image& Canvas::target() {
    drawPending();
    return *target_;
}

void Canvas::fitPlanes() {
    size_t pixels = static_cast<size_t>(width()) * static_cast<size_t>(height());
    if (stencilPlane_.size() != pixels) stencilPlane_.assign(pixels, 0);
}

void Canvas::clear(Color color, uint8_t stencil) {
    drawPending();
    fitPlanes();
    target_->fill(color);
    std::fill(stencilPlane_.begin(), stencilPlane_.end(), stencil);
}

void Canvas::clearStencil(uint8_t value, uint8_t writeMask) {
    drawPending();
    fitPlanes();
    if (writeMask == 0xff) {
        std::fill(stencilPlane_.begin(), stencilPlane_.end(), value);
        return;
    }
    // Eight stencil values a word: the masked bits of each byte are set to those of value.
    const uint64_t keep = 0x0101010101010101ull * static_cast<uint8_t>(~writeMask);
    const uint64_t set = 0x0101010101010101ull * static_cast<uint8_t>(value & writeMask);
    uint8_t* p = stencilPlane_.data();
    size_t n = stencilPlane_.size();
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t word;
        std::memcpy(&word, p + i, sizeof word);
        word = (word & keep) | set;
        std::memcpy(p + i, &word, sizeof word);
    }
    for (; i < n; ++i) p[i] = static_cast<uint8_t>((p[i] & ~writeMask) | (value & writeMask));
}

void Canvas::setColorMask(bool red, bool green, bool blue, bool alpha) {
    drawPending();
    colorMask_[0] = red;
    colorMask_[1] = green;
    colorMask_[2] = blue;
    colorMask_[3] = alpha;
}

void Canvas::setStencil(const StencilState& state) {
    drawPending();
    stencil_ = state;
}
void Canvas::setAlphaTest(std::optional<float> threshold) {
    drawPending();
    alphaTest_ = threshold;
}
void Canvas::setScissor(std::optional<PixelRect> rect) {
    drawPending();
    scissor_ = rect;
}

uint8_t Canvas::stencilAt(int x, int y) const {
    const_cast<Canvas*>(this)->drawPending();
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

const Color* Canvas::shade(const Color* samples, int count, Color color,
                           const BoundProgram& program, const Image* texture, double u, double v,
                           double du, double dv, ScratchRows& scratch) {
    Color* fragments = scratch.fragments.data();
    if (!program) {
        if (color == kWhite) return samples;
        modulate(samples, color, count, fragments);
        return fragments;
    }
    double iw = texture && !texture->empty() ? 1.0 / texture->width() : 0.0;
    double ih = texture && !texture->empty() ? 1.0 / texture->height() : 0.0;
    if (program.row) {
        FragmentRow row{samples, color, u * iw, v * ih, du * iw, dv * ih, count};
        program.row(row, fragments);
        return fragments;
    }
    FragmentInput in;
    in.vertexColor = toFloat(color);
    for (int i = 0; i < count; ++i) {
        in.sample = toFloat(samples[i]);
        in.u = static_cast<float>((u + du * i) * iw);
        in.v = static_cast<float>((v + dv * i) * ih);
        fragments[i] = toColor(program.pixel(in));
    }
    return fragments;
}

const Color* Canvas::sample(const Image& texture, Sampling sampling, double u, double v, int64_t du,
                            int64_t dv, int count, Color tint, ScratchRows& scratch) {
    TexelWalk walk{toFixed(u), toFixed(v), du, dv};
    Color* samples = scratch.samples.data();
    if (sampling == Sampling::Nearest) {
        sampleNearest(texture, walk, count, samples);
        if (tint != kWhite) modulate(samples, tint, count, samples);
    } else {
        sampleBilinear(texture, walk, count, samples, tint);
    }
    return samples;
}

void Canvas::drawShape(const ConvexCoverage& coverage, const TriangleAttributes& attributes,
                       const Image* texture, const DrawState& state, const BoundProgram& program,
                       int first, int last, ScratchRows& scratch) {
    SpanWriter writer(*this, state.blend, scratch);
    Bounds b = bounds();
    b.first = std::max(b.first, first);
    b.last = std::min(b.last, last);
    const Plane& pu = attributes.u;
    const Plane& pv = attributes.v;
    // One texel per pixel, texel centres on pixel centres (also upside down, as render
    // textures are shown): rows are read in place.
    const bool direct = texture && near(pu.dx, 1) && near(pv.dx, 0) && near(pu.dy, 0) &&
                        near(std::abs(pv.dy), 1) && nearInteger(pu.c) && nearInteger(pv.c);
    if (!texture) std::fill(scratch.samples.begin(), scratch.samples.end(), kWhite);
    const bool reads = writer.readsFragments();
    const int64_t du = stepToFixed(pu.dx);
    const int64_t dv = stepToFixed(pv.dx);
    coverage.forEachSpan(b.first, b.last, b.begin, b.end, [&](int row, int begin, int count) {
        if (!reads) {
            writer.write(row, begin, count, scratch.samples.data());
            return;
        }
        const double cx = begin + 0.5;
        const double cy = height() - row - 0.5;
        const double u = pu.at(cx, cy);
        const double v = pv.at(cx, cy);
        const Color* samples = nullptr;
        if (!texture) {
            samples = scratch.samples.data();
        } else if (direct) {
            int tx = static_cast<int>(std::floor(u));
            int ty = static_cast<int>(std::floor(v));
            if (tx >= 0 && ty >= 0 && ty < texture->height() && tx + count <= texture->width()) {
                samples = texture->row(ty) + tx;
            }
        }
        // A flat colour is applied while sampling, in the same pass.
        const Color tint = !program && attributes.flat ? attributes.color : kWhite;
        bool tinted = false;
        if (!samples) {
            samples = sample(*texture, state.sampling, u, v, du, dv, count, tint, scratch);
            tinted = true;
        }
        const Color* fragments = nullptr;
        if (program && (!program.row || !attributes.flat)) {
            const double tw = texture ? texture->width() : 0;
            const double th = texture ? texture->height() : 0;
            for (int i = 0; i < count; ++i) {
                FragmentInput in{toFloat(samples[i]), toFloat(attributes.colorAt(cx + i, cy)),
                                 static_cast<float>(tw > 0 ? (u + pu.dx * i) / tw : 0),
                                 static_cast<float>(th > 0 ? (v + pv.dx * i) / th : 0)};
                scratch.fragments[static_cast<size_t>(i)] = toColor(program.pixel(in));
            }
            fragments = scratch.fragments.data();
        } else if (attributes.flat) {
            // Sampling took the tint in only when there is no program to run.
            fragments = tinted && !program ? samples
                                           : shade(samples, count, attributes.color, program,
                                                   texture, u, v, pu.dx, pv.dx, scratch);
        } else {
            attributes.modulateRow(samples, cx, cy, count, scratch.fragments.data());
            fragments = scratch.fragments.data();
        }
        writer.write(row, begin, count, fragments);
    });
}

void Canvas::drawTexturedQuad(const Image& texture, const TexturedQuad& quad) {
    if (&texture == target_) {
        // Drawing a target into itself reads what the draw is changing: work from a copy.
        drawPending();
        const Image copy = texture;
        drawTexturedQuad(copy, quad);
        return;
    }
    if (texture.empty() || !(quad.source.width > 0) || !(quad.source.height > 0)) return;
    // Fully faded sprites are common (fades, hidden-by-opacity nodes): nothing to sample.
    if (quad.color == kTransparent && transparentIsNoOp(quad.state, stencil_, alphaTest_)) return;
    fitPlanes();
    if (!SpanWriter(*this, quad.state.blend, ScratchRows::forThread(0)).writesAnything()) return;
    float w = quad.source.width;
    float h = quad.source.height;
    Point corners[4] = {quad.transform.apply({0, 0}), quad.transform.apply({w, 0}),
                        quad.transform.apply({w, h}), quad.transform.apply({0, h})};
    ConvexCoverage coverage(corners, 4, height());
    if (coverage.empty()) return;
    TriangleAttributes attributes(concat(invert(quad.transform), texelsFromLocal(quad)),
                                  quad.color);
    if (quad.state.program) {
        drawPending();
        drawShape(coverage, attributes, &texture, quad.state, bindProgram(quad.state), 0, height(),
                  ScratchRows::forThread(width()));
        return;
    }
    add({coverage, attributes, &texture, quad.state, boxArea(corners, 4)});
}

void Canvas::fillRect(float w, float h, const Affine& transform, Color color,
                      const DrawState& state) {
    drawPending();
    if (color == kTransparent && transparentIsNoOp(state, stencil_, alphaTest_)) return;
    fitPlanes();
    ScratchRows& scratch = ScratchRows::forThread(width());
    SpanWriter writer(*this, state.blend, scratch);
    if (!writer.writesAnything()) return;
    Point corners[4] = {transform.apply({0, 0}), transform.apply({w, 0}), transform.apply({w, h}),
                        transform.apply({0, h})};
    ConvexCoverage coverage(corners, 4, height());
    if (coverage.empty()) return;
    Bounds b = bounds();
    // Every fragment is the same: shade one row's worth once.
    std::fill(scratch.samples.begin(), scratch.samples.end(), kWhite);
    const Color* fragments = shade(scratch.samples.data(), width(), color, bindProgram(state),
                                   nullptr, 0, 0, 0, 0, scratch);
    coverage.forEachSpan(b.first, b.last, b.begin, b.end, [&](int row, int begin, int count) {
        writer.write(row, begin, count, fragments);
    });
}

void Canvas::drawTriangles(const Image* texture, std::span<const Vertex> vertices,
                           std::span<const uint32_t> indices, const Affine& transform,
                           const DrawState& state) {
    if (texture && texture == target_) {
        drawPending();
        const Image copy = *texture;
        drawTriangles(&copy, vertices, indices, transform, state);
        return;
    }
    fitPlanes();
    if (!SpanWriter(*this, state.blend, ScratchRows::forThread(0)).writesAnything()) return;
    size_t corners = indices.empty() ? vertices.size() : indices.size();
    if (texture && texture->empty()) texture = nullptr;
    const BoundProgram program = bindProgram(state);
    const bool skipsTransparent = transparentIsNoOp(state, stencil_, alphaTest_);
    const double tw = texture ? texture->width() : 0;
    const double th = texture ? texture->height() : 0;
    auto indexAt = [&](size_t k) {
        return indices.empty() ? static_cast<uint32_t>(k) : indices[k];
    };
    // Shapes with a program are drawn as they come; the others go through add(), together.
    if (program) drawPending();
    ScratchRows& scratch = ScratchRows::forThread(width());
    auto draw = [&](const ConvexCoverage& coverage, const TriangleAttributes& attributes,
                    const Point* at, int count) {
        if (program) {
            drawShape(coverage, attributes, texture, state, program, 0, height(), scratch);
        } else {
            add({coverage, attributes, texture, state, boxArea(at, count)});
        }
    };
    ++batches_;
    for (size_t t = 0; t + 3 <= corners;) {
        uint32_t first[3] = {indexAt(t), indexAt(t + 1), indexAt(t + 2)};
        if (first[0] >= vertices.size() || first[1] >= vertices.size() ||
            first[2] >= vertices.size()) {
            t += 3;
            continue;
        }
        // Quads (particles, skeleton regions) come as two triangles; drawn as one shape they
        // cost one walk over their rows instead of two, and cover the same pixels.
        uint32_t quad[4];
        if (t + 6 <= corners) {
            uint32_t second[3] = {indexAt(t + 3), indexAt(t + 4), indexAt(t + 5)};
            if (quadCorners(first, second, quad) && quad[2] < vertices.size()) {
                const Vertex* v[4];
                Point p[4];
                for (int k = 0; k < 4; ++k) {
                    v[k] = &vertices[quad[k]];
                    p[k] = transform.apply({v[k]->x, v[k]->y});
                }
                const Vertex* corner[3] = {v[0], v[1], v[3]};
                const Point tri[3] = {p[0], p[1], p[3]};
                if (ConvexCoverage::strictlyConvex(p)) {
                    const TriangleAttributes attributes = attributesOf(tri, corner, tw, th);
                    // The first triangle's planes must also hold at the fourth corner.
                    bool affine = attributes.flat && v[2]->color == attributes.color &&
                                  std::abs(attributes.u.at(p[2].x, p[2].y) - v[2]->u * tw) < 1e-3 &&
                                  std::abs(attributes.v.at(p[2].x, p[2].y) - v[2]->v * th) < 1e-3;
                    if (affine) {
                        t += 6;
                        if (skipsTransparent && attributes.color == kTransparent) continue;
                        ConvexCoverage coverage(p, 4, height());
                        if (!coverage.empty()) draw(coverage, attributes, p, 4);
                        continue;
                    }
                }
            }
        }
        t += 3;
        const Vertex* v[3] = {&vertices[first[0]], &vertices[first[1]], &vertices[first[2]]};
        Point p[3];
        for (int k = 0; k < 3; ++k) p[k] = transform.apply({v[k]->x, v[k]->y});
        ConvexCoverage coverage(p, 3, height());
        if (coverage.empty()) continue;
        const TriangleAttributes attributes = attributesOf(p, v, tw, th);
        if (skipsTransparent && attributes.flat && attributes.color == kTransparent) continue;
        draw(coverage, attributes, p, 3);
    }
    endBatch();
}

void Canvas::beginBatch() {
    ++batches_;
}

void Canvas::endBatch() {
    if (batches_ > 0 && --batches_ == 0) drawPending();
}

void Canvas::add(Shape shape) {
    pending_.push_back(std::move(shape));
    if (batches_ == 0) drawPending();
}

void Canvas::drawPending() {
    if (pending_.empty()) return;
    // Taken out first: nothing drawn here adds shapes, but the list must not grow under the walk.
    const std::vector<Shape> shapes = std::move(pending_);
    pending_.clear();
    fitPlanes();
    int64_t area = 0;
    int first = height();
    int last = 0;
    for (const Shape& shape : shapes) {
        area += shape.area;
        first = std::min(first, shape.coverage.firstRow());
        last = std::max(last, shape.coverage.lastRow());
    }
    const BoundProgram none;
    auto drawRows = [&](int from, int to) {
        ScratchRows& scratch = ScratchRows::forThread(width());
        for (const Shape& shape : shapes) {
            if (shape.coverage.lastRow() <= from || shape.coverage.firstRow() >= to) continue;
            drawShape(shape.coverage, shape.attributes, shape.texture, shape.state, none, from, to,
                      scratch);
        }
    };
    if (area < kBandedPixels || !RowBands::parallel()) {
        drawRows(first, last);
        return;
    }
    RowBands::run(first, last, kBandRows, drawRows);
}

}  // namespace render
