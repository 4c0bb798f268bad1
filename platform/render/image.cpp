/*
 * Allocates, fills and compares pixel pictures whose rows may be padded; fills cover the padding,
 * comparisons skip it.
 */
#include "platform/render/image.h"

#include <algorithm>
#include <cstring>

namespace render {

namespace {

constexpr int kSetCycleBytes = 1024;
constexpr int kLineBytes = 64;

}  // namespace

// At 4 bytes a pixel, width 256 makes 1024 bytes and gets a stride of 256 + 16 = 272, while width
// 100 stays 100.
int Image::strideFor(int width) {
    const int64_t bytes = int64_t{width} * static_cast<int64_t>(sizeof(Color));
    if (bytes == 0 || bytes % kSetCycleBytes != 0) return width;
    return width + kLineBytes / static_cast<int>(sizeof(Color));
}

// Negative sizes become 0. The stride must be set before the pixels are sized from it, and the
// fill is required because the allocator leaves new pixels unset.
Image::Image(int width, int height, Color fill)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      stride_(strideFor(width_)),
      pixels_(static_cast<size_t>(stride_) * static_cast<size_t>(height_)) {
    this->fill(fill);
}

void Image::fill(Color c) {
    if (pixels_.empty()) return;
    // Clear, white and grey pictures are one byte repeated: a plain memset.
    if (c.r == c.g && c.g == c.b && c.b == c.a) {
        std::memset(static_cast<void*>(pixels_.data()), c.r, pixels_.size() * sizeof(Color));
        return;
    }
    std::fill(pixels_.begin(), pixels_.end(), c);
}

bool operator==(const Image& a, const Image& b) {
    if (a.width_ != b.width_ || a.height_ != b.height_) return false;
    for (int y = 0; y < a.height_; ++y) {
        if (!std::equal(a.row(y), a.row(y) + a.width_, b.row(y))) return false;
    }
    return true;
}

}  // namespace render
