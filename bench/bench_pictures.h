#pragma once

// Synthetic pictures the render benchmarks draw, and their pixman views.
#include <pixman.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/render/affine.h"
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

// A small round sprite (particle, brush): soft all the way from its centre to its rim.
inline render::Image dot(int side, render::Color tint = render::kWhite) {
    float half = side / 2.0f;
    return softDisc(side, side, half, half, half, half * 0.8f, tint);
}

using PixmanImage = std::unique_ptr<pixman_image_t, decltype(&pixman_image_unref)>;

// The pixels in place. RGBA bytes are taken as a8r8g8b8 words, pixman's fast format: the
// operations treat the colour channels alike, so only red and blue trade names.
inline PixmanImage wrap(render::Image& image) {
    return PixmanImage(
        pixman_image_create_bits(PIXMAN_a8r8g8b8, image.width(), image.height(),
                                 reinterpret_cast<uint32_t*>(image.data()), image.width() * 4),
        &pixman_image_unref);
}

// A region of an image (an atlas frame) as an image of its own, sharing the pixels.
inline PixmanImage wrapRegion(render::Image& image, int x, int y, int width, int height) {
    return PixmanImage(
        pixman_image_create_bits(PIXMAN_a8r8g8b8, width, height,
                                 reinterpret_cast<uint32_t*>(&image.at(x, y)), image.width() * 4),
        &pixman_image_unref);
}

// pixman works top-down with a destination-to-source matrix: the canvas map (local units,
// y up, to a target `height` tall) mirrored and inverted. `sourceHeight` is the local height
// of the picture drawn.
inline pixman_transform_t pixmanTransform(const render::Affine& m, float sourceHeight,
                                          int height = kHeight) {
    render::Affine fromPicture{1, 0, 0, -1, 0, sourceHeight};
    render::Affine toScreen{1, 0, 0, -1, 0, static_cast<float>(height)};
    render::Affine inverse =
        render::invert(render::concat(render::concat(fromPicture, m), toScreen));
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

inline void setTransform(pixman_image_t* image, const render::Affine& m, float sourceHeight) {
    pixman_transform_t t = pixmanTransform(m, sourceHeight);
    pixman_image_set_transform(image, &t);
    pixman_image_set_filter(image, PIXMAN_FILTER_BILINEAR, nullptr, 0);
}

// The whole pixels that a map of a w x h picture touches on screen (top-down), for pixman's
// destination rectangle.
struct ScreenBox {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

inline ScreenBox screenBox(const render::Affine& m, float w, float h, int height = kHeight) {
    render::Point corners[4] = {m.apply({0, 0}), m.apply({w, 0}), m.apply({w, h}), m.apply({0, h})};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const render::Point& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    int x0 = static_cast<int>(std::floor(minX));
    int x1 = static_cast<int>(std::ceil(maxX));
    int top = height - static_cast<int>(std::ceil(maxY));
    int bottom = height - static_cast<int>(std::floor(minY));
    return {x0, top, x1 - x0, bottom - top};
}

}  // namespace bench
