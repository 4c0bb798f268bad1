// One 768 x 1024 frame: a screen-filling opaque background and ten screen-filling
// blended sprites, drawn by the canvas and, for comparison, composited by pixman.
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "bench_pixman.h"
#include "platform/render/canvas.h"
#include "tests/platform/render/exact_reference.h"

namespace {

using bench::kHeight;
using bench::kWidth;

// Each frame is this many blended layers on top of the backdrop, so 11 full-screen draws. Both
// libraries loop to the same constant, which keeps their times comparable.
constexpr int kSprites = 10;

// The pictures that the benchmarks here share. The target is not cleared between frames: the
// untransformed opaque backdrop covers what the last frame left.
struct Scene {
    render::Image backdrop = bench::backdrop();
    std::vector<render::Image> sprites;
    render::Image target{kWidth, kHeight};
    Scene() {
        for (int i = 0; i < kSprites; ++i) sprites.push_back(bench::layer(i));
    }
};

// Built on the first call. Callers fetch it ahead of their timed loop, so making the pictures is
// not measured.
Scene& scene() {
    static Scene s;
    return s;
}

// Sprite i turned about the screen centre and scaled up a little.
render::Affine turned(int i) {
    // Each sprite gets its own placement: sprite 0 turns 0.05 rad at scale 1.1, sprite 9 turns
    // 0.32 rad at 1.28.
    float angle = 0.05f + 0.03f * static_cast<float>(i);
    float scale = 1.1f + 0.02f * static_cast<float>(i);
    // Scaling and rotation work about the origin, so the picture's centre is moved there first and
    // back to the screen's centre last.
    render::Affine m = render::Affine::translation(-kWidth / 2.0f, -kHeight / 2.0f);
    m = render::concat(m, render::Affine::scaling(scale, scale));
    m = render::concat(m, render::Affine::rotation(angle));
    return render::concat(m, render::Affine::translation(kWidth / 2.0f, kHeight / 2.0f));
}

void drawWithCanvas(benchmark::State& state, bool transformed) {
    Scene& s = scene();
    render::Canvas canvas(s.target);
    render::TexturedQuad quad;
    quad.source = {0, 0, kWidth, kHeight};
    for (auto _ : state) {
        // The quad is reused, so it still holds the last sprite's placement from the previous
        // iteration. Without this reset the backdrop would be drawn turned.
        quad.transform = {};
        canvas.drawTexturedQuad(s.backdrop, quad);
        for (int i = 0; i < kSprites; ++i) {
            quad.transform = transformed ? turned(i) : render::Affine{};
            canvas.drawTexturedQuad(s.sprites[static_cast<size_t>(i)], quad);
        }
        benchmark::DoNotOptimize(s.target.row(0));
    }
}

void drawWithPixman(benchmark::State& state, bool transformed) {
    Scene& s = scene();
    bench::PixmanImage target = bench::wrap(s.target);
    bench::PixmanImage backdrop = bench::wrap(s.backdrop);
    std::vector<bench::PixmanImage> sprites;
    for (int i = 0; i < kSprites; ++i) {
        sprites.push_back(bench::wrap(s.sprites[static_cast<size_t>(i)]));
        // In pixman the transform belongs to the source image, so each sprite has its own wrapper
        // and is placed once, before the timing starts.
        if (transformed) bench::setTransform(sprites.back().get(), turned(i), kHeight);
    }
    for (auto _ : state) {
        // OVER with an opaque source keeps nothing of the target, so this starts the frame afresh.
        pixman_image_composite32(PIXMAN_OP_OVER, backdrop.get(), nullptr, target.get(), 0, 0, 0, 0,
                                 0, 0, kWidth, kHeight);
        for (auto& sp : sprites) {
            pixman_image_composite32(PIXMAN_OP_OVER, sp.get(), nullptr, target.get(), 0, 0, 0, 0, 0,
                                     0, kWidth, kHeight);
        }
        benchmark::DoNotOptimize(s.target.row(0));
    }
}

void BM_CanvasFrame(benchmark::State& state) {
    drawWithCanvas(state, false);
}
void BM_PixmanFrame(benchmark::State& state) {
    drawWithPixman(state, false);
}
void BM_CanvasFrameScaledRotated(benchmark::State& state) {
    drawWithCanvas(state, true);
}
void BM_PixmanFrameScaledRotated(benchmark::State& state) {
    drawWithPixman(state, true);
}

// How far each result is from the exact one (GL's rule, exact arithmetic) for an opaque
// striped picture turned and scaled down, so that its whole outline shows: inside the quad, in
// its edge band (centres within 1.5 pixels inside the outline) and just outside it.
void BM_AccuracyAgainstExactReference(benchmark::State& state) {
    Scene& s = scene();
    render::Image art(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            // Stripes 32 pixels wide give sharp red steps (x = 31 is 250, x = 32 is 20), while
            // blue climbs by one every four rows and ends at 255 in row 1023.
            art.at(x, y) = {static_cast<uint8_t>(x % 64 < 32 ? 250 : 20), 200,
                            static_cast<uint8_t>(y / 4), 255};
        }
    }
    // At scale 0.7 and 0.3 rad the picture reaches about 363 pixels to either side of the centre
    // (384 are available) and 422 up and down (of 512), so no edge is cut off.
    render::Affine place = render::Affine::translation(-kWidth / 2.0f, -kHeight / 2.0f);
    place = render::concat(place, render::Affine::scaling(0.7f, 0.7f));
    place = render::concat(place, render::Affine::rotation(0.3f));
    place = render::concat(place, render::Affine::translation(kWidth / 2.0f, kHeight / 2.0f));
    const std::vector<render_test::ExactPixel> exact =
        render_test::exactQuadOver(s.backdrop, art, place);
    // Copies, because the shared backdrop must stay as it is and both results must start from the
    // pixels the exact one was blended over.
    render::Image ours = s.backdrop;
    render::Image theirs = s.backdrop;
    for (auto _ : state) {
        render::Canvas canvas(ours);
        render::TexturedQuad quad;
        quad.source = {0, 0, kWidth, kHeight};
        quad.transform = place;
        canvas.drawTexturedQuad(art, quad);
        bench::PixmanImage target = bench::wrap(theirs);
        bench::PixmanImage sprite = bench::wrap(art);
        bench::setTransform(sprite.get(), place, kHeight);
        pixman_image_composite32(PIXMAN_OP_OVER, sprite.get(), nullptr, target.get(), 0, 0, 0, 0, 0,
                                 0, kWidth, kHeight);
    }
    double worst[2][3] = {};  // [ours, pixman][inside, band, outside]
    for (size_t i = 0; i < exact.size(); ++i) {
        const double d = exact[i].edgeDistance;
        // The distance is positive inside the outline. Centres almost on the outline, where
        // rounding decides the side, are left out, as is everything more than 1.5 pixels outside.
        if (std::abs(d) < 1.0 / 128 || d < -1.5) continue;
        // For example, a distance of 2 counts as inside, 1 as band and -1 as outside.
        const int where = d > 1.5 ? 0 : d > 0 ? 1 : 2;
        // The exact pixels lie row after row: with a width of 768, index 770 is x = 2, y = 1.
        const int x = static_cast<int>(i % static_cast<size_t>(kWidth));
        const int y = static_cast<int>(i / static_cast<size_t>(kWidth));
        const render::Color got[2] = {ours.at(x, y), theirs.at(x, y)};
        for (int who = 0; who < 2; ++who) {
            const uint8_t c[4] = {got[who].r, got[who].g, got[who].b, got[who].a};
            for (int k = 0; k < 4; ++k) {
                worst[who][where] =
                    std::max(worst[who][where], std::abs(c[k] - exact[i].channel[k]));
            }
        }
    }
    // The order must match the values of `where` set above.
    const char* names[3] = {"inside", "band", "outside"};
    for (int where = 0; where < 3; ++where) {
        state.counters[std::string("ours_") + names[where]] = worst[0][where];
        state.counters[std::string("pixman_") + names[where]] = worst[1][where];
    }
}

BENCHMARK(BM_CanvasFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PixmanFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CanvasFrameScaledRotated)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PixmanFrameScaledRotated)->Unit(benchmark::kMillisecond);
// One iteration only: the images are not restored inside the loop, so a second pass would blend
// over the first result instead of the backdrop.
BENCHMARK(BM_AccuracyAgainstExactReference)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
