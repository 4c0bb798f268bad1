#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/plist_value.h"

namespace engine {

// Reads XML property lists. Nothing in the input is trusted: a malformed, oversized or too deeply
// nested document is refused with a message instead of being half-read.
class PlistReader {
  public:
    static constexpr std::size_t kMaxFileBytes = 16u * 1024u * 1024u;
    static constexpr int kMaxDepth = 64;

    // The root value of the document, or nothing with the reason in `error`.
    static std::optional<PlistValue> parse(std::string_view document, std::string* error = nullptr);
    // Reads and parses a file given by its full path.
    static std::optional<PlistValue> readFile(const std::string& path,
                                              std::string* error = nullptr);
};

}  // namespace engine
