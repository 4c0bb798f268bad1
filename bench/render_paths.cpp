// Every drawing path the levels use, each beside pixman's nearest operation on the same pixels:
// one full-screen 768 x 1024 layer per blend, mask and program, a scale-only layer, and the
// many small quads of particles, skeletons and painting.
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <span>
#include <vector>

#include "bench_pixman.h"
#include "platform/engine/texture.h"
#include "platform/render/canvas.h"
#include "toolkit/sprite_with_hue.h"

namespace {

using bench::kHeight;
using bench::kWidth;
using bench::PixmanImage;

// Source plus target, with neither scaled by alpha.
constexpr render::BlendFunc kOneOne{render::BlendFactor::One, render::BlendFactor::One};
// The source's colour adds nothing; the target keeps 1 - source alpha of itself. An opaque source
// clears it, and one at half alpha leaves half.
constexpr render::BlendFunc kEraser{render::BlendFactor::Zero,
                                    render::BlendFactor::OneMinusSrcAlpha};
// Source times target, plus the part of the target that the source's alpha leaves uncovered. An
// opaque source gives the plain product, and a fully transparent premultiplied one changes
// nothing.
constexpr render::BlendFunc kMultiply{render::BlendFactor::DstColor,
                                      render::BlendFactor::OneMinusSrcAlpha};

// Source pictures and targets shared by the benchmarks of full-screen layers and small quads.
// Canvas and pixman draw into separate targets that start equal. The targets are not restored
// afterwards, so a benchmark starts from what earlier ones left: these runs compare times, not
// pixels.
struct Pictures {
    render::Image backdrop = bench::backdrop();
    render::Image layer = bench::layer(3);
    render::Image target = bench::backdrop();
    render::Image pixmanTarget = bench::backdrop();
    // An ellipse: 255 inside, 0 outside, as the stencil shape and pixman's a8 mask.
    render::Image shape{kWidth, kHeight};
    std::vector<uint8_t> a8;
    Pictures() {
        // One byte per pixel, rows packed without padding. The pixman mask made from it relies on
        // that layout.
        a8.resize(static_cast<size_t>(kWidth) * kHeight);
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                // Distances from the centre in units of the ellipse's half axes, 345.6 pixels
                // across and 409.6 down, taken at the pixel's centre. The point is inside when the
                // squares add up to at most 1.
                float dx = (x + 0.5f - kWidth / 2.0f) / (kWidth * 0.45f);
                float dy = (y + 0.5f - kHeight / 2.0f) / (kHeight * 0.4f);
                bool inside = dx * dx + dy * dy <= 1.0f;
                shape.at(x, y) = inside ? render::kWhite : render::kTransparent;
                // Shape and mask get the same decision, so stencil clipping and pixman's masking
                // cover the same pixels.
                a8[static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)] = inside ? 255 : 0;
            }
        }
    }
};

// Made on the first call, which the benchmarks do before their timed loops.
Pictures& pictures() {
    static Pictures p;
    return p;
}

// The transform stays at its default, so the layer is drawn unscaled and the blend is what differs
// between callers.
render::TexturedQuad fullScreen(render::BlendFunc blend) {
    render::TexturedQuad quad;
    quad.source = {0, 0, kWidth, kHeight};
    quad.state.blend = blend;
    return quad;
}

// The canvas side of the blend comparisons; `composite` is its pixman counterpart, on the same
// layer but its own target.
void drawLayer(benchmark::State& state, render::BlendFunc blend) {
    Pictures& p = pictures();
    render::Canvas canvas(p.target);
    render::TexturedQuad quad = fullScreen(blend);
    for (auto _ : state) {
        canvas.drawTexturedQuad(p.layer, quad);
        benchmark::DoNotOptimize(p.target.row(0));
    }
}

// With `ownAlphaAsMask` pixman first multiplies the source by the mask's alpha, here the layer's
// own, and then applies the operator.
void composite(benchmark::State& state, pixman_op_t op, bool ownAlphaAsMask = false) {
    Pictures& p = pictures();
    PixmanImage target = bench::wrap(p.pixmanTarget);
    PixmanImage layer = bench::wrap(p.layer);
    // Borrowed from `layer`, which owns the image and outlives the loop, so the mask needs no
    // release of its own.
    pixman_image_t* mask = ownAlphaAsMask ? layer.get() : nullptr;
    for (auto _ : state) {
        pixman_image_composite32(op, layer.get(), mask, target.get(), 0, 0, 0, 0, 0, 0, kWidth,
                                 kHeight);
        benchmark::DoNotOptimize(p.pixmanTarget.row(0));
    }
}

void BM_AdditiveOneOne_Canvas(benchmark::State& state) {
    drawLayer(state, kOneOne);
}
void BM_AdditiveSrcAlphaOne_Canvas(benchmark::State& state) {
    drawLayer(state, render::kAdditive);
}
// Without a mask this is source plus target, the same sum as the (one, one) blend.
void BM_Additive_PixmanAdd(benchmark::State& state) {
    composite(state, PIXMAN_OP_ADD);
}
// (src alpha, one) exactly: ADD through the layer's own alpha as the mask.
void BM_AdditiveSrcAlphaOne_PixmanAddMasked(benchmark::State& state) {
    composite(state, PIXMAN_OP_ADD, true);
}
void BM_Eraser_Canvas(benchmark::State& state) {
    drawLayer(state, kEraser);
}
// OUT_REVERSE keeps 1 - source alpha of the target and adds no source, which is the eraser's rule.
void BM_Eraser_PixmanOutReverse(benchmark::State& state) {
    composite(state, PIXMAN_OP_OUT_REVERSE);
}
void BM_Multiply_Canvas(benchmark::State& state) {
    drawLayer(state, kMultiply);
}
// Pixman's MULTIPLY has one more term, the source where the target is transparent. Over an opaque
// target that term is zero and the formula equals `kMultiply`.
void BM_Multiply_PixmanMultiply(benchmark::State& state) {
    composite(state, PIXMAN_OP_MULTIPLY);
}
void BM_Over_Canvas(benchmark::State& state) {
    drawLayer(state, render::kPremultipliedAlpha);
}
void BM_Over_PixmanOver(benchmark::State& state) {
    composite(state, PIXMAN_OP_OVER);
}

// The ellipse drawn into stencil bit 1 as a clipping node draws its stencil.
void writeStencilShape(render::Canvas& canvas) {
    // The clear comes first, so that marks from an earlier pass do not add to the new shape.
    canvas.clearStencil(render::clipLayerClearValue(1, false), 1);
    canvas.setStencil(render::clipMaskWrite(1, false));
    // The shape's alpha is either 0 or 255, so the test drops the pixels outside the ellipse
    // before they can mark the stencil.
    canvas.setAlphaTest(0.5f);
    // With colour writes off the shape marks the stencil without painting the target.
    canvas.setColorMask(false, false, false, false);
    canvas.drawTexturedQuad(pictures().shape, fullScreen(render::kPremultipliedAlpha));
    // Colour writes and the alpha test are put back for the caller's next drawing. The stencil
    // state stays in write mode, so a caller that wants to draw clipped content has to set its
    // own.
    canvas.setColorMask(true, true, true, true);
    canvas.setAlphaTest(std::nullopt);
}

// The clear and the state changes are timed along with the shape, since a clipping node pays for
// all of them.
void BM_StencilWrite_Canvas(benchmark::State& state) {
    Pictures& p = pictures();
    render::Canvas canvas(p.target);
    for (auto _ : state) {
        writeStencilShape(canvas);
        benchmark::DoNotOptimize(p.target.row(0));
    }
}

void BM_OverInStencil_Canvas(benchmark::State& state) {
    Pictures& p = pictures();
    render::Canvas canvas(p.target);
    // Written once, outside the timing; the loop measures only the clipped layer. The content test
    // must follow, because the helper leaves the canvas writing to the stencil.
    writeStencilShape(canvas);
    canvas.setStencil(render::clipContentTest(1));
    render::TexturedQuad quad = fullScreen(render::kPremultipliedAlpha);
    for (auto _ : state) {
        canvas.drawTexturedQuad(p.layer, quad);
        benchmark::DoNotOptimize(p.target.row(0));
    }
}

void BM_OverWithAlphaTest_Canvas(benchmark::State& state) {
    Pictures& p = pictures();
    render::Canvas canvas(p.target);
    // Source pixels under half alpha are dropped, the rest are blended as usual.
    canvas.setAlphaTest(0.5f);
    render::TexturedQuad quad = fullScreen(render::kPremultipliedAlpha);
    for (auto _ : state) {
        canvas.drawTexturedQuad(p.layer, quad);
        benchmark::DoNotOptimize(p.target.row(0));
    }
}

// Stands beside the stencil-clipped layer: a mask of 255 keeps the source as it is and 0 removes
// it, so the ellipse is cut by multiplication instead of a test.
void BM_OverWithMask_PixmanOverA8(benchmark::State& state) {
    Pictures& p = pictures();
    PixmanImage target = bench::wrap(p.pixmanTarget);
    PixmanImage layer = bench::wrap(p.layer);
    // Pixman uses the vector's bytes in place and does not free them; the deleter only drops the
    // image. The last argument is the row length in bytes, which pixman needs to be a multiple of
    // four, as 768 is.
    PixmanImage mask(pixman_image_create_bits(PIXMAN_a8, kWidth, kHeight,
                                              reinterpret_cast<uint32_t*>(p.a8.data()), kWidth),
                     &pixman_image_unref);
    for (auto _ : state) {
        pixman_image_composite32(PIXMAN_OP_OVER, layer.get(), mask.get(), target.get(), 0, 0, 0, 0,
                                 0, 0, kWidth, kHeight);
        benchmark::DoNotOptimize(p.pixmanTarget.row(0));
    }
}

// The dress: a full-screen hue sprite drawn as the engine draws it.
void BM_HueProgram_Canvas(benchmark::State& state) {
    Pictures& p = pictures();
    render::Canvas canvas(p.target);
    engine::Texture* texture = engine::Texture::createWithImage(p.layer, "dress");
    SpriteWithHue* dress = SpriteWithHue::createWithTexture(texture);
    // Held for the whole loop and released after it, so the sprite's life does not depend on the
    // engine's autorelease.
    dress->retain();
    dress->setHue(1.2f);
    dress->setPosition(kWidth / 2.0f, kHeight / 2.0f);
    for (auto _ : state) {
        // Visiting the node, rather than drawing a quad, puts the sprite's own transform and
        // program set-up into the measured time.
        dress->visit(canvas, engine::AffineTransform::IDENTITY);
        benchmark::DoNotOptimize(p.target.row(0));
    }
    dress->release();
}

// Scaled to 0.8 in y only, bilinear: the usual squeeze of a screen's layer.
const render::Affine kSqueezed = render::concat(render::Affine::scaling(1.0f, 0.8f),
                                                render::Affine::translation(0, kHeight * 0.1f));

void BM_BilinearScaleY_Canvas(benchmark::State& state) {
    Pictures& p = pictures();
    render::Canvas canvas(p.target);
    render::TexturedQuad quad = fullScreen(render::kPremultipliedAlpha);
    // The 1024 rows shrink to 819.2, from 102.4 to 921.6, so rows of the picture fall between rows
    // of the target and have to be interpolated.
    quad.transform = kSqueezed;
    for (auto _ : state) {
        canvas.drawTexturedQuad(p.layer, quad);
        benchmark::DoNotOptimize(p.target.row(0));
    }
}

void BM_BilinearScaleY_Pixman(benchmark::State& state) {
    Pictures& p = pictures();
    PixmanImage target = bench::wrap(p.pixmanTarget);
    PixmanImage layer = bench::wrap(p.layer);
    bench::setTransform(layer.get(), kSqueezed, kHeight);
    // Limits the work to the part of the screen the squeezed layer covers, instead of the full
    // height.
    bench::ScreenBox box = bench::screenBox(kSqueezed, kWidth, kHeight);
    for (auto _ : state) {
        // Pixman runs source coordinates through the image's transform, so the box's corner is
        // passed as source and as destination: the transform then receives canvas positions.
        pixman_image_composite32(PIXMAN_OP_OVER, layer.get(), nullptr, target.get(), box.x, box.y,
                                 0, 0, box.x, box.y, box.width, box.height);
        benchmark::DoNotOptimize(p.pixmanTarget.row(0));
    }
}

// Small quads: where each lands, how it turns and what colour it has.
struct Placement {
    render::Affine transform;  // local units of the picture to canvas
    render::Color color;
    // Index into the list of frame rectangles that goes with the picture.
    int frame = 0;
};

// Places `count` squares of `side` units at random. The fixed seed matters: the canvas and pixman
// versions of a benchmark pass equal arguments and so get the same quads.
std::vector<Placement> scatter(int count, float side, float pictureSide, int frames, bool turned,
                               uint32_t seed) {
    std::mt19937 rng(seed);
    // This is the near corner, and half a side is added later for the centre. An unturned quad
    // therefore stays on the canvas, while the corners of a turned one may stick out.
    std::uniform_real_distribution<float> x(0, kWidth - side);
    std::uniform_real_distribution<float> y(0, kHeight - side);
    std::uniform_real_distribution<float> angle(0, 2 * std::numbers::pi_v<float>);
    // Drawn as int because the standard does not allow the distribution a byte type. Starting at
    // 96 keeps every quad visible.
    std::uniform_int_distribution<int> byte(96, 255);
    std::vector<Placement> out;
    for (int i = 0; i < count; ++i) {
        // A 64-pixel picture shown at 32 units gives 0.5, and at 40 units 0.625.
        float s = side / pictureSide;
        render::Affine m = render::Affine::translation(-pictureSide / 2, -pictureSide / 2);
        m = render::concat(m, render::Affine::scaling(s, s));
        if (turned) m = render::concat(m, render::Affine::rotation(angle(rng)));
        m = render::concat(m, render::Affine::translation(x(rng) + side / 2, y(rng) + side / 2));
        auto a = static_cast<uint8_t>(byte(rng));
        out.push_back({m,
                       render::vertexColor(static_cast<uint8_t>(byte(rng)),
                                           static_cast<uint8_t>(byte(rng)), 255, a),
                       i % frames});
    }
    return out;
}

// Quads as the particle system and the skeletons hand them over: four vertices, six indices.
void drawQuads(render::Canvas& canvas, const render::Image& texture,
               std::span<const Placement> quads, const std::vector<render::TexRect>& frames,
               render::BlendFunc blend, std::vector<render::Vertex>& vertices,
               std::vector<uint32_t>& indices) {
    // Clearing keeps the capacity, so once the buffers have grown, later passes do not allocate.
    vertices.clear();
    indices.clear();
    const float tw = static_cast<float>(texture.width());
    const float th = static_cast<float>(texture.height());
    for (const Placement& q : quads) {
        const render::TexRect& f = frames[static_cast<size_t>(q.frame)];
        // Indices count from the start of the whole list, so the second quad's are 4, 5, 6, 4, 6,
        // 7.
        const auto first = static_cast<uint32_t>(vertices.size());
        const float corners[4][2] = {{0, 0}, {f.width, 0}, {f.width, f.height}, {0, f.height}};
        for (const auto& c : corners) {
            render::Point at = q.transform.apply({c[0], c[1]});
            // Local y runs opposite to the picture's rows, hence the subtraction. For a frame at y
            // = 8 with height 64 on a page of 1024, corner y 0 reads 72/1024 and corner y 64 reads
            // 8/1024.
            vertices.push_back(
                {at.x, at.y, (f.x + c[0]) / tw, (f.y + f.height - c[1]) / th, q.color});
        }
        for (uint32_t index : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(first + index);
    }
    render::DrawState state;
    state.blend = blend;
    // All the quads passed in go out as one call, with corners already in canvas units.
    canvas.drawTriangles(&texture, vertices, indices, {}, state);
}

// Draws the same placements with one composite per quad. Quads that share a frame share its image,
// so the transform is set anew for each one and the images are left with the last one used.
void pixmanQuads(pixman_op_t op, pixman_image_t* target, std::vector<PixmanImage>& frames,
                 const std::vector<Placement>& quads, const std::vector<render::TexRect>& rects,
                 bool tinted) {
    for (const Placement& q : quads) {
        const render::TexRect& f = rects[static_cast<size_t>(q.frame)];
        pixman_image_t* source = frames[static_cast<size_t>(q.frame)].get();
        bench::setTransform(source, q.transform, f.height);
        bench::ScreenBox box = bench::screenBox(q.transform, f.width, f.height);
        // Empty unless tinted, and an empty one reaches pixman as no mask. A fill made below is
        // released at the end of each pass.
        PixmanImage tint(nullptr, &pixman_image_unref);
        if (tinted) {
            // Widens 8 bits to 16 so that full stays full: 255 * 257 = 65535.
            pixman_color_t c{
                static_cast<uint16_t>(q.color.r * 257), static_cast<uint16_t>(q.color.g * 257),
                static_cast<uint16_t>(q.color.b * 257), static_cast<uint16_t>(q.color.a * 257)};
            tint.reset(pixman_image_create_solid_fill(&c));
        }
        // The box encloses the turned quad, and its corner serves again as both source and
        // destination so that the transform sees canvas positions.
        pixman_image_composite32(op, source, tint.get(), target, box.x, box.y, 0, 0, box.x, box.y,
                                 box.width, box.height);
    }
}

// Half a thousand quads at half the picture's size, so each one is scaled as well as turned.
constexpr int kParticles = 500;
constexpr float kParticleSide = 32;
constexpr int kParticlePicture = 64;

void BM_Particles_Canvas(benchmark::State& state) {
    Pictures& p = pictures();
    render::Canvas canvas(p.target);
    render::Image particle = bench::dot(kParticlePicture);
    // Count, sizes and seed must stay equal to those in the pixman version below, or the two would
    // draw different quads.
    auto quads = scatter(kParticles, kParticleSide, kParticlePicture, 1, true, 11);
    std::vector<render::TexRect> frames{{0, 0, kParticlePicture, kParticlePicture}};
    // Kept outside the loop so that their memory is reused from pass to pass.
    std::vector<render::Vertex> vertices;
    std::vector<uint32_t> indices;
    for (auto _ : state) {
        drawQuads(canvas, particle, quads, frames, render::kAdditive, vertices, indices);
        benchmark::DoNotOptimize(p.target.row(0));
    }
}

void BM_Particles_PixmanAdd(benchmark::State& state) {
    Pictures& p = pictures();
    PixmanImage target = bench::wrap(p.pixmanTarget);
    render::Image particle = bench::dot(kParticlePicture);
    std::vector<PixmanImage> frames;
    frames.push_back(bench::wrap(particle));
    auto quads = scatter(kParticles, kParticleSide, kParticlePicture, 1, true, 11);
    std::vector<render::TexRect> rects{{0, 0, kParticlePicture, kParticlePicture}};
    for (auto _ : state) {
        // Tinted, because the particles carry random colours and alphas; the attachments and dabs
        // are drawn without a tint.
        pixmanQuads(PIXMAN_OP_ADD, target.get(), frames, quads, rects, true);
        benchmark::DoNotOptimize(p.pixmanTarget.row(0));
    }
}

// An atlas page of 16 frames of 64 x 64, drawn as 1,200 turned attachments of 40 units.
constexpr int kAttachments = 1200;
constexpr int kFrameSide = 64;

// The frames lie apart on the page in a grid of four by four cells of 256 pixels, so drawing reads
// from scattered parts of a large picture.
struct Atlas {
    render::Image page{1024, 1024};
    std::vector<render::TexRect> frames;
    Atlas() {
        for (int i = 0; i < 16; ++i) {
            // Each frame starts 8 pixels into its cell: frame 6 is in column 2, row 1, at (520,
            // 264).
            int x = (i % 4) * 256 + 8;
            int y = (i / 4) * 256 + 8;
            render::Image part = bench::softDisc(
                kFrameSide, kFrameSide, 32, 32, 30, 4,
                {static_cast<uint8_t>(i * 15), 180, static_cast<uint8_t>(240 - i * 9), 255});
            // Copied row by row, because a row of the page is 1024 pixels wide and one of the
            // frame only 64.
            for (int r = 0; r < kFrameSide; ++r) {
                std::copy(part.row(r), part.row(r) + kFrameSide, page.row(y + r) + x);
            }
            frames.push_back(
                {static_cast<float>(x), static_cast<float>(y), kFrameSide, kFrameSide});
        }
    }
};

Atlas& atlas() {
    static Atlas a;
    return a;
}

// A skeleton draws slot by slot, one call per attachment, all of one skeleton in one batch:
// here 30 skeletons of 40 slots (range 40), or every call on its own (range 1).
void BM_SkeletonAttachments_Canvas(benchmark::State& state) {
    Pictures& p = pictures();
    Atlas& a = atlas();
    render::Canvas canvas(p.target);
    auto quads = scatter(kAttachments, 40, kFrameSide, 16, true, 5);
    // White replaces the random colours, matching the untinted pixman version.
    for (Placement& q : quads) q.color = render::kWhite;
    // Attachments per batch. It must be above zero, as the loop below advances by it.
    const auto slots = static_cast<size_t>(state.range(0));
    std::vector<render::Vertex> vertices;
    std::vector<uint32_t> indices;
    for (auto _ : state) {
        for (size_t first = 0; first < quads.size(); first += slots) {
            canvas.beginBatch();
            // The bound cuts the last batch short when the count does not divide evenly; 1,200
            // divides by both 40 and 1.
            for (size_t q = first; q < std::min(quads.size(), first + slots); ++q) {
                // A span of one quad, so each attachment is its own draw call and only the
                // surrounding batch can join them.
                drawQuads(canvas, a.page, {&quads[q], 1}, a.frames, render::kPremultipliedAlpha,
                          vertices, indices);
            }
            canvas.endBatch();
        }
        benchmark::DoNotOptimize(p.target.row(0));
    }
}

void BM_SkeletonAttachments_PixmanOver(benchmark::State& state) {
    Pictures& p = pictures();
    Atlas& a = atlas();
    PixmanImage target = bench::wrap(p.pixmanTarget);
    std::vector<PixmanImage> frames;
    for (const render::TexRect& f : a.frames) {
        // Each frame becomes an image of its own inside the page, so that transforms can work in
        // the frame's local units from 0 to 64.
        frames.push_back(bench::wrapRegion(a.page, static_cast<int>(f.x), static_cast<int>(f.y),
                                           kFrameSide, kFrameSide));
    }
    // The same arguments as in the canvas version, so the same places, angles and frames.
    auto quads = scatter(kAttachments, 40, kFrameSide, 16, true, 5);
    for (auto _ : state) {
        pixmanQuads(PIXMAN_OP_OVER, target.get(), frames, quads, a.frames, false);
        benchmark::DoNotOptimize(p.pixmanTarget.row(0));
    }
}

// Painting: 200 brush dabs of 64 units at fractional places, erasing (zero, 1 - src alpha).
constexpr int kDabs = 200;
constexpr int kBrush = 64;

// Both eraser benchmarks take their placements from here. The dabs are neither turned nor scaled,
// as side and picture are both 64.
std::vector<Placement> dabs() {
    auto out = scatter(kDabs, kBrush, kBrush, 1, false, 9);
    for (Placement& d : out) {
        // The shift can push a dab past the canvas's far edge by less than a pixel.
        d.transform.tx += 0.37f;
        d.transform.ty += 0.61f;
    }
    return out;
}

void BM_EraserDabs_Canvas(benchmark::State& state) {
    Pictures& p = pictures();
    render::Canvas canvas(p.target);
    render::Image brush = bench::dot(kBrush);
    auto placements = dabs();
    render::TexturedQuad quad;
    quad.source = {0, 0, kBrush, kBrush};
    quad.state.blend = kEraser;
    for (auto _ : state) {
        // One draw per dab, without a batch. Overlapping dabs multiply: two at half alpha leave a
        // quarter of the target.
        for (const Placement& d : placements) {
            quad.transform = d.transform;
            canvas.drawTexturedQuad(brush, quad);
        }
        benchmark::DoNotOptimize(p.target.row(0));
    }
}

void BM_EraserDabs_PixmanOutReverse(benchmark::State& state) {
    Pictures& p = pictures();
    PixmanImage target = bench::wrap(p.pixmanTarget);
    render::Image brush = bench::dot(kBrush);
    std::vector<PixmanImage> frames;
    frames.push_back(bench::wrap(brush));
    auto placements = dabs();
    std::vector<render::TexRect> rects{{0, 0, kBrush, kBrush}};
    for (auto _ : state) {
        // No tint here: OUT_REVERSE uses only the source's alpha, and the canvas version ignores
        // the placements' colours too.
        pixmanQuads(PIXMAN_OP_OUT_REVERSE, target.get(), frames, placements, rects, false);
        benchmark::DoNotOptimize(p.pixmanTarget.row(0));
    }
}

// Ends without a semicolon so that a registration can add further settings, as the skeleton one
// does with its arguments.
#define PATH(name) BENCHMARK(name)->Unit(benchmark::kMillisecond)->MinTime(0.3)
PATH(BM_AdditiveOneOne_Canvas);
PATH(BM_AdditiveSrcAlphaOne_Canvas);
PATH(BM_Additive_PixmanAdd);
PATH(BM_AdditiveSrcAlphaOne_PixmanAddMasked);
PATH(BM_Eraser_Canvas);
PATH(BM_Eraser_PixmanOutReverse);
PATH(BM_Multiply_Canvas);
PATH(BM_Multiply_PixmanMultiply);
PATH(BM_Over_Canvas);
PATH(BM_Over_PixmanOver);
PATH(BM_StencilWrite_Canvas);
PATH(BM_OverInStencil_Canvas);
PATH(BM_OverWithAlphaTest_Canvas);
PATH(BM_OverWithMask_PixmanOverA8);
PATH(BM_HueProgram_Canvas);
PATH(BM_BilinearScaleY_Canvas);
PATH(BM_BilinearScaleY_Pixman);
PATH(BM_Particles_Canvas);
PATH(BM_Particles_PixmanAdd);
// Runs twice, with batches of 40 and of 1. The function reads range(0), so it cannot be registered
// without an argument.
PATH(BM_SkeletonAttachments_Canvas)->Arg(40)->Arg(1);
PATH(BM_SkeletonAttachments_PixmanOver);
PATH(BM_EraserDabs_Canvas);
PATH(BM_EraserDabs_PixmanOutReverse);

}  // namespace
