#pragma once

// Full-size synthetic art for the pictures and skeletons a run of the game looked for and did
// not find, so that the game's screens draw what full-size art costs (placeholders are small
// and mostly black). Backgrounds (names with "bg") become opaque screen-sized paintings; other
// pictures become 384 x 384 art with clear margins, an opaque body and soft edges; skeletons
// get a one-slot fixture.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_pictures.h"
#include "platform/render/png.h"
#include "support/driver.h"

namespace bench {

inline bool isBackground(const std::string& name) {
    std::string lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower.find("bg") != std::string::npos;
}

inline render::Image artFor(const std::string& name) {
    if (isBackground(name)) return backdrop();
    const auto tint = static_cast<uint8_t>(std::hash<std::string>{}(name) % 200 + 40);
    return softDisc(384, 384, 192, 192, 170, 24,
                    {tint, 180, static_cast<uint8_t>(255 - tint), 255});
}

inline void writeSyntheticArt(const std::vector<std::string>& missing,
                              const std::filesystem::path& folder) {
    quilltest::Fixtures fixtures(folder);
    for (const std::string& name : missing) {
        const std::filesystem::path path = folder / name;
        if (path.extension() == ".png") {
            std::filesystem::create_directories(path.parent_path());
            render::savePng(path.string(), artFor(name));
        } else if (path.extension() == ".json") {
            fixtures.skeleton(path.stem().string(), {{"animation", 1.0f}});
        }
    }
}

}  // namespace bench
