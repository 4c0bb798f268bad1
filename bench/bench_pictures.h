#pragma once

// Synthetic pictures the benchmarks draw and save.
#include <algorithm>
#include <cmath>
#include <random>

#include "platform/render/color.h"
#include "platform/render/image.h"

namespace bench {

constexpr int kWidth = 768;
constexpr int kHeight = 1024;

// An opaque screen background: smooth gradients, as painted backdrops are.
inline render::Image backdrop(int width = kWidth, int height = kHeight) {
    render::Image image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            image.at(x, y) = {static_cast<uint8_t>(x / 3), static_cast<uint8_t>(y / 4), 120, 255};
        }
    }
    return image;
}

// Like game art: clear margins, an opaque body and soft, half-transparent edges (`soft` pixels
// wide). The body is a disc of `radius` around (cx, cy).
inline render::Image softDisc(int width, int height, float cx, float cy, float radius, float soft,
                              render::Color tint) {
    render::Image image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
            float coverage = std::clamp((radius - d) / soft, 0.0f, 1.0f);
            auto a = static_cast<uint8_t>(coverage * 255.0f);
            image.at(x, y) = render::vertexColor(tint.r, tint.g, tint.b, a);
        }
    }
    return image;
}

// A full-screen layer of game art (seed picks its place and colour).
inline render::Image layer(int seed) {
    return softDisc(
        kWidth, kHeight, kWidth * (0.3f + 0.04f * seed), kHeight * (0.35f + 0.03f * seed),
        300.0f + 10.0f * seed, 40.0f,
        {static_cast<uint8_t>(40 * seed), 200, static_cast<uint8_t>(255 - 20 * seed), 255});
}

// A photo: smooth light with sensor noise in every channel, opaque.
inline render::Image photo() {
    std::mt19937 rng(17);
    std::normal_distribution<float> noise(0.0f, 9.0f);
    render::Image image(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            auto channel = [&](float base) {
                return static_cast<uint8_t>(std::clamp(base + noise(rng), 0.0f, 255.0f));
            };
            image.at(x, y) = {channel(90 + 60 * std::sin(x * 0.01f)), channel(y * 0.2f + 40),
                              channel(150 - x * 0.1f), 255};
        }
    }
    return image;
}

// A small round sprite (particle, brush): soft all the way from its centre to its rim.
inline render::Image dot(int side, render::Color tint = render::kWhite) {
    float half = side / 2.0f;
    return softDisc(side, side, half, half, half, half * 0.8f, tint);
}

}  // namespace bench
