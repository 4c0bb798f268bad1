#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace skeleton {

// One texture page of an atlas: the image file and how it is sampled.
struct AtlasPage {
    std::string file;
    int width = 0;  // 0 when the atlas does not say
    int height = 0;
    std::string format;
    std::string minFilter = "Linear";
    std::string magFilter = "Linear";
    std::string wrapU = "ClampToEdge";
    std::string wrapV = "ClampToEdge";
    bool premultipliedAlpha = false;
};

// A named rectangle on a page. `width`/`height` are the image's packed size before any
// rotation; a rotated region lies turned 90 degrees on the page.
struct AtlasRegion {
    std::string name;
    int page = 0;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int degrees = 0;  // 0 or 90
    float offsetX = 0;
    float offsetY = 0;
    int originalWidth = 0;
    int originalHeight = 0;
    int index = -1;
    // Texture coordinates of the region's corners on its page.
    float u = 0;
    float v = 0;
    float u2 = 0;
    float v2 = 0;
};

// The text atlas that comes with a skeleton file.
struct Atlas {
    std::vector<AtlasPage> pages;
    std::vector<AtlasRegion> regions;

    const AtlasRegion* findRegion(const std::string& name) const;
};

// Reads both the older (xy/size/orig/offset) and newer (bounds/offsets) region layouts.
// Unknown keys are skipped; bad numbers, regions outside their page and regions before any
// page make the atlas malformed, described in `error`.
std::optional<Atlas> parseAtlas(std::string_view text, std::string* error);

}  // namespace skeleton
