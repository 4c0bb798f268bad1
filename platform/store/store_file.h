#pragma once

#include "platform/store/user_default.h"

#include <map>
#include <optional>
#include <string>

namespace store {

using ValueMap = std::map<std::string, UserDefault::Value>;

// The store's file: a header line, one length-prefixed record per key (so any key or value
// text, newlines and NULs included, round-trips) and a closing line with the record count and
// a checksum, so that a damaged or truncated file is told from a good one.
std::string encodeStore(const ValueMap& values);
std::optional<ValueMap> decodeStore(const std::string& bytes);

// Writes `bytes` to a temporary file beside `path`, syncs it and renames it over `path`, so that
// `path` always holds either the old or the new contents. False (and no change) on failure.
bool writeFileAtomically(const std::string& path, const std::string& bytes);

}  // namespace store
