/*
 * Turns a text and its font settings into laid-out lines and draws them. Factories and setters
 * store their values in fields; relayout rebuilds the layout from those fields and copies its
 * extent to the node's content size. A setter whose field feeds the layout therefore has to end in
 * relayout. Colour and opacity stay out of the layout and are combined in draw.
 */
#include "platform/engine/label.h"

#include "platform/engine/asset_report.h"
#include "platform/engine/file_utils.h"
#include "platform/engine/render_affine.h"
#include "platform/render/canvas.h"
#include "platform/render/color.h"

namespace engine {

namespace {

render::HAlign toRender(TextHAlignment a) {
    switch (a) {
        case TextHAlignment::CENTER:
            return render::HAlign::Center;
        case TextHAlignment::RIGHT:
            return render::HAlign::Right;
        default:
            return render::HAlign::Left;
    }
}

render::VAlign toRender(TextVAlignment a) {
    switch (a) {
        case TextVAlignment::CENTER:
            return render::VAlign::Center;
        case TextVAlignment::BOTTOM:
            return render::VAlign::Bottom;
        default:
            return render::VAlign::Top;
    }
}

}  // namespace

// Shared by both text factories. It writes the fields directly instead of through the setters, so
// the text is laid out once, not once per property.
Label* Label::make(const std::string& text, const std::string& font, bool systemFont,
                   float fontSize, const Size& dimensions, TextHAlignment hAlignment,
                   TextVAlignment vAlignment) {
    auto* label = new Label();
    label->init();
    label->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    label->text_ = text;
    label->fontName_ = font;
    label->systemFont_ = systemFont;
    if (!systemFont) {
        // A TTF file is looked up like any asset; a missing one falls back to the system font.
        label->fontPath_ = FileUtils::getInstance()->fullPathForFilename(font);
        // An empty fontPath_ is what makes relayout fall back to the font's name.
        if (label->fontPath_.empty()) reportMissingAsset(font);
    }
    label->fontSize_ = fontSize;
    label->dimensions_ = dimensions;
    label->hAlignment_ = hAlignment;
    label->vAlignment_ = vAlignment;
    // Has to come before the check below, which reads fellBack from the layout just made.
    label->relayout();
    // A file that is there but no font was drawn in the system font by the layout.
    if (!label->fontPath_.empty() && fontSize > 0 && label->layout_.font().fellBack) {
        reportMalformedAsset(font, "not a font file that can be opened");
    }
    return autoreleased(label);
}

// No layout is made here, so layoutDone_ stays false and the content size waits for the first
// setter that calls relayout.
Label* Label::create() {
    auto* label = new Label();
    label->init();
    label->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    return autoreleased(label);
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& fontName,
                                   float fontSize, const Size& dimensions,
                                   TextHAlignment hAlignment, TextVAlignment vAlignment) {
    return make(text, fontName, true, fontSize, dimensions, hAlignment, vAlignment);
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment,
                            TextVAlignment vAlignment) {
    return make(text, fontFile, false, fontSize, dimensions, hAlignment, vAlignment);
}

// Does no lookup and reports nothing: the caller passes the path it found, and an empty one makes
// relayout use fontFile as a font name.
void Label::setTTFFile(const std::string& fontFile, const std::string& fullPath) {
    fontName_ = fontFile;
    fontPath_ = fullPath;
    systemFont_ = false;
    relayout();
}

void Label::setString(const std::string& text) {
    // The same text needs no new layout, but only once one exists: on a label fresh from create(),
    // setString("") still lays out.
    if (text == text_ && layoutDone_) return;
    text_ = text;
    relayout();
}

void Label::enableBold() {
    bold_ = true;
    relayout();
}

void Label::setOverflow(Overflow overflow) {
    overflow_ = overflow;
    relayout();
}

void Label::setDimensions(float width, float height) {
    dimensions_ = Size(width, height);
    relayout();
}

void Label::setAlignment(TextHAlignment hAlignment) {
    setAlignment(hAlignment, vAlignment_);
}

void Label::setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment) {
    hAlignment_ = hAlignment;
    vAlignment_ = vAlignment;
    relayout();
}

void Label::setHorizontalAlignment(TextHAlignment hAlignment) {
    setAlignment(hAlignment, vAlignment_);
}

void Label::setVerticalAlignment(TextVAlignment vAlignment) {
    setAlignment(hAlignment_, vAlignment);
}

void Label::setSystemFontName(const std::string& fontName) {
    fontName_ = fontName;
    // Drops the old file's path so that the three font fields agree.
    fontPath_.clear();
    systemFont_ = true;
    relayout();
}

void Label::setSystemFontSize(float fontSize) {
    fontSize_ = fontSize;
    relayout();
}

float Label::getRenderedFontSize() const {
    return layout_.fontSize();
}

void Label::relayout() {
    render::TextStyle style;
    // A TTF that was not found is drawn in the system font of the same request.
    style.font = systemFont_ || fontPath_.empty() ? fontName_ : fontPath_;
    style.size = fontSize_;
    style.bold = bold_;
    style.hAlign = toRender(hAlignment_);
    style.vAlign = toRender(vAlignment_);
    style.boxWidth = dimensions_.width;
    style.boxHeight = dimensions_.height;
    style.shrinkToFit = overflow_ == Overflow::Shrink;
    layout_ = render::TextLayout::make(text_, style);
    layoutDone_ = true;
    // The node's size follows the layout, so a longer text or larger font can resize the label.
    setContentSize(Size(layout_.width(), layout_.height()));
}

void Label::draw(render::Canvas& canvas, const AffineTransform& nodeToCanvas) {
    if (text_.empty()) return;
    // Tinting happens at each draw, so setTextColor needs no relayout. Channels multiply: white
    // text on a node coloured (255, 0, 0) comes out red, and a zero text alpha or node opacity
    // hides it.
    const Color3B& tint = getColor();
    render::Color color = render::vertexColor(
        render::mul255(textColor_.r, tint.r), render::mul255(textColor_.g, tint.g),
        render::mul255(textColor_.b, tint.b), render::mul255(textColor_.a, getOpacity()));
    layout_.draw(canvas, toRenderAffine(nodeToCanvas), color);
}

}  // namespace engine
