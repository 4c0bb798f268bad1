#pragma once

#include <memory>
#include <string>

#include "platform/render/image.h"

namespace render {

// Folder of Debian's fonts-dejavu-core, where system font names are looked up.
inline constexpr const char* kSystemFontDir = "/usr/share/fonts/truetype/dejavu/";

// Where a font request ends up: the file to open and whether it was a stand-in.
struct FontChoice {
    std::string path;
    // The request named a font file that could not be opened, or an unknown system font.
    bool fellBack = false;
    // The chosen face is itself bold, so bold needs no synthesis.
    bool boldFace = false;
};

// A request is either a path to a TTF/OTF file (already resolved by the caller) or a
// system font name such as "Arial Rounded MT Bold"; names map to DejaVu Sans, with
// its bold face for names that say bold or when `bold` is asked.
FontChoice chooseFont(const std::string& fileOrName, bool bold);

// One rendered glyph: coverage as a white premultiplied bitmap, placed relative to the
// pen on the baseline (left bearing, top above the baseline).
struct Glyph {
    Image bitmap;
    int left = 0;
    int top = 0;
    float advance = 0;
};

// One FreeType face at one pixel size, with its glyphs cached.
class Font {
  public:
    // Shared per (path, size, embolden); null when the file is no usable font.
    static std::shared_ptr<Font> open(const std::string& path, float pixelSize, bool embolden);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    float size() const { return size_; }
    float ascender() const { return ascender_; }    // above the baseline, positive
    float descender() const { return descender_; }  // below the baseline, positive
    float lineHeight() const { return lineHeight_; }

    const Glyph& glyph(char32_t codepoint);
    float kerning(char32_t left, char32_t right);

  private:
    struct Face;
    explicit Font(std::unique_ptr<Face> face, float size);

    std::unique_ptr<Face> face_;
    float size_ = 0;
    float ascender_ = 0;
    float descender_ = 0;
    float lineHeight_ = 0;
};

}  // namespace render
