/*
 * Parses the text atlas into pages and regions, one line at a time. A blank line ends a page, the
 * next filled line names a new one, a line without a colon starts a region, and a line with a
 * colon is a field of the open region or, before the first region, of the page. A region is
 * checked and stored by finishRegion only once it is closed, because its fields may come in any
 * order. The first error stops the reading and discards the whole atlas.
 */
#include "platform/skeleton/atlas.h"

#include "platform/engine/file_utils.h"

#include <charconv>

namespace skeleton {

// Linear search in file order, so the first of several regions with the same name wins. The
// pointer refers into `regions` and is invalid once that vector changes or the atlas is destroyed.
const AtlasRegion* Atlas::findRegion(const std::string& name) const {
    for (const AtlasRegion& region : regions) {
        if (region.name == name) {
            return &region;
        }
    }
    return nullptr;
}

namespace {

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) {
        s.remove_prefix(1);
    }
    // Carriage returns are stripped only at the end, which lets files with CRLF line ends parse
    // like the others.
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) {
        s.remove_suffix(1);
    }
    return s;
}

// The result has at least one element, even for empty input, and the field readers rely on this
// when they use values[0] unchecked. "a,,b" gives three parts, the middle one empty. The parts are
// views into the caller's text.
std::vector<std::string_view> splitValues(std::string_view s) {
    std::vector<std::string_view> parts;
    while (true) {
        size_t comma = s.find(',');
        parts.push_back(trim(s.substr(0, comma)));
        if (comma == std::string_view::npos) {
            return parts;
        }
        s.remove_prefix(comma + 1);
    }
}

template <typename T>
bool parseNumber(std::string_view s, T& out) {
    // std::from_chars does not accept a leading plus sign.
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
    }
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // The whole text must be consumed, so "12px" fails although 12 was already written to `out`. A
    // number too large for T fails through `ec`.
    return ec == std::errc() && ptr == s.data() + s.size() && !s.empty();
}

// Holds the state of a single parse. `region_` collects the open region's fields while `inRegion_`
// is set, and a non-empty `error_` marks failure; read moves the atlas out at the end, so a reader
// serves for one text.
class AtlasReader {
  public:
    std::optional<Atlas> read(std::string_view text, std::string* error) {
        bool expectPage = true;
        while (!text.empty()) {
            size_t end = text.find('\n');
            std::string_view raw = text.substr(0, end);
            // Without a final newline the rest is consumed whole; npos + 1 would wrap to 0, remove
            // nothing and loop forever.
            text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
            ++lineNumber_;
            std::string_view line = trim(raw);
            if (line.empty()) {
                if (!finishRegion()) {
                    break;
                }
                expectPage = true;
                continue;
            }
            size_t colon = line.find(':');
            bool ok = true;
            if (expectPage) {
                // Pages are looked up beside the atlas file: a name may not leave its folder.
                if (line.front() == '/' || !engine::isSafeRelativeName(std::string(line))) {
                    fail("page '" + std::string(line) + "' lies outside the atlas's folder");
                    break;
                }
                ok = finishRegion();
                atlas_.pages.push_back(AtlasPage{});
                atlas_.pages.back().file = std::string(line);
                inRegion_ = false;
                expectPage = false;
            } else if (colon == std::string_view::npos) {
                ok = finishRegion() && startRegion(line);
            } else {
                std::string_view key = trim(line.substr(0, colon));
                std::vector<std::string_view> values = splitValues(line.substr(colon + 1));
                // The same key can mean two things: "size" sets the page's size before the first
                // region and a region's size after it.
                ok = inRegion_ ? regionField(key, values) : pageField(key, values);
            }
            if (!ok) {
                break;
            }
        }
        // The last region has no following line to close it. After an error this is skipped, since
        // the region may be half read.
        if (error_.empty()) {
            finishRegion();
        }
        if (!error_.empty()) {
            // An error from finishRegion carries the number of the line that closed the region,
            // not of the field that caused it.
            if (error != nullptr) {
                *error = error_ + " at line " + std::to_string(lineNumber_);
            }
            return std::nullopt;
        }
        return std::move(atlas_);
    }

  private:
    // Keeps the first message and returns false, so callers can return its result directly. Each
    // false result in this class comes with a message, which is what read tests at the end.
    bool fail(const std::string& what) {
        if (error_.empty()) {
            error_ = what;
        }
        return false;
    }

    // Extra values are ignored. `out` must have room for `count` numbers and may be partly written
    // on failure.
    bool ints(const std::vector<std::string_view>& values, size_t count, int* out) {
        if (values.size() < count) {
            return fail("too few numbers");
        }
        for (size_t i = 0; i < count; ++i) {
            if (!parseNumber(values[i], out[i])) {
                return fail("bad number");
            }
        }
        return true;
    }

    bool pageField(std::string_view key, const std::vector<std::string_view>& values) {
        AtlasPage& page = atlas_.pages.back();
        if (key == "size") {
            int size[2];
            if (!ints(values, 2, size)) {
                return false;
            }
            // finishRegion divides by both sides to get texture coordinates, so zero must not get
            // through.
            if (size[0] <= 0 || size[1] <= 0) {
                return fail("page size must be positive");
            }
            page.width = size[0];
            page.height = size[1];
        } else if (key == "format") {
            page.format = std::string(values[0]);
        } else if (key == "filter") {
            page.minFilter = std::string(values[0]);
            // A single filter name serves for both minifying and magnifying.
            page.magFilter = std::string(values.size() > 1 ? values[1] : values[0]);
        } else if (key == "repeat") {
            page.wrapU = page.wrapV = "ClampToEdge";
            // The letters are searched for separately, so "xy" repeats both ways, "x" only across,
            // and "none" neither.
            if (values[0].find('x') != std::string_view::npos) {
                page.wrapU = "Repeat";
            }
            if (values[0].find('y') != std::string_view::npos) {
                page.wrapV = "Repeat";
            }
        } else if (key == "pma") {
            page.premultipliedAlpha = values[0] == "true";
        }
        return true;
    }

    bool startRegion(std::string_view name) {
        if (atlas_.pages.empty()) {
            return fail("region before any page");
        }
        // Width and height are set together, so testing the width is enough to know that both are
        // positive.
        if (atlas_.pages.back().width <= 0) {
            return fail("page without a size");
        }
        region_ = AtlasRegion{};
        region_.name = std::string(name);
        region_.page = static_cast<int>(atlas_.pages.size()) - 1;
        inRegion_ = true;
        haveOriginal_ = false;
        return true;
    }

    bool regionField(std::string_view key, const std::vector<std::string_view>& values) {
        int n[4];
        if (key == "rotate") {
            if (values[0] == "true") {
                region_.degrees = 90;
            } else if (values[0] == "false") {
                region_.degrees = 0;
            } else if (!parseNumber(values[0], region_.degrees) ||
                       (region_.degrees != 0 && region_.degrees != 90)) {
                return fail("unsupported rotation");
            }
        } else if (key == "xy") {
            if (!ints(values, 2, n)) {
                return false;
            }
            region_.x = n[0];
            region_.y = n[1];
        } else if (key == "size") {
            if (!ints(values, 2, n)) {
                return false;
            }
            region_.width = n[0];
            region_.height = n[1];
        } else if (key == "bounds") {
            if (!ints(values, 4, n)) {
                return false;
            }
            region_.x = n[0];
            region_.y = n[1];
            region_.width = n[2];
            region_.height = n[3];
        } else if (key == "orig") {
            if (!ints(values, 2, n)) {
                return false;
            }
            region_.originalWidth = n[0];
            region_.originalHeight = n[1];
            // Tells finishRegion to keep this original size instead of copying the packed one.
            // "offset" alone does not set it.
            haveOriginal_ = true;
        } else if (key == "offset") {
            if (!ints(values, 2, n)) {
                return false;
            }
            region_.offsetX = static_cast<float>(n[0]);
            region_.offsetY = static_cast<float>(n[1]);
        } else if (key == "offsets") {
            if (!ints(values, 4, n)) {
                return false;
            }
            region_.offsetX = static_cast<float>(n[0]);
            region_.offsetY = static_cast<float>(n[1]);
            region_.originalWidth = n[2];
            region_.originalHeight = n[3];
            haveOriginal_ = true;
        } else if (key == "index") {
            if (!ints(values, 1, n)) {
                return false;
            }
            region_.index = n[0];
        }
        return true;
    }

    bool finishRegion() {
        if (!inRegion_) {
            return true;
        }
        // Cleared first, so that a second call does nothing and a region is not stored twice.
        inRegion_ = false;
        const AtlasPage& page = atlas_.pages[static_cast<size_t>(region_.page)];
        AtlasRegion& r = region_;
        if (r.width < 0 || r.height < 0 || r.x < 0 || r.y < 0) {
            return fail("region '" + r.name + "' has negative bounds");
        }
        // A region 40 wide and 20 high, turned by 90 degrees, takes 20 by 40 on the page. At (10,
        // 30) on a 256 by 128 page it gets u 10/256, u2 30/256, v 30/128 and v2 70/128.
        int packedWidth = r.degrees == 90 ? r.height : r.width;
        int packedHeight = r.degrees == 90 ? r.width : r.height;
        // Both sides are non-negative here, so the subtraction cannot overflow where a sum would.
        if (packedWidth > page.width - r.x || packedHeight > page.height - r.y) {
            return fail("region '" + r.name + "' lies outside its page");
        }
        if (!haveOriginal_) {
            r.originalWidth = r.width;
            r.originalHeight = r.height;
        }
        if (r.originalWidth < 0 || r.originalHeight < 0) {
            return fail("region '" + r.name + "' has a negative original size");
        }
        float w = static_cast<float>(page.width);
        float h = static_cast<float>(page.height);
        r.u = static_cast<float>(r.x) / w;
        r.v = static_cast<float>(r.y) / h;
        r.u2 = static_cast<float>(r.x + packedWidth) / w;
        r.v2 = static_cast<float>(r.y + packedHeight) / h;
        atlas_.regions.push_back(std::move(region_));
        return true;
    }

    Atlas atlas_;
    AtlasRegion region_;
    bool inRegion_ = false;
    bool haveOriginal_ = false;
    int lineNumber_ = 0;
    std::string error_;
};

}  // namespace

// `error` may be null and is written only on failure. Empty text gives an atlas without pages, not
// an error.
std::optional<Atlas> parseAtlas(std::string_view text, std::string* error) {
    return AtlasReader().read(text, error);
}

}  // namespace skeleton
