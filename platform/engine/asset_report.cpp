#include "platform/engine/asset_report.h"

#include <algorithm>
#include <mutex>

#include "platform/engine/log.h"

namespace engine {

namespace {

struct Reports {
    std::mutex mutex;
    std::vector<std::string> names;
};

Reports& reports() {
    static Reports* r = new Reports();
    return *r;
}

bool firstReport(const std::string& fileName) {
    Reports& r = reports();
    std::lock_guard<std::mutex> lock(r.mutex);
    if (std::find(r.names.begin(), r.names.end(), fileName) != r.names.end()) return false;
    r.names.push_back(fileName);
    return true;
}

}  // namespace

bool reportMissingAsset(const std::string& fileName) {
    if (!firstReport(fileName)) return false;
    log("missing asset: %s", fileName.c_str());
    return true;
}

bool reportMalformedAsset(const std::string& fileName, const std::string& reason) {
    if (!firstReport(fileName)) return false;
    log("malformed asset: %s (%s)", fileName.c_str(), reason.c_str());
    return true;
}

const std::vector<std::string>& getReportedAssets() {
    return reports().names;
}

void clearReportedAssets() {
    Reports& r = reports();
    std::lock_guard<std::mutex> lock(r.mutex);
    r.names.clear();
}

}  // namespace engine
