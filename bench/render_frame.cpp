// One 768 x 1024 frame: a screen-filling opaque background and ten screen-filling
// blended sprites, drawn by the canvas and, for comparison, composited by pixman.
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/render/canvas.h"

namespace {

constexpr int kWidth = 768;
constexpr int kHeight = 1024;
constexpr int kSprites = 10;

render::Image background() {
    render::Image image(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            image.at(x, y) = {static_cast<uint8_t>(x / 3), static_cast<uint8_t>(y / 4), 120, 255};
        }
    }
    return image;
}

// Like game art: clear margins, an opaque body and soft, half-transparent edges.
render::Image sprite(int seed) {
    render::Image image(kWidth, kHeight);
    float cx = kWidth * (0.3f + 0.04f * seed);
    float cy = kHeight * (0.35f + 0.03f * seed);
    float radius = 300.0f + 10.0f * seed;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            float d = std::hypot(x - cx, y - cy);
            float coverage = std::clamp((radius - d) / 40.0f, 0.0f, 1.0f);
            auto a = static_cast<uint8_t>(coverage * 255.0f);
            image.at(x, y) = render::vertexColor(static_cast<uint8_t>(40 * seed), 200,
                                                 static_cast<uint8_t>(255 - 20 * seed), a);
        }
    }
    return image;
}

struct Scene {
    render::Image backdrop = background();
    std::vector<render::Image> sprites;
    render::Image target{kWidth, kHeight};
    Scene() {
        for (int i = 0; i < kSprites; ++i) sprites.push_back(sprite(i));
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

using PixmanImage = std::unique_ptr<pixman_image_t, decltype(&pixman_image_unref)>;

PixmanImage wrap(render::Image& image) {
    // RGBA bytes in memory are a8b8g8r8 words on a little-endian machine.
    return PixmanImage(
        pixman_image_create_bits(PIXMAN_a8b8g8r8, image.width(), image.height(),
                                 reinterpret_cast<uint32_t*>(image.data()), image.width() * 4),
        &pixman_image_unref);
}

// pixman works top-down with a destination-to-source matrix: mirror the canvas map.
pixman_transform_t pixmanTransform(const render::Affine& m) {
    render::Affine flip{1, 0, 0, -1, 0, static_cast<float>(kHeight)};
    render::Affine toScreen = render::concat(render::concat(flip, m), flip);
    render::Affine inverse = render::invert(toScreen);
    pixman_f_transform_t f;
    pixman_f_transform_init_identity(&f);
    f.m[0][0] = inverse.a;
    f.m[0][1] = inverse.c;
    f.m[0][2] = inverse.tx;
    f.m[1][0] = inverse.b;
    f.m[1][1] = inverse.d;
    f.m[1][2] = inverse.ty;
    pixman_transform_t t;
    pixman_transform_from_pixman_f_transform(&t, &f);
    return t;
}

void drawWithPixman(benchmark::State& state, bool transformed) {
    Scene& s = scene();
    PixmanImage target = wrap(s.target);
    PixmanImage backdrop = wrap(s.backdrop);
    std::vector<PixmanImage> sprites;
    for (int i = 0; i < kSprites; ++i) {
        sprites.push_back(wrap(s.sprites[static_cast<size_t>(i)]));
        if (transformed) {
            pixman_transform_t t = pixmanTransform(turned(i));
            pixman_image_set_transform(sprites.back().get(), &t);
            pixman_image_set_filter(sprites.back().get(), PIXMAN_FILTER_BILINEAR, nullptr, 0);
        }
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
