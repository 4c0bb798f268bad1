/*
 * Breaks a text into lines that fit a box, places them and draws them as a coverage image.
 * TextLayout::make picks the font, wraps the decoded text, tries smaller sizes if asked, and
 * stores lines with their pen starts and baselines. image() pastes the glyphs from those stored
 * positions on the first call and keeps the result, which draw() hands to the canvas as a textured
 * quad. Measuring and drawing add kerning and advances in the same order, so a drawn line is as
 * wide as the wrapping assumed.
 */
#include "platform/render/text_layout.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/render/utf8.h"

namespace render {

namespace {

struct Line {
    std::u32string text;
    float width = 0;
};

// Result of wrapping at one font size: width is that of the widest line, height the line count
// times the line height. brokeInsideWord makes the size count as not fitting, so shrinking prefers
// whole words.
struct Wrapped {
    std::vector<Line> lines;
    float width = 0;
    float height = 0;
    bool brokeInsideWord = false;
};

// The width of `base` (which measures baseWidth) followed by `more`: the same sums, in the same
// order, as measuring the whole from the start, so wrapping never measures a line twice.
float extend(Font& font, const std::u32string& base, float baseWidth, const std::u32string& more) {
    float w = baseWidth;
    for (size_t i = 0; i < more.size(); ++i) {
        // The first character of a line has no left neighbour to kern with; otherwise more[0]
        // kerns with the last character of base.
        const bool first = base.empty() && i == 0;
        if (!first) w += font.kerning(i == 0 ? base.back() : more[i - 1], more[i]);
        w += font.glyph(more[i]).advance;
    }
    return w;
}

float measure(Font& font, const std::u32string& s) {
    return extend(font, {}, 0, s);
}

// Greedy wrapping of one paragraph: words move to the next line when they do not fit;
// a word wider than the whole line is cut between characters.
void wrapParagraph(Font& font, const std::u32string& paragraph, float maxWidth, Wrapped& out) {
    if (maxWidth <= 0) {
        out.lines.push_back({paragraph, measure(font, paragraph)});
        return;
    }
    std::u32string line;
    float lineWidth = 0;
    size_t i = 0;
    // Tells a line holding an empty word (a leading space) from a line not yet begun, as both have
    // empty text. For " a" the empty first word sets it, so the space is kept when "a" is joined.
    bool any = false;
    while (i < paragraph.size()) {
        size_t wordEnd = paragraph.find(U' ', i);
        if (wordEnd == std::u32string::npos) wordEnd = paragraph.size();
        std::u32string word = paragraph.substr(i, wordEnd - i);
        const bool starts = line.empty() && !any;
        std::u32string candidate = starts ? word : line + U' ' + word;
        const float candidateWidth =
            starts ? measure(font, word) : extend(font, line, lineWidth, U' ' + word);
        if (candidateWidth <= maxWidth) {
            line = std::move(candidate);
            lineWidth = candidateWidth;
            any = true;
        } else {
            if (any) out.lines.push_back({line, lineWidth});
            line.clear();
            any = false;
            float wordWidth = measure(font, word);
            while (!word.empty() && wordWidth > maxWidth) {
                // At least one character is taken even if it alone exceeds maxWidth; otherwise the
                // outer loop would not end.
                size_t fit = 1;
                float fitWidth = measure(font, word.substr(0, 1));
                while (fit < word.size()) {
                    float next = fitWidth + font.kerning(word[fit - 1], word[fit]);
                    next += font.glyph(word[fit]).advance;
                    if (next > maxWidth) break;
                    fitWidth = next;
                    ++fit;
                }
                out.lines.push_back({word.substr(0, fit), fitWidth});
                word.erase(0, fit);
                wordWidth = measure(font, word);
                out.brokeInsideWord = true;
            }
            // What remains of the word opens the next line, and later words may still join it.
            line = word;
            lineWidth = wordWidth;
            any = !word.empty();
        }
        // Steps over the space, which is added back just when the next word joins the same line; a
        // space at a break is dropped.
        i = wordEnd + 1;
    }
    out.lines.push_back({line, lineWidth});
}

Wrapped wrap(Font& font, const std::u32string& text, float maxWidth) {
    Wrapped out;
    size_t start = 0;
    while (true) {
        // An empty paragraph still yields a line, so "a\n\nb" gives three lines and a closing "\n"
        // adds an empty one.
        size_t nl = text.find(U'\n', start);
        wrapParagraph(font, text.substr(start, nl == std::u32string::npos ? nl : nl - start),
                      maxWidth, out);
        if (nl == std::u32string::npos) break;
        start = nl + 1;
    }
    for (const Line& l : out.lines) out.width = std::max(out.width, l.width);
    out.height = static_cast<float>(out.lines.size()) * font.lineHeight();
    return out;
}

bool fits(const Wrapped& w, const TextStyle& style) {
    return !w.brokeInsideWord && w.height <= style.boxHeight && w.width <= style.boxWidth;
}

// Pastes white coverage with "over", so overlapping glyphs never exceed full coverage.
void paste(const Image& glyph, int left, int top, Image& into) {
    for (int y = 0; y < glyph.height(); ++y) {
        int ty = top + y;
        if (ty < 0 || ty >= into.height()) continue;
        const Color* src = glyph.row(y);
        Color* dst = into.row(ty);
        for (int x = 0; x < glyph.width(); ++x) {
            int tx = left + x;
            if (tx < 0 || tx >= into.width() || src[x].a == 0) continue;
            // Two overlapping pixels of alpha 128 give about 192, where a plain sum of 256 would
            // wrap to 0 in a byte.
            uint8_t a = static_cast<uint8_t>(src[x].a + mul255(dst[tx].a, 255 - src[x].a));
            dst[tx] = {a, a, a, a};
        }
    }
}

}  // namespace

TextLayout TextLayout::make(const std::string& utf8, const TextStyle& style) {
    TextLayout layout;
    layout.choice_ = chooseFont(style.font, style.bold);
    // Changes layout.choice_ when it falls back, so later calls for other sizes go straight to the
    // system face. fellBack also limits the retry to one; the result is null if that face does not
    // open either.
    auto openAt = [&](float size) {
        auto font = Font::open(layout.choice_.path, size, style.bold && !layout.choice_.boldFace);
        if (!font && !layout.choice_.fellBack) {
            // The named file is no usable font: draw in the system face instead.
            layout.choice_ = chooseFont("", style.bold);
            layout.choice_.fellBack = true;
            font = Font::open(layout.choice_.path, size, style.bold && !layout.choice_.boldFace);
        }
        return font;
    };
    std::u32string text = decodeUtf8(utf8);
    float size = style.size;
    std::shared_ptr<Font> font = openAt(size);
    Wrapped wrapped;
    if (font) wrapped = wrap(*font, text, style.boxWidth);
    if (font && style.shrinkToFit && style.boxWidth > 0 && style.boxHeight > 0 &&
        !fits(wrapped, style)) {
        // The largest whole size below the asked one that fits, found by halving.
        int lo = 1;
        // An asked size of 12.5 starts the search at 12, and 12 starts it at 11. Halving relies on
        // smaller sizes fitting whenever a larger one does.
        int hi = std::max(1, static_cast<int>(std::ceil(size)) - 1);
        std::shared_ptr<Font> best;
        Wrapped bestWrap;
        while (lo <= hi) {
            int mid = (lo + hi) / 2;
            auto f = openAt(static_cast<float>(mid));
            if (!f) break;
            Wrapped w = wrap(*f, text, style.boxWidth);
            if (fits(w, style)) {
                best = f;
                bestWrap = std::move(w);
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
        // No size tried fits, so size 1 is used even if the text overflows. If that does not open,
        // the font and wrapping of the asked size stay.
        if (!best) {
            best = openAt(1);
            if (best) bestWrap = wrap(*best, text, style.boxWidth);
        }
        if (best) {
            font = best;
            wrapped = std::move(bestWrap);
        }
    }
    layout.fontSize_ = font ? font->size() : size;
    bool noText = text.empty();
    // A given side wins even when the text is larger; a free side is rounded up to whole pixels so
    // the image holds the full extent.
    layout.width_ = style.boxWidth > 0 ? style.boxWidth : (noText ? 0 : std::ceil(wrapped.width));
    layout.height_ =
        style.boxHeight > 0 ? style.boxHeight : (noText ? 0 : std::ceil(wrapped.height));
    for (const Line& l : wrapped.lines) layout.lines_.push_back(encodeUtf8(l.text));
    if (noText) layout.lines_.clear();

    // Returns with placed_ empty and font_ null; image() then gives a blank picture without
    // touching the font.
    if (!font || noText) return layout;
    float top = 0;
    // Measured downwards from the top edge. Text taller than the box gives a negative top, and
    // paste() cuts off the rows outside.
    if (style.vAlign == VAlign::Center) top = (layout.height_ - wrapped.height) / 2;
    if (style.vAlign == VAlign::Bottom) top = layout.height_ - wrapped.height;
    for (size_t i = 0; i < wrapped.lines.size(); ++i) {
        const Line& line = wrapped.lines[i];
        float x = 0;
        if (style.hAlign == HAlign::Center) x = (layout.width_ - line.width) / 2;
        if (style.hAlign == HAlign::Right) x = layout.width_ - line.width;
        // Baselines are rounded to whole pixels from the exact sum, so errors do not pile up: with
        // line height 14.4 and ascender 11.2, the second line lands at 25.6, hence 26.
        int baseline = static_cast<int>(
            std::lround(top + static_cast<float>(i) * font->lineHeight() + font->ascender()));
        layout.placed_.push_back({line.text, x, baseline});
    }
    layout.font_ = std::move(font);
    return layout;
}

const Image& TextLayout::image() const {
    if (drawn_) return image_;
    drawn_ = true;
    image_ = Image(static_cast<int>(std::ceil(width_)), static_cast<int>(std::ceil(height_)));
    for (const PlacedLine& line : placed_) {
        // The pen keeps its fraction along the line; just the pasting position is rounded, so
        // spacing errors do not add up.
        float pen = line.x;
        for (size_t k = 0; k < line.text.size(); ++k) {
            if (k > 0) pen += font_->kerning(line.text[k - 1], line.text[k]);
            const Glyph& g = font_->glyph(line.text[k]);
            paste(g.bitmap, static_cast<int>(std::lround(pen)) + g.left, line.baseline - g.top,
                  image_);
            pen += g.advance;
        }
    }
    return image_;
}

void TextLayout::draw(Canvas& canvas, const Affine& transform, Color color, BlendFunc blend) const {
    const Image& picture = image();
    if (picture.empty()) return;
    TexturedQuad quad;
    quad.source = {0, 0, static_cast<float>(picture.width()), static_cast<float>(picture.height())};
    quad.transform = transform;
    quad.color = color;
    quad.state.blend = blend;
    canvas.drawTexturedQuad(picture, quad);
}

}  // namespace render
