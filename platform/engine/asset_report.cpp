/*
 * Collects asset problems, one report per file name, in the order they arrive. Both public
 * reporting functions go through one helper, which tests for the name and adds it under a single
 * lock, so two threads cannot both be first. Clearing forgets the names too, after which a file
 * can be reported again.
 */
#include "platform/engine/asset_report.h"

#include <algorithm>
#include <mutex>

#include "platform/engine/log.h"

namespace engine {

namespace {

struct Reports {
    std::mutex mutex;
    std::vector<AssetReport> reports;
    std::vector<std::string> names;
};

Reports& reports() {
    static Reports* r = new Reports();
    return *r;
}

bool report(AssetReport made) {
    Reports& r = reports();
    {
        std::lock_guard<std::mutex> lock(r.mutex);
        // The name alone decides: a file already reported missing is not added again as malformed.
        if (std::find(r.names.begin(), r.names.end(), made.file) != r.names.end()) return false;
        r.names.push_back(made.file);
        r.reports.push_back(made);
    }
    // Logged from the caller's own copy once the mutex is free.
    log("%s", describe(made).c_str());
    return true;
}

}  // namespace

std::string describe(const AssetReport& report) {
    if (report.problem == AssetReport::Problem::Missing) return "missing " + report.file;
    return "malformed " + report.file + " (" + report.reason + ")";
}

bool reportMissingAsset(const std::string& fileName) {
    return report({fileName, AssetReport::Problem::Missing, ""});
}

bool reportMalformedAsset(const std::string& fileName, const std::string& reason) {
    return report({fileName, AssetReport::Problem::Malformed, reason});
}

std::vector<AssetReport> getAssetReports(std::size_t first) {
    Reports& r = reports();
    std::lock_guard<std::mutex> lock(r.mutex);
    // With three reports, first = 1 gives the last two and first = 3 gives none.
    if (first >= r.reports.size()) return {};
    return {r.reports.begin() + static_cast<std::ptrdiff_t>(first), r.reports.end()};
}

const std::vector<std::string>& getReportedAssets() {
    return reports().names;
}

void clearReportedAssets() {
    Reports& r = reports();
    std::lock_guard<std::mutex> lock(r.mutex);
    r.reports.clear();
    r.names.clear();
}

}  // namespace engine
