#pragma once

#include <string>
#include <vector>

namespace engine {

// Missing and malformed asset files are logged once per file name (through engine::log) and the
// caller stands a placeholder in. Every platform piece that loads assets reports through here.
// Returns true the first time the name is reported.
bool reportMissingAsset(const std::string& fileName);
bool reportMalformedAsset(const std::string& fileName, const std::string& reason);

// The names reported so far, in order (for tests and the runner's trace).
const std::vector<std::string>& getReportedAssets();
void clearReportedAssets();

}  // namespace engine
