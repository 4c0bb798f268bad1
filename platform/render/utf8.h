#pragma once

#include <string>

namespace render {

// Code points of a UTF-8 text; malformed bytes become U+FFFD.
std::u32string decodeUtf8(const std::string& text);
std::string encodeUtf8(const std::u32string& text);

}  // namespace render
