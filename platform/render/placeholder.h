#pragma once

#include <string>

#include "platform/render/color.h"
#include "platform/render/image.h"

namespace render {

// Side of the square picture that stands in for a missing or damaged image.
inline constexpr int kPlaceholderSize = 128;

// The tint of a file's placeholder: a stable colour derived from its name, so
// different missing pictures are told apart at a glance.
Color placeholderTint(const std::string& fileName);

// A kPlaceholderSize square: a box of the file's tint with a dark frame and a cross,
// and the file name written across it.
Image makePlaceholder(const std::string& fileName);

}  // namespace render
