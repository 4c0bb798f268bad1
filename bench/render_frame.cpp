// One 768 x 1024 frame: a screen-filling opaque background and ten screen-filling
// blended sprites, drawn by the canvas and, for comparison, composited by pixman.
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <vector>

#include "bench_pixman.h"
#include "platform/render/canvas.h"

namespace {

using bench::kHeight;
using bench::kWidth;

constexpr int kSprites = 10;

struct Scene {
    render::Image backdrop = bench::backdrop();
    std::vector<render::Image> sprites;
    render::Image target{kWidth, kHeight};
    Scene() {
        for (int i = 0; i < kSprites; ++i) sprites.push_back(bench::layer(i));
    }
};

Scene& scene() {
    static Scene s;
    return s;
}

// Sprite i turned about the screen centre and scaled up a little.
render::Affine turned(int i) {
    float angle = 0.05f + 0.03f * static_cast<float>(i);
    float scale = 1.1f + 0.02f * static_cast<float>(i);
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
        quad.transform = {};
        canvas.drawTexturedQuad(s.backdrop, quad);
        for (int i = 0; i < kSprites; ++i) {
            quad.transform = transformed ? turned(i) : render::Affine{};
            canvas.drawTexturedQuad(s.sprites[static_cast<size_t>(i)], quad);
        }
        benchmark::DoNotOptimize(s.target.data());
    }
}

void drawWithPixman(benchmark::State& state, bool transformed) {
    Scene& s = scene();
    bench::PixmanImage target = bench::wrap(s.target);
    bench::PixmanImage backdrop = bench::wrap(s.backdrop);
    std::vector<bench::PixmanImage> sprites;
    for (int i = 0; i < kSprites; ++i) {
        sprites.push_back(bench::wrap(s.sprites[static_cast<size_t>(i)]));
        if (transformed) bench::setTransform(sprites.back().get(), turned(i), kHeight);
    }
    for (auto _ : state) {
        pixman_image_composite32(PIXMAN_OP_OVER, backdrop.get(), nullptr, target.get(), 0, 0, 0, 0,
                                 0, 0, kWidth, kHeight);
        for (auto& sp : sprites) {
            pixman_image_composite32(PIXMAN_OP_OVER, sp.get(), nullptr, target.get(), 0, 0, 0, 0, 0,
                                     0, kWidth, kHeight);
        }
        benchmark::DoNotOptimize(s.target.data());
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

BENCHMARK(BM_CanvasFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PixmanFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CanvasFrameScaledRotated)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PixmanFrameScaledRotated)->Unit(benchmark::kMillisecond);

}  // namespace
