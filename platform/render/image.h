#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "platform/render/color.h"

namespace render {

// A picture in memory: width x height premultiplied RGBA8 pixels, row 0 at the top
// (the order of PNG files and of GL texture uploads). Textures, render targets and
// glyph bitmaps are all Images. Rows lie stride() pixels apart, which may be more than the
// width (see strideFor); the pixels between rows belong to no one.
class Image {
  public:
    Image() = default;
    // Filled with `fill` (transparent black by default).
    Image(int width, int height, Color fill = kTransparent);

    int width() const { return width_; }
    int height() const { return height_; }
    // Pixels from the start of one row to the start of the next.
    int stride() const { return stride_; }
    bool empty() const { return width_ <= 0 || height_ <= 0; }

    Color* row(int y) { return pixels_.data() + offset(y); }
    const Color* row(int y) const { return pixels_.data() + offset(y); }
    Color& at(int x, int y) { return row(y)[x]; }
    const Color& at(int x, int y) const { return row(y)[x]; }

    void fill(Color c);

    // The row stride of an image `width` pixels wide. Rows whose bytes are a multiple of 1 KiB
    // start in the same few cache sets, so a turned walk down such a picture keeps evicting its
    // own texels: one cache line more a row spreads the rows over every set.
    static int strideFor(int width);

    // Same size and same pixels (the pixels between rows are not compared).
    friend bool operator==(const Image& a, const Image& b);

  private:
    // Leaves new pixels unset: the constructor clears them with one memset.
    template <class T>
    struct Unset : std::allocator<T> {
        template <class U>
        struct rebind {
            using other = Unset<U>;
        };
        template <class U>
        void construct(U*) noexcept {}
        template <class U, class... Args>
        void construct(U* at, Args&&... args) {
            ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
        }
    };

    std::size_t offset(int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(stride_);
    }

    int width_ = 0;
    int height_ = 0;
    int stride_ = 0;
    std::vector<Color, Unset<Color>> pixels_;
};

}  // namespace render
