#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// "line L, column C" (both from 1, columns in bytes) of a byte offset into a text file, for
// messages about where a file is malformed.
std::string describeTextPosition(std::string_view text, std::size_t offset);

}  // namespace engine
