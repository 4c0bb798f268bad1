/*
 * Turns a font request into a file path and that file into a cached FreeType face that renders
 * glyphs on demand. A request is settled first by chooseFont, as an existing file or as one of the
 * DejaVu faces, and its path then goes to Font::open, which shares one Font per path, rounded size
 * and embolden flag. Each Font keeps the glyphs and kerning pairs it has looked up, so a repeated
 * lookup does not reach FreeType. FreeType's 26.6 fixed-point values are divided by 64 to become
 * pixels.
 */
#include "platform/render/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <map>
#include <tuple>
#include <unordered_map>

namespace render {

namespace {

std::string lowered(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

bool namesAFile(const std::string& request) {
    std::string l = lowered(request);
    return request.find('/') != std::string::npos || endsWith(l, ".ttf") || endsWith(l, ".otf") ||
           endsWith(l, ".ttc");
}

bool contains(const std::string& s, const char* word) {
    return s.find(word) != std::string::npos;
}

FontChoice systemFont(const std::string& name, bool bold, bool fellBack) {
    std::string l = lowered(name);
    bool wantsBold = bold || contains(l, "bold") || contains(l, "black") || contains(l, "heavy");
    std::string family = "DejaVuSans";
    // The order matters: a name with both "sans" and "mono" must get the monospaced family, and
    // "sans-serif" contains "serif" yet must stay with the sans one. "Courier Bold" gives
    // DejaVuSansMono-Bold.ttf.
    if (contains(l, "mono") || contains(l, "courier")) {
        family = "DejaVuSansMono";
    } else if (contains(l, "serif") && !contains(l, "sans")) {
        family = "DejaVuSerif";
    } else if (contains(l, "times") || contains(l, "georgia")) {
        family = "DejaVuSerif";
    }
    std::string file = std::string(kSystemFontDir) + family + (wantsBold ? "-Bold" : "") + ".ttf";
    return {file, fellBack, wantsBold};
}

// Names the game's platform offers; anything else still draws, in DejaVu Sans.
bool knownSystemFont(const std::string& name) {
    std::string l = lowered(name);
    static const char* const kFamilies[] = {
        "",     "arial",   "helvetica", "marker felt", "dejavu",  "sans",     "serif",
        "mono", "courier", "times",     "georgia",     "verdana", "thonburi", "system"};
    // Names match by substring, so "Arial Rounded MT Bold" is known through "arial". An empty
    // entry would be found in every name, hence its separate test.
    return std::any_of(std::begin(kFamilies), std::end(kFamilies), [&](const char* f) {
        return std::string(f).empty() ? l.empty() : contains(l, f);
    });
}

struct Library {
    FT_Library handle = nullptr;
    Library() {
        if (FT_Init_FreeType(&handle) != 0) handle = nullptr;
    }
    ~Library() {
        if (handle) FT_Done_FreeType(handle);
    }
};

Library& library() {
    static Library lib;
    return lib;
}

}  // namespace

struct Font::Face {
    FT_Face face = nullptr;
    bool embolden = false;
    std::unordered_map<char32_t, Glyph> glyphs;
    // Kerning by (left << 32 | right): text is measured again and again while it is wrapped.
    std::unordered_map<uint64_t, float> kernings;
    // The face must be released while the FreeType library is still alive, since closing the
    // library destroys its remaining faces too.
    ~Face() {
        if (face) FT_Done_Face(face);
    }
};

// An existing file is taken as it is, whatever `bold` says; boldFace then depends on "bold"
// appearing anywhere in the path, folders included. A missing file ends as a system font with
// fellBack set, and the error_code keeps the file check from throwing.
FontChoice chooseFont(const std::string& fileOrName, bool bold) {
    if (!namesAFile(fileOrName)) return systemFont(fileOrName, bold, !knownSystemFont(fileOrName));
    std::error_code ec;
    if (std::filesystem::is_regular_file(fileOrName, ec)) {
        return {fileOrName, false, contains(lowered(fileOrName), "bold")};
    }
    return systemFont("", bold, true);
}

std::shared_ptr<Font> Font::open(const std::string& path, float pixelSize, bool embolden) {
    // The negated comparison also turns away NaN. Calling library() before the static cache below
    // is built makes the cache be destroyed first at exit, so its faces go before the library.
    if (!(pixelSize > 0) || !library().handle) return nullptr;
    // Sizes are kept to a quarter pixel so shrinking and scaling share faces.
    float size = std::max(0.25f, std::round(pixelSize * 4.0f) / 4.0f);
    using Key = std::tuple<std::string, float, bool>;
    static std::map<Key, std::shared_ptr<Font>> cache;
    Key key{path, size, embolden};
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    constexpr size_t kMaxFaces = 64;
    // Dropping the whole cache leaves fonts still held by callers alive through their shared_ptr;
    // a later open of the same key makes a second Font.
    if (cache.size() >= kMaxFaces) cache.clear();

    auto face = std::make_unique<Face>();
    face->embolden = embolden;
    if (FT_New_Face(library().handle, path.c_str(), 0, &face->face) != 0) {
        face->face = nullptr;
        // Failures are not cached, so the next call tries the file again.
        return nullptr;
    }
    // At 72 dpi a point is one pixel, so the size goes in as pixels times 64; a width of 0 means
    // the same as the height.
    if (FT_Set_Char_Size(face->face, 0, static_cast<FT_F26Dot6>(std::lround(size * 64)), 72, 72) !=
        0) {
        return nullptr;
    }
    std::shared_ptr<Font> font(new Font(std::move(face), size));
    cache.emplace(key, font);
    return font;
}

Font::Font(std::unique_ptr<Face> face, float size) : face_(std::move(face)), size_(size) {
    const FT_Size_Metrics& m = face_->face->size->metrics;
    ascender_ = static_cast<float>(m.ascender) / 64.0f;
    // FreeType gives the descender as negative below the baseline; the sign is turned to keep it
    // positive here.
    descender_ = static_cast<float>(-m.descender) / 64.0f;
    lineHeight_ = static_cast<float>(m.height) / 64.0f;
    if (lineHeight_ <= 0) lineHeight_ = ascender_ + descender_;
}

Font::~Font() = default;

// A glyph that fails to load is cached as well, empty and with no advance. The returned reference
// survives later insertions, because unordered_map does not move its elements, but it lasts no
// longer than the Font.
const Glyph& Font::glyph(char32_t codepoint) {
    auto it = face_->glyphs.find(codepoint);
    if (it != face_->glyphs.end()) return it->second;
    Glyph g;
    FT_Face f = face_->face;
    if (FT_Load_Char(f, codepoint, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) == 0) {
        // Emboldening thickens the outline, so it comes before rendering; it also widens the
        // advance, which is read afterwards.
        if (face_->embolden) FT_GlyphSlot_Embolden(f->glyph);
        if (FT_Render_Glyph(f->glyph, FT_RENDER_MODE_NORMAL) == 0) {
            const FT_Bitmap& bm = f->glyph->bitmap;
            // A space has no pixels: its bitmap stays empty while its advance still counts.
            if (bm.pixel_mode == FT_PIXEL_MODE_GRAY && bm.width > 0 && bm.rows > 0) {
                g.bitmap = Image(static_cast<int>(bm.width), static_cast<int>(bm.rows));
                for (int y = 0; y < g.bitmap.height(); ++y) {
                    // Rows are stepped by pitch, in bytes, which may differ from the width. The
                    // pixels are copied because the next load reuses the face's glyph slot.
                    const unsigned char* src = bm.buffer + static_cast<ptrdiff_t>(y) * bm.pitch;
                    Color* dst = g.bitmap.row(y);
                    for (int x = 0; x < g.bitmap.width(); ++x) {
                        dst[x] = {src[x], src[x], src[x], src[x]};
                    }
                }
            }
            g.left = f->glyph->bitmap_left;
            g.top = f->glyph->bitmap_top;
        }
        g.advance = static_cast<float>(f->glyph->advance.x) / 64.0f;
    }
    return face_->glyphs.emplace(codepoint, std::move(g)).first->second;
}

float Font::kerning(char32_t left, char32_t right) {
    FT_Face f = face_->face;
    if (!FT_HAS_KERNING(f)) return 0;
    // The left codepoint is widened before the shift, as shifting a 32-bit value by 32 is
    // undefined. 'A' then 'V' gives 0x0000004100000056.
    const uint64_t pair = (uint64_t{left} << 32) | right;
    auto known = face_->kernings.find(pair);
    if (known != face_->kernings.end()) return known->second;
    FT_Vector k{};
    FT_UInt a = FT_Get_Char_Index(f, left);
    FT_UInt b = FT_Get_Char_Index(f, right);
    const float value =
        FT_Get_Kerning(f, a, b, FT_KERNING_DEFAULT, &k) != 0 ? 0 : static_cast<float>(k.x) / 64.0f;
    face_->kernings.emplace(pair, value);
    return value;
}

}  // namespace render
