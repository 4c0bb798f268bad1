#pragma once

// The benchmarks' pictures as pixman images, and the canvas's maps as pixman transforms.
#include <pixman.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "bench_pictures.h"
#include "platform/render/affine.h"

namespace bench {

using PixmanImage = std::unique_ptr<pixman_image_t, decltype(&pixman_image_unref)>;

// The pixels in place. RGBA bytes are taken as a8r8g8b8 words, pixman's fast format: the
// operations treat the colour channels alike, so only red and blue trade names.
inline PixmanImage wrap(render::Image& image) {
    return PixmanImage(
        pixman_image_create_bits(PIXMAN_a8r8g8b8, image.width(), image.height(),
                                 reinterpret_cast<uint32_t*>(image.row(0)), image.stride() * 4),
        &pixman_image_unref);
}

// A region of an image (an atlas frame) as an image of its own, sharing the pixels.
inline PixmanImage wrapRegion(render::Image& image, int x, int y, int width, int height) {
    return PixmanImage(
        pixman_image_create_bits(PIXMAN_a8r8g8b8, width, height,
                                 reinterpret_cast<uint32_t*>(&image.at(x, y)), image.stride() * 4),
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
