#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

// Bytes of base64 text as property lists carry it; white space is skipped. Nothing when a
// character is no base64 digit or a digit follows the '=' padding.
std::optional<std::vector<std::uint8_t>> decodeBase64(std::string_view text);

}  // namespace engine
