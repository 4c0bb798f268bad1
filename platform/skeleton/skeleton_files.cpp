/*
 * Turns a skeleton file name and an atlas file name into skeleton data plus a list of page image
 * files. The atlas is read first because the skeleton loader takes it as input to find image
 * regions. A failed atlas only costs the images, whereas a failed skeleton returns null data and
 * no pages. Problems are reported here, so callers need only test the data pointer.
 */
#include "platform/skeleton/skeleton_files.h"

#include <mutex>
#include <set>

#include "platform/engine/asset_report.h"
#include "platform/engine/file_utils.h"
#include "platform/engine/log.h"
#include "platform/skeleton/atlas.h"
#include "platform/skeleton/skeleton_loader.h"

namespace skeleton {

namespace {

// Unsupported content is the same in every load of a file: say it once per run.
void logOnce(const std::string& line) {
    static std::mutex mutex;
    static std::set<std::string> logged;
    // The set is shared by all loads in the process, so the lock covers both the test and the log
    // call.
    std::lock_guard<std::mutex> lock(mutex);
    if (logged.insert(line).second) {
        engine::log("%s", line.c_str());
    }
}

// The atlas with its page files resolved next to it; nullopt when missing or malformed.
std::optional<Atlas> readAtlas(const std::string& atlasFile, std::vector<PageFile>& pages) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    std::string path = files->fullPathForFilename(atlasFile);
    if (path.empty()) {
        engine::reportMissingAsset(atlasFile);
        return std::nullopt;
    }
    std::string error;
    std::optional<Atlas> atlas = parseAtlas(files->getStringFromFile(path), &error);
    if (!atlas) {
        engine::reportMalformedAsset(atlasFile, error);
        return std::nullopt;
    }
    size_t slash = path.find_last_of('/');
    // The slash is kept, so "a/b/hero.atlas" gives "a/b/" and page names can simply be appended. A
    // path without a slash gives an empty folder.
    std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    for (const AtlasPage& page : atlas->pages) {
        // Pages are added in atlas order because regions refer to them by index. Only the exact
        // filter name "Nearest" selects nearest sampling.
        pages.push_back(
            PageFile{folder + page.file, page.magFilter == "Nearest", page.premultipliedAlpha});
    }
    return atlas;
}

}  // namespace

LoadedSkeleton loadSkeletonFiles(const std::string& jsonFile, const std::string& atlasFile,
                                 float scale) {
    LoadedSkeleton loaded;
    engine::FileUtils* files = engine::FileUtils::getInstance();
    std::string jsonPath = files->fullPathForFilename(jsonFile);
    if (jsonPath.empty()) {
        engine::reportMissingAsset(jsonFile);
        return loaded;
    }
    std::optional<Atlas> atlas = readAtlas(atlasFile, loaded.pages);
    LoadResult result =
        loadSkeletonData(files->getStringFromFile(jsonPath), atlas ? &*atlas : nullptr, scale);
    if (!result.data) {
        engine::reportMalformedAsset(jsonFile, result.error);
        // The atlas may have filled the pages already; clearing them keeps a failed load from
        // leading to texture requests.
        loaded.pages.clear();
        return loaded;
    }
    for (const std::string& note : result.notes) {
        logOnce("skeleton " + jsonFile + ": " + note);
    }
    loaded.data = std::move(result.data);
    return loaded;
}

}  // namespace skeleton
