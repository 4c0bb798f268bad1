#pragma once

#include <string>

#include "platform/engine/node.h"
#include "platform/render/text_layout.h"

namespace engine {

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

// A text in a system font (by name, mapped to an installed font) or a TTF file. With dimensions
// the text wraps in that box and the box is the content size; without, the content size is the
// text's extent. The text colour is multiplied by the node's colour and opacity.
class Label : public Node {
  public:
    enum class Overflow { None, Clamp, Shrink, ResizeHeight };

    static Label* create();
    static Label* createWithSystemFont(const std::string& text, const std::string& fontName,
                                       float fontSize, const Size& dimensions = Size::ZERO,
                                       TextHAlignment hAlignment = TextHAlignment::LEFT,
                                       TextVAlignment vAlignment = TextVAlignment::TOP);
    // A font file that cannot be found falls back to the system font (reported once).
    static Label* createWithTTF(const std::string& text, const std::string& fontFile,
                                float fontSize, const Size& dimensions = Size::ZERO,
                                TextHAlignment hAlignment = TextHAlignment::LEFT,
                                TextVAlignment vAlignment = TextVAlignment::TOP);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }

    void setTextColor(const Color4B& color) { textColor_ = color; }
    const Color4B& getTextColor() const { return textColor_; }
    void enableBold();
    bool isBold() const { return bold_; }

    // Shrink lowers the font size until the text fits the box.
    void setOverflow(Overflow overflow);
    Overflow getOverflow() const { return overflow_; }
    void setDimensions(float width, float height);
    const Size& getDimensions() const { return dimensions_; }
    void setAlignment(TextHAlignment hAlignment);
    void setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment);
    void setHorizontalAlignment(TextHAlignment hAlignment);
    void setVerticalAlignment(TextVAlignment vAlignment);
    TextHAlignment getHorizontalAlignment() const { return hAlignment_; }
    TextVAlignment getVerticalAlignment() const { return vAlignment_; }

    bool isSystemFont() const { return systemFont_; }
    // The system font name or the TTF file as given.
    const std::string& getFontName() const { return fontName_; }
    void setSystemFontName(const std::string& fontName);
    // A font file and where it was found ("" when it was not: the system font stands in).
    void setTTFFile(const std::string& fontFile, const std::string& fullPath);
    const std::string& getSystemFontName() const { return fontName_; }
    void setSystemFontSize(float fontSize);
    float getSystemFontSize() const { return fontSize_; }
    float getFontSize() const { return fontSize_; }
    // The size the text is drawn at (smaller than asked after shrinking to fit).
    float getRenderedFontSize() const;
    // The laid-out lines (for tests).
    const render::TextLayout& getLayout() const { return layout_; }

    void draw(render::Canvas& canvas, const AffineTransform& nodeToCanvas) override;

  protected:
    Label() = default;

  private:
    static Label* make(const std::string& text, const std::string& font, bool systemFont,
                       float fontSize, const Size& dimensions, TextHAlignment hAlignment,
                       TextVAlignment vAlignment);
    void relayout();

    std::string text_;
    std::string fontName_ = "Arial";
    std::string fontPath_;
    bool systemFont_ = true;
    float fontSize_ = 12;
    Size dimensions_;
    TextHAlignment hAlignment_ = TextHAlignment::LEFT;
    TextVAlignment vAlignment_ = TextVAlignment::TOP;
    Overflow overflow_ = Overflow::None;
    bool bold_ = false;
    Color4B textColor_ = Color4B::WHITE;
    render::TextLayout layout_;
    bool layoutDone_ = false;
};

}  // namespace engine
