#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/render/image.h"

namespace render::png_codec {

// A PNG reader for the layouts pictures come in (8 bits a channel: grey, grey and alpha, RGB,
// RGBA, palette; not interlaced; no gamma other than sRGB's) that inflates in one go. Gives
// straight RGBA as the file stores it, or nothing for any other layout and for any file it
// cannot read whole: the caller then asks libpng, which has the last word.
std::optional<Image> decode(std::string_view file);

// A whole PNG file in memory.
struct File {
    std::unique_ptr<unsigned char[]> bytes;
    size_t size = 0;
};

// The PNG file of a premultiplied picture, its colour made straight as PNG stores it: RGB when
// every pixel is opaque, else RGBA. Each row gets the cheaper of two filters and the rows are
// deflated in one go at a fast level. Empty when memory runs out.
File encode(const Image& premultiplied);

}  // namespace render::png_codec
