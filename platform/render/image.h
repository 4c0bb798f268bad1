#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/render/color.h"

namespace render {

// A picture in memory: width x height premultiplied RGBA8 pixels, row 0 at the top
// (the order of PNG files and of GL texture uploads). Textures, render targets and
// glyph bitmaps are all Images.
class Image {
  public:
    Image() = default;
    // Filled with `fill` (transparent black by default).
    Image(int width, int height, Color fill = kTransparent);

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ <= 0 || height_ <= 0; }

    Color* row(int y) {
        return pixels_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
    }
    const Color* row(int y) const {
        return pixels_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
    }
    Color& at(int x, int y) { return row(y)[x]; }
    const Color& at(int x, int y) const { return row(y)[x]; }

    Color* data() { return pixels_.data(); }
    const Color* data() const { return pixels_.data(); }

    void fill(Color c);

    friend bool operator==(const Image&, const Image&) = default;

  private:
    int width_ = 0;
    int height_ = 0;
    std::vector<Color> pixels_;
};

}  // namespace render
