#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/render/affine.h"
#include "platform/render/blend.h"
#include "platform/render/color.h"
#include "platform/render/image.h"
#include "platform/render/program.h"
#include "platform/render/stencil.h"

namespace render {

class ConvexCoverage;
class SpanWriter;
struct ScratchRows;
struct TriangleAttributes;

enum class Sampling { Nearest, Bilinear };

// A region of a texture in texels, origin at the texture's top-left corner.
struct TexRect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
};

// Whole pixels of the target, origin at its bottom-left corner (canvas space).
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// How fragments are made and combined with the target, shared by every kind of draw.
struct DrawState {
    BlendFunc blend = kPremultipliedAlpha;
    Sampling sampling = Sampling::Bilinear;
    // When set, replaces "sample x vertex colour"; `uniforms` may be null (all defaults).
    const FragmentProgram* program = nullptr;
    const Uniforms* uniforms = nullptr;
};

// One sprite-like quad. Its local space spans (0, 0) to (source.width, source.height),
// y up; local (0, 0) shows the bottom-left corner of the source region.
struct TexturedQuad {
    TexRect source;
    // The region is stored turned 90 degrees clockwise in the texture (atlas frames):
    // it then covers source.height x source.width texels there.
    bool rotated = false;
    bool flipX = false;
    bool flipY = false;
    // Local units to canvas pixels.
    Affine transform;
    // Premultiplied; see vertexColor().
    Color color = kWhite;
    DrawState state;
};

// A mesh vertex: position in local units (mapped by the draw's transform), texture
// coordinate in [0, 1] with v = 0 at the texture's top row, premultiplied colour.
struct Vertex {
    float x = 0;
    float y = 0;
    float u = 0;
    float v = 0;
    Color color = kWhite;
};

// A software GL-like target: draws into a premultiplied RGBA8 Image it does not own,
// with an 8-bit stencil plane of the same size. Canvas space has its origin at the
// bottom-left corner of the image, x right and y up, one unit a pixel;
// pixel centres sit at half units. Fragments are sampled at pixel centres with no
// multisampling. State (colour mask, stencil, alpha test, scissor) applies to every
// later draw, in call order. A target may be drawn into itself (the draw reads a copy)
// and may be resized by its owner between draws (the stencil then starts cleared). Large draws
// run in bands of rows on several threads (RowBands), pixel for pixel as on one.
class Canvas {
  public:
    explicit Canvas(Image& target);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    Image& target();
    int width() const { return target_->width(); }
    int height() const { return target_->height(); }

    // Colour and stencil of the whole target, ignoring mask, stencil state and scissor.
    // Nothing here tests depth, so a render target's depth plane needs no clearing.
    void clear(Color color, uint8_t stencil = 0);
    // Sets the bits of `writeMask` in the whole stencil plane to those of `value`.
    void clearStencil(uint8_t value, uint8_t writeMask = 0xff);

    void setColorMask(bool red, bool green, bool blue, bool alpha);
    void setStencil(const StencilState& state);
    const StencilState& stencil() const { return stencil_; }
    // Discards fragments whose alpha (0..1) is <= threshold; nullopt turns the test off.
    void setAlphaTest(std::optional<float> threshold);
    // Only pixels inside the rectangle are drawn; nullopt draws everywhere.
    void setScissor(std::optional<PixelRect> rect);

    // Stencil of the pixel at column x, row y (row 0 at the top, as Image::at).
    uint8_t stencilAt(int x, int y) const;

    void drawTexturedQuad(const Image& texture, const TexturedQuad& quad);
    // A flat quad of size (width, height) in local units.
    void fillRect(float width, float height, const Affine& transform, Color color,
                  const DrawState& state = {});
    // Triangles as vertex triples, either in order or through `indices` when not empty.
    // A null texture samples as opaque white.
    void drawTriangles(const Image* texture, std::span<const Vertex> vertices,
                       std::span<const uint32_t> indices, const Affine& transform,
                       const DrawState& state = {});

    // The draws from here to the matching endBatch() may be made later, all together in bands
    // of rows, but before endBatch() returns and exactly as one by one: the textures they read
    // must stay as they are until then. Any other call on the canvas draws them first. Batches
    // nest; the outermost end draws. Many small draws (a skeleton's slots) so share threads.
    void beginBatch();
    void endBatch();

  private:
    friend class SpanWriter;
    // A draw's covered shape with what shades it, kept until the batch is drawn.
    struct Shape;

    // Columns [begin, end) and rows [first, last) that drawing may touch.
    struct Bounds {
        int begin = 0;
        int end = 0;
        int first = 0;
        int last = 0;
    };
    // A program's functions, bound to the uniforms of one draw.
    struct BoundProgram {
        FragmentProgram::Shade pixel;
        FragmentProgram::ShadeRow row;
        explicit operator bool() const { return pixel || row; }
    };

    static BoundProgram bindProgram(const DrawState& state);
    Bounds bounds() const;
    // Follows the target when its owner has resized it since the last call.
    void fitPlanes();
    // Turns sampled texels into fragments: vertex colour or fragment program. (u, v) is the
    // first fragment's texel position and (du, dv) the step along the row.
    static const Color* shade(const Color* samples, int count, Color color,
                              const BoundProgram& program, const Image* texture, double u, double v,
                              double du, double dv, ScratchRows& scratch);
    // Samples `count` texels from texel position (u, v) on, (du, dv) a pixel in 16.16, each
    // times `tint`.
    static const Color* sample(const Image& texture, Sampling sampling, double u, double v,
                               int64_t du, int64_t dv, int count, Color tint, ScratchRows& scratch);
    // The covered spans, in rows [first, last), of a triangle or a quad with its attributes.
    void drawShape(const ConvexCoverage& coverage, const TriangleAttributes& attributes,
                   const Image* texture, const DrawState& state, const BoundProgram& program,
                   int first, int last, ScratchRows& scratch);
    // A shape without a program: kept in a batch, else drawn at once.
    void add(Shape shape);
    // Draws the batch's shapes, in bands of rows when they cover enough pixels.
    void drawPending();

    Image* target_;
    std::vector<uint8_t> stencilPlane_;
    std::vector<Shape> pending_;
    int batches_ = 0;
    bool colorMask_[4] = {true, true, true, true};
    StencilState stencil_;
    std::optional<float> alphaTest_;
    std::optional<PixelRect> scissor_;
};

}  // namespace render
