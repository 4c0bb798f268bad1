#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/skeleton/skeleton_data.h"

namespace skeleton {

// An atlas page: its image file, how it is sampled and whether it is stored premultiplied.
struct PageFile {
    std::string file;
    bool nearest = false;
    bool premultiplied = false;
};

struct LoadedSkeleton {
    // Null when the skeleton file is missing or malformed (already reported).
    std::shared_ptr<const SkeletonData> data;
    // By page index.
    std::vector<PageFile> pages;
};

// Finds and reads the skeleton and its atlas through FileUtils. A missing or malformed skeleton
// file is reported as an asset problem; a missing or malformed atlas too, the skeleton then
// loads without images. Unsupported content is logged once per file and kind.
LoadedSkeleton loadSkeletonFiles(const std::string& jsonFile, const std::string& atlasFile,
                                 float scale);

}  // namespace skeleton
