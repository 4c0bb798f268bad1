#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/render/affine.h"
#include "platform/render/blend.h"
#include "platform/render/canvas.h"
#include "platform/render/color.h"
#include "platform/render/font.h"
#include "platform/render/image.h"

namespace render {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };

struct TextStyle {
    // A resolved TTF path or a system font name (see chooseFont).
    std::string font;
    float size = 12;
    bool bold = false;
    HAlign hAlign = HAlign::Left;
    VAlign vAlign = VAlign::Top;
    // Box in pixels; 0 leaves that side free (no wrapping when the width is 0).
    float boxWidth = 0;
    float boxHeight = 0;
    // Lower the size until the text fits the box (both sides given).
    bool shrinkToFit = false;
};

// A text laid out in its box: wrapped at spaces (and inside words too long for a line),
// honouring "\n", aligned, and shrunk when asked. Its local space spans (0, 0) to
// (width(), height()), y up, the same as a quad's.
class TextLayout {
  public:
    static TextLayout make(const std::string& utf8, const TextStyle& style);

    // The content size: the box where given, otherwise the extent of the text.
    float width() const { return width_; }
    float height() const { return height_; }
    // The size actually used (smaller than asked after shrinking).
    float fontSize() const { return fontSize_; }
    int lineCount() const { return static_cast<int>(lines_.size()); }
    const std::string& lineText(int index) const { return lines_[static_cast<size_t>(index)]; }
    // The font file used and whether it is a stand-in for the one asked.
    const FontChoice& font() const { return choice_; }

    // The glyphs as coverage: white, alpha = coverage, the size of the content rounded up.
    // Drawn when first asked for: a label laid out again and again as its set-up sets its box,
    // alignment and text pays for the glyphs once.
    const Image& image() const;
    // Draws image() tinted by `color` (premultiplied) under `transform`.
    void draw(Canvas& canvas, const Affine& transform, Color color,
              BlendFunc blend = kPremultipliedAlpha) const;

  private:
    // A line's text with the pen position it starts at and its baseline, in pixels from the
    // top-left corner of image().
    struct PlacedLine {
        std::u32string text;
        float x = 0;
        int baseline = 0;
    };

    float width_ = 0;
    float height_ = 0;
    float fontSize_ = 0;
    std::vector<std::string> lines_;
    FontChoice choice_;
    std::shared_ptr<Font> font_;
    std::vector<PlacedLine> placed_;
    mutable bool drawn_ = false;
    mutable Image image_;
};

}  // namespace render
