#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/skeleton/atlas.h"
#include "platform/skeleton/skeleton_data.h"

namespace skeleton {

struct LoadResult {
    std::shared_ptr<const SkeletonData> data;  // null when the file is malformed
    std::string error;                         // why it is malformed
    // What was read past (unsupported features, regions the atlas lacks), one line each.
    std::vector<std::string> notes;
};

// Reads skeleton JSON. Every index, count and name reference is checked; anything that does not
// hold makes the whole file malformed. `atlas` may be null (attachments then have no region).
// `scale` multiplies every length, position and vertex.
LoadResult loadSkeletonData(std::string_view jsonText, const Atlas* atlas, float scale);

}  // namespace skeleton
