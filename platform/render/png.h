#pragma once

#include <optional>
#include <string>

#include "platform/render/image.h"

namespace render {

struct ImageSize {
    int width = 0;
    int height = 0;
};

// Reads only the header: the size of a PNG without decoding its pixels.
// Empty for a missing, unreadable or damaged file.
std::optional<ImageSize> readPngSize(const std::string& path);

// How a file's colour relates to its alpha: PNG files store straight colour, but texture
// packers can store it already multiplied.
enum class StoredAlpha { Straight, Premultiplied };

// Decodes any PNG colour type into premultiplied RGBA8. Empty for a missing,
// unreadable or damaged file (never throws, never trusts the file's sizes blindly).
std::optional<Image> loadPng(const std::string& path, StoredAlpha stored = StoredAlpha::Straight);

// The picture as saving it and loading it back gives it: colour no brighter than its alpha,
// clear pixels colourless (the straight colour a file stores makes nothing else).
Image asReadBack(Image picture);

// Writes straight (un-premultiplied) RGBA8 as PNG files store it. The file appears
// whole or not at all: it is written beside the target and renamed over it.
bool savePng(const std::string& path, const Image& image);

}  // namespace render
