#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

// Missing and malformed asset files are reported once per file name and the caller stands a
// placeholder in. Every platform piece that loads assets reports through here, so the log and
// anything that lists the reports (the runner's trace) say the same thing about each file.
struct AssetReport {
    enum class Problem { Missing, Malformed };

    std::string file;
    Problem problem = Problem::Missing;
    std::string reason;  // why a malformed file was refused
};

// "missing NAME" or "malformed NAME (REASON)": the words of the log line and of the trace.
std::string describe(const AssetReport& report);

// Each logs describe(report) through engine::log; true the first time the name is reported.
bool reportMissingAsset(const std::string& fileName);
bool reportMalformedAsset(const std::string& fileName, const std::string& reason);

// The reports so far, in order, from the first'th on; the names alone for tests that only ask
// which files.
std::vector<AssetReport> getAssetReports(std::size_t first = 0);
const std::vector<std::string>& getReportedAssets();
void clearReportedAssets();

}  // namespace engine
