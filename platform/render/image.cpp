#include "platform/render/image.h"

#include <algorithm>

namespace render {

Image::Image(int width, int height, Color fill)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_), fill) {}

void Image::fill(Color c) {
    std::fill(pixels_.begin(), pixels_.end(), c);
}

}  // namespace render
